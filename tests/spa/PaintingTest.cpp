// Rubbing the masks on and the cream in: one coverage dot per move, the stamping thresholds, the
// goals, lifting and resuming, page changes, the voice gate a rub holds and the tool-sound gate.
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Random.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "spa/SpaFaceLayout.h"
#include "spa/SpaTest.h"
#include "spa/Spaview.h"

using engine::Vec2;
using lumetta::test::SpaTest;

namespace {

int wipedDots(engine::Sprite* const* dots, int count) {
    int wiped = 0;
    for (int i = 1; i <= count; ++i) wiped += dots[i]->getScaleX() == 0.f;
    return wiped;
}

std::vector<int> nextCRand(uint64_t seed, int n) {
    engine::seedRandom(seed);
    std::vector<int> v;
    for (int i = 0; i < n; ++i) v.push_back(engine::crand());
    return v;
}

}  // namespace

TEST_F(SpaTest, EachMoveWipesOneDotAndTheThirtyFifthCompletesTheBlueMask) {
    Spaview* s = enterSpa();
    downOn(s->tools[2]);
    EXPECT_EQ(s->SelectedTool, 2);
    EXPECT_TRUE(s->faceMask1->isVisible());
    EXPECT_EQ(s->maskTexture1->getTag(), 2);
    EXPECT_EQ(s->tools[2]->getScaleX(), 0.f);
    game.clearSounds();

    // A brush over several dots wipes only the first of them, by index.
    move(Vec2(281, 573));  // brush at (281, 673): over dots 1, 2, 7
    EXPECT_EQ(s->cntHiddenDots, 1);
    EXPECT_EQ(s->maskDots[1]->getScaleX(), 0.f);
    EXPECT_EQ(s->maskDots[2]->getScaleX(), 1.f);
    EXPECT_TRUE(s->closedEyes->isVisible());
    EXPECT_FALSE(s->homeButton->isVisible());

    rubAllDots(2, 34);  // dot 1 is gone, so the 34 moves wipe dots 2 to 35 minus one
    EXPECT_EQ(s->cntHiddenDots, 34);
    EXPECT_FALSE(s->stepDone[2]);
    move(SpaFaceLayout::maskDots[35] - Vec2(0, 100));
    EXPECT_TRUE(s->stepDone[2]);
    EXPECT_EQ(s->cntHiddenDots, 0);
    EXPECT_EQ(wipedDots(s->maskDots, 35), 0);
    EXPECT_EQ(s->SelectedTool, 0);
    EXPECT_EQ(s->dragSprite, nullptr);
    EXPECT_EQ(s->tools[2]->getScaleX(), 1.f);
    EXPECT_EQ(s->maskTexture1->getTag(), 1);
    EXPECT_EQ(s->dirtOverlay->getPosition(), Vec2(100000, 100000));
    EXPECT_TRUE(s->faceMask1->isVisible()) << "the mask stays until its shower";
    EXPECT_TRUE(s->eyeLashes->isVisible());
    EXPECT_EQ(countEffect("particle 1.mp3"), 1u);
    EXPECT_EQ(countEffect("blue mask.mp3"), 1u);
    up(Vec2(400, 480));
}

TEST_F(SpaTest, ALiftedRubResumesWithItsTrailCountAndDots) {
    Spaview* s = enterSpa();
    rubOn(2, 10);
    EXPECT_EQ(s->SelectedTool, 0);
    EXPECT_EQ(s->tools[2]->getScaleX(), 1.f);
    EXPECT_EQ(s->maskTexture1->getTag(), 2);

    downOn(s->tools[2]);
    EXPECT_EQ(s->cntHiddenDots, 10);
    EXPECT_EQ(wipedDots(s->maskDots, 35), 10);
    for (int i = 11; i <= 35; ++i) move(SpaFaceLayout::maskDots[i] - Vec2(0, 100));
    EXPECT_TRUE(s->stepDone[2]);
    up(Vec2(400, 480));

    // The pink mask then starts from the same 35 dots, all back, counting from 0.
    turnTo(2);
    downOn(s->tools[6]);
    EXPECT_EQ(s->cntHiddenDots, 0);
    rubAllDots(6, 34);
    EXPECT_FALSE(s->stepDone[6]);
    move(SpaFaceLayout::maskDots[35] - Vec2(-40, 150));
    EXPECT_TRUE(s->stepDone[6]);
    EXPECT_EQ(s->spotsOverlay->getPosition(), Vec2(100000, 100000));
}

