/*
 * Drives the dryer, the three irons and a colour bottle with simulated touches and checks what
 * they do to the strands, the face and the sounds. Each test enters a salon, chooses a tool, notes
 * the state it will compare with, then puts a finger down. For the irons and the bottle the
 * strands under the finger are listed with HairStrand::Hits before the touch, so the lists
 * describe the hair as it was. Some strands are shrunk or hidden first, to show which effects pass
 * them by.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "engine/audio/AudioEvent.h"
#include "engine/base/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "hairsalon/HairSalon.h"
#include "hairsalon/HairStrand.h"
#include "hairsalon/SalonTest.h"

using engine::Sprite;
using engine::Vec2;
using lumetta::test::SalonTest;

namespace {

constexpr int kDryer = 6;

// Rotations run clockwise from straight up, while atan2 runs counter-clockwise from the right,
// hence the subtraction. A dryer level with the root on its right gives atan2 0 and rotation 270,
// so the strand points left; one straight above gives 90 and so 180, hanging down. The result is
// not brought back into one turn: a dryer to the lower left at -135 gives 405, and the tests
// compare with that number as it is.
float blownRotation(const Sprite* strand, Vec2 dryer) {
    const Vec2 d = dryer - strand->getPosition();
    return 270.f - std::atan2(d.y, d.x) * 57.29578f;
}

}  // namespace

// Front strand 10 is too small and back strand 5 is hidden, the two ways in which a strand stops
// being live here. Their angles are read before the touch and must be unchanged after it.
TEST_F(SalonTest, TheDryerTurnsEveryLiveStrandAwayFromItAndPutsNearerFrontStrandsOnTop) {
    HairSalon* s = enterSalon();
    pickTool(kDryer);
    game.seconds(5.1);                  // the choice's slow turn of the strands at 180 has ended
    s->FrontHair[10]->setScale(0.04f);  // a stub
    s->BackHair[5]->setVisible(false);  // removed
    const float stubRotation = s->FrontHair[10]->getRotation();
    const float removedRotation = s->BackHair[5]->getRotation();
    const Vec2 dryer(600, 500);
    const float aim = s->FrontHair[1]->getRotation();  // the air takes it before the strands turn
    game.touchDown(620, 520);
    game.touchMove(dryer.x, dryer.y);
    for (int i = 0; i < s->FrontHairCount; ++i) {
        Sprite* strand = s->FrontHair[i];
        if (i != 10) {
            EXPECT_NEAR(strand->getRotation(), blownRotation(strand, dryer), 1e-3) << "front " << i;
        }
        // The stub is restacked like the rest although it does not turn. The cast drops the
        // fraction: a strand 300.5 units from the dryer gets 1499, and one 100 units away gets
        // 1700 and lies above it.
        EXPECT_EQ(strand->getLocalZOrder(), static_cast<int>(1800.f - strand->getPosition().distance(dryer)))
            << "front " << i;
    }
    for (int j = 0; j < s->BackHairCount; ++j) {
        if (j != 5) {
            EXPECT_NEAR(s->BackHair[j]->getRotation(), blownRotation(s->BackHair[j], dryer), 1e-3) << "back " << j;
        }
        EXPECT_EQ(s->BackHair[j]->getLocalZOrder(), 0);
    }
    EXPECT_FLOAT_EQ(s->FrontHair[10]->getRotation(), stubRotation);
    EXPECT_FLOAT_EQ(s->BackHair[5]->getRotation(), removedRotation);
    EXPECT_EQ(s->DryerParticle->getPosition(), dryer);
    EXPECT_FLOAT_EQ(s->DryerParticle->getRotation(), aim);
    game.touchUp(dryer.x, dryer.y);
    // Blown from its own root a strand points to 270.
    s->BlowerMethod(s->FrontHair[20]->getPosition());
    // Root and dryer coincide, so both differences are 0; atan2(0, 0) is 0, which leaves the bare
    // 270 of blownRotation.
    EXPECT_FLOAT_EQ(s->FrontHair[20]->getRotation(), 270.f);
}

TEST_F(SalonTest, HoldingTheDryerFluttersTheHairAndBlowsHerFaceUntilTheFingerLifts) {
    useLayoutTable(layoutTable({Vec2(300, 700), Vec2(340, 700)}, {Vec2(320, 800)}));
    HairSalon* s = enterSalon(2);
    pickTool(kDryer);
    s->FrontHair[1]->setScale(0.05f);  // too thin to flutter
    game.tap(400, 400);                // the blink timer starts with a lifted finger
    ASSERT_TRUE(s->isScheduled(&HairSalon::EyeAnimation));
    game.clearSounds();
    // The slowest flutter for front strand 0 (0.2 s a picture), the fastest for the back one.
    engine::scriptRandom32({0xFFFFFFFFu, 0});
    game.touchDown(400, 600);
    EXPECT_FALSE(s->isScheduled(&HairSalon::EyeAnimation));
    EXPECT_EQ(countEffect("hair dryer.mp3"), 1u);  // already when the finger comes down
    // The two scripted numbers go to front strand 0 and the back strand; the thin strand between
    // them runs no action.
    EXPECT_EQ(s->FrontHair[1]->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(s->FrontHair[0]->getFileName(), "HV_Straight_Hair_1.png");
    EXPECT_EQ(s->BackHair[0]->getFileName(), "HV_Straight_Hair_1.png");
    game.frames(3);
    EXPECT_EQ(s->BackHair[0]->getFileName(), "HV_Straight_Hair_2.png");
    EXPECT_EQ(s->FrontHair[0]->getFileName(), "HV_Straight_Hair_1.png");
    EXPECT_EQ(s->Lips->getFileName(), "Lips_Blow_22.png");
    EXPECT_EQ(s->EyeBrow->getFileName(), "blow_22.png");
    EXPECT_EQ(s->EyeLash->getFileName(), "salon_eyeani_42.png");
    // At 60 frames a second 0.2 s is 12 frames. Front strand 0 therefore still shows its first
    // picture after the 3 frames above and has changed after these 9 more.
    game.frames(9);
    EXPECT_EQ(s->FrontHair[0]->getFileName(), "HV_Straight_Hair_2.png");
    // Moves keep the one loop.
    game.touchMove(420, 620);
    game.touchMove(440, 640);
    EXPECT_EQ(countEffect("hair dryer.mp3"), 1u);
    EXPECT_EQ(countEffect("WOW HAIR DRYER .mp3"), 1u);
    // The id is read while the loop still plays, so that the stop event found below can be tied to
    // this very sound and not to another effect that ended.
    const unsigned loop = s->LoopEffectId;
    game.touchUp(440, 640);
    bool stopped = false;
    for (const auto& e : game.sounds()) stopped |= e.kind == engine::AudioEvent::Kind::EffectStop && e.id == loop;
    EXPECT_TRUE(stopped);
    EXPECT_EQ(s->Lips->getFileName(), "HV_Lips_Normal2.png");
    EXPECT_EQ(s->EyeBrow->getFileName(), "HV_Eyebrow_Normal2.png");
    EXPECT_EQ(s->EyeLash->getFileName(), "HV_Character_eyelash2.png");
    // The resting pictures alone would not prove that the flutter ended, since an action still
    // running could change them again a few frames later.
    for (Sprite* strand : {s->FrontHair[0], s->BackHair[0], s->EyeLash, s->Lips, s->EyeBrow})
        EXPECT_EQ(strand->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(s->isScheduled(&HairSalon::EyeAnimation));
    EXPECT_TRUE(s->isLoopSoundReady);
}

namespace {

// One iron: its tool number, the value it writes into the strand's style entry, and the first
// picture of that style, which the strand shows afterwards.
struct IronCase {
    int tool;
    int style;
    const char* picture;
};
// GoogleTest finds this through the namespace of IronCase and uses it to name the parameter in
// messages; without it the struct would be printed as raw bytes.
void PrintTo(const IronCase& c, std::ostream* os) { *os << c.picture; }

class IronTest : public SalonTest, public ::testing::WithParamInterface<IronCase> {};

}  // namespace

// The point lies on back strand 25, so at least one strand is sure to be hit. Strands outside the
// two hit lists are not looked at, so the test says nothing about what the irons do to them.
TEST_P(IronTest, IronsGiveTheLiveStrandsUnderTheFingerTheirStyle) {
    const IronCase c = GetParam();
    HairSalon* s = enterSalon();
    pickTool(c.tool);
    const Vec2 p = alongStrand(s->BackHair[25], 0.6f);
    std::vector<bool> hitFront(s->FrontHairCount), hitBack(s->BackHairCount);
    for (int i = 0; i < s->FrontHairCount; ++i) hitFront[i] = HairStrand::Hits(s->FrontHair[i], p);
    for (int j = 0; j < s->BackHairCount; ++j) hitBack[j] = HairStrand::Hits(s->BackHair[j], p);
    ASSERT_TRUE(hitBack[25]);
    // A stub under the finger is passed by.
    int stub = -1;
    // Takes the last back strand hit other than 25, which has to stay live for the checks at the
    // end. If no other is hit, stub stays -1 and the case runs without one.
    for (int j = 0; j < s->BackHairCount; ++j)
        if (hitBack[j] && j != 25) stub = j;
    const std::string stubPicture = stub >= 0 ? s->BackHair[stub]->getFileName() : "";
    // Only the width shrinks, which is enough for the iron to pass the strand by; its old picture
    // is kept for the comparison.
    if (stub >= 0) s->BackHair[stub]->setScaleX(0.04f);
    const float length = s->BackHair[25]->getScaleY(), rotation = s->BackHair[25]->getRotation();

    game.touchDown(p.x, p.y - 20);
    game.touchMove(p.x, p.y);
    for (int i = 0; i < s->FrontHairCount; ++i) {
        if (!hitFront[i]) continue;
        EXPECT_EQ(s->FrontHair[i]->getFileName(), c.picture) << "front " << i;
        EXPECT_EQ(s->isFrontHairStraight[i], c.style) << "front " << i;
    }
    for (int j = 0; j < s->BackHairCount; ++j) {
        if (!hitBack[j]) continue;
        EXPECT_EQ(s->BackHair[j]->getFileName(), j == stub ? stubPicture : std::string(c.picture)) << "back " << j;
    }
    EXPECT_EQ(s->isBackHairStraight[25], c.style);
    // Ironing changes picture and style but neither length nor angle.
    EXPECT_FLOAT_EQ(s->BackHair[25]->getScaleY(), length);
    EXPECT_FLOAT_EQ(s->BackHair[25]->getRotation(), rotation);
    EXPECT_EQ(s->TouchProbe->getPosition(), p);
    game.touchUp(p.x, p.y);
}

INSTANTIATE_TEST_SUITE_P(Irons, IronTest,
                         ::testing::Values(IronCase{9, 1, "HV_Straight_Hair_1.png"},
                                           IronCase{10, 2, "HV_Curl_Hair_1.png"},
                                           IronCase{11, 3, "HV_Soft_Curl_Hair_1.png"}));

// The bottle at x 340 on page 6 is number 9. The hit list holds front strands first and then back
// ones.
TEST_F(SalonTest, AColourBottleTintsTheStrandsUnderTheFingerAndLeavesAShortSparkOnEach) {
    HairSalon* s = enterSalon();
    turnTo(6);
    game.tap(340, 120);  // blue
    ASSERT_TRUE(s->isColor);
    const Vec2 p = alongStrand(s->BackHair[25], 0.6f);
    std::vector<Sprite*> hit;
    for (int i = 0; i < s->FrontHairCount; ++i)
        if (HairStrand::Hits(s->FrontHair[i], p)) hit.push_back(s->FrontHair[i]);
    for (int j = 0; j < s->BackHairCount; ++j)
        if (HairStrand::Hits(s->BackHair[j], p)) hit.push_back(s->BackHair[j]);
    // One hit strand becomes the stub, so at least one more is needed to see any tinting.
    ASSERT_GE(hit.size(), 2u);
    Sprite* stub = hit.back();
    stub->setScaleX(0.04f);
    const engine::Color3B stubColour = stub->getColor();
    // Counted before the finger comes down, so a spark left by the touch down itself would upset
    // the sum below. With 4 strands hit, one of them the stub, 3 sparks are expected.
    const std::size_t children = s->getChildrenCount();
    game.touchDown(p.x, p.y - 20);
    game.touchMove(p.x, p.y);
    for (Sprite* strand : hit) EXPECT_EQ(strand->getColor(), strand == stub ? stubColour : engine::Color3B(0, 0, 255));
    EXPECT_EQ(s->getChildrenCount(), children + hit.size() - 1);
    Sprite* spark = dynamic_cast<Sprite*>(s->getChildren().back());
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark->getFileName(), "HV_HairParticleImage.png");
    EXPECT_EQ(spark->getPosition(), p);
    EXPECT_EQ(spark->getColor(), engine::Color3B(0, 0, 255));
    // The stub is last in the list and gets no spark, so the newest spark belongs to the entry
    // before it and lies one step above that strand.
    EXPECT_EQ(spark->getLocalZOrder(), hit[hit.size() - 2]->getLocalZOrder() + 1);
    game.seconds(0.2);
    EXPECT_EQ(s->getChildrenCount(), children);
    game.touchUp(p.x, p.y);
}
