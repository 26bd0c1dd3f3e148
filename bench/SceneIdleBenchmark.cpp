// Every screen's idle frame, each reached from launch as a player reaches it (the taps of the
// game's own walk-through scripts), drawn into the offscreen GL context and waited for with
// glFinish: BM_SceneIdle/<class of the screen's layer>. The spa also gets a frame while the blue
// mask is rubbed on, a move of the sponge each frame: BM_ScenePainting/Spaview.
//
// The benchmark's CPU time is that of the main thread (the driver's own threads fill the pixels
// besides). Counters, for the first frame after the walk (the same frame in every run):
// "fragments" (the driver's samples-passed count), "screens" (fragments over the 768 x 1024 of
// one screen) and "draws" (draw calls).
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "GameWalk.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "spa/Spaview.h"

namespace {

using bench::GameWalk;
using Walk = std::function<void(GameWalk&)>;

constexpr double kScreenFragments = 768.0 * 1024.0;

// The menus' layers are squeezed to 0.85 about y 512: their buttons sit a little off their
// layout positions, and these are where they show.
void toMainMenu(GameWalk& g) {
    g.tap(398, 236);  // the splash's play button
    g.seconds(3.6);   // the menu's input opens 3.5 s after the splash
}

void toCharacterChoice(GameWalk& g) {
    toMainMenu(g);
    g.tap(349, 589);  // play: a 0.5 s spin, then a 0.5 s iris
    g.seconds(1.05);
}

void toLevelMap(GameWalk& g) {
    toCharacterChoice(g);
    g.tap(130, 354);  // the left princess, twice: confirmed
    g.tap(130, 354);
    g.seconds(1.6);
}

// An activity's icon on the level map: it acts 1.0 s after the tap, then a 1.0 s iris.
Walk toActivity(float x, float y) {
    return [x, y](GameWalk& g) {
        toLevelMap(g);
        g.seconds(2.5);  // the map's busy marker
        g.tap(x, y);
        g.seconds(2.1);
    };
}

Spaview* spaOf(GameWalk&) {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* spa = dynamic_cast<Spaview*>(child)) return spa;
    return nullptr;
}

// Walks to the screen and lets it settle past its intro, the last second of it drawn; false (with
// the benchmark skipped) when the walk ends elsewhere.
bool reach(benchmark::State& state, GameWalk& g, const Walk& walk, const char* scene, double settle) {
    if (!g.ready()) {
        state.SkipWithError("no offscreen GL context on this machine");
        return false;
    }
    walk(g);
    g.seconds(settle);
    g.startDrawing();
    g.seconds(1.0);
    if (g.sceneName() != scene) {
        state.SkipWithError(("the walk ended on " + g.sceneName() + ", not " + scene).c_str());
        return false;
    }
    return true;
}

void count(benchmark::State& state, GameWalk& g) {
    const auto fragments = static_cast<double>(g.fragmentsOfFrame());
    state.counters["fragments"] = fragments;
    state.counters["screens"] = fragments / kScreenFragments;
    state.counters["draws"] = g.renderer().getDrawCallCount();
}

void BM_SceneIdle(benchmark::State& state, const char* scene, Walk walk, double settle) {
    GameWalk g;
    if (!reach(state, g, walk, scene, settle)) return;
    count(state, g);
    for (auto _ : state) g.finishedFrame();
}

BENCHMARK_CAPTURE(BM_SceneIdle, SplashActivity, "SplashActivity", Walk([](GameWalk&) {}), 0.5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneIdle, MainScreen, "MainScreen", Walk(toMainMenu), 0.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneIdle, SelectCharecter, "SelectCharecter", Walk(toCharacterChoice), 2.0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneIdle, LevelScreen, "LevelScreen", Walk(toLevelMap), 2.5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneIdle, HairSalon, "HairSalon", toActivity(608, 321), 3.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneIdle, Spaview, "Spaview", toActivity(214, 257), 3.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneIdle, MakeUp, "MakeUp", toActivity(104, 493), 3.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneIdle, Dressup, "Dressup", toActivity(574, 597), 3.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneIdle, CameraView, "CameraView", toActivity(253, 687), 3.0)->Unit(benchmark::kMillisecond);

// The sponge of the blue mask taken from the panel and drawn across the cheeks, back and forth
// over 40 units, one move a frame: the mask's snapshot is in its render texture and every frame
// stamps the brush into it.
void BM_ScenePainting(benchmark::State& state) {
    GameWalk g;
    if (!reach(state, g, toActivity(214, 257), "Spaview", 3.0)) return;
    Spaview* spa = spaOf(g);
    const engine::Sprite* sponge = spa->tools[2];
    g.touch(engine::TouchPhase::Began, sponge->getParent()->convertToWorldSpace(sponge->getPosition()));
    for (float x = 260; x <= 540; x += 40) g.touch(engine::TouchPhase::Moved, spa->convertToWorldSpace({x, 420}));
    const engine::Vec2 ends[2] = {spa->convertToWorldSpace({300, 400}), spa->convertToWorldSpace({340, 400})};
    engine::EventDispatcher& input = engine::Director::getInstance().getEventDispatcher();
    int n = 0;
    auto move = [&] {
        input.queueTouch(engine::TouchPhase::Moved, 0, engine::Director::getInstance().convertToUI(ends[n++ % 2]));
    };
    move();
    count(state, g);
    for (auto _ : state) {
        move();
        g.finishedFrame();
    }
}
BENCHMARK(BM_ScenePainting)->Name("BM_ScenePainting/Spaview")->Unit(benchmark::kMillisecond);

}  // namespace
