#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "frame/TransitionRoundFade.h"
#include "support/GameHarness.h"

using lumetta::test::GameTest;

namespace {

class IrisTest : public GameTest {
protected:
    void SetUp() override {
        outgoing_ = engine::Scene::create();
        outgoing_->setName("outgoing");
        game.director().runWithScene(outgoing_);
        game.frames(1);
    }
    engine::Scene* newScene(const char* name) {
        engine::Scene* scene = engine::Scene::create();
        scene->setName(name);
        return scene;
    }
    engine::Node* picture() const { return game.findByTag(TransitionRoundFade::kPictureTag); }
    bool inputOn() const { return game.director().getEventDispatcher().isEnabled(); }

    engine::Scene* outgoing_ = nullptr;
};

class IrisTimingTest : public IrisTest, public ::testing::WithParamInterface<float> {};

}  // namespace

// Frame by frame for a duration d: the picture closes from 17 to 1 over d / 2, the scenes swap
// at d / 2, the picture opens back to 17 at d, and the incoming scene runs from the next frame;
// input is off the whole time and on afterwards.
TEST_P(IrisTimingTest, PictureClosesSwapsAtHalfTimeOpensAndHandsOver) {
    const float d = GetParam();
    engine::Scene* incoming = newScene("incoming");
    auto* transition = TransitionRoundFade::create(d, incoming);
    ASSERT_NE(transition, nullptr);
    game.director().replaceScene(transition);
    game.frames(1);  // taken up and entered
    ASSERT_EQ(game.runningScene(), transition);

    engine::Node* iris = picture();
    ASSERT_NE(iris, nullptr);
    EXPECT_EQ(iris->getParent(), transition);
    EXPECT_EQ(iris->getLocalZOrder(), 2);
    EXPECT_EQ(iris->getPosition(), engine::Vec2(384, 512));
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(iris)->getFileName(), "TransitionRoundFade.png");

    EXPECT_EQ(iris->getScaleX(), 17.0f);
    EXPECT_TRUE(outgoing_->isVisible());
    EXPECT_FALSE(incoming->isVisible());
    EXPECT_FALSE(inputOn());

    const int half = game.framesFor(d / 2), whole = game.framesFor(d);
    float last = iris->getScaleX();
    for (int frame = 1; frame <= whole; ++frame) {
        game.frames(1);
        SCOPED_TRACE("frame " + std::to_string(frame) + " of " + std::to_string(whole));
        EXPECT_FALSE(inputOn());
        EXPECT_EQ(game.runningScene(), transition);
        const float scale = iris->getScaleX();
        EXPECT_EQ(iris->getScaleY(), scale);
        if (frame < half) {
            EXPECT_LT(scale, last);
            EXPECT_GT(scale, 1.0f);
            EXPECT_TRUE(outgoing_->isVisible());
            EXPECT_FALSE(incoming->isVisible());
        } else if (frame == half) {
            EXPECT_FLOAT_EQ(scale, 1.0f);
            EXPECT_FALSE(outgoing_->isVisible());
            EXPECT_TRUE(incoming->isVisible());
        } else {
            EXPECT_GT(scale, last);
            EXPECT_FALSE(outgoing_->isVisible());
            EXPECT_TRUE(incoming->isVisible());
        }
        last = scale;
        if (frame == whole) {
            EXPECT_FLOAT_EQ(scale, 17.0f);
        }
    }
    game.frames(1);
    // The frame after the end: the incoming scene runs, input is on, the picture is gone.
    EXPECT_EQ(game.runningScene(), incoming);
    EXPECT_TRUE(inputOn());
    EXPECT_EQ(picture(), nullptr);
    EXPECT_TRUE(incoming->isVisible());
    EXPECT_EQ(incoming->getScaleX(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Durations, IrisTimingTest, ::testing::Values(0.5f, 1.0f, 1.5f));

TEST_F(IrisTest, PictureStartsAtSeventeenTimesItsSizeAndTheIncomingSceneRunsHidden) {
    engine::Scene* incoming = newScene("incoming");
    game.director().replaceScene(TransitionRoundFade::create(1.0f, incoming));
    game.frames(1);
    engine::Node* iris = picture();
    ASSERT_NE(iris, nullptr);
    EXPECT_EQ(iris->getScaleX(), 17.0f);
    game.frames(1);
    // One frame of 1/60 s into a half of 0.5 s: 17 - 16 / 30.
    EXPECT_NEAR(iris->getScaleX(), 17.0f - 16.0f / 30, 1e-4f);
    EXPECT_TRUE(incoming->isRunning());
    EXPECT_FALSE(incoming->isVisible());
}

// Input is on at the end even when the incoming scene switched it off while it was built; the
// back key is ignored meanwhile.
TEST_F(IrisTest, InputStaysOffThroughoutAndIsOnAfterwardsWhateverTheIncomingSceneDid) {
    int keys = 0;
    engine::Scene* incoming = newScene("incoming");
    auto* listener = engine::EventListenerKeyboard::create();
    listener->onKeyReleased = [&keys](int, engine::Event*) { ++keys; };
    game.director().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, incoming);
    game.director().getEventDispatcher().setEnabled(false);  // as a creation routine may
    game.director().replaceScene(TransitionRoundFade::create(1.0f, incoming));
    game.director().getEventDispatcher().setEnabled(true);
    game.frames(1);
    for (int i = 0; i < 5; ++i) {
        game.keyRelease(6);
        game.seconds(0.1);
    }
    EXPECT_EQ(keys, 0);
    EXPECT_FALSE(inputOn());
    game.seconds(0.6);
    ASSERT_EQ(game.runningScene(), incoming);
    EXPECT_TRUE(inputOn());
    game.keyRelease(6);
    EXPECT_EQ(keys, 1);
}

