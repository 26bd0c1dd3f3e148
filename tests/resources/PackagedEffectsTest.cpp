/*
 * Runs packaged particle and skeleton files in live scenes, so that a file is judged by how it
 * behaves over many frames as well as by how it parses. Both tests capture the log and expect it
 * to stay empty. The particle test takes one harness through its whole table and resets the
 * director between files.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "support/EngineHarness.h"

using namespace engine;
using lumetta::test::EngineTest;

// The packaged particle and skeleton files, read by the engine's own readers.

TEST_F(EngineTest, PackagedParticleFilesLoadCleanlyAndBurstsEndWhileFollowersGoOn) {
    struct Case {
        const char* file;
        bool burst;
    };
    const Case cases[] = {{"eventPartical1.plist", true},
                          {"PhaseCompleteParticle.plist", true},
                          {"TapPartical.plist", true},
                          {"ShowerI5.plist", false},
                          {"shower_view1_particle.plist", false},
                          {"drier.plist", false},
                          {"magic.plist", false},
                          {"New_pimple.plist", true},
                          {"eyebrow_pra.plist", true},
                          {"shiner.plist", false},
                          {"hairoilparticle1.plist", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        LogCapture log;
        ParticleSystem* system = ParticleSystem::create(c.file);
        Scene* scene = Scene::create();
        scene->addChild(system);
        engine.director().runWithScene(scene);
        std::size_t peak = 0;
        // 600 frames, ten seconds at 60 a second, give a burst time to stop and lose its last
        // particle. The peak is kept because a finished burst has nothing left to count.
        for (int i = 0; i < 10 * 60; ++i) {
            engine.frames(1);
            peak = std::max(peak, system->getParticleCount());
        }
        EXPECT_GT(peak, 0u);
        ASSERT_NE(system->getTexture(), nullptr);
        EXPECT_FALSE(system->getTexture()->isPlaceholder());
        EXPECT_EQ(system->isFinished(), c.burst);
        EXPECT_EQ(system->isActive(), !c.burst);
        // The message is built only on failure, so front() is not called on an empty list.
        EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
        // The next case runs its own scene on the same director.
        engine.director().reset();
    }
}

TEST_F(EngineTest, PackagedFigureLoadsCleanlyWithItsMenuAnimations) {
    LogCapture log;
    SkeletonAnimation* figure = SkeletonAnimation::createWithJsonFile("Lumetta.json", "Lumetta.atlas");
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
    for (const char* name : {"Idle", "Idle_EB", "Tap"}) EXPECT_GT(figure->findAnimationDuration(name), 0.f) << name;
    EXPECT_FALSE(figure->getBoundingBox().isEmpty());

    Scene* scene = Scene::create();
    scene->addChild(figure);
    engine.director().runWithScene(scene);
    EXPECT_TRUE(figure->addAnimation(1, "Idle", true));
    EXPECT_TRUE(figure->addAnimation(1, "Idle_EB", false));
    engine.frames(1);
    Renderer renderer;  // no GL here: it counts what would be drawn
    renderer.beginFrame();
    figure->visit(&renderer, AffineTransform::identity());
    renderer.endFrame();
    EXPECT_EQ(renderer.getQuadCount(), 9u);  // one picture for each of the nine slots
    // Idle_EB was queued behind Idle on track 1, so just past one Idle length it must have taken
    // over.
    engine.seconds(figure->findAnimationDuration("Idle") + 0.1);
    EXPECT_EQ(figure->getCurrentAnimationName(1), "Idle_EB");
}
