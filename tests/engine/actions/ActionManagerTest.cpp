#include <gtest/gtest.h>

#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/actions/Blink.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/CallFuncN.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "support/ActionTestFixture.h"

using namespace engine;
using enginetest::ActionTest;
using enginetest::kExactStep;
using enginetest::kFrame;

namespace {

// Counts its stops, to tell removal (stop) from a dying target (no stop).
class CountingDelay : public ActionInterval {
public:
    static CountingDelay* create(float duration, int* stops) {
        auto* a = new CountingDelay();
        a->initWithDuration(duration);
        a->stops_ = stops;
        return autoreleased(a);
    }
    void stop() override {
        ++*stops_;
        ActionInterval::stop();
    }

private:
    int* stops_ = nullptr;
};

}  // namespace

using ActionManagerTest = ActionTest;

// The busy marker: a 3.0 s delay keeps the node busy for exactly 180 frames.
TEST_F(ActionManagerTest, RunningCountHoldsForTheDurationAndCountsEveryKind) {
    node_->runAction(DelayTime::create(3.f));
    frames(179);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
    frames(1);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);

    // An action of length 0 run directly is done at its first step, on its end value.
    node_->runAction(FadeTo::create(0.f, 10));
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
    frames(1);
    EXPECT_EQ(node_->getOpacity(), 10);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);

    node_->runAction(DelayTime::create(1.f));
    node_->runAction(RepeatForever::create(DelayTime::create(0.1f)));
    node_->runAction(CallFunc::create([] {}));
    EXPECT_EQ(node_->getNumberOfRunningActions(), 3u);
    frames(1);  // the call is done at its first step
    EXPECT_EQ(node_->getNumberOfRunningActions(), 2u);
    node_->onExit();  // paused actions still count
    EXPECT_EQ(node_->getNumberOfRunningActions(), 2u);
}

TEST_F(ActionManagerTest, StopByTagRemovesTheFirstTaggedActionAndStopAllTheRest) {
    Action* first = DelayTime::create(1.f);
    Action* second = DelayTime::create(1.f);
    Action* other = MoveBy::create(1.f, {10.f, 0.f});
    first->setTag(7);
    second->setTag(7);
    other->setTag(8);
    node_->runAction(first);
    node_->runAction(second);
    node_->runAction(other);

    EXPECT_EQ(node_->getActionByTag(7), first);
    node_->stopActionByTag(7);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 2u);
    EXPECT_EQ(node_->getActionByTag(7), second);
    EXPECT_EQ(node_->getActionByTag(9), nullptr);
    node_->stopActionByTag(9);  // unknown tags are ignored
    EXPECT_EQ(node_->getNumberOfRunningActions(), 2u);

    frames(32, kExactStep);
    EXPECT_EQ(node_->getPositionX(), 5.f);
    node_->stopAllActions();
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
    frames(32, kExactStep);
    EXPECT_EQ(node_->getPositionX(), 5.f);
}

// Nothing of a node ticks before it enters or after it exits; actions added while it is not
// running wait for its entry.
TEST_F(ActionManagerTest, ActionsOfANodeThatIsNotRunningWaitForItsEntry) {
    RefPtr<Node> idle = Node::create();
    idle->runAction(MoveBy::create(1.f, {64.f, 0.f}));
    frames(64, kExactStep);
    EXPECT_EQ(idle->getPositionX(), 0.f);
    EXPECT_TRUE(manager().isTargetPaused(idle.get()));

    idle->onEnter();
    frames(16, kExactStep);
    EXPECT_EQ(idle->getPositionX(), 16.f);
    idle->onExit();
    idle->runAction(MoveBy::create(1.f, {0.f, 64.f}));  // added while paused: stays paused
    frames(16, kExactStep);
    EXPECT_EQ(idle->getPosition(), Vec2(16.f, 0.f));
    idle->onEnter();
    frames(16, kExactStep);
    EXPECT_EQ(idle->getPosition(), Vec2(32.f, 16.f));
}

