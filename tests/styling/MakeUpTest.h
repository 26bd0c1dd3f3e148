#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Vec2.h"
#include "support/GameHarness.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine
class MakeUp;

namespace lumetta::test {

// The make-up scene as a player meets it: the game is launched, the look state starts bare (as
// after the hair salon), and enterMakeUp() puts a fresh make-up scene on screen directly, so its
// timers count from that frame. The helpers tap where a node shows on the screen, through the
// layer's squeeze, as a finger would.
class MakeUpTest : public GameTest {
protected:
    void SetUp() override;

    // Runs a new make-up scene for the character and returns it once it is running (one frame).
    MakeUp* enterMakeUp(int character = 1);

    // Where the centre of the node shows on the screen (design units of the window).
    static engine::Vec2 onScreen(const engine::Node* node);
    // A tap on the node's centre.
    void tapOn(const engine::Node* node);
    // Chooses the tool with the tool panel's arrows and its icon, as a player does (the arrows'
    // bounce is waited out); for the lip gloss this switches it.
    void pickTool(int tool);
    // Turns the tool panel to the page (0 to 4).
    void turnToolPage(int page);
    // Turns the sub panel of the current category to the page.
    void turnSubPage(int page);
    // Brings thumbnail k of category c on screen: its tool first if needed, then its page.
    void showThumb(int c, int k);
    // showThumb, then a tap on the thumbnail.
    void tapThumb(int c, int k);
    // A drag on the hue slider to the value's place on its track (clamped by the slider).
    void slideTo(float value);
    // Lets the compliment voice's 2 s gate open again.
    void waitOutVoiceGate();

    // Effects played since the last clearSounds().
    std::vector<std::string> effects() const { return game.effectsPlayed(); }
    unsigned countEffect(const std::string& file) const;
    // The scene replacements asked for so far: (seconds of the transition, incoming layer class).
    std::vector<std::pair<float, std::string>> transitions;

    MakeUp* scene = nullptr;
};

}  // namespace lumetta::test
