#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "frame/Globals.h"
#include "hairsalon/HairSalon.h"
#include "hairsalon/HairSalonViewConfig.h"
#include "hairsalon/HairStrand.h"
#include "hairsalon/SalonTest.h"

using engine::Sprite;
using engine::Vec2;
using lumetta::test::SalonTest;

TEST_F(SalonTest, StrandHitIsTestedInTheStrandsOwnTurnedFrame) {
    HairSalon* s = enterSalon();
    Sprite* strand = s->BackHair[20];
    strand->setRotation(180.f);
    strand->setScaleY(1.f);
    const Vec2 root = strand->getPosition();
    // Hanging straight down: the picture runs below the root.
    EXPECT_TRUE(HairStrand::Hits(strand, root + Vec2(0, -150)));
    EXPECT_TRUE(HairStrand::Hits(strand, alongStrand(strand, 0.9f)));
    EXPECT_FALSE(HairStrand::Hits(strand, root + Vec2(0, 150)));
    EXPECT_FALSE(HairStrand::Hits(strand, root + Vec2(30, -150)));  // beside it (the picture is 40 wide)
    // Edges count: the outermost column of the picture is still the strand.
    EXPECT_TRUE(HairStrand::Hits(strand, root + Vec2(20, -150)));
    // Turned to point right, the same point below the root misses.
    strand->setRotation(90.f);
    EXPECT_FALSE(HairStrand::Hits(strand, root + Vec2(0, -150)));
    EXPECT_TRUE(HairStrand::Hits(strand, root + Vec2(150, 0)));
    // A strand squashed to nothing is hit by nothing.
    strand->setScaleY(0.f);
    EXPECT_FALSE(HairStrand::Hits(strand, root));
}

TEST_F(SalonTest, LiveStrandsAreVisibleAndWiderThanAStub) {
    HairSalon* s = enterSalon();
    Sprite* strand = s->FrontHair[10];
    const float avg = AverageScale();
    EXPECT_TRUE(HairStrand::IsLive(strand));
    strand->setScaleX(0.05f * avg);
    EXPECT_FALSE(HairStrand::IsLive(strand));
    strand->setScaleX(0.051f * avg);
    EXPECT_TRUE(HairStrand::IsLive(strand));
    strand->setVisible(false);
    EXPECT_FALSE(HairStrand::IsLive(strand));
}

TEST_F(SalonTest, StrandRootsAreNudgedForTheTallScreen) {
    struct Root {
        bool front;
        int index;
        Vec2 table, placed;
    };
    const Root cases[] = {
        {true, 29, {300, 500}, {300, 488}},  // lifted 15 (index under 30)
        {true, 30, {300, 500}, {300, 473}},  // not lifted
        {true, 60, {300, 500}, {300, 473}},  // not dropped
        {true, 61, {300, 500}, {300, 458}},  // dropped 15 (index over 60)
        {true, 40, {300, 690}, {300, 598}},  // 690 - 27 = 663 is over 660: - 65 more
        {true, 5, {480, 900}, {473, 816}},   // over 818: 7 down and 7 left, lifted, then - 65
        {true, 35, {500, 790}, {507, 691}},  // over 762 right of 475: 7 down; - 65; right of 477.45: + 7
        {false, 0, {400, 800}, {400, 635}},  // 800 - 67 = 733 is still over 660: - 98 more
        {false, 1, {500, 780}, {500, 608}},  // 7 down, - 67, - 98
        {false, 2, {300, 400}, {300, 435}},  // under 450: + 35
        {false, 3, {300, 700}, {300, 602}},  // only over 660: - 98
    };
    std::vector<Vec2> front(62, Vec2(300, 500)), back(4, Vec2(300, 500));
    for (const Root& r : cases) (r.front ? front : back)[r.index] = r.table;
    useLayoutTable(layoutTable(front, back));
    HairSalon* s = enterSalon();
    ASSERT_EQ(s->FrontHairCount, 62);
    ASSERT_EQ(s->BackHairCount, 4);
    for (const Root& r : cases) {
        const Vec2 p = (r.front ? s->FrontHair : s->BackHair)[r.index]->getPosition();
        EXPECT_NEAR(p.x, r.placed.x, 1e-3) << (r.front ? "front " : "back ") << r.index;
        EXPECT_NEAR(p.y, r.placed.y, 1e-3) << (r.front ? "front " : "back ") << r.index;
    }
}

