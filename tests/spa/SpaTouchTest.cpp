// One finger at a time, and a cancelled touch ends like a lifted one.
#include <gtest/gtest.h>

#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "spa/SpaFaceLayout.h"
#include "spa/SpaTest.h"
#include "spa/Spaview.h"

using engine::Vec2;
using lumetta::test::SpaTest;

TEST_F(SpaTest, ASecondFingerCannotTakeOverTheToolInHand) {
    Spaview* s = enterSpa();
    downOn(s->tools[2]);
    engine::Sprite* sponge = s->dragSprite;
    ASSERT_NE(sponge, nullptr);

    // A second finger lands on the shower, moves and lifts: the sponge stays in hand.
    engine::EventDispatcher& input = game.director().getEventDispatcher();
    const Vec2 shower = centreOf(s->tools[4]);
    input.queueTouch(engine::TouchPhase::Began, 1, game.toView(shower.x, shower.y));
    game.frames(1);
    EXPECT_EQ(s->SelectedTool, 2);
    EXPECT_EQ(s->dragSprite, sponge);
    EXPECT_EQ(s->tools[4]->getScaleX(), 1.f);
    const Vec2 far = onScreen(Vec2(100, 850));
    input.queueTouch(engine::TouchPhase::Moved, 1, game.toView(far.x, far.y));
    input.queueTouch(engine::TouchPhase::Ended, 1, game.toView(far.x, far.y));
    game.frames(1);
    EXPECT_EQ(s->SelectedTool, 2);
    EXPECT_EQ(s->dragSprite, sponge);

    // The first finger still rubs and lifts as usual.
    move(SpaFaceLayout::maskDots[1] - Vec2(0, 100));
    EXPECT_EQ(s->cntHiddenDots, 1);
    up(Vec2(400, 480));
    EXPECT_EQ(s->SelectedTool, 0);
    EXPECT_EQ(s->dragSprite, nullptr);
}

TEST_F(SpaTest, ATouchWhoseEndWasLostEndsWhenItsIdBeginsAgain) {
    Spaview* s = enterSpa();
    downOn(s->tools[2]);
    ASSERT_EQ(s->SelectedTool, 2);
    // The same finger id lands again without having lifted: the sponge goes back, the new touch
    // picks what it lands on.
    downOn(s->tools[4]);
    EXPECT_EQ(s->tools[2]->getScaleX(), 1.f);
    EXPECT_EQ(s->SelectedTool, 4);
    up(Vec2(400, 480));
    EXPECT_EQ(s->SelectedTool, 0);
}

TEST_F(SpaTest, ACancelledTouchPutsTheToolBack) {
    Spaview* s = enterSpa();
    turnTo(3);
    downOn(s->tools[9]);
    move(Vec2(400, 480));
    EXPECT_FALSE(s->homeButton->isVisible());
    const Vec2 p = onScreen(Vec2(400, 480));
    game.touchCancel(p.x, p.y);
    EXPECT_EQ(s->SelectedTool, 0);
    EXPECT_EQ(s->dragSprite, nullptr);
    EXPECT_EQ(s->tools[9]->getScaleX(), 1.f);
    EXPECT_TRUE(s->homeButton->isVisible());
    EXPECT_TRUE(s->eyeLashes->isVisible());
    // And the next touch is followed.
    downOn(s->tools[10]);
    EXPECT_EQ(s->SelectedTool, 10);
    up(Vec2(400, 480));
}
