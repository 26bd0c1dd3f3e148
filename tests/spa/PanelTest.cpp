// Taps on the panel that pick nothing: the decor bottles and plate, the bottles that make their
// sponge or brush jump, and a towel still waiting for its shower.
#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "spa/SpaTest.h"
#include "spa/Spaview.h"

using lumetta::test::SpaTest;

TEST_F(SpaTest, DecorAndBottleTapsPickNothing) {
    struct Case {
        int page, tapped, jumper;  // jumper 0: nothing moves
    };
    for (const Case& c :
         {Case{1, 1, 0}, Case{4, 12, 0}, Case{5, 14, 0}, Case{2, 5, 6}, Case{6, 17, 18}, Case{6, 19, 20}}) {
        SCOPED_TRACE(testing::Message() << "tool " << c.tapped);
        Spaview* s = enterSpa();
        turnTo(c.page);
        game.clearSounds();
        tapNode(s->tools[c.tapped]);
        EXPECT_EQ(s->SelectedTool, 0);
        EXPECT_EQ(s->dragSprite, nullptr);
        EXPECT_TRUE(game.effectsPlayed().empty());
        if (c.jumper) {
            EXPECT_EQ(s->tools[c.jumper]->getNumberOfRunningActions(), 1u);
            game.seconds(0.55);
            EXPECT_EQ(s->tools[c.jumper]->getNumberOfRunningActions(), 0u);
        }
    }
}

TEST_F(SpaTest, ATowelWaitingForItsShowerIsNoHit) {
    Spaview* s = enterSpa();
    game.clearSounds();
    tapNode(s->tools[3]);
    EXPECT_EQ(s->SelectedTool, 0);
    EXPECT_EQ(s->tools[3]->getScaleX(), 1.f);
    EXPECT_EQ(countEffect("USE TOWEL .mp3"), 0u);
    // The page-4 towel is ready from the start.
    turnTo(4);
    downOn(s->tools[21]);
    EXPECT_EQ(s->SelectedTool, 21);
    EXPECT_EQ(countEffect("USE TOWEL .mp3"), 1u);
}
