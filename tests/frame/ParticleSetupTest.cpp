/*
 * Exercises the layer that answers a request with one delayed particle burst and its sound. A
 * request records the kind and the point; when the delay is over, the burst is built from the
 * values held at that moment. The fixture puts the layer in a running scene, because delays
 * advance only with the director's frames, and finds the results by searching the layer's children
 * and the list of played effects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "frame/ParticleSetup.h"
#include "frame/TransitionRoundFade.h"
#include "support/GameHarness.h"

using lumetta::test::GameTest;

namespace {

class CelebrationTest : public GameTest {
protected:
    // The single frame lets the scene take over as the running one before a test makes requests.
    // The raw layer_ pointer is valid only as long as that scene holds the layer.
    void SetUp() override {
        engine::Scene* scene = engine::Scene::create();
        layer_ = ParticleSetup::create();
        ASSERT_NE(layer_, nullptr);
        scene->addChild(layer_);
        game.director().runWithScene(scene);
        game.frames(1);
        game.clearSounds();
    }
    std::vector<engine::ParticleSystem*> bursts() const { return game.findAll<engine::ParticleSystem>(layer_); }
    // Calling rfind with position 0 tests for a prefix, so a line that has this text further on is
    // not taken.
    std::vector<std::string> logged() {
        std::vector<std::string> texts;
        for (const auto& l : game.log().lines())
            if (l.text.rfind("isLevelCompleted===", 0) == 0) texts.push_back(l.text);
        return texts;
    }

    ParticleSetup* layer_ = nullptr;
};

}  // namespace

TEST_F(CelebrationTest, EachKindOfBurstComesAfterItsDelayWithItsSoundPlaceAndDepth) {
    struct Case {
        const char* name;
        bool completed;
        float delay;
        float window;  // design width; height 4/3 of it
        engine::Vec2 position;
        int depth;
        const char* sound;
    };
    // A small burst appears exactly at the requested point, whatever the window. A completion
    // ignores the point and takes the middle of the top edge: a width of 1536 gives a height of
    // 2048 and the position (768, 2048). Both kinds are scaled by width / 768, here 2.
    for (const Case& c : {Case{"small", false, 0.1f, 768, {300, 500}, 10000, "particle 1.mp3"},
                          Case{"completion", true, 0.f, 768, {384, 1024}, 9990, "PARTICLE.mp3"},
                          Case{"small on a larger window", false, 0.1f, 1536, {300, 500}, 10000, "particle 1.mp3"},
                          Case{"completion on a larger window", true, 0.f, 1536, {768, 2048}, 9990, "PARTICLE.mp3"}}) {
        game.director().setDesignResolutionSize(c.window, c.window * 4 / 3, engine::ResolutionPolicy::ExactFit);
        // Finished bursts are not removed by themselves, so those of the previous case would spoil
        // the count of one.
        layer_->removeAllChildren();
        game.clearSounds();
        layer_->ResetParticle(c.completed, engine::Vec2(300, 500), c.delay);
        const int wait = game.framesFor(c.delay);
        // All frames but the last must stay silent, which pins the burst to its exact frame.
        // Without a delay there is no earlier frame to check.
        if (wait > 1) {
            game.frames(wait - 1);
            EXPECT_TRUE(game.effectsPlayed().empty()) << c.name;
            EXPECT_TRUE(bursts().empty()) << c.name;
        }
        game.frames(1);
        EXPECT_EQ(game.effectsPlayed(), std::vector<std::string>{c.sound}) << c.name;
        ASSERT_EQ(bursts().size(), 1u) << c.name;
        engine::ParticleSystem* burst = bursts().front();
        EXPECT_EQ(burst->getParent(), layer_) << c.name;
        EXPECT_EQ(burst->getPosition(), c.position) << c.name;
        EXPECT_EQ(burst->getLocalZOrder(), c.depth) << c.name;
        EXPECT_EQ(burst->getScaleX(), c.window / 768) << c.name;
        EXPECT_EQ(burst->getScaleY(), c.window / 768) << c.name;
        EXPECT_FALSE(burst->isAutoRemoveOnFinish()) << c.name;
    }
}

// The second request while one is pending changes the kind and the point, not the time.
TEST_F(CelebrationTest, TwoRequestsWithinOneDelayGiveOneBurstAtTheFirstTimeWithTheSecondsValues) {
    layer_->ResetParticle(false, engine::Vec2(100, 100), 0.2f);
    game.seconds(0.05);
    layer_->ResetParticle(true, engine::Vec2(600, 700), 0.2f);
    // 0.05 s have passed, so 0.15 s remain of the first request's 0.2 s; this stops one frame
    // short of that.
    game.frames(game.framesFor(0.15) - 1);
    EXPECT_TRUE(bursts().empty());
    game.frames(1);  // 0.2 s after the first request
    EXPECT_EQ(game.effectsPlayed(), std::vector<std::string>{"PARTICLE.mp3"});
    ASSERT_EQ(bursts().size(), 1u);
    EXPECT_EQ(bursts().front()->getPosition(), engine::Vec2(384, 1024));
    // A second timer, started by the later request, would have fired within this time.
    game.seconds(1.0);
    EXPECT_EQ(bursts().size(), 1u);
    EXPECT_EQ(game.effectsPlayed().size(), 1u);
    // Each request logs the kind held before it. The first finds the initial false and stores
    // false again, so the second logs 0 too, although it asks for a completion.
    EXPECT_EQ(logged(), (std::vector<std::string>{"isLevelCompleted===0", "isLevelCompleted===0"}));
}

TEST_F(CelebrationTest, BurstsAccumulateInTheLayerAndTheLogShowsThePreviousKind) {
    layer_->ResetParticle(true, engine::Vec2(), 0.f);
    game.frames(2);
    layer_->ResetParticle(false, engine::Vec2(10, 20), 0.1f);
    game.seconds(0.2);
    layer_->ResetParticle(false, engine::Vec2(30, 40), 0.f);
    game.frames(2);
    EXPECT_EQ(bursts().size(), 3u);
    EXPECT_EQ(game.effectsPlayed(), (std::vector<std::string>{"PARTICLE.mp3", "particle 1.mp3", "particle 1.mp3"}));
    // The kinds requested are 1, 0, 0, and the log runs one step behind them: the initial 0, then
    // 1, then 0.
    EXPECT_EQ(logged(),
              (std::vector<std::string>{"isLevelCompleted===0", "isLevelCompleted===1", "isLevelCompleted===0"}));
}

TEST_F(CelebrationTest, ABurstPendingWhenItsSceneIsReplacedNeverFires) {
    layer_->ResetParticle(false, engine::Vec2(300, 500), 2.0f);
    game.director().replaceScene(TransitionRoundFade::create(0.5f, engine::Scene::create()));
    // Covers both the 0.5 s transition and the 2 s delay, with time to spare. Only sounds are
    // checked, because layer_ may no longer exist once its scene is replaced.
    game.seconds(3.0);
    EXPECT_TRUE(game.effectsPlayed().empty());
}

TEST_F(GameTest, CelebrationSceneHoldsOneIdleLayer) {
    // This scene never runs, so the reference held here is what keeps it alive during the checks.
    engine::RefPtr<engine::Scene> scene(ParticleSetup::createScene());
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    auto* layer = dynamic_cast<ParticleSetup*>(scene->getChildren().front());
    ASSERT_NE(layer, nullptr);
    EXPECT_FALSE(layer->isLevelCompleted);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
}
