// All seventeen steps as a player plays them, page by page, to the one celebration.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Sprite.h"
#include "spa/SpaTest.h"
#include "spa/Spaview.h"

using engine::Vec2;
using lumetta::test::SpaTest;

TEST_F(SpaTest, AllSeventeenStepsEndInOneCelebration) {
    // Lifted at once the last step's voice still holds the gate; lifted later she thanks.
    for (bool waitForGate : {false, true}) {
        SCOPED_TRACE(waitForGate ? "lifted after the voice" : "lifted at once");
        Spaview* s = enterSpa();
        playAllSteps();
        for (int id : Spaview::kScoredSteps) EXPECT_TRUE(s->stepDone[id]) << "step " << id;
        EXPECT_EQ(s->completionShown, 0) << "the celebration waits for the lift";
        if (waitForGate) waitForVoiceGate();
        game.clearSounds();
        up(Vec2(400, 480));
        EXPECT_EQ(s->completionShown, 1);
        EXPECT_EQ(countEffect("PARTICLE.mp3"), 1u);
        EXPECT_EQ(countEffect("MY FACE LOOKS SO BEAUTIFUL THANK YOU SO MUCH .mp3"), waitForGate ? 1u : 0u);

        // Further touches do not celebrate again, and the next button still leaves.
        tapAt(Vec2(400, 480));
        tapAt(Vec2(400, 480));
        EXPECT_EQ(countEffect("PARTICLE.mp3"), 1u);
        game.forgetRecords();
        tapNode(s->nextButton);
        bool toSalon = false;
        for (const std::string& line : game.timeline()) toSalon |= line == "transition 1 HairSalon";
        EXPECT_TRUE(toSalon);
        game.seconds(1.2);
    }
}
