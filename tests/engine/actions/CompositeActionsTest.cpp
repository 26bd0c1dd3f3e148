#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseBackOut.h"
#include "engine/actions/EaseSineOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "support/ActionTestFixture.h"

using namespace engine;
using enginetest::ActionTest;
using enginetest::kExactStep;
using enginetest::kFrame;

namespace {

// A custom action of length 0 that sets the tag when it starts, the way game code subclasses
// the interval action without giving it a duration.
class SetTagOnStart : public ActionInterval {
public:
    static SetTagOnStart* create(int tag) {
        auto* a = new SetTagOnStart();
        a->value_ = tag;
        return autoreleased(a);
    }
    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        target->setTag(value_);
        ++starts;
    }
    int starts = 0;

private:
    int value_ = 0;
};

}  // namespace

using CompositeActionTest = ActionTest;

// Parts of length 0 run exactly once, in order, when the sequence reaches them, whether the
// steps are small, coarse, or one step over the whole sequence.
TEST_F(CompositeActionTest, SequenceRunsEveryZeroLengthPartOnceWhenItIsReached) {
    for (float dt : {kFrame, 0.25f, 10.f}) {
        SCOPED_TRACE(testing::Message() << "dt " << dt);
        std::vector<std::string> log;
        double clock = 0;
        auto mark = [&](const char* what) {
            return CallFunc::create([&log, &clock, what] {
                log.push_back(std::string(what) + "@" + std::to_string(int(clock * 1000 + 0.5)));
            });
        };
        RefPtr<SetTagOnStart> tagger = SetTagOnStart::create(77);
        node_->setOpacity(255);
        node_->setTag(0);
        node_->runAction(Sequence::create(mark("a"), DelayTime::create(0.5f), FadeTo::create(0.f, 100), mark("b"),
                                          tagger.get(), DelayTime::create(0.f), mark("c"), DelayTime::create(0.5f),
                                          mark("d"), nullptr));
        while (node_->getNumberOfRunningActions() > 0 && clock < 5) {
            clock += dt;
            manager().update(dt);
            if (log.size() == 1) {
                EXPECT_EQ(node_->getOpacity(), 255) << "the fade ran before its turn";
            }
        }
        if (dt == 10.f) {
            EXPECT_EQ(log, (std::vector<std::string>{"a@10000", "b@10000", "c@10000", "d@10000"}));
        } else if (dt == 0.25f) {
            EXPECT_EQ(log, (std::vector<std::string>{"a@250", "b@500", "c@500", "d@1000"}));
        } else {
            EXPECT_EQ(log, (std::vector<std::string>{"a@17", "b@500", "c@500", "d@1000"}));
        }
        EXPECT_EQ(node_->getOpacity(), 100);
        EXPECT_EQ(node_->getTag(), 77);
        EXPECT_EQ(tagger->starts, 1);
    }
}

TEST_F(CompositeActionTest, SequenceSplitsTimeByDurationsAndPassesOvershootIntoItsLastPart) {
    // Driven directly, the way an ease drives it.
    RefPtr<Sequence> seq = Sequence::create(MoveBy::create(1.f, {10.f, 0.f}), MoveBy::create(3.f, {0.f, 10.f}));
    seq->startWithTarget(node_.get());
    seq->update(0.125f);  // half of the first part
    EXPECT_EQ(node_->getPosition(), Vec2(5.f, 0.f));
    seq->update(0.625f);  // jumps past the first part's end: it lands, then the second is half way
    EXPECT_EQ(node_->getPosition(), Vec2(10.f, 5.f));
    seq->update(1.25f);  // beyond the end: the last part extrapolates
    EXPECT_EQ(node_->getPositionX(), 10.f);
    EXPECT_FLOAT_EQ(node_->getPositionY(), 10.f + 10.f / 3.f);
    seq->update(1.f);
    EXPECT_EQ(node_->getPosition(), Vec2(10.f, 10.f));
    seq->stop();
}

