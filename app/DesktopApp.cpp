#include "app/DesktopApp.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "app/DemoApplication.h"
#include "app/DesktopHost.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SdlMixerAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/host/JavaHost.h"
#include "engine/host/NativeRegistry.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/platform/Application.h"
#include "engine/platform/MessageBox.h"
#include "engine/render/GLContext.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "styling/CameraView.h"

namespace lumetta {

namespace {

constexpr const char* kTag = "lumetta";
constexpr int kHeadlessWidth = 768;
constexpr int kHeadlessHeight = 1024;

engine::Director& director() { return engine::Director::getInstance(); }

void complain(const std::string& message) { std::fprintf(stderr, "lumetta: %s\n", message.c_str()); }

// SDL falls back to its offscreen or dummy video driver when no display server answers, and a
// window there is one nobody sees; only a driver asked for by name is taken as meant.
bool displayFound() {
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    auto set = [](const char* name) { return std::getenv(name) && *std::getenv(name); };
    // Nothing announced: no need to let SDL probe (its probes print lines of their own).
    if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER")) return false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool invisible = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    return driver && (!invisible || (asked && std::strcmp(asked, driver) == 0));
}

// How long a window in the background sleeps between looks at its events when none comes, and
// the least time between two repaints of its last frame.
constexpr int kBackgroundWaitMs = 250;
constexpr uint64_t kBackgroundRepaintMs = 100;

}  // namespace

DesktopApp::DesktopApp(DesktopOptions options) : options_(std::move(options)) {
    trace_.setFramesEnabled(options_.traceFrames);
}

DesktopApp::~DesktopApp() { shutdown(); }

int DesktopApp::run() {
    if (windowed() && !displayFound()) {
        complain("no display found to open a window on; --headless runs without one");
        return 2;
    }
    // The whole script is read and checked before the game starts.
    Script::ParseResult script;
    if (!options_.scriptPath.empty()) {
        script = Script::load(options_.scriptPath);
        if (!script.ok) {
            complain(script.error);
            return 2;
        }
    }

    if (const int status = boot(); status != 0) return status;

    int status = 0;
    // A window stays open for the player after its script, unless the script ended the run.
    bool playOn = windowed();
    if (!options_.scriptPath.empty()) {
        ScriptRunner runner(*this, Script::sourceNameFor(options_.scriptPath));
        const ScriptRunner::Result result = runner.run(script.commands);
        status = ScriptRunner::exitStatus(result.outcome);
        if (result.outcome == ScriptRunner::Outcome::Stopped) {
            if (!quit_) complain(result.message);  // a frame limit cut the script short
        } else if (result.outcome != ScriptRunner::Outcome::Finished) {
            complain(result.message);
        }
        playOn = playOn && result.outcome == ScriptRunner::Outcome::Finished;
    } else {
        launch();
        if (!windowed()) runFrames(options_.frames.value_or(1));
    }
    while (playOn && !quit_) {
        if (inBackground_)
            waitInBackground();
        else if (!runFrames(1))
            break;
    }

    if (!options_.screenshotPath.empty() && !writeShot(options_.screenshotPath)) {
        complain("--screenshot: cannot write " + options_.screenshotPath);
        if (status == 0) status = 2;
    }
    if (quit_) endAtOnce(status);
    shutdown();
    return status;
}

int DesktopApp::boot() {
    if (options_.trace) trace_.attach();

    engine::FileUtils& files = engine::FileUtils::getInstance();
    std::error_code ignored;
    if (!std::filesystem::is_directory(options_.resourcesDir, ignored))
        ENGINE_LOGW(kTag, "the resource folder %s does not exist; pictures will show placeholders",
                    options_.resourcesDir.c_str());
    files.setResourceRoot(options_.resourcesDir);
    // Absolute from the start, so that a later change of the working directory, or a lookup
    // through the resource search paths, cannot take the store and the saved picture elsewhere.
    std::error_code noWorkingDir;
    const std::filesystem::path dataDir = std::filesystem::absolute(options_.dataDir, noWorkingDir);
    // Opened once here, so a folder that cannot hold the store is said at start, and what an
    // interrupted save of the store or the photo left is cleared away.
    files.openWritablePath(noWorkingDir ? options_.dataDir : dataDir.string(),
                           {engine::UserDefault::kFileName, CameraView::kPhotoFile});
    if (options_.seed) engine::seedRandom(*options_.seed);

    if (windowed())
        engine::AudioEngine::getInstance().setBackend(std::make_unique<engine::SdlMixerAudioBackend>());
    else
        engine::AudioEngine::getInstance().setBackend(std::make_unique<engine::SilentAudioBackend>());

    DesktopHost().registerMethods(engine::JavaHost::getInstance());

    // The engine's entry into the game: the start hook creates the application object.
    if (options_.demo)
        new DemoApplication();  // held as the running application, never deleted
    else
        nativeAppInit(nullptr);
    engine::Application* app = engine::Application::getInstance();
    if (!app) {
        complain("the game's start hook made no application object");
        return 3;
    }
    app->initGLContextAttrs();

    // The first frame's pictures decode on workers while the context is made.
    for (const std::string& picture : app->getFirstFramePictures())
        engine::TextureCache::getInstance().prefetchImage(picture);

    const engine::GLContextMode mode = windowed() ? engine::GLContextMode::Window : engine::GLContextMode::Offscreen;
    const int width = windowed() ? options_.windowWidth : kHeadlessWidth;
    const int height = windowed() ? options_.windowHeight : kHeadlessHeight;
    context_ = engine::GLContext::create(mode, width, height, engine::Application::getGLContextAttrs(), "Lumetta");
    if (!context_) {
        complain(windowed() ? "cannot open a GL window (the log line above says why; try --headless)"
                            : "cannot make an offscreen GL context (the log line above says what was tried)");
        return 3;
    }

    engine::Size frame(static_cast<float>(width), static_cast<float>(height));
    if (SDL_Window* window = context_->getWindow(); window && windowed()) {
        // Vsync off: frames are paced by the program, at the game's own interval.
        SDL_GL_SetSwapInterval(0);
        // SDL drops a click that comes with the window's focus; the player meant it for the game.
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        // A lost connection to the X server ends the run as a close does, whatever was under way.
        windowWatch_ = std::make_unique<WindowLossWatch>(window, [this] { endAtOnce(0); });
        int w = width, h = height;
        SDL_GetWindowSize(window, &w, &h);
        frame = engine::Size(static_cast<float>(w), static_cast<float>(h));
        // A script run must never wait for a person to dismiss a box.
        if (options_.scriptPath.empty()) {
            engine::setMessageBoxPresenter([window](const std::string& message, const std::string& title) {
                SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), message.c_str(), window);
            });
        }
    }
    director().setFrameSize(frame);

    renderer_ = std::make_unique<engine::Renderer>(director().getWinSize());
    director().setRenderer(renderer_.get());
    if (windowed()) refit();
    director().setDrawHook([this](engine::Scene* scene) { finishFrame(scene); });
    booted_ = true;
    return 0;
}

