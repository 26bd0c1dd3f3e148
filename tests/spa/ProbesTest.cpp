// The probing tools: towels, the steamer and sponges, the pimple remover, the brow tweezer and
// the cucumber slices.
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "spa/SpaFaceLayout.h"
#include "spa/SpaTest.h"
#include "spa/Spaview.h"

using engine::Vec2;
using lumetta::test::SpaTest;

namespace {

const Vec2 kFace(400, 480);
const Vec2 kOffFace(100, 850);

}  // namespace

TEST_F(SpaTest, ATowelWipesTheDropsAndItsLastWipeCompletesAtOnce) {
    Spaview* s = enterSpa();
    rubOn(2);
    downOn(s->tools[4]);
    move(Vec2(520, 520));
    game.frames(55);
    up(kFace);
    ASSERT_EQ(s->dropsLeft, 15);

    downOn(s->tools[3]);
    EXPECT_EQ(s->SelectedTool, 3);
    EXPECT_EQ(s->toolProbe->getScaleX(), 2.f);
    // All drops but drop 2 wiped away by hand, then one sweep takes the last with another.
    for (int i = 1; i <= 15; ++i)
        if (i != 2 && i != 12) s->waterDrops[i]->setVisible(false);
    s->dropsLeft = 2;
    s->waterDrops[2]->stopAllActions();
    s->waterDrops[12]->stopAllActions();
    move(Vec2(370, 560));  // the wipe area (370..520, 610..760) holds drops 2 and 12
    EXPECT_EQ(s->dropsLeft, 0);
    EXPECT_TRUE(s->stepDone[3]);
    EXPECT_EQ(s->SelectedTool, 0);
    EXPECT_EQ(s->dragSprite, nullptr);
    EXPECT_EQ(s->tools[3]->getScaleX(), 1.f);
    EXPECT_EQ(s->tools[3]->getOpacity(), 200);
    up(kFace);
    // Greyed again, it cannot be picked.
    downOn(s->tools[3]);
    EXPECT_EQ(s->SelectedTool, 0);
    up(kFace);
}

TEST_F(SpaTest, SteamerAndSpongesCountAHundredEventsInARow) {
    Spaview* s = enterSpa();
    turnTo(3);
    downOn(s->tools[9]);
    EXPECT_TRUE(s->closedEyes->isVisible());
    for (int i = 0; i < 99; ++i) move(kFace);
    EXPECT_EQ(s->steamerCount, 99);
    move(kOffFace);
    EXPECT_EQ(s->steamerCount, 0) << "one event off the face starts the count again";
    move(kFace);
    EXPECT_EQ(s->steamerCount, 1);
    for (int i = 0; i < 98; ++i) move(kFace);
    EXPECT_FALSE(s->stepDone[9]);
    game.clearSounds();
    const unsigned id = s->toolSoundId;
    move(kFace);
    EXPECT_TRUE(s->stepDone[9]);
    EXPECT_TRUE(effectStopped(id)) << "the steamer's sound stops at completion";
    EXPECT_FALSE(s->steamParticle->isActive());
    EXPECT_EQ(s->SelectedTool, 0);
    EXPECT_EQ(s->tools[9]->getScaleX(), 1.f);
    up(kFace);

    // The glow sponge completes leaving its sound to play out.
    turnTo(6);
    downOn(s->tools[18]);
    for (int i = 0; i < 99; ++i) move(kFace);
    const unsigned glowId = s->toolSoundId;
    game.clearSounds();
    move(kFace);
    EXPECT_TRUE(s->stepDone[18]);
    EXPECT_FALSE(effectStopped(glowId));
    EXPECT_FALSE(s->sparkleParticle->isActive());
    up(kFace);
}

// The steamer closes her eyes when it is picked; its step completes with the steamer gone from
// her face, so nothing else would open them again.
TEST_F(SpaTest, HerEyesOpenWhenTheSteamersStepCompletes) {
    Spaview* s = enterSpa();
    turnTo(3);
    downOn(s->tools[9]);
    ASSERT_TRUE(s->closedEyes->isVisible());
    for (int i = 0; i < 100; ++i) move(kFace);
    ASSERT_TRUE(s->stepDone[9]);
    EXPECT_TRUE(s->eyeLashes->isVisible());
    EXPECT_FALSE(s->closedEyes->isVisible());
    up(kFace);
    game.seconds(2.0);
    EXPECT_TRUE(s->eyeLashes->isVisible()) << "still open, before her next blink";
    EXPECT_FALSE(s->closedEyes->isVisible());
}

