// The dress-up panels: categories on two pages, each category's thumbnails on its pages, the
// arrows that stop at both ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/ui/Slider.h"
#include "frame/Globals.h"
#include "styling/Dressup.h"
#include "styling/DressupTest.h"

namespace lumetta::test {
namespace {

// One category's pages as the sub panel shows them: the thumbnails and where they sit.
struct PagingCase {
    int category;
    std::vector<std::vector<int>> pages;
    float x;
    std::vector<std::vector<float>> y;  // by page, top to bottom
};

const std::vector<PagingCase> kPaging = {
    {1, {{1, 2, 3, 4}, {5, 6, 7, 8}, {9}}, 123, {{634, 490, 315, 163}, {634, 490, 315, 163}, {634}}},
    {2, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10}}, 120, {{645, 445, 245}, {645, 445, 245}, {645, 445, 245}, {645}}},
    {3, {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}}, 125, {{678, 558, 438, 318, 198}, {678, 558, 438, 318, 198}}},
    {4, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10}}, 130, {{625, 410, 170}, {625, 410, 170}, {625, 410, 170}, {625}}},
    {5, {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}}, 120, {{688, 565, 442, 319, 196}, {688, 565, 442, 319, 196}}},
    // The bag's third slot is lower on its first page than on its second.
    {6, {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}}, 115, {{675, 555, 460, 290, 170}, {675, 555, 420, 290, 170}}},
    {7, {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}}, 125, {{672, 560, 427, 320, 180}, {672, 560, 427, 320, 180}}},
    {8, {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}}, 125, {{695, 570, 445, 320, 195}, {695, 570, 445, 320, 195}}},
    {9, {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}}, 120, {{675, 545, 415, 285, 155}, {675, 545, 415, 285, 155}}},
};

TEST_F(DressupTest, EachCategoryPagesThroughItsThumbnailsAndStopsAtBothEnds) {
    enterDressup();
    for (const PagingCase& c : kPaging) {
        SCOPED_TRACE(testing::Message() << "category " << c.category);
        if (mainTag != c.category) pickCategory(c.category);
        const int last = static_cast<int>(c.pages.size()) - 1;
        auto expectPage = [&](int page) {
            SCOPED_TRACE(testing::Message() << "page " << page);
            EXPECT_EQ(scene->subPage, page);
            EXPECT_EQ(shownThumbs(c.category), c.pages[page]);
            EXPECT_EQ(allShownThumbs().size(), c.pages[page].size()) << "no other category's thumbnails";
            for (size_t i = 0; i < c.pages[page].size(); ++i)
                EXPECT_EQ(scene->thumb[c.category][c.pages[page][i]]->getPosition(), engine::Vec2(c.x, c.y[page][i]));
            EXPECT_EQ(scene->subUpArrow->getOpacity(), page == 0 ? 150 : 255);
            EXPECT_EQ(scene->subDownArrow->getOpacity(), page == last ? 150 : 255);
        };
        expectPage(0);
        tapOn(scene->subUpArrow);  // inactive on the first page
        expectPage(0);
        for (int page = 1; page <= last; ++page) {
            tapOn(scene->subDownArrow);
            game.seconds(0.45);
            expectPage(page);
        }
        tapOn(scene->subDownArrow);  // inactive on the last page
        expectPage(last);
        for (int page = last - 1; page >= 0; --page) {
            tapOn(scene->subUpArrow);
            game.seconds(0.45);
            expectPage(page);
        }
    }
}

