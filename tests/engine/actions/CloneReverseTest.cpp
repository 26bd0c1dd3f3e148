/*
 * Runs actions on nodes and compares the properties they leave behind, to pin down what clone()
 * and reverse() promise. One test takes a table of action factories: each original runs on one
 * node, its clone on an identically prepared second node, and its reverse then runs on the first
 * node from where the original ended. The other test samples eased moves midway, since end states
 * alone cannot show which path was taken. Both advance time by hand through the shared manager.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/actions/EaseBackOut.h"
#include "engine/actions/EaseSineOut.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/Hide.h"
#include "engine/actions/JumpBy.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Place.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleBy.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/actions/Spawn.h"
#include "support/ActionTestFixture.h"

using namespace engine;
using enginetest::ActionTest;
using enginetest::kExactStep;

namespace {

struct State {
    Vec2 position;
    Vec2 scale;
    // The two skews are kept apart because RotateBy in the table turns them by different angles,
    // 45 and -30.
    Vec2 skews;
    int opacity;
    bool visible;
};

State read(const Node& n) {
    return {n.getPosition(),
            {n.getScaleX(), n.getScaleY()},
            {n.getRotationSkewX(), n.getRotationSkewY()},
            n.getOpacity(),
            n.isVisible()};
}

// Floats get a small tolerance because going forth and back accumulates rounding; opacity and
// visibility must match exactly.
void expectNear(const State& a, const State& b) {
    EXPECT_NEAR(a.position.x, b.position.x, 1e-4f);
    EXPECT_NEAR(a.position.y, b.position.y, 1e-4f);
    EXPECT_NEAR(a.scale.x, b.scale.x, 1e-5f);
    EXPECT_NEAR(a.scale.y, b.scale.y, 1e-5f);
    EXPECT_NEAR(a.skews.x, b.skews.x, 1e-4f);
    EXPECT_NEAR(a.skews.y, b.skews.y, 1e-4f);
    EXPECT_EQ(a.opacity, b.opacity);
    EXPECT_EQ(a.visible, b.visible);
}

}  // namespace

class CloneReverseTest : public ActionTest {
protected:
    // Starts transparent and hidden so that FadeIn and Show have something to change, and so that
    // undoing them leads back to this same state.
    static Node* fresh() {
        Node* n = Node::create();
        n->onEnter();
        n->setPosition(10.f, 20.f);
        n->setScale(0.5f, 2.f);
        n->setRotation(15.f);
        n->setOpacity(0);
        n->setVisible(false);
        return n;
    }
    // Steps until the node runs nothing.
    static void settle(Node* n) {
        // The cap turns an action that never ends into a failure instead of a hang: 200 steps of
        // 1/64 s are about 3 s, while the longest case lasts 0.5 s. A failed ASSERT returns from
        // settle only, so the caller carries on.
        for (int i = 0; i < 200 && n->getNumberOfRunningActions() > 0; ++i) manager().update(kExactStep);
        ASSERT_EQ(n->getNumberOfRunningActions(), 0u);
    }
    static void runOut(Node* n, Action* a) {
        n->runAction(a);
        settle(n);
    }
};

// A clone (made while the original runs) does on another node what the original does; a
// relative action's reverse brings the node back to where it started; an absolute one's reverse
// repeats it.
TEST_F(CloneReverseTest, ClonesRepeatAndReversesUndo) {
    struct Case {
        std::string name;
        std::function<FiniteTimeAction*()> make;
        // False for actions with an absolute target, whose reverse is expected to leave the node
        // at the end state.
        bool reverseUndoes;
    };
    const Case cases[] = {
        {"MoveBy",
         [] {
             return MoveBy::create(0.5f, {30.f, -20.f});
         },
         true},
        {"JumpBy",
         [] {
             return JumpBy::create(0.5f, {30.f, 5.f}, 10.f, 2);
         },
         true},
        {"RotateBy", [] { return RotateBy::create(0.5f, 45.f, -30.f); }, true},
        {"ScaleBy", [] { return ScaleBy::create(0.5f, 2.f, 4.f); }, true},
        {"FadeIn", [] { return FadeIn::create(0.25f); }, true},
        {"Show", [] { return Show::create(); }, true},
        {"Sequence",
         [] {
             return Sequence::create(MoveBy::create(0.25f, {10.f, 0.f}), RotateBy::create(0.25f, 90.f), Show::create());
         },
         true},
        {"Spawn",
         [] {
             return Spawn::create(MoveBy::create(0.5f, {0.f, 10.f}), ScaleBy::create(0.25f, 2.f));
         },
         true},
        {"Repeat",
         [] {
             // Three cycles of (3, 4) take the node from (10, 20) to (19, 32), so the reverse has
             // to repeat three times as well to get back.
             return Repeat::create(MoveBy::create(0.125f, {3.f, 4.f}), 3);
         },
         true},
        {"EaseBackOut",
         [] {
             return EaseBackOut::create(MoveBy::create(0.5f, {50.f, 0.f}));
         },
         true},
        {"EaseSineOut", [] { return EaseSineOut::create(RotateBy::create(0.5f, 30.f)); }, true},
        {"MoveTo",
         [] {
             return MoveTo::create(0.5f, {100.f, 100.f});
         },
         false},
        {"RotateTo", [] { return RotateTo::create(0.5f, 90.f); }, false},
        {"Place",
         [] {
             return Place::create({-5.f, -6.f});
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Node* a = fresh();
        Node* b = fresh();
        const State start = read(*a);
        FiniteTimeAction* original = c.make();
        original->setTag(42);
        a->runAction(original);
        // One step before cloning puts the timed originals mid-run; the copy must still play in
        // full from the second node's own state.
        manager().update(kExactStep);
        FiniteTimeAction* copy = original->clone();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->getTag(), 42);
        EXPECT_EQ(copy->getDuration(), original->getDuration());
        settle(a);
        runOut(b, copy);
        const State end = read(*a);
        expectNear(read(*b), end);

        FiniteTimeAction* back = original->reverse();
        ASSERT_NE(back, nullptr);
        // Unlike a clone, a reverse does not inherit the tag 42.
        EXPECT_EQ(back->getTag(), -1);
        EXPECT_EQ(back->getDuration(), original->getDuration());
        runOut(a, back);
        expectNear(read(*a), c.reverseUndoes ? start : end);
    }
}

// The reverse of an eased move plays the same path backwards: a quarter into the reverse the
// node is where the forward move was three quarters in.
TEST_F(CloneReverseTest, ReversedEaseRetracesTheEasedPath) {
    for (auto* ease : {static_cast<ActionInterval*>(EaseBackOut::create(MoveBy::create(1.f, {100.f, 0.f}))),
                       static_cast<ActionInterval*>(EaseSineOut::create(MoveBy::create(1.f, {100.f, 0.f})))}) {
        // Holds a reference across the whole run, as reverse() is called after the action has
        // finished.
        RefPtr<ActionInterval> forward = ease;
        node_->setPosition(0.f, 0.f);
        node_->runAction(forward.get());
        manager().update(0.75f);
        const float threeQuarters = node_->getPositionX();
        manager().update(0.25f);
        ASSERT_EQ(node_->getPositionX(), 100.f);
        node_->runAction(forward->reverse());
        // With sine-out, three quarters in is about x = 92.4. Merely easing the opposite move the
        // same way would give about 61.7 here, so the curve itself has to be mirrored.
        manager().update(0.25f);
        EXPECT_FLOAT_EQ(node_->getPositionX(), threeQuarters);
        manager().update(0.75f);
        EXPECT_EQ(node_->getPositionX(), 0.f);
    }
}
