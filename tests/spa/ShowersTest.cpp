// The showers: a mask fades over 51 frames held over the face, scores only after its brush step,
// leaves fifteen drops and frees the page's towel; the fourth shower washes the slices off.
#include <gtest/gtest.h>

#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "spa/SpaFaceLayout.h"
#include "spa/SpaTest.h"
#include "spa/Spaview.h"

using engine::Vec2;
using lumetta::test::SpaTest;

namespace {

const Vec2 kOverFace(520, 520);  // the shower's marker lands at (387, 550)
const Vec2 kAway(400, 480);

// The drops are numbered from 1, so the count runs from 1 to kDrops inclusive and leaves slot 0
// alone.
int visibleDrops(const Spaview* s) {
    int n = 0;
    for (int i = 1; i <= Spaview::kDrops; ++i) n += s->waterDrops[i]->isVisible();
    return n;
}

}  // namespace

// Six runs, three masks with the brush step done and not done, each from a fresh entry. The fade
// and the clearing up must come out the same in both cases; only the shower's own stepDone follows
// the brush.
TEST_F(SpaTest, EachMaskFadesInFiftyOneFramesAndScoresAfterItsBrush) {
    struct Case {
        int page, brush, shower, towel;
        // Pointers to members let the table be written before there is a Spaview; each run binds
        // them to its own view with s->*.
        engine::Sprite* Spaview::*mask;
        engine::RenderTexture* Spaview::*texture;
    };
    const Case cases[] = {{1, 2, 4, 3, &Spaview::faceMask1, &Spaview::maskTexture1},
                          {2, 6, 8, 7, &Spaview::faceMask2, &Spaview::maskTexture2},
                          {4, 13, 22, 21, &Spaview::faceMask3, &Spaview::maskTexture3}};
    for (const Case& c : cases) {
        for (bool brushDone : {true, false}) {
            SCOPED_TRACE(testing::Message()
                         << "shower " << c.shower << (brushDone ? " after" : " before") << " its brush");
            Spaview* s = enterSpa();
            engine::Sprite* mask = s->*c.mask;
            turnTo(c.page);
            // 35 rubs complete the brush step and 3 leave it open. The assertion below confirms
            // this, so a later failure cannot come from a wrong start.
            rubOn(c.brush, brushDone ? 35 : 3);
            ASSERT_EQ(s->stepDone[c.brush], brushDone);

            downOn(s->tools[c.shower]);
            // A tool in the hand is hidden on the panel by a scale of 0; its return to 1 below
            // shows that it was put back.
            EXPECT_EQ(s->tools[c.shower]->getScaleX(), 0.f);
            move(kOverFace);
            // The mask loses 5 of 255 a frame, and the move may already have used some frames. If
            // it left 245, then 2 frames are washed and 48 more bring it to 5, one frame short of
            // the end.
            const int washed = (255 - mask->getOpacity()) / 5;  // frames of overlap so far
            game.frames(50 - washed);
            EXPECT_EQ(mask->getOpacity(), 5);
            EXPECT_TRUE(mask->isVisible());
            EXPECT_TRUE(s->closedEyes->isVisible());
            EXPECT_EQ(visibleDrops(s), 0);
            game.frames(1);
            EXPECT_FALSE(mask->isVisible());
            // Opacity goes back to 255 in the same frame that hides the mask, so visibility, not
            // opacity, tells whether a mask is washed off.
            EXPECT_EQ(mask->getOpacity(), 255);
            EXPECT_EQ(s->stepDone[c.shower], brushDone);
            // The tool is dropped by the end of the fade itself: the finger is still down here and
            // lifts only at the end of the run.
            EXPECT_EQ(s->SelectedTool, 0);
            EXPECT_EQ(s->dragSprite, nullptr);
            EXPECT_EQ(s->tools[c.shower]->getScaleX(), 1.f);
            // Towels 3 and 7 are dimmed to 200 on entry and must be at full opacity by now; towel
            // 21 enters at 255.
            EXPECT_EQ(s->tools[c.towel]->getOpacity(), 255);
            EXPECT_EQ((s->*c.texture)->getTag(), 1);
            EXPECT_EQ(s->dropsLeft, 15);
            EXPECT_EQ(visibleDrops(s), 15);
            EXPECT_TRUE(s->eyeLashes->isVisible());
            game.frames(5);
            EXPECT_EQ(s->dropsLeft, 15) << "the shower has left the finger";
            up(kAway);
        }
    }
}

TEST_F(SpaTest, LiftingMidFadeKeepsTheMaskHalfWashed) {
    Spaview* s = enterSpa();
    rubOn(2, 5);
    downOn(s->tools[4]);
    move(kOverFace);
    // 19 frames take off 95, well short of the 255 that would finish the wash and reset the
    // opacity.
    game.frames(19);
    up(kAway);
    const int left = s->faceMask1->getOpacity();
    EXPECT_LT(left, 255);
    game.frames(10);
    EXPECT_EQ(s->faceMask1->getOpacity(), left) << "nothing washes without the shower";
    downOn(s->tools[4]);
    // No frames are run after this move, so the check relies on the move itself to wash a little
    // more.
    move(kOverFace);
    EXPECT_LT(s->faceMask1->getOpacity(), left);
    up(kAway);
}

