// Paging the tool panel and the sub panel: which icons and thumbnails show, where the thumbnails
// sit, how the arrows mark the page bounds and why a bouncing or inactive arrow ignores taps.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "frame/Globals.h"
#include "frame/SpriteWithHue.h"
#include "styling/MakeUp.h"
#include "styling/MakeUpTest.h"

using engine::Vec2;
using lumetta::test::MakeUpTest;

namespace {

// The thumbnails of a category with scale 1, and every other thumbnail hidden.
std::vector<int> ShownOf(const MakeUp* m, int category) {
    // Categories and items both count from 1, so the loops below include their upper bounds.
    std::vector<int> shown;
    for (int c = 1; c <= 12; ++c)
        for (int k = 1; k <= m->itemCount[c]; ++k) {
            const float s = m->thumb[c][k]->getScaleX();
            // Scale is what hides a thumbnail, and only exactly 0 or 1 is accepted: one of the
            // asked category stuck at 0.5 is not listed and fails the check below.
            if (c == category && s == 1.0f)
                shown.push_back(k);
            else
                EXPECT_EQ(s, 0.f) << "thumbnail " << c << "/" << k << " shows";
        }
    return shown;
}

// One page of thumbnails with the opacity of both arrows: 255 when there is a page that way, 155
// at the end of the list.
struct SubPage {
    std::vector<int> thumbs;
    int up, down;
};

// The index into pages is the scene's subPage, so the order of the rows matters.
struct SubCase {
    int category;
    std::vector<SubPage> pages;
};

// Found by GoogleTest through the argument's type; failures then name the category instead of
// dumping the bytes of the struct.
void PrintTo(const SubCase& c, std::ostream* os) { *os << "category " << c.category; }

// Must stay above kSubCases, which copies these lists during initialisation; variables in one
// source file are initialised in order of definition.
const std::vector<int> k1to5 = {1, 2, 3, 4, 5}, k6to10 = {6, 7, 8, 9, 10};
// Categories 1 and 11 show three thumbnails a page, the others here five. Ten earrings therefore
// fill pages of 3, 3, 3 and 1, and the nine of category 3 fill 5 and 4.
const SubCase kSubCases[] = {
    {1, {{{1, 2, 3}, 155, 255}, {{4, 5, 6}, 255, 255}, {{7, 8, 9}, 255, 155}}},
    {2, {{k1to5, 155, 255}, {k6to10, 255, 155}}},
    {3, {{k1to5, 155, 255}, {{6, 7, 8, 9}, 255, 155}}},
    {5, {{k1to5, 155, 255}, {k6to10, 255, 155}}},
    {7, {{k1to5, 155, 255}, {k6to10, 255, 155}}},
    {11, {{{1, 2, 3}, 155, 255}, {{4, 5, 6}, 255, 255}, {{7, 8, 9}, 255, 255}, {{10}, 255, 155}}},
    {12, {{k1to5, 155, 255}, {k6to10, 255, 155}}},
};

class MakeUpSubPageTest : public MakeUpTest, public ::testing::WithParamInterface<SubCase> {};

}  // namespace

TEST_F(MakeUpTest, ToolPagesShowTheirIconsAndStopAtBothEnds) {
    MakeUp* m = enterMakeUp();
    struct Page {
        std::vector<int> icons;
        int prev, next;
    };
    // Indexed by toolPage. The pages hold 2, 2, 3, 3 and 2 icons, which covers all twelve tools
    // once.
    const Page pages[5] = {
        {{1, 2}, 155, 255}, {{3, 4}, 255, 255}, {{5, 6, 7}, 255, 255}, {{8, 9, 10}, 255, 255}, {{11, 12}, 255, 155}};
    auto check = [&](int page) {
        SCOPED_TRACE("tool page " + std::to_string(page));
        EXPECT_EQ(m->toolPage, page);
        std::vector<int> shown;
        for (int i = 1; i <= 12; ++i)
            if (m->toolIcon[i]->getScaleX() == 1.0f) shown.push_back(i);
        EXPECT_EQ(shown, pages[page].icons);
        EXPECT_EQ(m->toolPrevArrow->getOpacity(), pages[page].prev);
        EXPECT_EQ(m->toolNextArrow->getOpacity(), pages[page].next);
    };
    check(0);
    game.clearSounds();
    tapOn(m->toolPrevArrow);  // inactive on the first page
    check(0);
    // Silence shows that the tap was refused, not accepted and then held at page 0.
    EXPECT_TRUE(effects().empty());
    for (int p = 1; p <= 4; ++p) {
        game.clearSounds();
        tapOn(m->toolNextArrow);
        EXPECT_EQ(effects(), std::vector<std::string>{"Other button.mp3"});
        // Longer than the arrow's bounce; a tap made sooner could be ignored and leave the page
        // one behind.
        game.seconds(0.45);
        check(p);
    }
    tapOn(m->toolNextArrow);  // inactive on the last page
    game.seconds(0.45);
    check(4);
    for (int p = 3; p >= 0; --p) {
        tapOn(m->toolPrevArrow);
        game.seconds(0.45);
        check(p);
    }
    // Paging the tools changes neither the category nor the thumbnails shown.
    EXPECT_EQ(mainTag, 1);
    EXPECT_EQ(ShownOf(m, 1), (std::vector<int>{1, 2, 3}));
}

