/*
 * Launches the game on the shared director and steps it frame by frame, feeding touches through
 * the director's queue. Construction sets up the director, scratch folder and random seed before
 * the launch, so the game starts from the same state each time. Input and waiting all come down to
 * frames(), which waits for the GPU only once startDrawing() has handed over the renderer.
 */
#include "GameWalk.h"

#include <stdlib.h>

#include <cmath>
#include <filesystem>

#include "BenchContext.h"
#include "FramePercent.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Random.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/render/GL.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"

namespace bench {

GameWalk::GameWalk() {
    prepareDirector();
    std::string pattern = (std::filesystem::temp_directory_path() / "lumetta-bench-XXXXXX").string();
    // mkdtemp fills in the X's within the string itself; on failure scratch_ stays empty and the
    // destructor removes nothing.
    if (const char* made = ::mkdtemp(pattern.data())) scratch_ = std::string(made) + "/";
    engine::FileUtils::getInstance().setWritablePath(scratch_);
    engine::UserDefault::getInstance().setDirectory(scratch_);
    engine::seedRandom(7);
    engine::GLContext* context = sharedContext();
    // Without a context renderer_ stays null, so ready() is false and the game is not launched.
    if (!context) return;
    context->makeCurrent();
    renderer_ = std::make_unique<engine::Renderer>(engine::Size(768, 1024));
    // The application object outlives a walk, so a later walk launches the existing one again.
    if (!engine::Application::getInstance()) nativeAppInit(nullptr);
    engine::Application::getInstance()->applicationDidFinishLaunching();
    engine::Log::setStderrEnabled(false);  // the launch's own lines said, the frames stay quiet
    frames(1);
}

void GameWalk::startDrawing() {
    if (!renderer_) return;
    engine::Director::getInstance().setRenderer(renderer_.get());
    drawing_ = true;
}

GameWalk::~GameWalk() {
    // Reset comes first, while renderer_ still exists, because the director was given a bare
    // pointer to it.
    engine::Director::getInstance().reset();
    engine::AutoreleasePool::current().drain();
    engine::AudioEngine::getInstance().clearRecordedEvents();
    engine::UserDefault::getInstance().setDirectory("");
    std::error_code ignored;
    // The error_code overload reports a failed removal without throwing out of the destructor.
    if (!scratch_.empty()) std::filesystem::remove_all(scratch_, ignored);
    engine::Log::setStderrEnabled(true);
}

void GameWalk::frames(int count) {
    engine::Director& d = engine::Director::getInstance();
    for (int i = 0; i < count; ++i) {
        d.drawScene();
        // Each finished, so none is left in the driver for a timed frame to pay for.
        if (drawing_) glFinish();
    }
}

// For example, 0.5 s gives 30 frames, and 0.02 s (1.2 frames) gives 1.
void GameWalk::seconds(double duration) { frames(static_cast<int>(std::llround(duration / kFrameSeconds))); }

void GameWalk::touch(engine::TouchPhase phase, engine::Vec2 point) {
    engine::Director& d = engine::Director::getInstance();
    d.getEventDispatcher().queueTouch(phase, 0, d.convertToUI(point));
    frames(1);
}

void GameWalk::tap(float x, float y) {
    // Each touch runs its own frame, so the game sees the press and the release in separate
    // frames.
    touch(engine::TouchPhase::Began, engine::Vec2(x, y));
    touch(engine::TouchPhase::Ended, engine::Vec2(x, y));
}

std::string GameWalk::sceneName() const {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    return scene ? scene->getLayerClassName() : std::string();
}

void GameWalk::finishedFrame() { drawFinishedFrame(); }

unsigned long long GameWalk::fragmentsOfFrame() { return fragmentsOfSceneFrame(); }

}  // namespace bench