void DesktopApp::draw(engine::Scene* scene) {
    renderer_->setDesignSize(director().getWinSize());
    renderer_->beginFrame();
    if (scene) scene->visit(renderer_.get(), engine::AffineTransform::identity());
    renderer_->endFrame();
}

void DesktopApp::finishFrame(engine::Scene* scene) {
    if (windowed()) {
        draw(scene);
        repaintAsked_ = false;
    } else if (scene) {
        scene->visit(nullptr, engine::AffineTransform::identity());
    }
    context_->swapBuffers();
}

void DesktopApp::repaint() {
    lastRepaintTick_ = SDL_GetTicks64();
    finishFrame(director().getRunningScene());
}

void DesktopApp::launch() {
    if (launched_ || !booted_) return;
    launched_ = true;
    if (!engine::Application::getInstance()->applicationDidFinishLaunching())
        ENGINE_LOGW(kTag, "the application says its launch failed; frames run all the same");
}

bool DesktopApp::runFrames(uint64_t count) {
    for (uint64_t i = 0; i < count; ++i) {
        if (windowed()) pumpWindowEvents();
        if (quit_) return false;
        if (options_.frames && framesRun_ >= *options_.frames) return false;
        oneFrame();
    }
    return true;
}

void DesktopApp::oneFrame() {
    trace_.frame(director().getTotalFrames() + 1);
    director().drawScene();
    ++framesRun_;
    if (windowed()) pace();
}

