// One frame of a scene holding one endless particle system, drawn into the offscreen GL context:
// the completion burst's particles (400 alive, about 26 units wide, a life of 3 s), and a hostile
// file asking for the most particles a system holds at a size near the largest float with a life
// of 1e-30 s, so that every particle is born and drawn at once, each frame. The file's sizes are
// bounded when it is read; the counter "particles" is the number alive in the last frame.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "BenchContext.h"
#include "FramePercent.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

// An endless white particle file with the packaged confetti picture, in a folder of its own.
std::string particleFile(const std::string& dir, int count, const char* life, const char* size) {
    const std::string path = dir + "/particles.plist";
    std::ofstream(path) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                        << "<key>maxParticles</key><integer>" << count << "</integer>"
                        << "<key>duration</key><real>-1</real>"
                        << "<key>particleLifespan</key><real>" << life << "</real>"
                        << "<key>angleVariance</key><real>180</real><key>speed</key><real>120</real>"
                        << "<key>startParticleSize</key><real>" << size << "</real>"
                        << "<key>startParticleSizeVariance</key><real>" << size << "</real>"
                        << "<key>finishParticleSize</key><real>-1</real>"
                        << "<key>startColorRed</key><real>1</real><key>startColorGreen</key><real>1</real>"
                        << "<key>startColorBlue</key><real>1</real><key>startColorAlpha</key><real>1</real>"
                        << "<key>finishColorRed</key><real>1</real><key>finishColorGreen</key><real>1</real>"
                        << "<key>finishColorBlue</key><real>1</real><key>finishColorAlpha</key><real>1</real>"
                        << "<key>textureFileName</key><string>" LUMETTA_DEFAULT_RESOURCES
                           "/Particle_Confetti.png</string>"
                        << "</dict></plist>\n";
    return path;
}

void BM_ParticleFrame(benchmark::State& state) {
    bench::prepareDirector();
    engine::seedRandom(11);
    engine::GLContext* context = bench::sharedContext();
    if (!context) {
        state.SkipWithError("no offscreen GL context on this machine");
        return;
    }
    context->makeCurrent();
    engine::Renderer renderer(engine::Size(768, 1024));
    engine::Director& d = engine::Director::getInstance();
    d.setRenderer(&renderer);
    std::string dir = "/tmp/lumetta-bench-XXXXXX";
    if (!::mkdtemp(dir.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string file =
        state.range(0) == 0 ? particleFile(dir, 400, "3", "13") : particleFile(dir, 10000, "1e-30", "1e38");
    engine::Scene* scene = engine::Scene::create();
    engine::ParticleSystem* system = engine::ParticleSystem::create(file);
    system->setPosition(engine::Vec2(384, 512));
    scene->addChild(system);
    d.runWithScene(scene);
    bench::warmUp(state.range(0) == 0 ? 200 : 3, true);  // the reference fills up within its 3 s life
    const bench::Clock::duration measured = bench::timeDrawnFrames(state, context);
    state.counters["particles"] = static_cast<double>(system->getParticleCount());
    state.counters["frame_percent"] = bench::framePercent(measured, state.iterations());
    d.reset();
    engine::AutoreleasePool::current().drain();
    ::unlink(file.c_str());
    ::rmdir(dir.c_str());
    engine::Log::setStderrEnabled(true);
}
BENCHMARK(BM_ParticleFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
