#pragma once

#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "frame/Globals.h"
#include "menus/MenuTestSupport.h"
#include "styling/CameraView.h"

namespace lumetta::test {

// The photo booth as a player meets it: the game is launched, then enterBooth() puts a fresh
// booth on screen directly, so its timers count from that frame. Taps go where a node is drawn
// on the screen (the layer's 0.85 squeeze included).
class CameraViewTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        game.launch();
        engine::seedRandom(20261227);
    }

    // A new booth for the character, running (one frame); its input is still off.
    CameraView* enterBooth(int character = 1) {
        WhichCharacter = character;
        game.director().replaceScene(CameraView::createScene());
        game.frames(1);
        booth = game.findFirst<CameraView>();
        EXPECT_NE(booth, nullptr) << game.dumpTree();
        return booth;
    }
    // A new booth whose input and keys have come on (1.0 s after entry), sounds forgotten.
    CameraView* enterReadyBooth(int character = 1) {
        enterBooth(character);
        game.seconds(1.05);
        game.clearSounds();
        game.host().clear();
        return booth;
    }

    // A tap on the camera button, then the 0.2 s until the capture and one frame more.
    void takePhoto() {
        tapOn(booth->cameraButton);
        game.seconds(0.2);
    }
    // A photo taken and fully shown (its 0.7 s grow-in over).
    void takeAndShowPhoto() {
        takePhoto();
        game.seconds(0.75);
    }
    // A tap on the close button where the tilted frame draws it.
    void tapClose() { tapAt(onScreen(booth->closeButton)); }

    std::string photoPath() const { return game.writablePath() + "/" + CameraView::kPhotoFile; }

    CameraView* booth = nullptr;
};

}  // namespace lumetta::test