// Each arrow refuses presses while its own bounce runs. The refused press must not start the
// bounce again, or the third tap, little more than 0.1 s after it, would be ignored too.
TEST_F(MakeUpTest, ArrowStillBouncingFromItsLastPressIgnoresTheNext) {
    MakeUp* m = enterMakeUp();
    tapOn(m->toolNextArrow);
    game.seconds(0.3);
    tapOn(m->toolNextArrow);  // 0.33 s after the first press: still bouncing
    EXPECT_EQ(m->toolPage, 1);
    game.seconds(0.1);
    tapOn(m->toolNextArrow);
    EXPECT_EQ(m->toolPage, 2);

    // Two taps with no wait between them turn one page only.
    tapOn(m->subDownArrow);
    tapOn(m->subDownArrow);
    EXPECT_EQ(m->subPage, 1);
    game.seconds(0.45);
    tapOn(m->subDownArrow);
    EXPECT_EQ(m->subPage, 2);
}

TEST_P(MakeUpSubPageTest, SubPagesShowTheirThumbnailsAndStopAtBothEnds) {
    const SubCase& c = GetParam();
    MakeUp* m = enterMakeUp();
    // Hair is already open on entry, so for category 1 the pages are checked as entry leaves them.
    if (c.category != 1) pickTool(c.category);
    ASSERT_EQ(mainTag, c.category);
    auto check = [&](int page) {
        SCOPED_TRACE("page " + std::to_string(page));
        EXPECT_EQ(m->subPage, page);
        EXPECT_EQ(ShownOf(m, c.category), c.pages[page].thumbs);
        EXPECT_EQ(m->subUpArrow->getOpacity(), c.pages[page].up);
        EXPECT_EQ(m->subDownArrow->getOpacity(), c.pages[page].down);
    };
    check(0);
    tapOn(m->subUpArrow);
    game.seconds(0.45);
    check(0);
    // Signed on purpose, because the way back counts down past 0 to stop. Category 11 has four
    // pages, so last is 3 and three taps reach it.
    const int last = int(c.pages.size()) - 1;
    for (int p = 1; p <= last; ++p) {
        tapOn(m->subDownArrow);
        game.seconds(0.45);
        check(p);
    }
    // One tap beyond the last page must change nothing.
    tapOn(m->subDownArrow);
    game.seconds(0.45);
    check(last);
    for (int p = last - 1; p >= 0; --p) {
        tapOn(m->subUpArrow);
        game.seconds(0.45);
        check(p);
    }
}

INSTANTIATE_TEST_SUITE_P(Categories, MakeUpSubPageTest, ::testing::ValuesIn(kSubCases));

TEST_F(MakeUpTest, ThumbnailsSitInTheSlotsOfTheirPages) {
    MakeUp* m = enterMakeUp();
    struct Slot {
        int c, k;
        Vec2 at;
    };
    // Items a page apart share a slot: hair 1 and 4 both sit at (120, 620). Slots are not quite
    // uniform, as earring 3 has x 135 but earrings 6 and 9 have 125.
    for (const Slot& s :
         {Slot{1, 1, {120, 620}}, Slot{1, 4, {120, 620}}, Slot{1, 9, {120, 222}}, Slot{3, 9, {125, 300}},
          Slot{5, 6, {110, 660}}, Slot{7, 3, {123, 430}}, Slot{7, 10, {128, 200}}, Slot{8, 5, {120, 174}},
          Slot{11, 3, {135, 215}}, Slot{11, 6, {125, 215}}, Slot{11, 9, {125, 215}}, Slot{11, 10, {125, 605}},
          Slot{12, 5, {125, 200}}})
        EXPECT_EQ(m->thumb[s.c][s.k]->getPosition(), s.at) << s.c << "/" << s.k;
}

TEST_F(MakeUpTest, ChoosingAToolOpensItsFirstPageWhateverPageWasShown) {
    MakeUp* m = enterMakeUp();
    // Leaves page 0 first, so that the return to it can be seen.
    turnSubPage(2);
    pickTool(2);
    EXPECT_EQ(mainTag, 2);
    EXPECT_EQ(m->subPage, 0);
    EXPECT_EQ(ShownOf(m, 2), k1to5);
    EXPECT_EQ(m->subUpArrow->getOpacity(), 155);
    EXPECT_EQ(m->subDownArrow->getOpacity(), 255);
    // The chosen tool wiggles alone.
    EXPECT_GT(m->toolIcon[2]->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(m->toolIcon[1]->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(m->toolIcon[1]->getRotation(), 0.f);
}

TEST_F(MakeUpTest, TapOnASlotSharedWithHiddenThumbnailsChoosesOnlyTheVisibleOne) {
    MakeUp* m = enterMakeUp();
    // Hair thumbnails 1, 4 and 7 share the first slot; only the page shown answers.
    const Vec2 slot = onScreen(m->thumb[1][1]);
    // The same screen point is tapped before and after paging; page 1 holds hair 4 to 6, so the
    // first slot then answers with 4.
    game.tap(slot.x, slot.y);
    EXPECT_EQ(SetHair, 1);
    EXPECT_EQ(m->hairSprite->getFileName(), "Makeup_character_hair_1.png");
    turnSubPage(1);
    game.tap(slot.x, slot.y);
    EXPECT_EQ(SetHair, 4);
    EXPECT_EQ(m->hairSprite->getFileName(), "Makeup_character_hair_4.png");
    // No other category took the tap.
    EXPECT_EQ(SetEarRing, 0);
    EXPECT_EQ(SetEyeColor, 0);
    EXPECT_EQ(m->doneFlag[MakeUp::doneIndex(11)], 0);
}
