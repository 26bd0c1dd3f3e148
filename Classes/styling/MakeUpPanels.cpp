// The two paged panels of the make-up scene. Icons and thumbnails show at scale 1 and hide at
// scale 0 (a hidden one keeps its place but its box is empty, so no tap finds it); an arrow is
// active at opacity 255 and inactive at 155, and those opacities are the only page bounds.
#include "engine/render/Sprite.h"
#include "frame/Globals.h"
#include "styling/MakeUp.h"

using engine::Vec2;

namespace {

constexpr uint8_t kActive = 255, kInactive = 155;

// Thumbnails per page: hair and earrings have room for three, the rest for five.
int PerPage(int category) { return (category == 1 || category == 11) ? 3 : 5; }

// The slots of each category's pages on the sub panel (every page uses the same slots).
const Vec2 kSlots[MakeUp::kCategories + 1][6] = {
    {},
    {{}, {120, 620}, {120, 410}, {120, 222}},
    {{}, {125, 672}, {125, 550}, {125, 425}, {125, 305}, {125, 185}},
    {{}, {125, 658}, {125, 535}, {125, 415}, {125, 300}, {125, 188}},
    {{}, {125, 660}, {125, 548}, {125, 434}, {125, 322}, {125, 205}},
    {{}, {110, 660}, {110, 555}, {110, 440}, {110, 325}, {110, 210}},
    {{}, {125, 657}, {125, 545}, {125, 425}, {125, 305}, {125, 182}},
    {{}, {127, 672}, {127, 552}, {123, 430}, {120, 310}, {128, 200}},
    {{}, {120, 662}, {120, 540}, {120, 418}, {120, 296}, {120, 174}},
    {{}, {120, 660}, {120, 550}, {120, 440}, {120, 330}, {120, 220}},
    {},
    {{}, {125, 605}, {125, 400}, {125, 215}},
    {{}, {125, 670}, {125, 540}, {125, 425}, {125, 300}, {125, 200}},
};
// The first earring page's third thumbnail stands a little to the right of its slot.
const Vec2 kThirdEarring(135, 215);

// Which tool icons each tool page shows.
struct ToolPage {
    int first, last;
};
const ToolPage kToolPages[5] = {{1, 2}, {3, 4}, {5, 7}, {8, 10}, {11, 12}};

}  // namespace

void MakeUp::SetSubpanel() {
    for (int c = 1; c <= kCategories; ++c)
        for (int k = 1; k <= itemCount[c]; ++k) {
            const bool third = c == 11 && k == 3;
            thumb[c][k]->setPosition(third ? kThirdEarring : kSlots[c][(k - 1) % PerPage(c) + 1]);
        }
}

void MakeUp::changeMainItem() {
    if (toolPage < 0 || toolPage > 4) return;
    for (int i = 1; i <= kCategories; ++i) toolIcon[i]->setScale(0);
    for (int i = kToolPages[toolPage].first; i <= kToolPages[toolPage].last; ++i) toolIcon[i]->setScale(1.0f);
    // The middle page leaves both arrows as its neighbours left them: active.
    if (toolPage == 0) toolPrevArrow->setOpacity(kInactive);
    if (toolPage == 1) toolPrevArrow->setOpacity(kActive);
    if (toolPage == 3) toolNextArrow->setOpacity(kActive);
    if (toolPage == 4) toolNextArrow->setOpacity(kInactive);
}

void MakeUp::hideAllThumbnails() {
    for (int c = 1; c <= kCategories; ++c)
        for (int k = 1; k <= itemCount[c]; ++k) thumb[c][k]->setScale(0);
}

void MakeUp::ResetPanel() {
    if (mainTag < 1 || mainTag > kCategories || mainTag == kLipGloss) return;
    hideAllThumbnails();
    for (int k = 1; k <= PerPage(mainTag) && k <= itemCount[mainTag]; ++k) thumb[mainTag][k]->setScale(1.0f);
    subUpArrow->setOpacity(kInactive);
    subDownArrow->setOpacity(kActive);
}

void MakeUp::changeSubItem() {
    if (mainTag < 1 || mainTag > kCategories || mainTag == kLipGloss) return;
    const int perPage = PerPage(mainTag), count = itemCount[mainTag];
    const int pages = (count + perPage - 1) / perPage;
    if (subPage < 0 || subPage >= pages) return;
    hideAllThumbnails();
    for (int k = subPage * perPage + 1; k <= count && k <= (subPage + 1) * perPage; ++k)
        thumb[mainTag][k]->setScale(1.0f);
    // The ends mark their backward or forward arrow inactive; a category of two pages sets the
    // other arrow too, pages in between make both active.
    if (subPage == 0) {
        subUpArrow->setOpacity(kInactive);
        if (pages == 2) subDownArrow->setOpacity(kActive);
    } else if (subPage == pages - 1) {
        subDownArrow->setOpacity(kInactive);
        if (pages == 2) subUpArrow->setOpacity(kActive);
    } else {
        subUpArrow->setOpacity(kActive);
        subDownArrow->setOpacity(kActive);
    }
}
