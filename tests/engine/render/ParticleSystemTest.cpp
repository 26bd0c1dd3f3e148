/*
 * Checks particle systems loaded from property list files: how many particles are born, when they
 * die, what values they take from the random draws, and how broken or extreme files are handled.
 * The EngineTest cases put the system into a running scene and advance whole engine frames; the
 * others call update() by hand, mostly in steps of 1/60 s. Random numbers come from one shared
 * source, which a test may script or seed. Extreme files are made by editing the text of
 * burst.plist and writing it to a scratch folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/EngineHarness.h"
#include "support/GLPixelTest.h"
#include "support/ScratchDir.h"

using namespace engine;
using lumetta::test::EngineTest;

namespace {

const std::string kDir = std::string(LUMETTA_TEST_FIXTURES) + "/particles/";
constexpr float kFrame = 1.f / 60.f;

// A scene running with the system in it, so the system ticks through its scheduled update.
Scene* runWith(lumetta::test::EngineHarness& engine, ParticleSystem* system) {
    Scene* scene = Scene::create();
    scene->addChild(system);
    engine.director().runWithScene(scene);
    return scene;
}

// Ticks the system directly, without a scene or scheduler, so nothing but the particles moves on.
void step(ParticleSystem* system, int frames) {
    for (int i = 0; i < frames; ++i) system->update(kFrame);
}

// A draw maps the 32-bit range onto -1 to 1: 0 gives -1, and this value, half of the range, gives
// 0.
const uint32_t kMiddle = 0x80000000u;  // a draw of 0 x variance

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// `text` with the first `from` replaced by `to` (which must be there).
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    // ASSERT macros cannot be used in a function that returns a value, so a missing text is
    // recorded as a failure here and the input comes back unchanged.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

}  // namespace

TEST_F(EngineTest, FiniteBurstEmitsForItsDurationThenFinishesAndMayRemoveItself) {
    for (bool autoRemove : {false, true}) {
        SCOPED_TRACE(autoRemove ? "remove when finished" : "stays in its parent");
        // Counted before anything is created, so that the end of the loop can tell whether the
        // scene and the system were really freed.
        const long liveBefore = Node::getLiveNodeCount();
        ParticleSystem* system = ParticleSystem::create(kDir + "burst.plist");
        system->setAutoRemoveOnFinish(autoRemove);
        Scene* scene = runWith(engine, system);
        engine.frames(1);  // the scene enters

        std::size_t peak = 0;
        for (int i = 0; i < 15; ++i) {  // 0.25 s: the whole duration
            engine.frames(1);
            // The highest count is kept because the exact frame of the fifth birth depends on
            // rounding.
            peak = std::max(peak, system->getParticleCount());
        }
        EXPECT_EQ(peak, 5u);  // 20 a second for 0.25 s
        engine.frames(1);
        EXPECT_FALSE(system->isActive());
        // Emission has ended but the system is not finished: it must stay in its parent, even with
        // removal switched on, while particles live.
        EXPECT_EQ(system->getParticleCount(), 5u);  // the last ones live on for their 0.5 s
        EXPECT_EQ(scene->getChildrenCount(), 1u);

        engine.frames(20);  // 0.6 s: only the last-born of the five are left
        // Born 0.05 s apart and living 0.5 s, the five die between about 0.55 and 0.75 s. A count
        // between the two ends is asked for, since rounding could shift an exact one by a frame.
        EXPECT_GT(system->getParticleCount(), 0u);
        EXPECT_LT(system->getParticleCount(), 5u);
        engine.frames(20);  // 0.93 s: the last particle died at 0.75 s

        // Once the system has removed itself it may already be freed, so this branch asks only the
        // scene.
        if (autoRemove) {
            EXPECT_EQ(scene->getChildrenCount(), 0u);
        } else {
            ASSERT_EQ(scene->getChildrenCount(), 1u);
            EXPECT_TRUE(system->isFinished());
            EXPECT_EQ(system->getParticleCount(), 0u);
        }
        // The director still holds the scene and the pool may hold nodes too. Both must let go
        // before the live nodes can be compared.
        engine.director().reset();
        AutoreleasePool::current().drain();
        EXPECT_EQ(Node::getLiveNodeCount(), liveBefore);
    }
}

TEST_F(EngineTest, EndlessSystemKeepsEmittingUntilStoppedAndStartsAgainOnReset) {
    ParticleSystem* system = ParticleSystem::create(kDir + "endless.plist");
    system->setAutoRemoveOnFinish(true);  // an endless system never finishes while it emits
    Scene* scene = runWith(engine, system);
    engine.seconds(5);
    EXPECT_TRUE(system->isActive());
    EXPECT_EQ(system->getDuration(), -1.f);
    // 20 a second living 1 s: the system stays full.
    EXPECT_GE(system->getParticleCount(), 19u);
    // Births and deaths balance at 20 a second times 1 s. Rounding may let one death come a frame
    // before the next birth, hence 19 or 20.
    EXPECT_LE(system->getParticleCount(), 20u);

    system->stopSystem();
    EXPECT_FALSE(system->isActive());
    const std::size_t atStop = system->getParticleCount();
    engine.seconds(0.5);
    EXPECT_LT(system->getParticleCount(), atStop);  // no births, the old ones die
    EXPECT_GT(system->getParticleCount(), 0u);
    // Stopping does not remove the system while particles are left, although removal on finish is
    // switched on.
    EXPECT_EQ(scene->getChildrenCount(), 1u);

    system->resetSystem();  // before it finished: it stays, emptied, and emits afresh
    EXPECT_TRUE(system->isActive());
    // The old particles go at once within resetSystem(), with no frame in between.
    EXPECT_EQ(system->getParticleCount(), 0u);
    engine.seconds(0.5);
    EXPECT_GE(system->getParticleCount(), 9u);
    // Half a second at 20 a second makes 10, or 9 if the last birth falls just past the final
    // frame.
    EXPECT_LE(system->getParticleCount(), 10u);

    system->stopSystem();
    // Longer than the 1 s a particle lives, so even one born just before the stop is dead by now.
    engine.seconds(1.1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);  // played out, then removed itself
}

TEST_F(EngineTest, StoppedBeforeEnteringEmitsNothingUntilReset) {
    ParticleSystem* system = ParticleSystem::create(kDir + "burst.plist");
    system->stopSystem();
    // Entering the scene must not start a system that was stopped beforehand.
    runWith(engine, system);
    engine.seconds(0.5);
    EXPECT_EQ(system->getParticleCount(), 0u);
    EXPECT_TRUE(system->isFinished());

    system->resetSystem();
    // 0.3 s lies past the 0.25 s of emission but within the 0.5 s life of the first particle, so
    // all five are born and none has died.
    engine.seconds(0.3);
    EXPECT_EQ(system->getParticleCount(), 5u);
    EXPECT_FALSE(system->isActive());
}

TEST(ParticleSystemTest, RadiusModeParticlesCircleInwardsToTheSource) {
    RefPtr<ParticleSystem> system(ParticleSystem::create(kDir + "radius.plist"));
    ASSERT_EQ(system->getEmitterMode(), ParticleSystem::Mode::Radius);
    // One single step of 0.2 s: at 5 a second exactly one particle is due.
    system->update(12 * kFrame);  // 5 a second: the first is born
    ASSERT_EQ(system->getParticleCount(), 1u);
    const ParticleSystem::Particle born = system->getParticles()[0];
    EXPECT_FLOAT_EQ(born.radius, 100.f);
    EXPECT_NEAR(born.position.x, 100.f, 1e-3f);  // angle 0: on the +x side
    EXPECT_NEAR(born.position.y, 0.f, 1e-3f);

    step(system.get(), 30);  // half its life
    const ParticleSystem::Particle& half = system->getParticles()[0];
    // The radius shrinks evenly from 100 to 0 over a life of 1 s, so 30 frames bring it to 50.
    EXPECT_NEAR(half.radius, 50.f, 0.01f);
    // The source lies at the origin here, so the distance from it must equal the radius.
    EXPECT_NEAR(half.position.length(), 50.f, 0.01f);
    // Half a second at 90 degrees a second: 45 degrees anticlockwise.
    EXPECT_NEAR(std::atan2(half.position.y, half.position.x) * 180.f / 3.14159265f, 45.f, 0.01f);
    // A plain TEST has no fixture to drain the pool. The RefPtr still holds the system here and
    // lets go at the end of the scope.
    AutoreleasePool::current().drain();
}

TEST(ParticleSystemTest, EachParticleTakesItsVariancesFromTheDrawsInTheDocumentedOrder) {
    struct Case {
        const char* name;
        uint32_t draw;  // every one of the 19 draws
        float life, x, y, red, alpha, size, sizeDelta, spin, vx, vy, radial;
    };
    // varied.plist: life 1 +- 0.5, source +- (10, 20), red 0.5 +- 0.5, alpha 0.5 +- 0.25, size 30 +- 10
    // to 10 +- 5, spin 0 +- 45 to 180, angle 90 +- 90, speed 100 +- 50, radial 10 +- 10.
    const Case cases[] = {
        {"all at -1", 0u, 0.5f, -10, -20, 0.f, 0.25f, 20, (5 - 20) / 0.5f, -45, 50, 0, 0},
        {"all at 0", kMiddle, 1.f, 0, 0, 0.5f, 0.5f, 30, (10 - 30) / 1.f, 0, 0, 100, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<ParticleSystem> system(ParticleSystem::create(kDir + "varied.plist"));
        // The script must be in place before update(), because the draws are made when the
        // particle is born.
        scriptRandom32(std::vector<uint32_t>(19, c.draw));
        system->update(kFrame);  // 100 a second: one particle in the first frame
        ASSERT_EQ(system->getParticleCount(), 1u);
        const ParticleSystem::Particle& p = system->getParticles()[0];
        // These are the values at birth. A particle is not aged or moved in the frame it is born
        // in, or life and position would already be a frame off.
        EXPECT_FLOAT_EQ(p.timeToLive, c.life);
        EXPECT_FLOAT_EQ(p.position.x, c.x);
        EXPECT_FLOAT_EQ(p.position.y, c.y);
        EXPECT_FLOAT_EQ(p.color.r, c.red);
        EXPECT_FLOAT_EQ(p.color.a, c.alpha);
        EXPECT_FLOAT_EQ(p.size, c.size);
        EXPECT_FLOAT_EQ(p.sizeDelta, c.sizeDelta);
        EXPECT_FLOAT_EQ(p.rotation, c.spin);
        // The cosine of 90 degrees is not exactly zero in floating point, so the velocity gets an
        // absolute tolerance.
        EXPECT_NEAR(p.velocity.x, c.vx, 1e-4f);
        EXPECT_NEAR(p.velocity.y, c.vy, 1e-4f);
        EXPECT_FLOAT_EQ(p.radialAccel, c.radial);
        seedRandom(1);  // drop what is left of the script
    }

    // Seeded runs repeat exactly.
    auto run = [] {
        // Seeding comes first, so that both runs start the random source from the same point.
        seedRandom(42);
        RefPtr<ParticleSystem> system(ParticleSystem::create(kDir + "varied.plist"));
        step(system.get(), 30);
        std::vector<float> trace;
        for (const auto& p : system->getParticles()) {
            trace.push_back(p.position.x);
            trace.push_back(p.position.y);
            trace.push_back(p.size);
        }
        return trace;
    };
    const std::vector<float> first = run();
    // 30 frames at 100 a second make 50 particles, and as a life is at least 0.5 s none has died
    // yet. Each one adds three numbers to the trace.
    EXPECT_EQ(first.size(), 3u * 50u);
    EXPECT_EQ(first, run());
    AutoreleasePool::current().drain();
}

TEST(ParticleSystemTest, FilesSetBlendPictureAndRate) {
    struct Case {
        const char* file;
        BlendFunc blend;
        float rate;
        bool placeholder;
    };
    const Case cases[] = {
        // Straight "over" becomes premultiplied "over"; additive stays as the file says.
        {"burst.plist", BlendFunc::premultipliedAlpha(), 20.f, false},
        {"varied.plist", BlendFunc::additive(), 100.f, false},
        {"missing_picture.plist", BlendFunc::premultipliedAlpha(), 20.f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The capture must exist before create(), since loading the file is what logs.
        LogCapture log;
        RefPtr<ParticleSystem> system(ParticleSystem::create(kDir + c.file));
        EXPECT_EQ(system->getBlendFunc(), c.blend);
        EXPECT_FLOAT_EQ(system->getEmissionRate(), c.rate);
        // Even a picture that cannot be found leaves a texture to draw with: a placeholder,
        // announced by one line.
        ASSERT_NE(system->getTexture(), nullptr);
        EXPECT_EQ(system->getTexture()->isPlaceholder(), c.placeholder);
        EXPECT_EQ(log.count("no_such_spark.png"), c.placeholder ? 1u : 0u);
    }
    AutoreleasePool::current().drain();
}

TEST(ParticleSystemTest, BadFilesLogOneLineNamingTheFileAndEmitNothing) {
    struct Case {
        const char* file;
        const char* logged;
        bool emits;
    };
    const Case cases[] = {
        {"no_such_file.plist", "cannot find or read particle file", false},
        {"broken.plist", "is broken", false},
        {"nul_in_string.plist", "is broken (a NUL byte", false},
        {"nul_in_key.plist", "is broken (a key or string holds a NUL", false},
        // Binary files built to crash the reader library and to swell to 2^24 values.
        {"../fuzz/property_list/utf16-nul-key-32-byte-length.bplist", "is broken", false},
        {"../fuzz/property_list/shared-arrays-24-levels.bplist", "is broken", false},
        {"embedded.plist", "only an embedded picture", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        LogCapture log;
        for (int twice = 0; twice < 2; ++twice) {
            RefPtr<ParticleSystem> system(ParticleSystem::create(kDir + c.file));
            // A file that cannot be used still gives a system, only an empty one, so callers need
            // not test for null here.
            ASSERT_TRUE(system);
            step(system.get(), 30);
            EXPECT_EQ(system->getParticleCount() > 0, c.emits);
            // The embedded-picture file has no texture either, yet it goes on emitting.
            EXPECT_EQ(system->getTexture(), nullptr);
        }
        // The embedded-picture note comes once per file; a bad file is named at every load.
        const std::size_t expected = c.emits ? 1u : 2u;
        EXPECT_EQ(log.count(c.file), expected);
        EXPECT_EQ(log.count(c.logged), expected);
    }
    AutoreleasePool::current().drain();
}

TEST(ParticleSystemTest, TheParticleCountIsCappedWithOneLineNamingTheFile) {
    const std::string burst = readText(kDir + "burst.plist");
    const std::string cap = std::to_string(ParticleSystem::kMaxParticles);
    struct Case {
        const char* what;
        std::string maxParticles;
        int total;
        bool logged;
    };
    // 1e30 fits no integer type, and converting it directly would be undefined behaviour, so the
    // bound has to hold before the conversion. The cap itself is accepted without a line; only a
    // larger count is reported.
    const Case cases[] = {
        {"a hundred million", "<integer>100000000</integer>", ParticleSystem::kMaxParticles, true},
        {"a real beyond any integer", "<real>1e30</real>", ParticleSystem::kMaxParticles, true},
        {"the most that is taken", "<integer>" + cap + "</integer>", ParticleSystem::kMaxParticles, false},
        {"a usual count", "<integer>300</integer>", 300, false},
    };
    testsupport::ScratchDir dir;
    // The picture is copied beside the edited file, or a line about a missing picture would upset
    // the count of log lines.
    dir.write("spark.png", readText(kDir + "spark.png"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A short life asks for the whole count within the first frame.
        std::string text = replaced(burst, "<integer>10</integer>", c.maxParticles);
        text = replaced(text, "<real>0.5</real>", "<real>0.001</real>");
        dir.write("flood.plist", text);
        LogCapture log;
        RefPtr<ParticleSystem> system(ParticleSystem::create(dir.file("flood.plist")));
        ASSERT_TRUE(system);
        EXPECT_EQ(system->getTotalParticles(), c.total);
        // The rate is the total divided by the life: 300 / 0.001 s is 300000 a second. A frame of
        // 1/60 s then has 5000 births due, far above the total, so the system fills up at once.
        EXPECT_FLOAT_EQ(system->getEmissionRate(), c.total / 0.001f);
        system->update(kFrame);
        EXPECT_EQ(system->getParticleCount(), static_cast<std::size_t>(c.total));
        // Counting all lines, not only the expected ones, also catches a warning about something
        // else.
        EXPECT_EQ(log.lines().size(), c.logged ? 1u : 0u);
        if (c.logged) {
            EXPECT_EQ(log.count("flood.plist"), 1u);
            EXPECT_EQ(log.count("at most " + cap), 1u);
        }
    }
    AutoreleasePool::current().drain();
}

TEST(ParticleSystemTest, SizesBeyondTheBoundAreTakenWithinItWithOneLineNamingTheFile) {
    const std::string burst = readText(kDir + "burst.plist");
    const float most = ParticleSystem::kMaxParticleSize;
    auto sized = [&](const std::string& start, const std::string& startVar, const std::string& finish,
                     const std::string& finishVar) {
        // The key is part of the text searched for, because values such as 0.0 occur more than
        // once in the file and only the first match is replaced.
        std::string text = replaced(burst, "<key>startParticleSize</key>\n\t<real>20.0</real>",
                                    "<key>startParticleSize</key><real>" + start + "</real>");
        text = replaced(text, "<key>startParticleSizeVariance</key>\n\t<real>0.0</real>",
                        "<key>startParticleSizeVariance</key><real>" + startVar + "</real>");
        text = replaced(text, "<key>finishParticleSize</key>\n\t<real>-1.0</real>",
                        "<key>finishParticleSize</key><real>" + finish + "</real>");
        text = replaced(text, "<key>finishParticleSizeVariance</key>\n\t<real>0.0</real>",
                        "<key>finishParticleSizeVariance</key><real>" + finishVar + "</real>");
        // The most particles, each living far less than a frame: all born at once, every frame.
        text = replaced(text, "<integer>10</integer>", "<integer>10000</integer>");
        return replaced(text, "<real>0.5</real>", "<real>1e-30</real>");
    };
    struct Case {
        const char* what;
        std::string file;
        bool logged;
    };
    const Case cases[] = {
        {"near the largest float", sized("1e38", "0", "1e38", "0"), true},
        {"only the start variance", sized("20", "1e38", "-1", "0"), true},
        {"only the finish variance", sized("20", "0", "20", "1e38"), true},
        {"hugely negative", sized("-1e38", "-1e38", "-1e38", "-1e38"), true},
        {"infinite", sized("+infinity", "0", "20", "0"), true},
        {"at the bound", sized("128", "128", "128", "128"), false},
        {"the game's own", sized("26", "8", "70", "14"), false},
    };
    testsupport::ScratchDir dir;
    dir.write("spark.png", readText(kDir + "spark.png"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dir.write("huge.plist", c.file);
        LogCapture log;
        RefPtr<ParticleSystem> system(ParticleSystem::create(dir.file("huge.plist")));
        ASSERT_TRUE(system);
        // The particles of the first frame are dead by the second, so this looks at two full sets
        // of births.
        for (int frame = 0; frame < 2; ++frame) {
            system->update(kFrame);
            ASSERT_EQ(system->getParticleCount(), static_cast<std::size_t>(ParticleSystem::kMaxParticles));
            for (const auto& p : system->getParticles()) {
                // The bounds are checked on the size a particle really got, after its variance was
                // added, so a harmless start size with a huge variance is caught too.
                ASSERT_GE(p.size, 0.f);
                ASSERT_LE(p.size, most);
                // The rate of change is a size difference divided by the life: 128 / 1e-30 =
                // 1.28e32 still fits a float, while 1e38 / 1e-30 would overflow to infinity.
                ASSERT_TRUE(std::isfinite(p.sizeDelta));
            }
        }
        EXPECT_EQ(log.lines().size(), c.logged ? 1u : 0u);
        EXPECT_EQ(log.count("huge.plist"), c.logged ? 1u : 0u);
        EXPECT_EQ(log.count("sizes beyond 128"), c.logged ? 1u : 0u);
    }
    AutoreleasePool::current().drain();
}

TEST_F(GLPixelTest, ParticleBurstDrawsInTheSystemsSpaceThenNothingOnceItEnds) {
    Renderer renderer;
    RefPtr<ParticleSystem> system(ParticleSystem::create(kDir + "burst.plist"));
    system->setPosition(200, 300);
    system->setScale(2.f);  // the 20-unit squares cover 40 units
    // Three frames are 0.05 s, and at 20 a second that is one birth.
    step(system.get(), 3);  // the first particle
    ASSERT_EQ(system->getParticleCount(), 1u);

    auto frame = [&] {
        renderer.setClearColor(Color4F(0, 0, 0, 1));
        renderer.beginFrame();
        // The system is visited on its own with an identity transform, so only its own position
        // and scale place the particles.
        system->visit(&renderer, AffineTransform::identity());
        Image image = renderer.readPixels();
        renderer.endFrame();
        return image;
    };
    // Image rows run top first: design y maps to row 1023 - y.
    auto at = [](const Image& image, int x, int y) { return image.getPixel(x, 1023 - y); };
    const Color4B white(255, 255, 255, 255), black(0, 0, 0, 255);

    Image during = frame();
    EXPECT_TRUE(colorNear(at(during, 200, 300), white));
    // The square reaches 20 units from its middle, over x 180 to 220 and y 280 to 320: this point
    // lies just inside a corner, and the next one, at x 223, just outside.
    EXPECT_TRUE(colorNear(at(during, 218, 318), white));
    EXPECT_TRUE(colorNear(at(during, 223, 300), black));
    EXPECT_TRUE(colorNear(at(during, 384, 512), black));  // the file's source position is ignored

    // One more second is well past the 0.25 s of emission plus the 0.5 s life of the last
    // particle.
    step(system.get(), 60);
    EXPECT_TRUE(system->isFinished());
    Image after = frame();
    EXPECT_TRUE(colorNear(at(after, 200, 300), black));
    // No quads at all means that a finished system submits nothing, rather than drawing something
    // that cannot be seen.
    EXPECT_EQ(renderer.getQuadCount(), 0u);
}
