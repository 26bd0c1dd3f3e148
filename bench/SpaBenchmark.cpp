// The spa's two hot paths while a mask is rubbed on, on the packaged resources, drawn into the
// offscreen GL context:
//
// - one rub event: the touch move, the stamps of the brush along 40 units of travel drawn into
//   the mask's render texture (waited for with glFinish), and the coverage scan that wipes one
//   dot (the dots are put back outside the measured time, so every event scans and wipes alike);
// - one whole frame with the painting in progress: timers, actions, the particle systems and the
//   draw of the room, the face, the four window-sized render textures, the panel and the buttons.
//
// Each reports the mean time of one run as a percentage of the 1/60 s frame, as the counter
// "frame_percent".
#include <benchmark/benchmark.h>

#include "BenchContext.h"
#include "FramePercent.h"

#include <chrono>
#include <memory>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/render/GL.h"
#include "engine/render/GLContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "frame/Globals.h"
#include "spa/Spaview.h"

namespace {

using bench::Clock;
using bench::framePercent;

// A spa on the director with the blue mask's sponge in the finger and a snapshot taken.
class SpaRig {
public:
    SpaRig() {
        bench::prepareDirector();
        engine::Director& d = engine::Director::getInstance();
        engine::seedRandom(7);
        I5_Height = 44;
        context_ = bench::sharedContext();
        if (!context_) return;
        context_->makeCurrent();
        renderer_ = std::make_unique<engine::Renderer>(engine::Size(768, 1024));
        d.setRenderer(renderer_.get());
        spa_ = bench::runScene<Spaview>(Spaview::createScene());
        if (!spa_) return;
        bench::warmUp(90, true);  // past the intro
        const engine::Sprite* sponge = spa_->tools[2];
        touch(engine::TouchPhase::Began, sponge->getParent()->convertToWorldSpace(sponge->getPosition()));
        d.drawScene();
        glFinish();
    }
    ~SpaRig() {
        engine::Director::getInstance().reset();
        engine::AutoreleasePool::current().drain();
        engine::Log::setStderrEnabled(true);
    }

    bool ready() const { return spa_ && context_; }
    Spaview* spa() const { return spa_; }
    engine::GLContext* context() const { return context_; }
    unsigned drawCalls() const { return renderer_->getDrawCallCount(); }
    // A touch at a point of the spa layer, handed straight to the listeners.
    void touchAt(engine::TouchPhase phase, engine::Vec2 layerPoint) {
        touch(phase, spa_->convertToWorldSpace(layerPoint));
    }

private:
    static void touch(engine::TouchPhase phase, engine::Vec2 world) {
        engine::Director::getInstance().getEventDispatcher().dispatchTouch(phase, 0, world);
    }

    engine::GLContext* context_ = nullptr;  // the binary's shared one
    std::unique_ptr<engine::Renderer> renderer_;
    Spaview* spa_ = nullptr;
};

void BM_SpaRubEvent(benchmark::State& state) {
    SpaRig rig;
    if (!rig.ready()) {
        state.SkipWithError("no offscreen GL context on this machine, or the spa did not start");
        return;
    }
    Spaview* s = rig.spa();
    // Back and forth across the cheeks, 40 units each way: forty stamps an event.
    const engine::Vec2 ends[2] = {{300, 400}, {340, 400}};
    Clock::duration measured{};
    int n = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        rig.context()->makeCurrent();
        rig.touchAt(engine::TouchPhase::Moved, ends[n++ % 2]);
        glFinish();
        measured += Clock::now() - start;
        state.PauseTiming();
        for (int i = 1; i <= Spaview::kMaskDots; ++i) s->maskDots[i]->setScale(1.0f);
        s->cntHiddenDots = 0;
        state.ResumeTiming();
    }
    state.counters["frame_percent"] = framePercent(measured, state.iterations());
}
BENCHMARK(BM_SpaRubEvent)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_SpaFrameWhilePainting(benchmark::State& state) {
    SpaRig rig;
    if (!rig.ready()) {
        state.SkipWithError("no offscreen GL context on this machine, or the spa did not start");
        return;
    }
    for (int x = 260; x <= 540; x += 40) rig.touchAt(engine::TouchPhase::Moved, engine::Vec2(x, 420));
    const Clock::duration measured = bench::timeDrawnFrames(state, rig.context());
    state.counters["draw_calls"] = rig.drawCalls();
    state.counters["frame_percent"] = framePercent(measured, state.iterations());
}
BENCHMARK(BM_SpaFrameWhilePainting)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
