/*
 * Checks the tool panel: which icons and bottles each of the six pages shows, which one it chooses
 * by itself, and how taps, drags and page turns change the choice. Expected places come from
 * tables indexed by tool or bottle number, and the salon's selection flags are read through two
 * small helpers. A chosen item shows in several ways at once, by its flag, a running wiggle, a
 * hidden shadow and a moved anchor, so the tests compare these together. The last tests follow
 * what a choice or a page turn does to foam and hanging strands.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatchNode.h"
#include "hairsalon/HairSalon.h"
#include "hairsalon/SalonTest.h"

using engine::Sprite;
using engine::Vec2;
using lumetta::test::SalonTest;

namespace {

// The numbers in items and chosen are tool numbers or bottle numbers depending on bottles, as both
// kinds run from 1 to 12. The colour matters on bottle pages and is left empty on the others.
struct PageCase {
    int page;
    bool bottles;
    std::vector<int> items;
    int chosen;              // the page's default item
    engine::Color3B colour;  // the colour chosen with a default bottle
};

void PrintTo(const PageCase& c, std::ostream* os) { *os << "page " << c.page; }

// The default is not simply the first item: page 2 chooses 6, its last, and page 4 chooses 10, its
// middle one.
const PageCase kPages[] = {
    {1, false, {1, 2, 3}, 1, {}},
    {2, false, {4, 5, 6}, 6, {}},
    {3, false, {7, 8, 12}, 7, {}},
    {4, false, {9, 10, 11}, 10, {}},
    {5, true, {1, 2, 3, 4, 5, 6}, 1, {135, 206, 250}},
    {6, true, {7, 8, 9, 10, 11, 12}, 7, {255, 0, 0}},
};

// Icon slots on their pages, by tool number.
const Vec2 kSlot[13] = {{},         {123, 125}, {380, 100}, {600, 230}, {370, 125}, {580, 100}, {180, 50},
                        {200, 125}, {390, 120}, {400, 130}, {175, 120}, {590, 115}, {600, 120}};
// Bottles 1 to 6 and 7 to 12 share the same six columns because they are on different pages. Entry
// 0 is a filler, so that a bottle's number can be used as the index directly.
const float kBottleX[13] = {0, 120, 240, 340, 440, 540, 640, 120, 240, 340, 440, 540, 640};

class PanelPageTest : public SalonTest, public ::testing::WithParamInterface<PageCase> {};

// Adds the flags of the twelve tools and the one flag shared by all bottles, each counting as 0 or
// 1. A result of 1 means that the old choice was cleared when the new one was made.
int selectedCount(HairSalon* s) {
    return s->isShampoo + s->isTowel + s->isShower + s->isHairOil + s->isScissor + s->isDryer + s->isComb +
           s->isStraight + s->isCurl + s->isSoftCurl + s->isTrimmer + s->isColor + s->isRazor;
}

// The order of this table ties a tool number to its flag, for example 6 to isDryer. The number
// must be from 1 to 12: entry 0 is null and there is nothing beyond 12. Bottles have no entry,
// since they share isColor.
bool* flagOf(HairSalon* s, int tool) {
    bool* flags[13] = {nullptr,    &s->isShampoo,  &s->isTowel,   &s->isShower,  &s->isHairOil,
                       &s->isComb, &s->isDryer,    &s->isScissor, &s->isTrimmer, &s->isStraight,
                       &s->isCurl, &s->isSoftCurl, &s->isRazor};
    return flags[tool];
}

}  // namespace

// The half second lets the chosen item's lift finish before its height is compared.
TEST_P(PanelPageTest, EveryPageShowsItsItemsWithTheirShadowsAndChoosesItsDefault) {
    const PageCase c = GetParam();
    HairSalon* s = enterSalon();
    turnTo(c.page);
    game.seconds(0.5);
    ASSERT_EQ(s->Page, c.page);
    EXPECT_EQ(selectedCount(s), 1);
    EXPECT_EQ(s->PrevArrow->isVisible(), c.page > 1);
    EXPECT_EQ(s->NextArrow->isVisible(), c.page < 6);
    for (int t = 1; t <= 12; ++t) {
        // Without the test of bottles, bottle 1 on page 5 would be taken for tool 1 and the
        // shampoo would be expected there.
        const bool shown = !c.bottles && std::find(c.items.begin(), c.items.end(), t) != c.items.end();
        const bool chosen = shown && t == c.chosen;
        EXPECT_EQ(s->Tool[t]->isVisible(), shown) << "tool " << t;
        EXPECT_EQ(s->ToolShadow[t]->isVisible(), shown && !chosen) << "tool " << t;
        if (!shown) continue;
        EXPECT_EQ(*flagOf(s, t), chosen) << "tool " << t;
        EXPECT_EQ(s->Tool[t]->getNumberOfRunningActions() > 0, chosen) << "tool " << t;
        // One unit of lift is right for every default in kPages. The shower, which rises 36 units,
        // is no page's default, so here it is expected at its plain slot height of 230.
        EXPECT_FLOAT_EQ(s->Tool[t]->getPositionY(), kSlot[t].y + (chosen ? 1.f : 0.f)) << "tool " << t;
        EXPECT_FLOAT_EQ(s->Tool[t]->getPositionX(), kSlot[t].x) << "tool " << t;
    }
    for (int b = 1; b <= 12; ++b) {
        const bool shown = c.bottles && std::find(c.items.begin(), c.items.end(), b) != c.items.end();
        const bool chosen = shown && b == c.chosen;
        EXPECT_EQ(s->ColorBottle[b]->isVisible(), shown) << "bottle " << b;
        EXPECT_EQ(s->ColorBottleBase[b]->isVisible(), shown) << "bottle " << b;
        EXPECT_EQ(s->BottleShadow[b]->isVisible(), shown && !chosen) << "bottle " << b;
        if (!shown) continue;
        // A bottle is drawn as two sprites, which have to move and wiggle together or it would
        // come apart.
        for (Sprite* part : {s->ColorBottle[b], s->ColorBottleBase[b]}) {
            EXPECT_FLOAT_EQ(part->getPositionX(), kBottleX[b]);
            EXPECT_FLOAT_EQ(part->getPositionY(), 120.f + (chosen ? 1.f : 0.f)) << "bottle " << b;
            EXPECT_EQ(part->getNumberOfRunningActions() > 0, chosen) << "bottle " << b;
        }
    }
    if (c.bottles) {
        EXPECT_TRUE(s->isColor);
        EXPECT_EQ(engine::Color3B(s->SelectedColorR, s->SelectedColorG, s->SelectedColorB), c.colour);
        EXPECT_EQ(s->ColorBottle[c.chosen]->getAnchorPoint(), Vec2(0.5f, 0.3f));
        EXPECT_EQ(s->ColorBottleBase[c.chosen]->getAnchorPoint(), Vec2(0.5f, 0.3f));
    } else {
        EXPECT_EQ(s->Tool[c.chosen]->getAnchorPoint(), Vec2(0.5f, 0.3f));
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, PanelPageTest, ::testing::ValuesIn(kPages));

// Page 6 chooses red on arrival, so finding page 5's light blue shows that going back makes a
// fresh choice and does not keep the last colour.
TEST_F(SalonTest, TurningBackFromTheLastPageChoosesTheFirstBottleAgain) {
    HairSalon* s = enterSalon();
    turnTo(6);
    turnTo(5);
    EXPECT_TRUE(s->isColor);
    EXPECT_EQ(engine::Color3B(s->SelectedColorR, s->SelectedColorG, s->SelectedColorB), engine::Color3B(135, 206, 250));
    EXPECT_TRUE(s->NextArrow->isVisible());
    turnTo(1);
    EXPECT_TRUE(s->isShampoo);
    EXPECT_FALSE(s->PrevArrow->isVisible());
    EXPECT_TRUE(s->Tool[3]->isVisible());
}

// The salon stays on page 1, yet items of pages 3, 4 and 5 are measured too: their shadows are in
// place before their pages are shown. The sideways shift is taken off the slot's x, so the
// shower's shadow is at 600 - 10 = 590.
TEST_F(SalonTest, ShadowsSitUnderTheirItemsShiftedByTheIconsShift) {
    HairSalon* s = enterSalon();
    struct Shadow {
        int tool;
        float shift;
    };
    for (Shadow sh : {Shadow{2, 0}, Shadow{3, 10}, Shadow{7, 20}, Shadow{8, 20}, Shadow{12, 10}, Shadow{9, 0}}) {
        const float h = s->Tool[sh.tool]->getContentSize().height;
        EXPECT_FLOAT_EQ(s->ToolShadow[sh.tool]->getPositionX(), kSlot[sh.tool].x - sh.shift) << "tool " << sh.tool;
        EXPECT_FLOAT_EQ(s->ToolShadow[sh.tool]->getPositionY(), kSlot[sh.tool].y - h / 3.08f) << "tool " << sh.tool;
        EXPECT_FLOAT_EQ(s->ToolShadow[sh.tool]->getScaleX(), 1.f);
    }
    const float h = s->ColorBottle[4]->getContentSize().height;
    EXPECT_FLOAT_EQ(s->BottleShadow[4]->getPositionX(), 440.f);
    EXPECT_FLOAT_EQ(s->BottleShadow[4]->getPositionY(), 120.f - h / 3.08f);
    // A bottle's shadow is half as wide as the tools' shadows, which keep a scale of 1.
    EXPECT_FLOAT_EQ(s->BottleShadow[4]->getScaleX(), 0.5f);
}

TEST_F(SalonTest, TappingAnIconChoosesItWhenTheFingerLifts) {
    HairSalon* s = enterSalon();
    game.clearSounds();
    game.touchDown(380, 100);
    EXPECT_TRUE(s->isShampoo);  // nothing yet
    game.touchUp(380, 100);
    EXPECT_TRUE(s->isTowel);
    EXPECT_EQ(selectedCount(s), 1);
    EXPECT_EQ(countEffect("Other button.mp3"), 1u);
    game.seconds(0.3);
    // The towel's slot height of 100 plus the lift of 1.
    EXPECT_FLOAT_EQ(s->Tool[2]->getPositionY(), 101.f);
    EXPECT_EQ(s->Tool[2]->getAnchorPoint(), Vec2(0.5f, 0.3f));
    EXPECT_FALSE(s->ToolShadow[2]->isVisible());
    EXPECT_TRUE(s->ToolShadow[1]->isVisible());
    EXPECT_EQ(s->Tool[1]->getNumberOfRunningActions(), 0u);
    // Besides stopping, the wiggle has to be undone, or the shampoo would stay tilted at whatever
    // angle it had reached.
    EXPECT_FLOAT_EQ(s->Tool[1]->getRotation(), 0.f);
    // The shower's head stands out 36 units and keeps its anchor.
    game.tap(600, 200);
    EXPECT_TRUE(s->isShower);
    game.seconds(0.3);
    // 230 from the slot table plus 36.
    EXPECT_FLOAT_EQ(s->Tool[3]->getPositionY(), 266.f);
    EXPECT_EQ(s->Tool[3]->getAnchorPoint(), Vec2(0.7f, 0.85f));
}

TEST_F(SalonTest, TheChosenToolAHiddenIconAndADraggedTouchChooseNothing) {
    HairSalon* s = enterSalon();
    game.seconds(0.5);
    // The chosen shampoo wiggles, so a second tap on it falls through to nothing.
    game.clearSounds();
    game.tap(123, 125);
    EXPECT_TRUE(s->isShampoo);
    EXPECT_EQ(countEffect("Other button.mp3"), 0u);
    // The dryer's place on page 2 is empty on page 1.
    game.tap(180, 50);
    EXPECT_TRUE(s->isShampoo);
    EXPECT_EQ(countEffect("Other button.mp3"), 0u);
    // A touch that dragged the shampoo ends on the towel's icon: no choice, and the next touch
    // answers again.
    game.drag(300, 700, 380, 100, 0.3);
    EXPECT_TRUE(s->isShampoo);
    // The mark of a drag is cleared when the finger lifts; if it stayed, the tap that follows
    // would choose nothing either.
    EXPECT_FALSE(s->isDragged);
    game.tap(380, 100);
    EXPECT_TRUE(s->isTowel);
    // The previous arrow is hidden on page 1.
    game.tap(50, 75);
    EXPECT_EQ(s->Page, 1);
}

// A tapped bottle wiggles around the lowered anchor but stays at 120, whereas a page's default
// bottle is expected at 121. The default bottle it replaces gets its centre anchor and its shadow
// back.
TEST_F(SalonTest, TappingABottleChoosesItsColourWithoutLiftingIt) {
    HairSalon* s = enterSalon();
    turnTo(5);
    game.tap(340, 120);
    EXPECT_TRUE(s->isColor);
    EXPECT_EQ(selectedCount(s), 1);
    EXPECT_EQ(engine::Color3B(s->SelectedColorR, s->SelectedColorG, s->SelectedColorB), engine::Color3B(138, 243, 26));
    game.seconds(0.3);
    for (Sprite* part : {s->ColorBottle[3], s->ColorBottleBase[3]}) {
        EXPECT_FLOAT_EQ(part->getPositionY(), 120.f);
        EXPECT_EQ(part->getAnchorPoint(), Vec2(0.5f, 0.3f));
        EXPECT_GT(part->getNumberOfRunningActions(), 0u);
    }
    EXPECT_FALSE(s->BottleShadow[3]->isVisible());
    EXPECT_TRUE(s->BottleShadow[1]->isVisible());
    EXPECT_EQ(s->ColorBottle[1]->getAnchorPoint(), Vec2(0.5f, 0.5f));
}

TEST_F(SalonTest, APageTurnWashesAwayEveryBubbleAndDropButAChoiceOnThePageDoesNot) {
    HairSalon* s = enterSalon();
    // Foam along the long front strands on the left.
    foamLeftStrands(8);
    // The number is kept because the tag check at the end needs it after the batch has been
    // emptied.
    const std::size_t bubbles = s->BubbleBatch->getChildrenCount();
    ASSERT_GT(bubbles, 3u);
    game.tap(380, 100);  // the towel, on the same page
    EXPECT_EQ(s->BubbleBatch->getChildrenCount(), bubbles);
    game.tap(718, 75);
    EXPECT_EQ(s->BubbleBatch->getChildrenCount(), 0u);
    EXPECT_EQ(s->WaterBatch->getChildrenCount(), 0u);
    // Tags start at 5000 and rise by one for each bubble, so 8 bubbles leave the next tag at 5008.
    // Emptying the batch does not set it back, and a number is not given out twice.
    EXPECT_EQ(s->BubbleTag, 5000 + static_cast<int>(bubbles));  // the counters keep counting
}

// Front and back strands turn in opposite directions, to 181 and 179, over the five seconds after
// the choice. The lift that makes the choice starts the turn, and a later lift ends it wherever it
// is.
TEST_F(SalonTest, StrandsTheShowerLeftHangingTurnADegreeAfterThePanelsNextChoice) {
    HairSalon* s = enterSalon();
    s->FrontHair[100]->setRotation(180.f);
    s->BackHair[20]->setRotation(180.f);
    game.tap(380, 100);  // the towel
    game.seconds(5.0);
    EXPECT_FLOAT_EQ(s->FrontHair[100]->getRotation(), 181.f);
    EXPECT_FLOAT_EQ(s->BackHair[20]->getRotation(), 179.f);
    // The next touch end stops a turn half way.
    s->FrontHair[100]->setRotation(180.f);
    game.tap(600, 200);  // the shower
    game.seconds(2.5);
    game.tap(400, 900);
    // After about half of the five seconds the angle is near 180.5. The bounds leave room for the
    // frames the taps take, and the second reading shows that the turn does not go on later.
    const float stopped = s->FrontHair[100]->getRotation();
    EXPECT_GT(stopped, 180.f);
    EXPECT_LT(stopped, 181.f);
    game.seconds(3.0);
    EXPECT_FLOAT_EQ(s->FrontHair[100]->getRotation(), stopped);
}
