/*
 * Checks the shampoo, the towel, the comb and the shower, together with the bubbles and water
 * drops they make or remove. Bubbles and drops are children of two batch nodes and are numbered by
 * running tags, so the tests count children to see what is there and read the tags to see what was
 * ever made. Random draws are scripted just before the move that uses them, because the numbers
 * are handed out in order and an earlier draw would shift all later ones. The shower tests share a
 * fixture with one front and one back strand and the finger already down.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioEvent.h"
#include "engine/base/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatchNode.h"
#include "hairsalon/HairSalon.h"
#include "hairsalon/HairStrand.h"
#include "hairsalon/SalonTest.h"

using engine::Sprite;
using engine::Vec2;
using lumetta::test::SalonTest;

namespace {

// Asks Hits alone and not IsLive, since the shampoo foams hidden strands and stubs as well.
bool onAnyFront(HairSalon* s, Vec2 p) {
    for (int i = 0; i < s->FrontHairCount; ++i)
        if (HairStrand::Hits(s->FrontHair[i], p)) return true;
    return false;
}

constexpr uint32_t kHalf = 0x80000000u;     // a position fraction of 0.5
constexpr uint32_t kQuarter = 0x40000000u;  // 0.25
// The raw 32-bit number is read as a share of its full range: 0xC0000000 / 2^32 = 0.75.
constexpr uint32_t kThreeQuarters = 0xC0000000u;

}  // namespace

// The touch comes down 30 units above the strand's middle and the move brings it there. One child
// after that means that the touch down left no bubble of its own.
TEST_F(SalonTest, ShampooPutsAtMostOneBubbleAMoveOnTheFrontHairLeftOf600) {
    HairSalon* s = enterSalon();
    const Vec2 on = alongStrand(s->FrontHair[100], 0.5f);
    game.touchDown(on.x, on.y + 30);
    engine::scriptRandom32({0, 0});  // shortest pulse: 0.3 s up, 0.3 s down
    game.touchMove(on.x, on.y);
    ASSERT_EQ(s->BubbleBatch->getChildrenCount(), 1u);
    Sprite* bubble = dynamic_cast<Sprite*>(s->BubbleBatch->getChildren().front());
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->getPosition(), on);
    EXPECT_EQ(bubble->getTag(), 5000);
    EXPECT_EQ(s->BubbleTag, 5001);
    // The hand follows the finger whether or not foam appears, which the misses below check again.
    EXPECT_EQ(s->ShampooHand->getPosition(), on);
    game.frames(17);  // 18 frames: 0.3 s
    EXPECT_NEAR(bubble->getScale(), 0.9f, 1e-4);
    // The pulse shrinks to 0.7 and not back to the size it started from.
    game.frames(18);
    EXPECT_NEAR(bubble->getScale(), 0.7f, 1e-4);

    // Right of 600, nowhere on the front hair, and on back hair only: no foam.
    struct Miss {
        Vec2 point;
        const char* why;
    };
    // Looks for a point on back hair that no front strand covers and that lies left of 600, so
    // that nothing but the missing front hair can explain why no foam appears. Both loops stop on
    // the first find, which leaves backOnly at that point.
    Vec2 backOnly;
    bool found = false;
    for (int j = 0; j < s->BackHairCount && !found; ++j) {
        for (float t = 0.95f; t > 0.3f && !found; t -= 0.05f) {
            backOnly = alongStrand(s->BackHair[j], t);
            found = !onAnyFront(s, backOnly) && backOnly.x < 600;
        }
    }
    ASSERT_TRUE(found);
    for (const Miss& m : {Miss{Vec2(384, 400), "no strand"}, Miss{backOnly, "back hair"}}) {
        // Guards the case itself: if a front strand did lie here, the missing bubble would say
        // something else than intended.
        ASSERT_FALSE(onAnyFront(s, m.point)) << m.why;
        game.touchMove(m.point.x, m.point.y);
        EXPECT_EQ(s->BubbleBatch->getChildrenCount(), 1u) << m.why;
        EXPECT_EQ(s->ShampooHand->getPosition(), m.point) << m.why;
    }
    // The finger is put at exactly 600, so the limit itself already counts as outside.
    s->FrontHair[120]->setPosition(Vec2(600, s->FrontHair[120]->getPositionY()));
    game.touchMove(600.f, alongStrand(s->FrontHair[120], 0.5f).y);
    EXPECT_EQ(s->BubbleBatch->getChildrenCount(), 1u) << "right of 600";
    game.touchUp(400, 400);
}

// The towel and the irons pass over strands that are not live; the shampoo makes no such
// difference, and a hidden strand still takes a bubble.
TEST_F(SalonTest, ShampooFoamsAStubOrARemovedStrandToo) {
    HairSalon* s = enterSalon();
    Sprite* strand = s->FrontHair[100];
    const Vec2 on = alongStrand(strand, 0.3f);
    strand->setVisible(false);
    game.touchDown(on.x, on.y + 30);
    game.touchMove(on.x, on.y);
    EXPECT_EQ(s->BubbleBatch->getChildrenCount(), 1u);
    game.touchUp(on.x, on.y);
}

// The rubbing loop depends on the finger's height alone. It is silent up to 360, plays from 370 to
// 900 and has stopped at 912. Coming back to 890 starts a second loop, while moves inside the band
// keep the one that runs.
TEST_F(SalonTest, ShampooRubsOnlyInItsBandAndKeepsHerEyesShutUntilTheFingerLifts) {
    HairSalon* s = enterSalon();
    game.clearSounds();
    game.touchDown(250, 300);
    // A lambda rather than a number, because the count is asked for again after each group of
    // moves. It covers the sounds since clearSounds.
    auto rubs = [&] { return countEffect("shampoo rub.mp3"); };
    for (float y : {320.f, 340.f, 360.f}) game.touchMove(250, y);
    EXPECT_EQ(rubs(), 0u);
    EXPECT_FALSE(s->EyeLash->isVisible());
    EXPECT_EQ(s->EyeLid->getFileName(), "HV_Character_closeEye1.png");
    EXPECT_EQ(countEffect("NICE SHAMPOO .mp3"), 1u);  // the voice does not wait for the band
    game.touchMove(250, 370);
    EXPECT_EQ(rubs(), 1u);
    // Kept before the loop ends, so that the stop event can be matched to this sound by its id.
    const unsigned first = s->LoopEffectId;
    for (float y : {600.f, 880.f, 900.f}) game.touchMove(250, y);
    EXPECT_EQ(rubs(), 1u);
    game.touchMove(250, 912);
    bool stopped = false;
    for (const auto& e : game.sounds()) stopped |= e.kind == engine::AudioEvent::Kind::EffectStop && e.id == first;
    EXPECT_TRUE(stopped);
    game.touchMove(250, 930);
    EXPECT_EQ(rubs(), 1u);
    game.touchMove(250, 890);
    EXPECT_EQ(rubs(), 2u);
    // Still shut a frame later: the every-frame timer keeps them so.
    s->EyeLash->setVisible(true);
    game.frames(1);
    EXPECT_FALSE(s->EyeLash->isVisible());
    game.touchUp(250, 890);
    EXPECT_TRUE(s->EyeLash->isVisible());
    EXPECT_EQ(s->EyeLid->getFileName(), "HV_Character_openEye1.png");
    // The two timers take turns. If closeEyes kept running after the lift it would hide the lash
    // that was just shown, and without EyeAnimation she would stop blinking.
    EXPECT_FALSE(s->isScheduled(&HairSalon::closeEyes));
    EXPECT_TRUE(s->isScheduled(&HairSalon::EyeAnimation));
}

namespace {

// Picks the tool for DragAngleTest, whose expectations are the same for both.
enum class Washer { Towel, Comb };

class DragAngleTest : public SalonTest, public ::testing::WithParamInterface<Washer> {};

}  // namespace

// The towel and the comb turn every live strand under the finger to the drag's angle, measured
// from where the touch began: right is 90, down 180.
TEST_P(DragAngleTest, StrandsUnderTheFingerTakeTheDragsAngle) {
    HairSalon* s = enterSalon();
    // The towel is on the page the salon opens with, so a tap is enough; the comb is on page 2 and
    // pickTool has to fetch it.
    if (GetParam() == Washer::Towel)
        game.tap(380, 100);
    else
        pickTool(5);
    // Let the choice's slow turn of the strands at 180 end, and remember where they are.
    game.seconds(5.1);
    // Brings the stored angles into line with the hair as it stands before the first drag.
    s->SetPreviousRotation();
    struct Drag {
        Vec2 offset;
        float angle;
    };
    // The angles agree with 90 - atan2(y, x) in degrees: (15, 0) gives 90, (0, -15) gives 90 + 90
    // = 180, and (-15, 0) gives 90 - 180 = -90. The drag to the left is therefore expected as -90
    // and not as 270.
    for (const Drag& d : {Drag{{15, 0}, 90.f}, Drag{{0, -15}, 180.f}, Drag{{-15, 0}, -90.f}}) {
        // Worked out anew for each drag, because the one before has turned strand 25 and the old
        // point may no longer lie on it.
        const Vec2 p = alongStrand(s->BackHair[25], 0.6f);
        std::vector<int> hitFront, hitBack;
        for (int i = 0; i < s->FrontHairCount; ++i)
            if (HairStrand::IsLive(s->FrontHair[i]) && HairStrand::Hits(s->FrontHair[i], p)) hitFront.push_back(i);
        for (int j = 0; j < s->BackHairCount; ++j)
            if (HairStrand::IsLive(s->BackHair[j]) && HairStrand::Hits(s->BackHair[j], p)) hitBack.push_back(j);
        ASSERT_FALSE(hitBack.empty());
        // Starts from the present angle of every strand and overwrites those under the finger. The
        // comparison then also shows that no other strand was turned.
        std::vector<float> front(s->FrontHairCount), back(s->BackHairCount);
        for (int i = 0; i < s->FrontHairCount; ++i) front[i] = s->FrontHair[i]->getRotation();
        for (int j = 0; j < s->BackHairCount; ++j) back[j] = s->BackHair[j]->getRotation();
        for (int i : hitFront) front[i] = d.angle;
        for (int j : hitBack) back[j] = d.angle;

        const Vec2 start = p - d.offset;
        game.touchDown(start.x, start.y);
        game.touchMove(p.x, p.y);
        for (int i = 0; i < s->FrontHairCount; ++i)
            EXPECT_NEAR(s->FrontHair[i]->getRotation(), front[i], 1e-3) << "front " << i;
        for (int j = 0; j < s->BackHairCount; ++j)
            EXPECT_NEAR(s->BackHair[j]->getRotation(), back[j], 1e-3) << "back " << j;
        for (int j : hitBack) EXPECT_NEAR(s->BackDragRotation[j], d.angle, 1e-3);
        // After the move the stored angles match the hair again, for the strands that turned as
        // well as for the others.
        for (int j = 0; j < s->BackHairCount; ++j) EXPECT_EQ(s->BackPreviousRotation[j], s->BackHair[j]->getRotation());
        game.touchUp(p.x, p.y);
    }
}

INSTANTIATE_TEST_SUITE_P(Washers, DragAngleTest, ::testing::Values(Washer::Towel, Washer::Comb));

TEST_F(SalonTest, TheTowelPassesStubsAndWipesTheFoamAndWaterUnderIt) {
    HairSalon* s = enterSalon();
    // Foam on the left, one bubble far away on the right.
    foamLeftStrands(6);
    const std::size_t foam = s->BubbleBatch->getChildrenCount();
    ASSERT_GE(foam, 3u);
    // Placed by hand with the batch's own texture and the next free tag, like a bubble the salon
    // makes. It is hundreds of units from the towel, so it shows that wiping is local and does not
    // empty the batch.
    Sprite* far = Sprite::createWithTexture(s->BubbleBatch->getTexture());
    far->setPosition(Vec2(600, 300));
    s->BubbleBatch->addChild(far, 0, s->BubbleTag++);
    Sprite* drop = Sprite::createWithTexture(s->WaterBatch->getTexture());
    // Two units from where the towel's move ends.
    drop->setPosition(Vec2(232, 600));
    s->WaterBatch->addChild(drop, 0, s->DropTag++);
    game.seconds(0.7);  // the bubbles have grown

    game.tap(380, 100);  // the towel
    Sprite* stub = s->FrontHair[100];
    // Shrunk after the foaming, so the stub takes no part in how much foam there is.
    stub->setScale(0.04f);
    const float stubRotation = stub->getRotation();
    game.touchDown(200, 600);
    game.touchMove(230, 600);
    EXPECT_EQ(s->TowelOnFace->getPosition(), Vec2(230, 600));
    EXPECT_EQ(s->BubbleBatch->getChildrenCount(), 1u);
    EXPECT_EQ(s->BubbleBatch->getChildren().front(), far);
    EXPECT_EQ(s->WaterBatch->getChildrenCount(), 0u);
    EXPECT_FLOAT_EQ(stub->getRotation(), stubRotation);
    game.touchUp(230, 600);
}

// One front and one back strand standing straight up, well apart from the face.
class ShowerTest : public SalonTest {
protected:
    // The layout has to be set before enterSalon, which uses it for the strands. Both strands get
    // the same layout point, but the front one ends up at y 723 and the back one at 635. The
    // fixture leaves the finger down at (400, 700), so a test can move at once but has to lift it
    // before tapping elsewhere.
    void SetUp() override {
        SalonTest::SetUp();
        useLayoutTable(layoutTable({Vec2(300, 800)}, {Vec2(300, 800)}));
        enterSalon();
        game.tap(600, 200);  // the shower
        front = salon->FrontHair[0];
        back = salon->BackHair[0];
        // Upright and at full scale a strand is 361 units long, the length behind the drop
        // positions expected below.
        for (Sprite* s : {front, back}) {
            s->setRotation(0.f);
            s->setScale(1.f);
        }
        game.touchDown(400, 700);
    }
    // The shower's wet area (120 units square) centred on the point.
    void showerOver(Vec2 p) { game.touchMove(p.x + 120, p.y - 11); }
    Sprite* front = nullptr;
    Sprite* back = nullptr;
};

TEST_F(ShowerTest, StrandsUnderTheSprayHangDownAndOneInFifteenGetsADripDrop) {
    ASSERT_EQ(front->getPosition(), Vec2(300, 723));
    // With the back strand hidden, the scripted numbers all go to the front strand. The other
    // shower tests hide one strand for the same reason.
    back->setVisible(false);
    // 1 mod 3 and 16 mod 5 are 1: a drop, half way down the strand, pulsing 0.3 s up and down
    // to half size, dripping 2 units and starting again three quarters of the way down.
    engine::scriptRandom32({1, 16, kHalf, 0, 0, kHalf, 0, kThreeQuarters});
    showerOver(front->getPosition());
    EXPECT_FLOAT_EQ(front->getRotation(), 180.f);
    // The head is drawn at the finger, 120 units right of the spray's centre and 11 below it;
    // showerOver adds the same offset.
    EXPECT_EQ(salon->ShowerHead->getPosition(), front->getPosition() + Vec2(120, -11));
    EXPECT_FALSE(salon->Tool[3]->isVisible());
    ASSERT_EQ(salon->WaterBatch->getChildrenCount(), 1u);
    Sprite* drop = dynamic_cast<Sprite*>(salon->WaterBatch->getChildren().front());
    EXPECT_EQ(drop->getTag(), 2000);
    EXPECT_EQ(salon->DropTag, 2001);
    EXPECT_FLOAT_EQ(drop->getPositionX(), 300.f);
    // Half of 361 is 180.5. The drip covers 2 units in 0.6 s, which is 36 frames, and the frame of
    // the move has already taken 1/36 of it.
    EXPECT_NEAR(drop->getPositionY(), 723.f - 180.5f - 2.f / 36.f, 1e-3);
    game.frames(17);
    EXPECT_NEAR(drop->getScale(), 0.9f, 1e-4);
    game.frames(18);
    EXPECT_NEAR(drop->getScale(), 0.5f, 1e-4);
    // 1 + 17 + 18 = 36 frames, so pulse and drip end together. The drop has jumped to its new
    // start at 723 - 270.75 = 452.25.
    EXPECT_NEAR(drop->getPositionY(), 723.f - 0.75f * 361.f, 1e-3);
    // Hanging at exactly 180 it is not caught again: no draw, no drop.
    engine::scriptRandom32({1, 1, kHalf, 0, 0, kHalf, 0, kHalf});
    showerOver(front->getPosition() + Vec2(0, -10));
    // The scripted numbers would have given a drop, so the unchanged tag shows that the strand was
    // passed over.
    EXPECT_EQ(salon->DropTag, 2001);
    game.touchUp(400, 700);
    // The panel's next choice turns it a degree.
    game.tap(380, 100);
    game.seconds(5.0);
    EXPECT_FLOAT_EQ(front->getRotation(), 181.f);
}

TEST_F(ShowerTest, OtherDrawsGiveNoDrop) {
    back->setVisible(false);
    engine::scriptRandom32({0, 4});  // 0 mod 3: the second number is never drawn
    showerOver(front->getPosition());
    // Hanging down does not depend on the draw; only the drop does.
    EXPECT_FLOAT_EQ(front->getRotation(), 180.f);
    EXPECT_EQ(salon->DropTag, 2000);
}

// 4 mod 3 and 1 mod 5 are both 1, so a drop is made. Six numbers are scripted instead of eight,
// because a back strand's drop does not drip and needs no time and new start for it.
TEST_F(ShowerTest, ABackStrandsDropPulsesOnceAndStays) {
    front->setVisible(false);
    ASSERT_EQ(back->getPosition(), Vec2(300, 635));
    engine::scriptRandom32({4, 1, kQuarter, 0, 0, kHalf});
    // The wet area now spans y 675 to 795, above the root at 635, so the strand is caught by its
    // length and not by its root.
    showerOver(back->getPosition() + Vec2(0, 100));
    EXPECT_FLOAT_EQ(back->getRotation(), 180.f);
    ASSERT_EQ(salon->WaterBatch->getChildrenCount(), 1u);
    Sprite* drop = dynamic_cast<Sprite*>(salon->WaterBatch->getChildren().front());
    // 635 - 90.25 = 544.75.
    const Vec2 made(300, 635 - 0.25f * 361);
    EXPECT_EQ(drop->getPosition(), made);
    // Far longer than the 0.6 s pulse, so a repeated pulse or a drip would show as a running
    // action or a changed place.
    game.seconds(2.0);
    EXPECT_EQ(drop->getPosition(), made);
    EXPECT_NEAR(drop->getScale(), 0.5f, 1e-4);
    EXPECT_EQ(drop->getNumberOfRunningActions(), 0u);
}

TEST_F(ShowerTest, DropsThatReachTheFaceDryUpAndTheSprayWashesTheFoam) {
    back->setVisible(false);
    // A quarter of the way down the strand lies on the face: gone at the end of the same move.
    Sprite* bubble = Sprite::createWithTexture(salon->BubbleBatch->getTexture());
    // 10 and 20 units from the spray's centre, well inside the 60 units it reaches to each side.
    bubble->setPosition(front->getPosition() + Vec2(10, 20));
    bubble->setScale(1.f);
    salon->BubbleBatch->addChild(bubble, 0, salon->BubbleTag++);
    engine::scriptRandom32({1, 1, kQuarter, 0, 0, kHalf, 0, kHalf});
    showerOver(front->getPosition());
    // The tag has moved on although the batch is empty: the drop was made and then removed, which
    // a count of children alone could not tell from no drop at all.
    EXPECT_EQ(salon->DropTag, 2001);
    EXPECT_EQ(salon->WaterBatch->getChildrenCount(), 0u);
    EXPECT_EQ(salon->BubbleBatch->getChildrenCount(), 0u);
}

TEST_F(SalonTest, RemovedBubblesAndDropsTakeTheirEndlessActionsWithThem) {
    HairSalon* s = enterSalon();
    foamLeftStrands(4);
    ASSERT_GT(s->BubbleBatch->getChildrenCount(), 0u);
    // These references keep the bubbles alive after the batch lets go of them, so their actions
    // can still be counted.
    std::vector<engine::RefPtr<engine::Node>> kept(s->BubbleBatch->getChildren().begin(),
                                                   s->BubbleBatch->getChildren().end());
    for (auto& b : kept) EXPECT_GT(b->getNumberOfRunningActions(), 0u);
    game.tap(718, 75);
    EXPECT_EQ(s->BubbleBatch->getChildrenCount(), 0u);
    // An endless action would not finish by itself, so it has to be stopped when its bubble is
    // removed.
    for (auto& b : kept) EXPECT_EQ(b->getNumberOfRunningActions(), 0u);
}

TEST_F(ShowerTest, ATurnedPageTakesTheDropsWithTheirEndlessDripAway) {
    back->setVisible(false);
    engine::scriptRandom32({1, 1, kHalf, 0, 0, kHalf, 0, kThreeQuarters});
    showerOver(front->getPosition());
    ASSERT_EQ(salon->WaterBatch->getChildrenCount(), 1u);
    // Held for the same reason as the bubbles above: without the reference the drop could be gone
    // before the last checks read it.
    engine::RefPtr<engine::Node> drop(salon->WaterBatch->getChildren().front());
    EXPECT_EQ(drop->getNumberOfRunningActions(), 2u);  // pulse and drip, both forever
    // Ends the touch begun in SetUp, so that the tap on the arrow is a touch of its own.
    game.touchUp(400, 700);
    game.tap(718, 75);
    EXPECT_EQ(salon->WaterBatch->getChildrenCount(), 0u);
    EXPECT_EQ(drop->getParent(), nullptr);
    EXPECT_EQ(drop->getNumberOfRunningActions(), 0u);
}
