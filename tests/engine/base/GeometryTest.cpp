/*
 * Checks the box and transform arithmetic behind hit testing: inclusive edges, empty boxes,
 * inverses and the order of composition. Scale 0 is the case that links the two types, since a
 * flattened box and a singular transform must both end in a miss.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/AffineTransform.h"
#include "engine/base/Rect.h"

using engine::AffineTransform;
using engine::Rect;
using engine::Vec2;

TEST(RectTest, ContainmentIncludesEdgesAndEmptyBoxesHoldNothing) {
    struct Case {
        Rect r;
        Vec2 p;
        bool inside;
    };
    const Case cases[] = {
        {Rect(0, 0, 10, 10), Vec2(0, 0), true},
        {Rect(0, 0, 10, 10), Vec2(10, 10), true},
        {Rect(0, 0, 10, 10), Vec2(10.01f, 5), false},
        {Rect(5, 5, 0, 10), Vec2(5, 5), false},  // zero width: a node at scale 0
        {Rect(5, 5, 10, 0), Vec2(5, 5), false},
        {Rect(5, 5, 0, 0), Vec2(5, 5), false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.r.containsPoint(c.p), c.inside) << c.p.x << "," << c.p.y;
}

TEST(RectTest, IntersectionTouchingEdgesMeetsButEmptyNeverDoes) {
    EXPECT_TRUE(Rect(0, 0, 10, 10).intersectsRect(Rect(10, 10, 5, 5)));
    EXPECT_FALSE(Rect(0, 0, 10, 10).intersectsRect(Rect(10.5f, 0, 5, 5)));
    EXPECT_FALSE(Rect(0, 0, 10, 10).intersectsRect(Rect(5, 5, 0, 0)));
}

TEST(AffineTransformTest, SingularInverseSendsPointsWhereNoBoxHoldsThem) {
    // The determinant is 0 * 1 - 0 * 0 = 0, so no true inverse exists. The substitute must send
    // points outside even a box reaching from -1e30 to 1e30.
    AffineTransform squash{0, 0, 0, 1, 3, 4};  // x scale 0
    Vec2 p = squash.inverse().apply({5, 5});
    EXPECT_FALSE(Rect(-1e30f, -1e30f, 2e30f, 2e30f).containsPoint(p));
}

TEST(AffineTransformTest, InverseUndoesAndCompositionOrderHolds) {
    AffineTransform t{0.5f, 0.2f, -0.3f, 2.f, 10, -4};
    Vec2 p(3, 7);
    Vec2 back = t.inverse().apply(t.apply(p));
    EXPECT_NEAR(back.x, p.x, 1e-4);
    EXPECT_NEAR(back.y, p.y, 1e-4);
    AffineTransform move = AffineTransform::translation(100, 0);
    // `t` is applied first and the move second, so x grows by the full 100. In the other order t
    // would scale the shift to 50.
    Vec2 q = move.after(t).apply(p);
    EXPECT_NEAR(q.x, t.apply(p).x + 100, 1e-4);
}
