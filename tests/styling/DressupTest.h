#pragma once

#include <utility>
#include <vector>

#include "styling/Dressup.h"
#include "styling/StylingSceneTest.h"

namespace engine {
class ParticleSystem;
}  // namespace engine

namespace lumetta::test {

// The dress-up scene as a player meets it (see StylingSceneTest), with the dress-up scene's own
// ways to reach a category and a thumbnail and to read what the panels show.
class DressupTest : public StylingSceneTest<Dressup> {
protected:
    // Runs a new dress-up scene for the character and returns it once it is running (one frame).
    Dressup* enterDressup(int character = 1) { return enter(character); }

    // Chooses the category with the category panel's arrows and its icon, as a player does.
    void pickCategory(int category);
    // Brings thumbnail k of category c on screen (its category, then its page) and taps it.
    void tapThumb(int c, int k);
    // tapThumb, then the 1.0 s the thumbnails stay busy.
    void chooseThumb(int c, int k);
    // chooseThumb for each (category, item) in turn.
    void chooseAll(const std::vector<std::pair<int, int>>& items);

    // The thumbnails of the category at scale 1, in item order.
    std::vector<int> shownThumbs(int c) const;
    // Every thumbnail at a non-zero scale, as (category, item).
    std::vector<std::pair<int, int>> allShownThumbs() const;
    // The bursts the celebration layer has let off so far.
    std::vector<engine::ParticleSystem*> bursts() const;
};

}  // namespace lumetta::test
