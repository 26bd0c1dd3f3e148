#pragma once

#include "styling/MakeUp.h"
#include "styling/StylingSceneTest.h"

namespace lumetta::test {

// The make-up scene as a player meets it (see StylingSceneTest), with the make-up scene's own
// ways to reach a tool and a thumbnail.
class MakeUpTest : public StylingSceneTest<MakeUp> {
protected:
    // Runs a new make-up scene for the character and returns it once it is running (one frame).
    MakeUp* enterMakeUp(int character = 1) { return enter(character); }

    // Chooses the tool with the tool panel's arrows and its icon, as a player does (the arrows'
    // bounce is waited out); for the lip gloss this switches it.
    void pickTool(int tool);
    // Turns the tool panel to the page (0 to 4).
    void turnToolPage(int page);
    // Brings thumbnail k of category c on screen: its tool first if needed, then its page.
    void showThumb(int c, int k);
    // showThumb, then a tap on the thumbnail.
    void tapThumb(int c, int k);
    // Lets the compliment voice's 2 s gate open again.
    void waitOutVoiceGate();
};

}  // namespace lumetta::test
