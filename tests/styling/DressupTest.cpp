/*
 * Drives the dress-up panels by taps and reads back what they show. Choosing runs in layers: a
 * list goes item by item through a tap plus a wait, and the tap first opens the category, then
 * turns to the page that holds the item. The scene must already be running, since the helpers work
 * on its arrows, icons and thumbnails.
 */
#include "styling/DressupTest.h"

#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "frame/Globals.h"
#include "frame/ParticleSetup.h"
#include "styling/Dressup.h"

namespace lumetta::test {

void DressupTest::pickCategory(int category) {
    const bool secondPage = category >= 6;
    // Full opacity on the up arrow means the second page shows. For category 7 on the first page,
    // true != false, so the down arrow is tapped.
    if (secondPage != (scene->mainUpArrow->getOpacity() == 255)) {
        tapOn(secondPage ? scene->mainDownArrow : scene->mainUpArrow);
        game.seconds(0.45);
    }
    tapOn(scene->mainItem[category]);
}

void DressupTest::tapThumb(int c, int k) {
    if (mainTag != c) pickCategory(c);
    const int perPage = c == 1 ? 4 : (c == 2 || c == 4) ? 3 : 5;
    // Pages count from 0: item 4 of category 2, at 3 a page, gives 3 / 3 = page 1.
    turnSubPage((k - 1) / perPage);
    tapOn(scene->thumb[c][k]);
}

void DressupTest::chooseThumb(int c, int k) {
    tapThumb(c, k);
    game.seconds(1.05);
}

void DressupTest::chooseAll(const std::vector<std::pair<int, int>>& items) {
    for (const auto& [category, item] : items) chooseThumb(category, item);
}

std::vector<int> DressupTest::shownThumbs(int c) const {
    std::vector<int> shown;
    for (int k = 1; k <= Dressup::itemsOf(c); ++k)
        if (scene->thumb[c][k]->getScaleX() == 1.0f && scene->thumb[c][k]->getScaleY() == 1.0f) shown.push_back(k);
    return shown;
}

// Unlike shownThumbs, this also catches a thumbnail that is part-way through scaling.
std::vector<std::pair<int, int>> DressupTest::allShownThumbs() const {
    std::vector<std::pair<int, int>> shown;
    for (int c = 1; c <= Dressup::kCategories; ++c)
        for (int k = 1; k <= Dressup::itemsOf(c); ++k)
            if (scene->thumb[c][k]->getScaleX() != 0 || scene->thumb[c][k]->getScaleY() != 0) shown.push_back({c, k});
    return shown;
}

std::vector<engine::ParticleSystem*> DressupTest::bursts() const {
    return game.findAll<engine::ParticleSystem>(scene->particleLayer);
}

}  // namespace lumetta::test