void DesktopApp::pace() {
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    const auto interval = static_cast<uint64_t>(director().getAnimationInterval() * static_cast<double>(frequency));
    uint64_t now = SDL_GetPerformanceCounter();
    if (nextFrameTick_ == 0) nextFrameTick_ = now;
    nextFrameTick_ += interval;
    // Far behind (a stall, a dragged window): start afresh instead of rushing frames to catch up.
    if (now > nextFrameTick_ + 4 * interval) {
        nextFrameTick_ = now;
        return;
    }
    while (now < nextFrameTick_) {
        const uint64_t left = (nextFrameTick_ - now) * 1000 / frequency;
        SDL_Delay(left > 1 ? static_cast<Uint32>(left - 1) : 0);
        now = SDL_GetPerformanceCounter();
    }
}

void DesktopApp::refit() {
    SDL_Window* window = context_ ? context_->getWindow() : nullptr;
    if (!window) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    const engine::Size& design = director().getWinSize();
    fit_ = WindowFit(w, h, design.width / design.height);
    if (fit_.width() <= 0.f) return;  // minimised to nothing: keep the last fit
    // The director's frame is the picture, not the window: touches and the script's points are
    // read in it, and the renderer draws into the same rectangle of the drawable.
    director().setFrameSize(engine::Size(fit_.width(), fit_.height()));
    int viewport[4];
    fit_.toViewport(static_cast<float>(context_->getDrawableWidth()) / static_cast<float>(w), viewport);
    renderer_->setViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}

void DesktopApp::waitInBackground() {
    // No frame runs while the game is away; the next window event (focus back, restore, close,
    // a repaint asked for) wakes the loop at once. However often the window system asks (another
    // window dragged across this one asks all the time), repaints stay a few a second: each is a
    // whole frame's drawing, and the last request is always answered.
    const uint64_t due = lastRepaintTick_ + kBackgroundRepaintMs;
    const uint64_t now = SDL_GetTicks64();
    const int timeout = !repaintAsked_ ? kBackgroundWaitMs : now >= due ? 0 : static_cast<int>(due - now);
    if (timeout > 0) SDL_WaitEventTimeout(nullptr, timeout);
    pumpWindowEvents();
    if (repaintAsked_ && inBackground_ && !quit_ && SDL_GetTicks64() >= due) repaint();
}

void DesktopApp::endAtOnce(int status) {
    // The window was closed: the player's data is all that must outlive the process. Tearing
    // down the GL context, the sound device and every cache takes seconds on some drivers, and
    // the system frees all of it anyway.
    engine::UserDefault::getInstance().flush();
    SDL_Window* window = context_ ? context_->getWindow() : nullptr;
    // A window that is gone (and so perhaps the whole connection to the X server) is not touched.
    if (window && !(windowWatch_ && windowWatch_->windowGone())) SDL_HideWindow(window);
    trace_.detach();
    std::fflush(nullptr);
    std::_Exit(status);
}