TEST_F(SalonTest, FrontStrandsNearerTheTopLeftOfTheHeadDrawOverFartherOnes) {
    HairSalon* s = enterSalon();
    const Vec2 blower(283, 1003);
    for (int i = 0; i < s->FrontHairCount; ++i) {
        const float k = 1800.f - s->FrontHair[i]->getPosition().distance(blower);
        EXPECT_EQ(s->FrontHair[i]->getLocalZOrder(), static_cast<int>(k)) << "front " << i;
    }
    EXPECT_GT(s->FrontHair[0]->getLocalZOrder(), s->FrontHair[127]->getLocalZOrder());
}

// A table with fewer strands than the default hair has rows: the rows reach only strands that
// exist, and the dryer, which aims its air by front strand 1, works without one.
TEST_F(SalonTest, ASmallTableTakesOnlyTheRowsItHasStrandsFor) {
    useLayoutTable(layoutTable({Vec2(300, 700)}, {}));
    HairSalon* s = enterSalon();
    ASSERT_EQ(s->FrontHairCount, 1);
    ASSERT_EQ(s->BackHairCount, 0);
    EXPECT_FLOAT_EQ(s->FrontHair[0]->getRotation(), 3.366454f);
    EXPECT_EQ(s->FrontHair[1], nullptr);
    pickTool(6);  // the dryer
    ASSERT_TRUE(s->isDryer);
    game.drag(200, 500, 400, 600, 0.3);
    EXPECT_TRUE(s->isDryerUsed);
    EXPECT_FLOAT_EQ(s->DryerParticle->getRotation(), 0.f);
}

TEST_F(SalonTest, ATableWithoutStrandsGivesABaldSalonThatStillPlays) {
    engine::Value face = layoutTable({}, {});
    std::vector<engine::Value::Entry> entries;
    for (const auto& e : face.entries())
        if (e.key != "FrontHair" && e.key != "BackHair") entries.push_back(e);
    useLayoutTable(engine::Value::dictionary(entries));
    HairSalon* s = enterSalon();
    EXPECT_EQ(s->FrontHairCount, 0);
    EXPECT_EQ(s->BackHairCount, 0);
    pickTool(7);
    game.drag(300, 700, 500, 600, 0.3);
    game.drag(300, 700, 500, 600, 0.3);
    EXPECT_TRUE(s->isScissorUsed);
}

TEST_F(SalonTest, ATableOfMoreThanThreeHundredStrandsIsClampedWithALogLine) {
    std::vector<Vec2> front(301), back(66);
    for (int i = 0; i < 301; ++i) front[i] = Vec2(200 + i % 300, 640 + (i % 7) * 10);
    for (int j = 0; j < 66; ++j) back[j] = Vec2(250 + j * 4, 700);
    useLayoutTable(layoutTable(front, back));
    HairSalon* s = enterSalon();
    EXPECT_EQ(s->FrontHairCount, 300);
    EXPECT_EQ(s->BackHairCount, 66);
    EXPECT_TRUE(game.log().contains("holds 301 strands"));
    EXPECT_EQ(s->FrontHair[300], nullptr);
    // Strands beyond the default rows keep the dryer's aim and their creation length, but get
    // the character's colour and the straight picture.
    Sprite* extra = s->FrontHair[200];
    const Vec2 root = extra->getPosition();
    const float aim = std::atan2(1003.f - root.y, 283.f - root.x) * 57.29578f;
    EXPECT_NEAR(extra->getRotation(), 270.f - aim, 1e-3);
    EXPECT_FLOAT_EQ(extra->getScaleY(), 1.f);
    EXPECT_EQ(extra->getColor(), engine::Color3B(112, 64, 51));
    EXPECT_EQ(extra->getFileName(), "HV_Straight_Hair_1.png");
    // Every tool walks all 300 without reaching past the storage.
    pickTool(5);  // the comb
    game.drag(250, 700, 450, 650, 0.3);
    EXPECT_TRUE(s->isCombUsed);
}

TEST_F(SalonTest, AMissingLayoutTableGivesABaldSalonThatStillPlays) {
    HairSalonViewConfig::Reload(game.writablePath() + "/no-such-table.plist");
    HairSalon* s = enterSalon();
    EXPECT_EQ(s->FrontHairCount, 0);
    EXPECT_EQ(s->BackHairCount, 0);
    EXPECT_TRUE(game.log().contains("no-such-table.plist"));
    pickTool(6);
    game.drag(300, 700, 500, 600, 0.3);
    EXPECT_TRUE(s->isDryerUsed);
}
