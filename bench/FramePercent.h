#pragma once

// What the scene benchmarks share: their times as a share of the game's 1/60 s frame, and the
// director set up as the program leaves it (the design window, exact fit, the frame interval and
// the packaged resources), quiet on standard error while they run.

#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/base/Log.h"
#include "engine/render/GL.h"
#include "engine/render/GLContext.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"

namespace bench {

constexpr double kFrameSeconds = 1.0 / 60.0;

using Clock = std::chrono::steady_clock;

// The mean of `total` over the iterations, in percent of one frame.
inline double framePercent(Clock::duration total, benchmark::IterationCount iterations) {
    if (iterations == 0) return 0.0;
    const double seconds = std::chrono::duration<double>(total).count() / static_cast<double>(iterations);
    return 100.0 * seconds / kFrameSeconds;
}

inline void prepareDirector() {
    engine::Log::setStderrEnabled(false);
    engine::Director& d = engine::Director::getInstance();
    d.reset();
    d.setFrameSize(engine::Size(768, 1024));
    d.setDesignResolutionSize(768, 1024, engine::ResolutionPolicy::ExactFit);
    d.setAnimationInterval(kFrameSeconds);
    engine::FileUtils::getInstance().setResourceRoot(LUMETTA_DEFAULT_RESOURCES);
}

// Runs the scene on the director and draws its first frame; the scene's child of type Layer (the
// screen's own layer), null when it has none.
template <class Layer>
Layer* runScene(engine::Scene* scene) {
    engine::Director& d = engine::Director::getInstance();
    d.runWithScene(scene);
    d.drawScene();
    Layer* layer = nullptr;
    for (engine::Node* child : d.getRunningScene()->getChildren())
        if (auto* found = dynamic_cast<Layer*>(child)) layer = found;
    return layer;
}

// Runs frames before the timed ones; with `finish`, each is finished like a timed one, so that
// none is left waiting in the driver for the first timed frame to pay for.
inline void warmUp(int frames, bool finish) {
    engine::Director& d = engine::Director::getInstance();
    for (int i = 0; i < frames; ++i) {
        d.drawScene();
        if (finish) glFinish();
    }
}

// Runs the benchmark's iterations, each one whole frame drawn into the context and waited for;
// the time they took.
inline Clock::duration timeDrawnFrames(benchmark::State& state, engine::GLContext* context) {
    engine::Director& d = engine::Director::getInstance();
    Clock::duration measured{};
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        context->makeCurrent();
        d.drawScene();
        glFinish();
        measured += Clock::now() - start;
    }
    return measured;
}

}  // namespace bench