// An action's call removes its own node from the tree (with cleanup, which stops the running
// sequence) and drops the last reference: the rest of the sequence never runs, nothing is
// touched after it is freed (run under AddressSanitizer), and the node is gone after the drain.
TEST_F(ActionManagerTest, CallRemovingItsOwnTargetStopsTheSequenceAndFreesTheNodeSafely) {
    const long liveBefore = Node::getLiveNodeCount();
    RefPtr<Node> parent = Node::create();
    parent->onEnter();
    {
        Node* child = Node::create();
        parent->addChild(child);
        bool ranPastRemoval = false;
        child->runAction(
            Sequence::create(DelayTime::create(0.1f), CallFuncN::create([](Node* self) { self->removeFromParent(); }),
                             MoveBy::create(0.f, {5.f, 0.f}), CallFunc::create([&] { ranPastRemoval = true; })));
        // A sibling action on the same node, after the sequence in order: removed too.
        child->runAction(RepeatForever::create(MoveBy::create(0.05f, {1.f, 0.f})));
        frames(6);
        EXPECT_EQ(parent->getChildrenCount(), 0u);
        EXPECT_FALSE(ranPastRemoval);
        EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    }
    pool_.drain();
    EXPECT_EQ(Node::getLiveNodeCount(), liveBefore + 1);  // only the parent is left
    frames(10);

    // The call drops the only reference to a node that is in no tree; the parts after it still
    // touch the node in that step, and the next action of the node is still stepped.
    RefPtr<Node> lonely = Node::create();
    lonely->onEnter();
    pool_.drain();
    lonely->runAction(Sequence::create(CallFunc::create([&] { lonely = nullptr; }), MoveBy::create(0.f, {1.f, 0.f}),
                                       DelayTime::create(1.f)));
    lonely->runAction(MoveBy::create(1.f, {1.f, 0.f}));
    frames(1);
    EXPECT_EQ(Node::getLiveNodeCount(), liveBefore + 1);
    frames(70);
}

// A call that stops all actions of its node and runs a new one: the new action starts at once
// (a move records its start point) and is first stepped at the next update.
TEST_F(ActionManagerTest, ActionsAddedDuringAnUpdateStartNowAndStepFromTheNextUpdate) {
    RefPtr<Node> other = Node::create();
    other->onEnter();
    node_->runAction(Sequence::create(CallFuncN::create([&](Node* self) {
                                          self->stopAllActions();
                                          self->runAction(MoveBy::create(1.f, {64.f, 0.f}));
                                          other->runAction(MoveBy::create(1.f, {0.f, 64.f}));
                                      }),
                                      MoveBy::create(1.f, {0.f, -100.f})));
    frames(1, kExactStep);
    EXPECT_EQ(node_->getPosition(), Vec2(0.f, 0.f));
    EXPECT_EQ(other->getPosition(), Vec2(0.f, 0.f));
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
    frames(1, kExactStep);
    EXPECT_EQ(node_->getPosition(), Vec2(1.f, 0.f));
    EXPECT_EQ(other->getPosition(), Vec2(0.f, 1.f));
}

// Removal stops an action (a blink gives the visibility back); a node being destroyed has its
// actions dropped without stop, since nothing may call into it.
TEST_F(ActionManagerTest, RemovalStopsActionsButADyingNodeIsNotCalledInto) {
    int stops = 0;
    node_->runAction(CountingDelay::create(1.f, &stops));
    node_->runAction(CountingDelay::create(1.f, &stops));
    frames(1);
    node_->stopAllActions();
    EXPECT_EQ(stops, 2);

    stops = 0;
    RefPtr<Action> kept = Blink::create(1.f, 3);
    {
        RefPtr<Node> doomed = Node::create();
        doomed->onEnter();
        doomed->runAction(CountingDelay::create(1.f, &stops));
        doomed->runAction(kept.get());
        frames(1);
        pool_.drain();
    }
    EXPECT_EQ(stops, 0);
    frames(100);  // nothing left to step
    // An action kept by the game outlives its node and may run again.
    node_->runAction(kept.get());
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionManagerTest, RunningOneActionTwiceIsLoggedAndIgnored) {
    RefPtr<Node> other = Node::create();
    other->onEnter();
    Action* move = MoveBy::create(1.f, {64.f, 0.f});
    node_->runAction(move);
    LogCapture log;
    other->runAction(move);
    node_->runAction(move);
    EXPECT_EQ(log.count("already running"), 2u);
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
    frames(64, kExactStep);
    EXPECT_EQ(node_->getPositionX(), 64.f);
    EXPECT_EQ(other->getPositionX(), 0.f);
    // Once it has ended it may run again.
    other->runAction(move);
    frames(64, kExactStep);
    EXPECT_EQ(other->getPositionX(), 64.f);
}