TEST_F(SpaTest, AFinishedWashClearsEveryMaskAndTheCream) {
    Spaview* s = enterSpa();
    rubOn(2, 3);
    // Only the first mask is really painted. The others, and the texture tags, are set by hand so
    // that one wash has something of every kind to clear.
    s->faceMask2->setVisible(true);
    s->faceMask3->setVisible(true);
    s->maskTexture3->setTag(2);
    s->creamTexture->setTag(2);
    s->waterDrops[4]->setVisible(true);
    // 77 is neither the 150 of a waiting drop nor the 255 of a started one, so a restart of this
    // drop would show.
    s->waterDrops[4]->setOpacity(77);
    downOn(s->tools[4]);
    move(kOverFace);
    // The loop ends in the frame that hides the mask, which is also when the drops start, so the
    // times below count from there. The limit of 60 exceeds the 51 frames needed and keeps a
    // failed wash from looping forever.
    for (int i = 0; i < 60 && s->faceMask1->isVisible(); ++i) game.frames(1);
    for (engine::Sprite* m : {s->faceMask1, s->faceMask2, s->faceMask3}) EXPECT_FALSE(m->isVisible());
    for (engine::RenderTexture* t : {s->maskTexture1, s->maskTexture2, s->maskTexture3, s->creamTexture})
        EXPECT_EQ(t->getTag(), 1);
    EXPECT_EQ(s->waterDrops[4]->getOpacity(), 77) << "a drop already showing keeps its run";
    EXPECT_EQ(s->waterDrops[5]->getOpacity(), 255);

    // Each drop runs down 30 units in 1.0 s and hides; odd drops jump back to their start at
    // once after their pause (drop 3: 0.45 s), even ones glide back while hidden (drop 6: 0.6 s
    // of pause, 0.6 s of glide).
    game.seconds(1.2);
    // At 1.2 s both drops have finished their run and are pausing: drop 3 until 1.45 s, drop 6
    // until 1.6 s.
    EXPECT_FALSE(s->waterDrops[3]->isVisible());
    EXPECT_FALSE(s->waterDrops[6]->isVisible());
    EXPECT_NEAR(s->waterDrops[6]->getPositionY(), s->dropStart[6].y - 30, 0.5);
    game.seconds(0.27);
    EXPECT_TRUE(s->waterDrops[3]->isVisible());
    // At 1.47 s drop 3 is 0.02 s into its new run, about 0.6 units down, which the tolerance of
    // 1.5 allows for.
    EXPECT_NEAR(s->waterDrops[3]->getPositionY(), s->dropStart[3].y, 1.5);
    game.seconds(0.45);
    EXPECT_FALSE(s->waterDrops[6]->isVisible());
    // At 1.92 s drop 6 is about halfway through its glide, which lasts from 1.6 to 2.2 s. The two
    // bounds rule out both a drop still at the bottom and one that jumped back.
    EXPECT_GT(s->waterDrops[6]->getPositionY(), s->dropStart[6].y - 28);
    EXPECT_LT(s->waterDrops[6]->getPositionY(), s->dropStart[6].y - 2);
    up(kAway);
}

TEST_F(SpaTest, TheFourthShowerWashesTheSlicesOffOnceEvenFromOneEye) {
    Spaview* s = enterSpa();
    turnTo(5);
    laySlice(s->plateSliceLeft, Vec2(311, 475));
    // An iris at 254 instead of 255 marks an eye with a slice on it; the shower puts it back to
    // 255.
    EXPECT_EQ(s->eyeColorLeft->getOpacity(), 254);
    EXPECT_EQ(s->faceSliceLeft->getTag(), 10);
    EXPECT_FALSE(s->eyeHintLeft->isVisible()) << "one slice shows no hints";

    game.clearSounds();
    downOn(s->tools[15]);
    move(Vec2(533, 545));
    EXPECT_EQ(s->eyeColorLeft->getOpacity(), 255);
    EXPECT_EQ(s->eyeColorRight->getOpacity(), 255);
    EXPECT_FALSE(s->leftSlicePlaced);
    // One slice is enough here: the wash completes step 14 together with its own step 15, and the
    // two share a single burst.
    EXPECT_TRUE(s->stepDone[14]);
    EXPECT_TRUE(s->stepDone[15]);
    EXPECT_EQ(countEffect("particle 1.mp3"), 1u);
    // The slice needs a moment to return to its plate, so its tag and scale are checked only after
    // this wait.
    game.seconds(0.4);
    EXPECT_EQ(s->faceSliceLeft->getTag(), 1);
    EXPECT_EQ(s->plateSliceLeft->getScaleX(), 1.f);
    up(kAway);
    EXPECT_EQ(s->tools[15]->getScaleX(), 1.f);

    // Both slices, both hints at the irises; washed again: the hints go, no second burst.
    laySlice(s->plateSliceRight, Vec2(311, 475));
    // The slices are crossed this time: the left one, laid at x 311 before, goes to 485 and the
    // right one to 311, so each eye has to accept either slice.
    laySlice(s->plateSliceLeft, Vec2(485, 475));
    EXPECT_TRUE(s->eyeHintLeft->isVisible());
    EXPECT_TRUE(s->eyeHintRight->isVisible());
    game.clearSounds();
    downOn(s->tools[15]);
    move(Vec2(533, 545));
    EXPECT_FALSE(s->eyeHintLeft->isVisible());
    EXPECT_FALSE(s->eyeHintRight->isVisible());
    EXPECT_EQ(countEffect("particle 1.mp3"), 0u);
    up(kAway);
}
