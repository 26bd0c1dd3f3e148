#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/actions/Blink.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/JumpBy.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/TintTo.h"
#include "support/ActionTestFixture.h"

using namespace engine;
using enginetest::ActionTest;
using enginetest::kExactStep;
using enginetest::kFrame;

namespace {

// The property a tween drives, as a comparable list of floats.
using Reading = std::function<std::vector<float>(const Node&)>;

std::vector<float> position(const Node& n) { return {n.getPositionX(), n.getPositionY()}; }
std::vector<float> scale(const Node& n) { return {n.getScaleX(), n.getScaleY()}; }
std::vector<float> skews(const Node& n) { return {n.getRotationSkewX(), n.getRotationSkewY()}; }
std::vector<float> opacity(const Node& n) { return {float(n.getOpacity())}; }
std::vector<float> color(const Node& n) {
    return {float(n.getColor().r), float(n.getColor().g), float(n.getColor().b)};
}

}  // namespace

using IntervalActionTest = ActionTest;

// Decimal durations at 60 frames a second end on the frame one expects, land bit for bit on the
// end value (a + (b - a) * 1 is not always b in float), and pass the middle on the way.
TEST_F(IntervalActionTest, TweensEndOnTheirFrameExactlyOnTheEndValueAndPassTheMiddle) {
    struct Case {
        std::string name;
        std::function<void(Node&)> setUp;
        std::function<ActionInterval*()> make;
        Reading read;
        std::vector<float> middle;  // after half the frames, within a rounding step
        std::vector<float> end;
    };
    const Case cases[] = {
        {"MoveTo",
         [](Node& n) { n.setPosition(0.3f, 0.1f); },
         [] {
             return MoveTo::create(0.3f, {0.1f, 0.7f});
         },
         position,
         {0.2f, 0.4f},
         {0.1f, 0.7f}},
        {"MoveBy",
         [](Node& n) { n.setPosition(0.1f, 5.f); },
         [] {
             return MoveBy::create(0.3f, {0.2f, -5.f});
         },
         position,
         {0.2f, 2.5f},
         {0.1f + 0.2f, 0.f}},
        {"ScaleTo two scales",
         [](Node& n) { n.setScale(0.8f); },
         [] { return ScaleTo::create(0.3f, 0.7f, 1.3f); },
         scale,
         {0.75f, 1.05f},
         {0.7f, 1.3f}},
        {"ScaleBy",
         [](Node& n) { n.setScale(0.5f, 2.f); },
         [] { return ScaleBy::create(0.3f, 3.f); },
         scale,
         {1.f, 4.f},
         {1.5f, 6.f}},
        {"RotateBy",
         [](Node& n) { n.setRotation(10.f); },
         [] { return RotateBy::create(0.3f, -30.f, 50.f); },
         skews,
         {-5.f, 35.f},
         {-20.f, 60.f}},
        {"FadeTo", [](Node& n) { n.setOpacity(255); }, [] { return FadeTo::create(0.3f, 7); }, opacity, {131.f}, {7.f}},
        {"FadeOut", [](Node& n) { n.setOpacity(200); }, [] { return FadeOut::create(0.3f); }, opacity, {100.f}, {0.f}},
        {"FadeIn", [](Node& n) { n.setOpacity(55); }, [] { return FadeIn::create(0.3f); }, opacity, {155.f}, {255.f}},
        {"TintTo",
         [](Node& n) {
             n.setColor({255, 0, 100});
         },
         [] { return TintTo::create(0.3f, 55, 200, 100); },
         color,
         {155.f, 100.f, 100.f},
         {55.f, 200.f, 100.f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Node> node = Node::create();
        node->onEnter();
        c.setUp(*node);
        node->runAction(c.make());
        frames(9);
        const auto mid = c.read(*node);
        for (std::size_t i = 0; i < mid.size(); ++i) EXPECT_NEAR(mid[i], c.middle[i], 1e-3f);
        frames(8);
        EXPECT_EQ(node->getNumberOfRunningActions(), 1u) << "ended a frame early";
        frames(1);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << "0.3 s is 18 frames";
        EXPECT_EQ(c.read(*node), c.end);
    }
}

TEST_F(IntervalActionTest, RotateToTurnsByTheDifferenceToTheCurrentAngleModulo360) {
    struct Case {
        float from, target;
        float middle, end;
    };
    const Case cases[] = {
        {0, 720, 180, 360},        // one full clockwise turn
        {0, 340, -10, -20},        // a tilt of 20 degrees anticlockwise
        {350, 10, 360, 370},       // 20 degrees clockwise, through 360
        {10, 350, 0, -10},         // 20 degrees anticlockwise, through 0
        {370, 10, 370, 370},       // already there modulo 360: no jump back to 10
        {-350, 10, -350, -350},    // fmod keeps the sign: -350 is 10
        {0, -190, 85, 170},        // below -180: plus 360 once
        {10, 200, -75, -160},      // above 180: less 360 once
        {-100, -280, -190, -280},  // exactly -180 stays: the turn goes anticlockwise
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.target);
        node_->setRotation(c.from);
        node_->runAction(RotateTo::create(1.f, c.target));
        frames(32, kExactStep);
        EXPECT_FLOAT_EQ(node_->getRotation(), c.middle);
        frames(32, kExactStep);
        EXPECT_EQ(node_->getRotationSkewX(), c.end);
        EXPECT_EQ(node_->getRotationSkewY(), c.end);
        EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
    }
    // Two skews turn separately, each by the rule.
    node_->setRotationSkewX(0.f);
    node_->setRotationSkewY(350.f);
    node_->runAction(RotateTo::create(0.5f, 340.f, 10.f));
    frames(32, kExactStep);
    EXPECT_EQ(node_->getRotationSkewX(), -20.f);
    EXPECT_EQ(node_->getRotationSkewY(), 370.f);
}

// Two moves running together add up: the icon moved up by 1 and to 35 above its slot ends 36
// above it. A setPosition from the game during a move also carries over.
TEST_F(IntervalActionTest, MovesRunningTogetherAddUp) {
    node_->setPosition(100.f, 200.f);
    node_->runAction(MoveBy::create(0.3f, {0.f, 1.f}));
    node_->runAction(MoveTo::create(0.3f, {100.f, 235.f}));
    frames(18);
    EXPECT_FLOAT_EQ(node_->getPositionX(), 100.f);
    EXPECT_FLOAT_EQ(node_->getPositionY(), 236.f);

    node_->setPosition(0.f, 0.f);
    node_->runAction(MoveBy::create(1.f, {64.f, 0.f}));
    frames(32, kExactStep);
    node_->setPosition(node_->getPositionX(), 10.f);  // the game nudges the node meanwhile
    frames(32, kExactStep);
    EXPECT_EQ(node_->getPosition(), Vec2(64.f, 10.f));
}

TEST_F(IntervalActionTest, JumpByHopsAboveTheLineAndLandsExactlyOnItsEnd) {
    // The title's hop: no displacement, one jump of height 8, repeated 4294967295 times.
    node_->setPosition(395.f, 873.f);
    node_->runAction(Repeat::create(JumpBy::create(4.f, {0.f, 0.f}, 8.f, 1), 4294967295u));
    frames(128, kExactStep);  // half a hop
    EXPECT_FLOAT_EQ(node_->getPositionY(), 881.f);
    frames(128, kExactStep);
    EXPECT_EQ(node_->getPosition(), Vec2(395.f, 873.f));
    frames(64 * 4 * 10, kExactStep);  // ten more hops: still hopping, back on the spot
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
    EXPECT_FLOAT_EQ(node_->getPositionY(), 873.f);
    node_->stopAllActions();

    // Two hops along a displacement: each hop peaks at its own middle, on top of the line.
    RefPtr<Node> other = Node::create();
    other->onEnter();
    other->setPosition(0.1f, 0.3f);
    other->runAction(JumpBy::create(1.f, {0.2f, 64.f}, 10.f, 2));
    frames(16, kExactStep);  // t = 1/4: the first hop's top
    EXPECT_FLOAT_EQ(other->getPositionY(), 0.3f + 16.f + 10.f);
    frames(16, kExactStep);  // t = 1/2: between the hops, on the line
    EXPECT_FLOAT_EQ(other->getPositionY(), 0.3f + 32.f);
    frames(32, kExactStep);
    EXPECT_EQ(other->getPosition(), Vec2(0.1f + 0.2f, 0.3f + 64.f));
}

TEST_F(IntervalActionTest, BlinkHidesThenShowsEachTimeAndGivesBackTheStartingVisibility) {
    // Three blinks in 0.75 s: each quarter second hidden, then shown. Sample every middle of a half.
    node_->runAction(Blink::create(0.75f, 3));
    std::string seen;
    frames(1, 0.0625f);
    seen += node_->isVisible() ? 'V' : '-';
    for (int i = 0; i < 5; ++i) {
        frames(1, 0.125f);
        seen += node_->isVisible() ? 'V' : '-';
    }
    EXPECT_EQ(seen, "-V-V-V");
    frames(1, 0.0625f);
    EXPECT_TRUE(node_->isVisible());
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);

    // Stopped while the node is hidden, the blink shows it again.
    node_->runAction(Blink::create(1.f, 2));
    frames(1, 0.125f);
    ASSERT_FALSE(node_->isVisible());
    node_->stopAllActions();
    EXPECT_TRUE(node_->isVisible());

    // A node hidden when the blink starts is hidden again at its end.
    node_->setVisible(false);
    node_->runAction(Blink::create(0.5f, 1));
    frames(3, 0.125f);
    EXPECT_TRUE(node_->isVisible());
    frames(1, 0.125f);
    EXPECT_FALSE(node_->isVisible());
}
