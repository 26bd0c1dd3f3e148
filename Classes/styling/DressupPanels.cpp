// The dress-up scene's two paged panels: the nine category icons on the left (two pages) and the
// thumbnails of the chosen category on the right. Both page by scaling existing nodes between 0
// and 1; an arrow is active at opacity 255 and inactive at 150, so the page bounds live in the
// arrows' opacities.
#include <cstdio>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"
#include "frame/Globals.h"
#include "frame/SceneHelpers.h"
#include "styling/Dressup.h"
#include "styling/StylingPlay.h"

using engine::Sprite;
using engine::Vec2;

namespace {

constexpr int kActive = 255, kInactive = 150, kUntouched = -1;

// Where each category's thumbnails sit: `perPage` to a page, top to bottom. Only the bag's third
// slot differs between its pages.
struct Slots {
    int perPage;
    float x;
    std::vector<float> y;
    std::vector<float> ySecondPage;  // empty: the same as the first
};
const Slots kSlots[Dressup::kCategories + 1] = {
    {},
    {4, 123, {634, 490, 315, 163}, {}},
    {3, 120, {645, 445, 245}, {}},
    {5, 125, {678, 558, 438, 318, 198}, {}},
    {3, 130, {625, 410, 170}, {}},
    {5, 120, {688, 565, 442, 319, 196}, {}},
    {5, 115, {675, 555, 460, 290, 170}, {675, 555, 420, 290, 170}},
    {5, 125, {672, 560, 427, 320, 180}, {}},
    {5, 125, {695, 570, 445, 320, 195}, {}},
    {5, 120, {675, 545, 415, 285, 155}, {}},
};

// What a page shows: thumbnails first..last, and the arrows' opacities (or left as they are).
struct Page {
    int first, last;
    int up, down;
};
const std::vector<Page> kFourPerPage = {
    {1, 4, kInactive, kUntouched}, {5, 8, kActive, kActive}, {9, 9, kUntouched, kInactive}};
const std::vector<Page> kThreePerPage = {{1, 3, kInactive, kUntouched},
                                         {4, 6, kActive, kUntouched},
                                         {7, 9, kUntouched, kActive},
                                         {10, 10, kUntouched, kInactive}};
const std::vector<Page> kFivePerPage = {{1, 5, kInactive, kActive}, {6, 10, kActive, kInactive}};

const std::vector<Page>& PagesOf(int category) {
    if (category == 1) return kFourPerPage;
    if (category == 2 || category == 4) return kThreePerPage;
    return kFivePerPage;
}

}  // namespace

engine::Action* Dressup::Wiggle() { return WiggleForever(5.f, -5.f); }

int Dressup::itemsOf(int category) {
    if (category < 1 || category > kCategories) return 0;
    return category == 1 ? 9 : 10;
}

int Dressup::doneIndex(int category) {
    // Hair, dress, gloves, earrings, shoes, bag, bracelet, crown (the bracelet's flag), necklace.
    static const int kFlags[kCategories + 1] = {-1, 0, 1, 2, 3, 4, 5, 6, 6, 7};
    return (category >= 1 && category <= kCategories) ? kFlags[category] : -1;
}

Vec2 Dressup::slotOf(int category, int item) {
    if (itemsOf(category) == 0 || item < 1 || item > itemsOf(category)) return Vec2();
    const Slots& s = kSlots[category];
    const int page = (item - 1) / s.perPage, slot = (item - 1) % s.perPage;
    const std::vector<float>& ys = (page > 0 && !s.ySecondPage.empty()) ? s.ySecondPage : s.y;
    return Vec2(s.x, ys[slot]);
}

void Dressup::buildMainPanel() {
    mainPanel = createSprite(this, "Dressup_view_Main_panel.png", Vec2(63 * POSX(), 509 * POSY()), 4);
    static const float kIconY[kCategories + 1] = {0, 670, 551, 432, 313, 194, 670, 551, 432, 313};
    for (int i = 1; i <= kCategories; ++i) {
        mainItem[i] = createSprite(mainPanel, NumberedPicture("Dressup_view_MainItem_%d.png", i), touchPoint, 1);
        if (i >= 6) mainItem[i]->setScale(0);
    }
    // Hair is the category on entry.
    mainItem[1]->runAction(Wiggle());
    for (int i = 1; i <= kCategories; ++i) mainItem[i]->setPosition(Vec2(44, kIconY[i]));
    mainUpArrow = createSprite(mainPanel, "Dressup_view_Main_up_arrow.png", Vec2(44, 771), 4);
    mainUpArrow->setOpacity(kInactive);
    mainDownArrow = createSprite(mainPanel, "Dressup_view_Main_down_arrow.png", Vec2(44, 95), 4);
}

void Dressup::buildSubPanel() {
    subPanel = createSprite(this, "Dressup_view_SubPanel_1.png", Vec2(672 * POSX(), 512 * POSY()), 4);
    // All 89 thumbnails now, at scale 0; the panel pages by scaling them.
    for (int c = 1; c <= kCategories; ++c) {
        itemCount = itemsOf(c);
        for (int k = 1; k <= itemCount; ++k) {
            char name[64];
            std::snprintf(name, sizeof name, "Dressup_view_%d_thumb_%d.png", c, k);
            thumb[c][k] = createSprite(subPanel, name, touchPoint, 1);
            thumb[c][k]->setScale(0);
        }
    }
    for (int k = 1; k <= 4; ++k) thumb[1][k]->setScale(1.0f);
    SetPositionSubItem();
    subUpArrow = createSprite(subPanel, "Dressup_view_Main_up_arrow.png", Vec2(127, 771), 4);
    subUpArrow->setOpacity(kInactive);
    subDownArrow = createSprite(subPanel, "Dressup_view_Main_down_arrow.png", Vec2(127, 70), 4);
}

void Dressup::SetPositionSubItem() {
    for (int c = 1; c <= kCategories; ++c) {
        itemCount = itemsOf(c);
        for (int k = 1; k <= itemCount; ++k)
            if (thumb[c][k]) thumb[c][k]->setPosition(slotOf(c, k));
    }
}

void Dressup::ScrollPanel() {
    const std::vector<Page>& pages = PagesOf(mainTag);
    if (itemsOf(mainTag) == 0 || subPage < 0 || subPage >= static_cast<int>(pages.size())) return;
    const Page& page = pages[subPage];
    for (int k = page.first; k <= page.last; ++k)
        if (thumb[mainTag][k]) thumb[mainTag][k]->setScale(1.0f);
    if (page.up != kUntouched) subUpArrow->setOpacity(static_cast<uint8_t>(page.up));
    if (page.down != kUntouched) subDownArrow->setOpacity(static_cast<uint8_t>(page.down));
}
