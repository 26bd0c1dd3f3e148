#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Value.h"
#include "engine/base/Vec2.h"
#include "support/GameHarness.h"

namespace engine {
class Sprite;
}
class HairSalon;

namespace lumetta::test {

// The hair salon as a player meets it: the game is launched through its start hook, the packaged
// layout table is loaded (tests may swap in a table of their own), and enterSalon() puts a fresh
// hair salon on screen directly, so its timers count from that frame.
class SalonTest : public GameTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs a new hair salon for the character and returns it once it is running (one frame).
    HairSalon* enterSalon(int character = 1);

    // Writes the table into the writable directory and loads it as the layout table; the packaged
    // table comes back at the end of the test.
    void useLayoutTable(const engine::Value& table);
    // A layout table with the packaged face parts and the given strand roots.
    static engine::Value layoutTable(const std::vector<engine::Vec2>& front, const std::vector<engine::Vec2>& back);

    // A point on the strand's axis, in the salon layer's space, in whole units: `along` 0 is its
    // root, 1 the end of the picture as drawn now.
    static engine::Vec2 alongStrand(const engine::Sprite* strand, float along);
    // A point beside the strand's root, off its picture: `side` units across its axis.
    static engine::Vec2 besideStrand(const engine::Sprite* strand, float side);

    // Selects a tool through the panel as a player does: turns to its page with the arrows and
    // taps its icon (unless it is the page's default, which a page turn already selects).
    void pickTool(int tool);
    // Turns the panel to the page (1 to 6) with the arrows.
    void turnTo(int page);
    // One drag up the long front strands on the left, in `steps` moves of 12 units from (230, 560):
    // each move is far enough to act, so with the shampoo in hand every one can leave foam.
    void foamLeftStrands(int steps);

    // Effects asked for since the last clearSounds(), with their loop flag.
    std::vector<std::pair<std::string, bool>> effects() const;
    unsigned countEffect(const std::string& file) const;

    HairSalon* salon = nullptr;
};

}  // namespace lumetta::test