// The incoming scene's timers run from the start of the transition.
TEST_F(IrisTest, IncomingTimersCountFromTheStartOfTheTransition) {
    engine::Scene* incoming = newScene("incoming");
    int firedAtFrame = -1;
    int frame = 0;
    incoming->scheduleOnce([&](float) { firedAtFrame = frame; }, "intro", 1.0f);
    game.director().replaceScene(TransitionRoundFade::create(1.5f, incoming));
    for (frame = 1; frame <= 100 && firedAtFrame < 0; ++frame) game.frames(1);
    // Taken up at the first frame, then 60 frames of timer time.
    EXPECT_EQ(firedAtFrame, 61);
    EXPECT_NE(picture(), nullptr);  // the picture is still opening
}

TEST_F(IrisTest, CreationKeepsTheColourWithAZeroFourthByteAndNeverFails) {
    struct Case {
        engine::Color3B given;
        bool useDefault;
        engine::Color4B kept;
    };
    for (const Case& c : {Case{{0, 0, 0}, true, {0, 0, 0, 0}}, Case{{10, 200, 30}, false, {10, 200, 30, 0}}}) {
        TransitionRoundFade* t = c.useDefault ? TransitionRoundFade::create(1.0f, newScene("in"))
                                              : TransitionRoundFade::create(1.0f, newScene("in"), c.given);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->getColor(), c.kept);
        EXPECT_EQ(t->getDuration(), 1.0f);
        EXPECT_EQ(t->getOutScene(), outgoing_);
    }
    // A scene that is not new is reported by the base; the transition is made all the same.
    TransitionRoundFade* bad = TransitionRoundFade::create(1.0f, outgoing_);
    ASSERT_NE(bad, nullptr);
    EXPECT_TRUE(game.log().contains("the incoming scene is the running scene"));
    EXPECT_EQ(TransitionRoundFade::kPictureTag, -86050082);
}

TEST_F(IrisTest, NothingOfTheTransitionOrTheOutgoingSceneOutlivesTheHandOver) {
    const long before = engine::Node::getLiveNodeCount();
    {
        engine::Scene* incoming = newScene("incoming");
        incoming->addChild(engine::Layer::create());
        game.director().replaceScene(TransitionRoundFade::create(0.5f, incoming));
        outgoing_ = nullptr;
    }
    game.seconds(0.6);
    game.frames(2);
    EXPECT_EQ(game.findByTag(TransitionRoundFade::kPictureTag), nullptr);
    // The outgoing scene is gone and the incoming one with its layer stands in for it.
    EXPECT_EQ(engine::Node::getLiveNodeCount(), before + 1);
}