TEST_F(SpaTest, AMoveOfAUnitStampsNothingAndTenAndAHalfUnitsStampEleven) {
    Spaview* s = enterSpa();
    turnTo(2);
    downOn(s->tools[6]);
    const Vec2 at(150, 850);  // off the face: brush at (110, 1000)
    move(at);
    const Vec2 start = s->strokeStart;
    EXPECT_EQ(start.x, 110.f);
    EXPECT_NEAR(start.y, 1000.f, 1e-3);

    // Exactly one unit along x: nothing is drawn and the start stays.
    const std::vector<int> sequence = nextCRand(5, 12);
    engine::seedRandom(5);
    move(at + Vec2(1, 0));
    EXPECT_EQ(s->strokeStart, start);
    EXPECT_EQ(engine::crand(), sequence[0]) << "no stamp drew a turn";

    // From the old start, 10.5 units on: eleven stamps, each with its own turn.
    engine::seedRandom(5);
    move(at + Vec2(10.5f, 0));
    EXPECT_EQ(s->strokeStart.x, 120.5f);
    EXPECT_EQ(s->strokeStart.y, start.y);
    EXPECT_EQ(engine::crand(), sequence[11]);
    EXPECT_EQ(s->cntHiddenDots, 0);
}

TEST_F(SpaTest, APageChangeUndoesAHalfRubAndTheNextPickStartsFresh) {
    Spaview* s = enterSpa();
    rubOn(2, 12);
    tapNode(s->nextArrow);
    EXPECT_EQ(s->currentPage, 2);
    EXPECT_EQ(s->toolPanel->getPositionX(), -1024.f);
    EXPECT_FALSE(s->faceMask1->isVisible());
    EXPECT_EQ(s->maskTexture1->getTag(), 1);
    EXPECT_EQ(s->cntHiddenDots, 0);
    EXPECT_EQ(wipedDots(s->maskDots, 35), 0);

    tapNode(s->previousArrow);
    EXPECT_EQ(s->toolPanel->getPositionX(), 0.f);
    EXPECT_EQ(s->previousArrow->getOpacity(), 150);
    // An inactive arrow is no arrow: the page stays.
    tapNode(s->previousArrow);
    EXPECT_EQ(s->currentPage, 1);
    downOn(s->tools[2]);
    EXPECT_EQ(s->maskTexture1->getTag(), 2);
    EXPECT_TRUE(s->faceMask1->isVisible());
    up(Vec2(400, 480));

    // Paging to the end and back lands exactly on each page.
    for (int page = 2; page <= 6; ++page) {
        turnTo(page);
        EXPECT_EQ(s->toolPanel->getPositionX(), -1024.f * (page - 1));
    }
    EXPECT_EQ(s->nextArrow->getOpacity(), 150);
    tapNode(s->nextArrow);
    EXPECT_EQ(s->currentPage, 6);
    turnTo(1);
    EXPECT_EQ(s->toolPanel->getPositionX(), 0.f);
}

TEST_F(SpaTest, APageChangeUndoesAHalfRubbedCreamWhichStaysInHand) {
    Spaview* s = enterSpa();
    turnTo(5);
    tapNode(s->tools[16]);
    down(Vec2(400, 480));
    ASSERT_TRUE(s->creamRubbing);
    rubAllDots(16, 20);
    up(Vec2(400, 480));
    EXPECT_EQ(s->cntHiddenCreamDots, 20);
    EXPECT_EQ(s->creamTexture->getTag(), 2);

    tapNode(s->nextArrow);
    EXPECT_EQ(s->currentPage, 6);
    EXPECT_FALSE(s->creamRubbing);
    EXPECT_EQ(s->cntHiddenCreamDots, 0);
    EXPECT_EQ(wipedDots(s->creamDots, 55), 0);
    EXPECT_EQ(s->creamTexture->getTag(), 1);
    EXPECT_EQ(s->tools[16]->getScaleX(), 1.f);
    EXPECT_EQ(s->SelectedTool, 16) << "the cream stays in hand";

    // A tap on the face of any page lays it on again, from a fresh copy.
    down(Vec2(400, 480));
    EXPECT_TRUE(s->creamRubbing);
    EXPECT_EQ(s->creamTexture->getTag(), 2);
    rubAllDots(16, 54);
    EXPECT_FALSE(s->stepDone[16]);
    move(SpaFaceLayout::creamDots[55]);
    EXPECT_TRUE(s->stepDone[16]);
    up(Vec2(400, 480));
}

