// The hair salon's two hot paths, on the packaged resources and the shipped layout table:
//
// - one scissors move over the full head: the point hits a dozen or so strands, and every one of
//   the 194 strands is visited and tested in its own turned frame, as each acting touch move does
//   (the strands' lengths are put back and the clippings taken away between moves, outside the
//   measured time, so every move cuts the same hair);
// - one whole frame of the salon drawn headless: timers, actions, the three particle systems and
//   the draw of background, face, strands, panel and buttons into the offscreen GL context,
//   waited for with glFinish, with the fragments that frame fills (the driver's samples-passed
//   count) as the counter "fragments".
//
// Each reports the mean time of one run as a percentage of the 1/60 s frame, as the counter
// "frame_percent" (measured around the same work as the benchmark's own time).
#include <benchmark/benchmark.h>

#include <vector>

#include "BenchContext.h"
#include "SalonRig.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/render/Sprite.h"

namespace {

using bench::Clock;
using bench::framePercent;
using bench::SalonRig;

void BM_ScissorsMoveOverTheFullHead(benchmark::State& state) {
    SalonRig rig(false);
    if (!rig.ready(false)) {
        state.SkipWithError("the hair salon did not start");
        return;
    }
    HairSalon* s = rig.salon();
    std::vector<float> front(s->FrontHairCount), back(s->BackHairCount);
    for (int i = 0; i < s->FrontHairCount; ++i) front[i] = s->FrontHair[i]->getScaleY();
    for (int j = 0; j < s->BackHairCount; ++j) back[j] = s->BackHair[j]->getScaleY();
    const std::size_t children = s->getChildrenCount();
    // Over the left of the fringe, where the long side strands and the back hair cross.
    const engine::Vec2 point(240, 700);
    Clock::duration measured{};
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        s->SccisorMethod(point);
        measured += Clock::now() - start;
        state.PauseTiming();
        for (int i = 0; i < s->FrontHairCount; ++i) s->FrontHair[i]->setScaleY(front[i]);
        for (int j = 0; j < s->BackHairCount; ++j) s->BackHair[j]->setScaleY(back[j]);
        while (s->getChildrenCount() > children) s->removeChild(s->getChildren().back(), true);
        engine::AutoreleasePool::current().drain();
        state.ResumeTiming();
    }
    state.counters["strands"] = s->FrontHairCount + s->BackHairCount;
    state.counters["frame_percent"] = framePercent(measured, state.iterations());
}
BENCHMARK(BM_ScissorsMoveOverTheFullHead)->Unit(benchmark::kMicrosecond);

void BM_SalonFrameDrawnHeadless(benchmark::State& state) {
    SalonRig rig(true);
    if (!rig.ready(true)) {
        state.SkipWithError("no offscreen GL context on this machine, or the salon did not start");
        return;
    }
    const Clock::duration measured = bench::timeDrawnFrames(state, bench::sharedContext());
    state.counters["draw_calls"] = rig.renderer()->getDrawCallCount();
    state.counters["quads"] = rig.renderer()->getQuadCount();
    state.counters["fragments"] = static_cast<double>(rig.fragmentsPerFrame());
    state.counters["frame_percent"] = framePercent(measured, state.iterations());
}
BENCHMARK(BM_SalonFrameDrawnHeadless)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