TEST_F(DressupTest, ScrollPanelShowsAPageWithoutHidingAndIgnoresPagesACategoryLacks) {
    enterDressup();
    struct Case {
        int category, page;
        std::vector<int> added;  // shown on top of hair's first page
        int up, down;            // arrow opacities afterwards
    };
    const std::vector<Case> cases = {
        {2, 3, {10}, 150, 150},                        // the down arrow goes inactive; the up arrow is left as it was
        {1, 2, {9}, 150, 150},  {1, 3, {}, 150, 255},  // hair has no fourth page
        {3, 2, {}, 150, 255},                          // gloves have two pages
        {5, -1, {}, 150, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "category " << c.category << " page " << c.page);
        enterDressup();
        mainTag = c.category;
        scene->subPage = c.page;
        scene->ScrollPanel();
        EXPECT_EQ(shownThumbs(1).size(), 4u + (c.category == 1 ? c.added.size() : 0)) << "nothing hidden";
        if (c.category != 1) {
            EXPECT_EQ(shownThumbs(c.category), c.added);
        }
        EXPECT_EQ(scene->subUpArrow->getOpacity(), c.up);
        EXPECT_EQ(scene->subDownArrow->getOpacity(), c.down);
    }
    mainTag = 2;
    scene->subPage = 3;
    scene->ScrollPanel();
    EXPECT_EQ(scene->thumb[2][10]->getPosition(), engine::Vec2(120, 645));
}

TEST_F(DressupTest, CategoryPagesTurnWithTheirArrowsAndChoosingOneOpensItsFirstPage) {
    enterDressup();
    scene->hueSlider->setValue(3.f);
    tapOn(scene->mainUpArrow);  // inactive
    EXPECT_EQ(scene->mainItem[1]->getScaleX(), 1.0f);
    game.clearSounds();
    tapOn(scene->mainDownArrow);
    EXPECT_EQ(effects(), std::vector<std::string>{"Other button.mp3"});
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(scene->mainItem[i]->getScaleX(), i <= 5 ? 0.f : 1.0f) << i;
    EXPECT_EQ(scene->mainUpArrow->getOpacity(), 255);
    EXPECT_EQ(scene->mainDownArrow->getOpacity(), 150);
    EXPECT_EQ(mainTag, 1) << "a page turn chooses nothing";
    game.seconds(0.45);
    tapOn(scene->mainDownArrow);  // inactive now
    EXPECT_EQ(scene->mainItem[6]->getScaleX(), 1.0f);

    // The bag, from hair's second page: its first page, only its icon wiggling.
    turnSubPage(1);
    tapOn(scene->mainItem[6]);
    EXPECT_EQ(mainTag, 6);
    EXPECT_EQ(scene->subPage, 0);
    EXPECT_EQ(allShownThumbs(), (std::vector<std::pair<int, int>>{{6, 1}, {6, 2}, {6, 3}, {6, 4}, {6, 5}}));
    EXPECT_EQ(scene->subUpArrow->getOpacity(), 150);
    EXPECT_EQ(scene->subDownArrow->getOpacity(), 255);
    EXPECT_GT(scene->mainItem[6]->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(scene->mainItem[1]->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(scene->mainItem[1]->getRotation(), 0.f);
    EXPECT_FLOAT_EQ(scene->hueSlider->getValue(), 3.f) << "the slider keeps its value";

    tapOn(scene->mainUpArrow);
    game.seconds(0.45);
    tapOn(scene->mainItem[4]);
    EXPECT_EQ(mainTag, 4);
    EXPECT_EQ(shownThumbs(4), (std::vector<int>{1, 2, 3}));
}

TEST_F(DressupTest, ThumbnailSlotsAreGivenByPageAndPlaceForEveryItem) {
    // The slot of item k is place (k - 1) mod (per page) of its page; outside the items, none.
    for (const PagingCase& c : kPaging)
        for (size_t page = 0; page < c.pages.size(); ++page)
            for (size_t i = 0; i < c.pages[page].size(); ++i)
                EXPECT_EQ(Dressup::slotOf(c.category, c.pages[page][i]), engine::Vec2(c.x, c.y[page][i]))
                    << c.category << "/" << c.pages[page][i];
    EXPECT_EQ(Dressup::slotOf(1, 10), engine::Vec2());
    EXPECT_EQ(Dressup::slotOf(10, 1), engine::Vec2());
    EXPECT_EQ(Dressup::slotOf(3, 0), engine::Vec2());
    EXPECT_EQ(Dressup::itemsOf(1), 9);
    EXPECT_EQ(Dressup::itemsOf(9), 10);
    EXPECT_EQ(Dressup::itemsOf(0), 0);
}

}  // namespace
}  // namespace lumetta::test