TEST_F(SpaTest, ThePimpleRemoverTakesEveryPimpleUnderItAndTheEighthCompletes) {
    Spaview* s = enterSpa();
    turnTo(3);
    // Two pimples side by side go in the same event, each with its sound.
    s->pimples[2]->setPosition(s->pimples[1]->getPosition() + Vec2(4, 0));
    downOn(s->tools[10]);
    for (int k = 1; k <= 8; ++k) EXPECT_TRUE(s->pimpleHints[k]->isVisible()) << k;
    game.clearSounds();
    move(SpaFaceLayout::pimples[1] + Vec2(37, -185));
    EXPECT_EQ(s->pimples[1]->getScaleX(), 0.f);
    EXPECT_EQ(s->pimples[2]->getScaleX(), 0.f);
    EXPECT_EQ(s->pimpleMarks[1]->getScaleX(), 0.f);
    EXPECT_FALSE(s->pimpleHints[1]->isVisible());
    EXPECT_EQ(countEffect("pimple remove.mp3"), 2u);
    EXPECT_EQ(s->pimples[1]->getPosition(), Vec2(100000, 100000));
    up(kFace);

    // Picked again, only the remaining pimples are hinted.
    downOn(s->tools[10]);
    EXPECT_FALSE(s->pimpleHints[1]->isVisible());
    EXPECT_TRUE(s->pimpleHints[3]->isVisible());
    for (int k = 3; k <= 7; ++k) move(SpaFaceLayout::pimples[k] + Vec2(35, -185));
    EXPECT_FALSE(s->stepDone[10]);
    move(SpaFaceLayout::pimples[8] + Vec2(35, -185));
    EXPECT_TRUE(s->stepDone[10]);
    EXPECT_EQ(countEffect("ALL THE PIMPLES ARE GONE NOW .mp3"), 1u);
    EXPECT_EQ(s->SelectedTool, 0);
    up(kFace);
    for (int k = 1; k <= 8; ++k) EXPECT_FALSE(s->pimpleHints[k]->isVisible());
}

TEST_F(SpaTest, TheTweezerPlucksOneHairEachHalfSecondWhileTheGateIsFree) {
    Spaview* s = enterSpa();
    turnTo(3);
    waitForVoiceGate();
    downOn(s->tools[11]);
    game.clearSounds();
    const Vec2 probeOffset(30, 190);
    move(SpaFaceLayout::browHairs[0] - probeOffset);
    EXPECT_EQ(s->hairsPlucked, 1);
    EXPECT_TRUE(s->closedEyes->isVisible());
    // A hair reached within the half second only closes the eyes.
    move(SpaFaceLayout::browHairs[1] - probeOffset);
    EXPECT_EQ(s->hairsPlucked, 1);
    EXPECT_NE(s->eyebrowHairs[1]->getTag(), 10);
    game.seconds(0.5);
    move(SpaFaceLayout::browHairs[1] - probeOffset + Vec2(0.5f, 0));
    EXPECT_EQ(s->hairsPlucked, 2);
    EXPECT_EQ(countEffect("tweezer.mp3"), 2u);

    // Behind a voice's 5 s nothing is plucked.
    game.seconds(0.6);
    ASSERT_TRUE(s->PlayVoice("USE TOWEL .mp3"));
    move(SpaFaceLayout::browHairs[3] - probeOffset);
    EXPECT_EQ(s->hairsPlucked, 2);
    game.seconds(5.0);
    game.clearSounds();
    pluckAllHairs();
    EXPECT_TRUE(s->stepDone[11]);
    EXPECT_EQ(s->hairsPlucked, 31);
    EXPECT_EQ(countEffect("MY EYE BROWS ARE IN SHAPE .mp3"), 1u)
        << "the last pluck's own half second does not silence it";
    EXPECT_EQ(s->SelectedTool, 0);
    EXPECT_EQ(s->tools[11]->getScaleX(), 1.f);
    EXPECT_TRUE(s->eyeLashes->isVisible());
    up(kFace);
}

