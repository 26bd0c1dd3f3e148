#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Vec2.h"
#include "support/GameHarness.h"

namespace engine {
class Node;
class ParticleSystem;
}  // namespace engine
class Dressup;

namespace lumetta::test {

// The dress-up scene as a player meets it: the game is launched, the look state starts bare (as
// after the hair salon), and enterDressup() puts a fresh dress-up scene on screen directly, so its
// timers count from that frame. The helpers tap where a node shows on the screen, through the
// layer's squeeze, as a finger would.
class DressupTest : public GameTest {
protected:
    void SetUp() override;

    // Runs a new dress-up scene for the character and returns it once it is running (one frame).
    Dressup* enterDressup(int character = 1);

    // Where the centre of the node shows on the screen (design units of the window).
    static engine::Vec2 onScreen(const engine::Node* node);
    void tapOn(const engine::Node* node);
    // Chooses the category with the category panel's arrows and its icon, as a player does.
    void pickCategory(int category);
    // Turns the sub panel of the current category to the page.
    void turnSubPage(int page);
    // Brings thumbnail k of category c on screen (its category, then its page) and taps it.
    void tapThumb(int c, int k);
    // tapThumb, then the 1.0 s the thumbnails stay busy.
    void chooseThumb(int c, int k);
    // chooseThumb for each (category, item) in turn.
    void chooseAll(const std::vector<std::pair<int, int>>& items);
    // A drag on the hue slider to the value's place on its track (clamped by the slider).
    void slideTo(float value);

    // The thumbnails of the category at scale 1, in item order.
    std::vector<int> shownThumbs(int c) const;
    // Every thumbnail at a non-zero scale, as (category, item).
    std::vector<std::pair<int, int>> allShownThumbs() const;
    // The bursts the celebration layer has let off so far.
    std::vector<engine::ParticleSystem*> bursts() const;

    std::vector<std::string> effects() const { return game.effectsPlayed(); }
    unsigned countEffect(const std::string& file) const;
    // The scene replacements asked for so far: (seconds of the transition, incoming layer class).
    std::vector<std::pair<float, std::string>> transitions;

    Dressup* scene = nullptr;
};

}  // namespace lumetta::test