TEST_F(SpaTest, TheCreamTakesThreeTapsAndFiftyFiveDots) {
    Spaview* s = enterSpa();
    turnTo(5);
    tapNode(s->tools[16]);
    EXPECT_EQ(s->SelectedTool, 16);
    EXPECT_EQ(s->tools[16]->getScaleX(), 0.f);
    for (engine::Sprite* p : {s->creamTube, s->creamTubeHint, s->hintHand}) EXPECT_EQ(p->getScaleX(), 1.f);
    tapNode(s->creamTube);
    EXPECT_EQ(s->creamTubeHint->getScaleX(), 0.f);
    EXPECT_EQ(s->hintHand->getScaleX(), 0.f);
    EXPECT_EQ(s->creamFace->getScaleX(), 1.f);

    down(Vec2(400, 480));
    EXPECT_TRUE(s->creamRubbing);
    for (engine::Sprite* p : {s->creamTube, s->creamTubeHint, s->hintHand, s->creamFace})
        EXPECT_EQ(p->getScaleX(), 0.f);
    EXPECT_EQ(s->tools[16]->getScaleX(), 1.f);
    EXPECT_EQ(s->creamTexture->getTag(), 2);
    EXPECT_FALSE(s->creamOverlay->isVisible());
    EXPECT_EQ(s->creamOverlay->getLocalZOrder(), -200);
    EXPECT_EQ(s->strokeStart, Vec2(400, 580));

    // The masks' area alone does not complete the cream: its dots reach down to the chest.
    for (int i = 1; i <= 35; ++i) move(SpaFaceLayout::maskDots[i]);
    EXPECT_FALSE(s->stepDone[16]);
    game.clearSounds();
    rubAllDots(16);
    EXPECT_TRUE(s->stepDone[16]);
    EXPECT_EQ(s->SelectedTool, 0);
    EXPECT_EQ(s->creamTexture->getTag(), 1);
    EXPECT_EQ(s->creamOverlay->getPosition(), Vec2(100000, 100000));
    EXPECT_EQ(s->cntHiddenCreamDots, 0);
    EXPECT_EQ(wipedDots(s->creamDots, 55), 0);
    EXPECT_EQ(countEffect("particle 1.mp3"), 1u);
    up(Vec2(400, 480));
}

// One count served the cream and the masks, so a half-rubbed cream let a mask finish early.
TEST_F(SpaTest, AHalfRubbedCreamDoesNotShortenAMask) {
    Spaview* s = enterSpa();
    turnTo(5);
    tapNode(s->tools[16]);
    turnTo(1);  // the cream stays in hand across pages
    EXPECT_EQ(s->SelectedTool, 16);
    down(Vec2(400, 480));
    ASSERT_TRUE(s->creamRubbing);
    rubAllDots(16, 30);
    up(Vec2(400, 480));
    EXPECT_EQ(s->cntHiddenCreamDots, 30);

    downOn(s->tools[2]);
    rubAllDots(2, 5);
    EXPECT_EQ(s->cntHiddenDots, 5);
    EXPECT_FALSE(s->stepDone[2]);
    rubAllDots(2);
    EXPECT_TRUE(s->stepDone[2]);
    EXPECT_EQ(s->cntHiddenCreamDots, 0) << "both counts share their resets";
}

TEST_F(SpaTest, ARubCutsTheFiveSecondVoiceGateToOnePointOne) {
    Spaview* s = enterSpa();
    game.seconds(1.1);
    downOn(s->tools[2]);  // "USE THE FACE MASK .mp3" shuts the gate for 5 s
    EXPECT_FALSE(s->VoiceGateFree());
    game.seconds(1.0);
    move(SpaFaceLayout::maskDots[1] - Vec2(0, 100));
    game.seconds(1.0);
    EXPECT_FALSE(s->VoiceGateFree());
    game.seconds(0.15);
    EXPECT_TRUE(s->VoiceGateFree()) << "open 1.1 s after the last wiped dot, long before the 5 s";
    up(Vec2(400, 480));
}

TEST_F(SpaTest, AToolSoundPlaysItsWholeLengthUnderTheFingerAndALiftFreesItsGate) {
    Spaview* s = enterSpa();
    downOn(s->tools[2]);
    game.clearSounds();
    move(SpaFaceLayout::maskDots[1] - Vec2(0, 100));
    EXPECT_EQ(countEffect("blue mask.mp3"), 1u);
    move(SpaFaceLayout::maskDots[2] - Vec2(0, 100));
    EXPECT_EQ(countEffect("blue mask.mp3"), 1u) << "within its 1.02 s the sound is not started again";
    const unsigned id = s->toolSoundId;
    up(Vec2(400, 480));
    EXPECT_TRUE(effectStopped(id)) << "the lift stops the sound by its id";

    // The stopped sound holds nothing: the next touch's first wiped dot sounds at once.
    downOn(s->tools[2]);
    move(SpaFaceLayout::maskDots[3] - Vec2(0, 100));
    EXPECT_EQ(countEffect("blue mask.mp3"), 2u);
    up(Vec2(400, 480));

    // A shower picked again within its 2.55 s sounds at once, for its own whole length: the
    // first sound's time running out stops nothing.
    const Vec2 offFace(100, 850);
    downOn(s->tools[4]);
    move(offFace);
    EXPECT_EQ(countEffect("Shower.mp3"), 1u);
    game.seconds(2.0);
    up(offFace);
    downOn(s->tools[4]);
    move(offFace);
    EXPECT_EQ(countEffect("Shower.mp3"), 2u);
    const unsigned again = s->toolSoundId;
    game.seconds(2.0);
    EXPECT_FALSE(effectStopped(again));
    game.seconds(0.6);
    EXPECT_TRUE(effectStopped(again));
    up(offFace);
}