// The towel's and the tweezer's completions used to remove the drag picture but keep its
// handle, which the cream's completion then removed a second time.
TEST_F(SpaTest, ACompletedTweezerLeavesNoDragPictureForTheCreamToRemove) {
    Spaview* s = enterSpa();
    turnTo(3);
    waitForVoiceGate();
    downOn(s->tools[11]);
    pluckAllHairs();
    ASSERT_TRUE(s->stepDone[11]);
    EXPECT_EQ(s->dragSprite, nullptr);
    up(kFace);
    turnTo(5);
    tapNode(s->tools[16]);
    down(kFace);
    rubAllDots(16);
    EXPECT_TRUE(s->stepDone[16]);
    EXPECT_EQ(s->dragSprite, nullptr);
    up(kFace);
}

TEST_F(SpaTest, EitherSliceFitsEitherEyeAndOnlyTheFirstSpeaks) {
    Spaview* s = enterSpa();
    turnTo(5);
    game.clearSounds();
    downOn(s->plateSliceRight);
    EXPECT_EQ(s->SelectedTool, 116);
    EXPECT_EQ(s->plateSliceRight->getScaleX(), 0.f);
    EXPECT_EQ(s->faceSliceRight->getLocalZOrder(), s->faceSliceLeft->getLocalZOrder() + 1);
    move(Vec2(311, 475));
    EXPECT_EQ(s->faceSliceRight->getPosition(), s->eyeColorLeft->getPosition());
    EXPECT_TRUE(s->rightSlicePlaced);
    EXPECT_EQ(countEffect("Cucumber put.mp3"), 0u);
    up(Vec2(311, 475));
    EXPECT_EQ(s->SelectedTool, 116) << "a laid slice stays selected";

    // The left slice passes over the occupied left eye and lies on the free right one.
    downOn(s->plateSliceLeft);
    move(Vec2(311, 475));
    EXPECT_EQ(s->faceSliceLeft->getTag(), 1);
    move(Vec2(485, 475));
    EXPECT_EQ(s->faceSliceLeft->getPosition(), s->eyeColorRight->getPosition());
    EXPECT_EQ(countEffect("Cucumber put.mp3"), 1u);
    EXPECT_TRUE(s->eyeHintLeft->isVisible());
    EXPECT_TRUE(s->eyeHintRight->isVisible());
    up(Vec2(485, 475));

    // A page change slides both away and brings them back to the plate.
    tapNode(s->nextArrow);
    game.seconds(0.4);
    EXPECT_EQ(s->eyeColorLeft->getOpacity(), 255);
    EXPECT_EQ(s->faceSliceLeft->getTag(), 1);
    EXPECT_EQ(s->plateSliceLeft->getScaleX(), 1.f);
    EXPECT_FALSE(s->eyeHintLeft->isVisible());

    // A slice dropped away from the eyes goes back to its plate at once.
    turnTo(5);
    game.seconds(0.4);
    downOn(s->plateSliceLeft);
    move(kOffFace);
    up(kOffFace);
    EXPECT_EQ(s->SelectedTool, 0);
    EXPECT_EQ(s->plateSliceLeft->getScaleX(), 1.f);
    EXPECT_EQ(s->faceSliceLeft->getPosition(), Vec2(100000, 100000));
}

// A page change sends both slices sliding home for 0.3 s; one picked meanwhile leaves the slide.
TEST_F(SpaTest, ASlicePickedWhileTheSlicesSlideHomeStaysWhereTheFingerPutsIt) {
    Spaview* s = enterSpa();
    turnTo(5);
    tapNode(s->nextArrow);
    tapNode(s->previousArrow);
    ASSERT_EQ(s->currentPage, 5);
    ASSERT_GT(s->faceSliceLeft->getNumberOfRunningActions(), 0u) << "the slide is under way";
    downOn(s->plateSliceLeft);
    EXPECT_EQ(s->SelectedTool, 115);
    move(kOffFace);
    game.frames(3);
    EXPECT_LT(s->faceSliceLeft->getPosition().distance(kOffFace + Vec2(0, 100)), 0.01f) << "it follows the finger only";
    move(Vec2(311, 475));
    ASSERT_EQ(s->faceSliceLeft->getTag(), 10);
    up(Vec2(311, 475));
    game.seconds(0.4);
    EXPECT_EQ(s->faceSliceLeft->getPosition(), s->eyeColorLeft->getPosition());
    EXPECT_EQ(s->plateSliceLeft->getScaleX(), 0.f) << "no copy comes back on the plate";
    EXPECT_EQ(s->plateSliceRight->getScaleX(), 1.f) << "the slice not picked is home";
}