void DesktopApp::pumpWindowEvents() {
    engine::EventDispatcher& input = director().getEventDispatcher();
    refit();
    // Window points in the picture's frame; a press on a bar touches nothing.
    auto point = [this](int x, int y) {
        return fit_.toPicture(engine::Vec2(static_cast<float>(x), static_cast<float>(y)));
    };
    auto onPicture = [this](int x, int y) {
        return fit_.contains(engine::Vec2(static_cast<float>(x), static_cast<float>(y)));
    };
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (windowWatch_) windowWatch_->onEvent(event);
        switch (event.type) {
            case SDL_QUIT: quit_ = true; break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_CLOSE: quit_ = true; break;
                    case SDL_WINDOWEVENT_EXPOSED: repaintAsked_ = true; break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED:
                        if (!inBackground_) {
                            if (mouseTouching_) {
                                int x = 0, y = 0;
                                SDL_GetMouseState(&x, &y);
                                input.queueTouch(engine::TouchPhase::Cancelled, 0, point(x, y));
                                mouseTouching_ = false;
                            }
                            enterBackground();
                        }
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                    case SDL_WINDOWEVENT_RESTORED:
                        if (inBackground_) enterForeground();
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        if (event.window.data1 > 0 && event.window.data2 > 0) {
                            refit();
                            engine::Application::getInstance()->applicationScreenSizeChanged(event.window.data1,
                                                                                             event.window.data2);
                        }
                        break;
                    default: break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT && !mouseTouching_ &&
                    onPicture(event.button.x, event.button.y)) {
                    mouseTouching_ = true;
                    input.queueTouch(engine::TouchPhase::Began, 0, point(event.button.x, event.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                if (mouseTouching_)
                    input.queueTouch(engine::TouchPhase::Moved, 0, point(event.motion.x, event.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT && mouseTouching_) {
                    mouseTouching_ = false;
                    input.queueTouch(engine::TouchPhase::Ended, 0, point(event.button.x, event.button.y));
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (!event.key.repeat &&
                    (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_BACKSPACE))
                    input.queueKey(engine::kKeyBack, event.type == SDL_KEYDOWN);
                break;
            default: break;
        }
    }
    // Destroyed from outside: the end a close gives, not the X error's.
    if (windowWatch_ && windowWatch_->windowGone()) quit_ = true;
}

double DesktopApp::frameInterval() const { return director().getAnimationInterval(); }

engine::Vec2 DesktopApp::designToView(float x, float y) const { return director().convertToUI(engine::Vec2(x, y)); }

void DesktopApp::queueTouch(engine::TouchPhase phase, const engine::Vec2& viewPoint) {
    director().getEventDispatcher().queueTouch(phase, 0, viewPoint);
}

void DesktopApp::queueKey(int code, bool pressed) { director().getEventDispatcher().queueKey(code, pressed); }

bool DesktopApp::writeShot(const std::string& path) {
    if (!renderer_) return false;
    // The frame drawn as it stands: headless frames are only walked (see finishFrame), and in a
    // window the back buffer's content after a swap is undefined.
    draw(director().getRunningScene());
    const engine::Image picture = renderer_->readPixels();
    trace_.setFileWritesSuppressed(true);
    const bool ok = picture.saveToFile(path, false);
    trace_.setFileWritesSuppressed(false);
    return ok;
}

void DesktopApp::enterBackground() {
    inBackground_ = true;
    engine::Application::getInstance()->applicationDidEnterBackground();
}

void DesktopApp::enterForeground() {
    inBackground_ = false;
    nextFrameTick_ = 0;  // the paced clock starts afresh: no frames rushed to make up the time away
    engine::Application::getInstance()->applicationWillEnterForeground();
}

bool DesktopApp::callNative(const std::string& name, const std::vector<std::string>& args) {
    return engine::NativeRegistry::getInstance().callByName(name, args);
}

// The store commands write as the game does: each set is flushed at once.
void DesktopApp::storeBool(const std::string& key, bool value) {
    engine::UserDefault::getInstance().setBoolForKey(key, value);
    engine::UserDefault::getInstance().flush();
}

void DesktopApp::storeInt(const std::string& key, int value) {
    engine::UserDefault::getInstance().setIntegerForKey(key, value);
    engine::UserDefault::getInstance().flush();
}

void DesktopApp::storeFloat(const std::string& key, float value) {
    engine::UserDefault::getInstance().setFloatForKey(key, value);
    engine::UserDefault::getInstance().flush();
}

void DesktopApp::storeString(const std::string& key, const std::string& value) {
    engine::UserDefault::getInstance().setStringForKey(key, value);
    engine::UserDefault::getInstance().flush();
}

std::string DesktopApp::runningSceneName() const {
    engine::Scene* scene = director().getRunningScene();
    return scene ? scene->getLayerClassName() : "";
}

void DesktopApp::shutdown() {
    if (!booted_ && !context_ && !trace_.isAttached()) return;
    const bool tracing = trace_.isAttached();
    trace_.detach();
    engine::setMessageBoxPresenter(nullptr);
    director().reset();
    engine::AutoreleasePool::current().drain();
    if (tracing) trace_.write(Trace::liveNodesLine(engine::Node::getLiveNodeCount()));
    renderer_.reset();
    engine::AudioEngine::getInstance().setBackend(nullptr);
    windowWatch_.reset();
    context_.reset();
    booted_ = false;
    SDL_Quit();
}

}  // namespace lumetta