// The press bounce: scale to 1.1 and back to 1.0 in 0.2 s each, the pair eased with a back-out
// curve. It overshoots below 1.0 before it settles, lands exactly on 1.0 whatever the scale was,
// and counts as running for its 24 frames.
TEST_F(CompositeActionTest, BackOutOverASequenceOvershootsAndLandsExactly) {
    node_->setScale(0.8f);
    auto* pair = Sequence::create(ScaleTo::create(0.2f, 1.1f), ScaleTo::create(0.2f, 1.0f));
    pair->setTag(555);
    node_->runAction(EaseBackOut::create(pair));
    float highest = 0.f, lowest = 10.f;
    for (int frame = 1; frame <= 23; ++frame) {
        frames(1);
        highest = std::max(highest, node_->getScaleX());
        if (frame > 8) lowest = std::min(lowest, node_->getScaleX());
        EXPECT_EQ(node_->getNumberOfRunningActions(), 1u) << "frame " << frame;
    }
    EXPECT_GT(highest, 1.09f);
    EXPECT_NEAR(lowest, 0.98f, 0.001f) << "the back-out curve carries the second scale 20% past its end";
    frames(1);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node_->getScaleX(), 1.0f);
    EXPECT_EQ(node_->getScaleY(), 1.0f);

    // The sine-out ease reaches its end without overshoot and is ahead of a straight move.
    node_->setPosition(0.f, 0.f);
    node_->runAction(EaseSineOut::create(MoveTo::create(1.f, {100.f, 0.f})));
    frames(32, kExactStep);
    EXPECT_NEAR(node_->getPositionX(), 70.71f, 0.01f);
    frames(32, kExactStep);
    EXPECT_EQ(node_->getPositionX(), 100.f);
}

// Every cycle runs to its end, even when one step spans several: three moves always add up.
TEST_F(CompositeActionTest, RepeatRunsItsCountOfCyclesWhateverTheStep) {
    for (float dt : {kExactStep, 0.3f, 100.f}) {
        SCOPED_TRACE(testing::Message() << "dt " << dt);
        int calls = 0;
        node_->setPosition(0.f, 0.f);
        node_->runAction(
            Repeat::create(Sequence::create(MoveBy::create(0.25f, {1.f, 0.f}), CallFunc::create([&] { ++calls; })), 3));
        frames(int(0.75f / dt) + 2, dt);
        EXPECT_EQ(calls, 3);
        EXPECT_EQ(node_->getPositionX(), 3.f);
        EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
    }
    // An instant action repeated runs all its cycles at the first step.
    int calls = 0;
    node_->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 5));
    frames(1);
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

// A forever repeat keeps its rhythm: the time a cycle leaves over goes into the next one, so 0.3 s
// steps over 0.5 s cycles still give six cycles in three seconds.
TEST_F(CompositeActionTest, RepeatForeverNeverEndsAndCarriesLeftoverTime) {
    int calls = 0;
    node_->runAction(
        RepeatForever::create(Sequence::create(MoveBy::create(0.5f, {1.f, 0.f}), CallFunc::create([&] { ++calls; }))));
    frames(10, 0.3f);
    EXPECT_EQ(calls, 6);
    EXPECT_NEAR(node_->getPositionX(), 6.f, 1e-4f);
    frames(3, 0.5f);  // 3.0 s + 1.5 s
    EXPECT_EQ(calls, 9);
    frames(1, 2.f);  // one step over four cycles runs each of them
    EXPECT_EQ(calls, 13);
    EXPECT_NEAR(node_->getPositionX(), 13.f, 1e-4f);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);

    // A zero-length inner action runs once per step.
    node_->stopAllActions();
    calls = 0;
    node_->runAction(RepeatForever::create(Sequence::create(CallFunc::create([&] { ++calls; }))));
    frames(4);
    EXPECT_EQ(calls, 4);
}

TEST_F(CompositeActionTest, SpawnRunsPartsTogetherAndRestsTheShorterOnes) {
    int calls = 0;
    node_->setOpacity(255);
    node_->runAction(
        Spawn::create(MoveBy::create(1.f, {64.f, 0.f}), FadeTo::create(0.5f, 0), CallFunc::create([&] { ++calls; })));
    frames(1, kExactStep);
    EXPECT_EQ(calls, 1);
    frames(31, kExactStep);
    EXPECT_EQ(node_->getOpacity(), 0);
    EXPECT_EQ(node_->getPositionX(), 32.f);
    node_->setOpacity(80);  // the finished fade no longer touches it
    frames(32, kExactStep);
    EXPECT_EQ(node_->getOpacity(), 80);
    EXPECT_EQ(node_->getPositionX(), 64.f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}
