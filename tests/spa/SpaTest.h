#pragma once

#include <string>
#include <vector>

#include "engine/base/Vec2.h"
#include "support/GameHarness.h"

namespace engine {
class Node;
}
class Spaview;

namespace lumetta::test {

// Plays the spa as a player does, on a launched game: the menus' tall-screen offset is in place
// (I5_Height 44, as after the main menu), and enterSpa() puts a fresh spa on screen directly, so
// its timers count from that frame. Touches are given in the spa layer's own space (the layer is
// squeezed to 0.85 on screen) and turned into window points here.
class SpaPlayer {
public:
    // Launches the game on the harness, which must outlive the player.
    void start(GameHarness& game);
    Spaview* enterSpa(int character = 1);

    // The window point of a point in the spa layer's space, and of a node's centre.
    engine::Vec2 onScreen(engine::Vec2 layerPoint) const;
    engine::Vec2 centreOf(const engine::Node* node) const;

    void down(engine::Vec2 layerPoint);
    void move(engine::Vec2 layerPoint);
    void up(engine::Vec2 layerPoint);
    void tapAt(engine::Vec2 layerPoint);
    // Taps a node (a button, an arrow, a panel picture) in the middle.
    void tapNode(const engine::Node* node);
    // A touch begins on a panel picture (the page must be showing).
    void downOn(const engine::Node* node);

    // Turns the panel to the page with its arrows.
    void turnTo(int page);
    // Moves the finger so that the painting's stamping point lands on each of its dots in turn:
    // one dot wiped per move.
    void rubAllDots(int tool, int count = -1);
    // Picks the painting from the panel, rubs as rubAllDots does and lifts the finger.
    void rubOn(int tool, int count = -1);
    // Picks the slice from its plate, drags it to the point (an eye, or anywhere) and lifts it there.
    void laySlice(const engine::Node* plate, engine::Vec2 layerPoint);
    // Holds the finger still over the face for the frames.
    void holdOverFace(engine::Vec2 layerPoint, int frames);
    // Sweeps the towel over the face until no drop is left (or the time runs out).
    void wipeAllDrops();
    // The tweezer over every brow hair, one each half second, until all thirty are gone.
    void pluckAllHairs();
    // Waits until the voice gate is open again.
    void waitForVoiceGate();

    // The effects played since the last clearSounds(), by file.
    unsigned countEffect(const std::string& file) const;
    // Whether the effect of that id was stopped since the last clearSounds().
    bool effectStopped(unsigned id) const;

    // Plays all seventeen steps from entry, in the order of the panel's pages; the finger that
    // finished the last one is still down.
    void playAllSteps();

    Spaview* spa = nullptr;

private:
    // One of the pages with a mask: the brush rubs every dot, the shower washes the mask off and
    // the towel wipes the drops.
    void playMaskSteps(int brush, int shower, int towel);

    GameHarness* harness_ = nullptr;
    GameHarness& harness() const { return *harness_; }
};

class SpaTest : public GameTest, public SpaPlayer {
protected:
    void SetUp() override { start(game); }
};

}  // namespace lumetta::test
