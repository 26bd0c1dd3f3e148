// The live view: stepping through the backdrops, the compliments, dragging the character, the
// camera's flash and its one pending capture, and the ways out.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/input/EventListenerKeyboard.h"
#include "engine/render/Sprite.h"
#include "styling/CameraViewTest.h"
#include "styling/StyledFigureSupport.h"

namespace lumetta::test {
namespace {

// Matched against played effects by exact string, so the space before the extension must stay
// wherever a name has one.
const std::vector<std::string> kCompliments = {"AMAZING .mp3", "BEAUTIFUL .mp3", "COOL .mp3",  "NICE 1 .mp3",
                                               "PERFECT.mp3",  "WONDERFUL .mp3", "SUPERB .mp3"};

// Gives a running total for the whole list passed in, not the clips added since the last call. The
// names in kCompliments are distinct, so one played file adds at most one; tap and camera sounds
// add nothing.
std::size_t compliments(const std::vector<std::string>& played) {
    std::size_t n = 0;
    for (const std::string& file : played)
        for (const std::string& c : kCompliments)
            if (file == c) ++n;
    return n;
}

TEST_F(CameraViewTest, TheBackgroundButtonStepsThroughTheSixBackdropsAndRoundAgain) {
    enterReadyBooth();
    // Position and scale are read before any tap and compared after the last one, so a picture
    // swap that shifts or resizes the backdrop is caught.
    const engine::Vec2 place = booth->background->getPosition();
    const float scaleY = booth->background->getScaleY();
    // A fresh booth starts on backdrop 1, so the first tap gives 2, the sixth wraps from 6 to 1,
    // and the seventh shows that stepping goes on after the wrap.
    for (int expected : {2, 3, 4, 5, 6, 1, 2}) {
        tapOn(booth->backgroundButton);
        EXPECT_EQ(booth->backgroundIndex, expected);
        EXPECT_EQ(PictureOf(booth->background), "camera_view_Background_" + std::to_string(expected) + ".png");
        game.seconds(0.45);  // the bounce is over
    }
    EXPECT_EQ(booth->background->getPosition(), place);
    EXPECT_FLOAT_EQ(booth->background->getScaleY(), scaleY);
    EXPECT_EQ(booth->background->getLocalZOrder(), 0);
    // enterReadyBooth() clears the sound log, so these are exactly the seven taps of the loop.
    EXPECT_EQ(effectCount("Other button.mp3"), 7u);
}

TEST_F(CameraViewTest, WhileTheBackgroundButtonBouncesNeitherItNorTheCameraReacts) {
    enterReadyBooth();
    tapOn(booth->backgroundButton);
    ASSERT_EQ(booth->backgroundIndex, 2);
    // Still inside the bounce, which the other tests wait out with 0.45 s.
    game.seconds(0.2);
    tapOn(booth->backgroundButton);
    tapOn(booth->cameraButton);
    EXPECT_EQ(booth->backgroundIndex, 2);
    EXPECT_EQ(booth->flashSprite->getOpacity(), 0);
    EXPECT_EQ(effectCount("Other button.mp3"), 1u);
    // Longer than the 0.2 s between a camera tap and its capture: had the ignored tap queued one,
    // its click would be in the log by now.
    game.seconds(0.5);
    EXPECT_EQ(effectCount("CAMERA CLICK.mp3"), 0u);
    EXPECT_FALSE(booth->isPhotoShown);
    // Once the bounce is over both work again.
    tapOn(booth->backgroundButton);
    EXPECT_EQ(booth->backgroundIndex, 3);
    game.seconds(0.45);
    takePhoto();
    EXPECT_TRUE(booth->isPhotoShown);
}

// One raw 32-bit random number and the clip it must select.
struct ComplimentCase {
    uint32_t draw;
    const char* clip;
};

class CameraViewComplimentTest : public CameraViewTest, public ::testing::WithParamInterface<ComplimentCase> {};

TEST_P(CameraViewComplimentTest, ABackdropChangeComplimentsHerWithTheClipOfTheDraw) {
    enterReadyBooth();
    // Scripted only after the booth is entered and ready, so the number is still there for the
    // draw that the tap makes.
    engine::scriptRandom32({GetParam().draw});
    tapOn(booth->backgroundButton);
    // The order counts too: the compliment starts before the button's own tap sound.
    std::vector<std::string> expected = {GetParam().clip, "Other button.mp3"};
    EXPECT_EQ(game.effectsPlayed(), expected);
}

// The clip is the draw modulo 7. Draw 7 wraps to the first clip, and 4294967295 = 7 * 613566756 +
// 3 gives index 3, "NICE 1 .mp3". The largest value also shows that the draw is taken as unsigned;
// as a signed -1 it would have no valid index.
INSTANTIATE_TEST_SUITE_P(Draws, CameraViewComplimentTest,
                         ::testing::Values(ComplimentCase{0, "AMAZING .mp3"}, ComplimentCase{1, "BEAUTIFUL .mp3"},
                                           ComplimentCase{2, "COOL .mp3"}, ComplimentCase{3, "NICE 1 .mp3"},
                                           ComplimentCase{4, "PERFECT.mp3"}, ComplimentCase{5, "WONDERFUL .mp3"},
                                           ComplimentCase{6, "SUPERB .mp3"}, ComplimentCase{7, "AMAZING .mp3"},
                                           ComplimentCase{4294967295u, "NICE 1 .mp3"}));

TEST_F(CameraViewTest, ComplimentsComeAtMostOnceInTwoSecondsHoweverFastTheBackdropsChange) {
    enterReadyBooth();
    // Ten changes, each as soon as the bounce allows (about every 0.47 s, 4.2 s in all).
    std::vector<std::size_t> after;
    for (int i = 0; i < 10; ++i) {
        tapOn(booth->backgroundButton);
        // Recorded right after the tap and before the wait, so after[i] is the total at the moment
        // of change i, about 0.47 * i seconds after the first.
        after.push_back(compliments(game.effectsPlayed()));
        game.seconds(0.43);
    }
    EXPECT_EQ(after.front(), 1u);
    EXPECT_EQ(after[3], 1u) << "1.4 s after the first";
    EXPECT_EQ(after[5], 2u) << "2.3 s after the first";
    // The second compliment came at about 2.3 s, so a third could not come before about 4.3 s, and
    // the last change is at 4.2 s.
    EXPECT_EQ(after.back(), 2u);
    EXPECT_EQ(effectCount("Other button.mp3"), 10u) << "the tap sound plays every time";
    // Ten steps from backdrop 1 pass 6 once: 1 + 10 - 6 = 5.
    EXPECT_EQ(booth->backgroundIndex, 5);
}

// --- dragging ---

TEST_F(CameraViewTest, ADragThatBeganOnHerMovesHerFromThePointFirstTouched) {
    enterReadyBooth();
    engine::Sprite* her = booth->figure.characterSprite;
    // Up and right of her middle, in the layer's space.
    const engine::Rect box = her->getBoundingBox();
    // Deliberately off her position: if she jumped to centre on the finger, the point first
    // touched would end up away from it and the checks below would fail.
    const engine::Vec2 offset(box.size.width * 0.1f, box.size.height * 0.2f);
    const engine::Vec2 from = booth->convertToWorldSpace(her->getPosition() + offset);
    // Partly off the screen, to the right and down.
    const engine::Vec2 to(700, 120);
    game.drag(from.x, from.y, to.x, to.y, 0.4);
    EXPECT_EQ(booth->isDragging, 0);
    const engine::Vec2 underFinger = booth->convertToWorldSpace(her->getPosition() + offset);
    EXPECT_NEAR(underFinger.x, to.x, 0.6f);
    EXPECT_NEAR(underFinger.y, to.y, 0.6f);
    // She stays where she was left; a later drag starts from there.
    game.seconds(1.0);
    const engine::Vec2 left = her->getPosition();
    const engine::Vec2 again = booth->convertToWorldSpace(left);
    game.drag(again.x, again.y, again.x - 100, again.y + 50, 0.3);
    EXPECT_NEAR(booth->convertToWorldSpace(her->getPosition()).x, again.x - 100, 0.6f);
    EXPECT_NEAR(booth->convertToWorldSpace(her->getPosition()).y, again.y + 50, 0.6f);
}

TEST_F(CameraViewTest, SheCannotBePickedUpOutsideHerBoxOrWhileAPhotoIsShown) {
    enterReadyBooth();
    engine::Sprite* her = booth->figure.characterSprite;
    const engine::Vec2 home = her->getPosition();
    // Left of her box, clear of every button.
    const engine::Rect box = her->getBoundingBox();
    const engine::Vec2 beside = booth->convertToWorldSpace(engine::Vec2(box.getMinX() - 10, box.getMidY()));
    // Guards the test itself: a start point off the screen would leave her in place for the wrong
    // reason.
    ASSERT_GT(beside.x, 0.f);
    game.drag(beside.x, beside.y, beside.x + 200, beside.y - 100, 0.3);
    EXPECT_EQ(her->getPosition(), home);

    // Waits until the photo has fully grown in, so the drag below meets the finished photo and not
    // the animation.
    takeAndShowPhoto();
    const engine::Vec2 on = booth->convertToWorldSpace(home);
    game.drag(on.x - 150, on.y - 250, on.x - 100, on.y - 200, 0.3);
    EXPECT_EQ(her->getPosition(), home);
    EXPECT_EQ(booth->isDragging, 0);
}

TEST_F(CameraViewTest, ACancelledDragEndsTheDrag) {
    enterReadyBooth();
    engine::Sprite* her = booth->figure.characterSprite;
    const engine::Vec2 on = booth->convertToWorldSpace(her->getPosition());
    game.touchDown(on.x, on.y);
    game.touchMove(on.x + 40, on.y);
    game.touchCancel(on.x + 40, on.y);
    EXPECT_EQ(booth->isDragging, 0);
    // Read after the cancel, so the test does not depend on whether the cancelled move is kept,
    // only on her staying put from here on.
    const engine::Vec2 left = her->getPosition();
    // A new touch away from her must not carry her along.
    const engine::Rect box = her->getBoundingBox();
    const engine::Vec2 beside = booth->convertToWorldSpace(engine::Vec2(box.getMinX() - 10, box.getMinY() + 20));
    // The finger starts 10 units left of her box and crosses its left edge on the way. A drag
    // still held from the cancelled touch would move her, and so would picking her up when the
    // finger arrives.
    game.drag(beside.x, beside.y, beside.x + 30, beside.y + 200, 0.3);
    EXPECT_EQ(her->getPosition(), left);
}

// --- the camera ---

TEST_F(CameraViewTest, TwoQuickCameraTapsFlashTwiceAndCaptureOnceAFifthOfASecondAfterTheFirst) {
    enterReadyBooth();
    tapOn(booth->cameraButton);  // two frames: the flash is on for 0.05 s
    EXPECT_EQ(booth->flashSprite->getOpacity(), 100);
    EXPECT_TRUE(game.effectsPlayed().empty()) << "the camera button itself is silent";
    game.seconds(0.05);
    EXPECT_EQ(booth->flashSprite->getOpacity(), 0);
    tapOn(booth->cameraButton);  // 0.1 s after the first
    EXPECT_EQ(booth->flashSprite->getOpacity(), 100);
    EXPECT_FALSE(booth->isPhotoShown);
    // Still short of 0.2 s after the first tap, so the capture must not have happened yet.
    game.seconds(0.05);
    EXPECT_EQ(effectCount("CAMERA CLICK.mp3"), 0u);
    game.seconds(0.067);  // 0.217 s after the first tap, well before 0.2 s after the second
    EXPECT_EQ(effectCount("CAMERA CLICK.mp3"), 1u);
    EXPECT_TRUE(booth->isPhotoShown);
    // Time enough for a capture of the second tap's own to show up as another click.
    game.seconds(1.0);
    EXPECT_EQ(effectCount("CAMERA CLICK.mp3"), 1u);
}

TEST_F(CameraViewTest, TheBackKeyCancelsAPendingCaptureAndTheHomeButtonDoesNot) {
    enterReadyBooth();
    tapOn(booth->cameraButton);
    game.keyRelease(engine::kKeyBack);
    ASSERT_EQ(transitions.back().to, "LevelScreen");
    // Well past the 0.2 s capture delay, so the missing click and file mean the capture was
    // dropped, not just late.
    game.seconds(0.5);
    EXPECT_EQ(effectCount("CAMERA CLICK.mp3"), 0u);
    EXPECT_FALSE(std::filesystem::exists(photoPath()));
    // Together with the 0.5 s above this outlasts the 1.0 s transition, so the second booth is not
    // entered while the first is still leaving.
    game.seconds(0.6);

    enterReadyBooth();
    tapOn(booth->cameraButton);
    tapOn(booth->homeButton);
    ASSERT_EQ(transitions.back().to, "LevelScreen");
    EXPECT_FLOAT_EQ(transitions.back().seconds, 1.0f);
    EXPECT_FALSE(inputOn()) << "the home button switches input off";
    // The capture falls due while the 1.0 s transition is still running. The click count starts
    // from zero again because enterReadyBooth() cleared the log.
    game.seconds(0.3);
    EXPECT_EQ(effectCount("CAMERA CLICK.mp3"), 1u);
    EXPECT_TRUE(std::filesystem::exists(photoPath()));
    game.seconds(1.0);
    EXPECT_EQ(screen(), "LevelScreen");
}

TEST_F(CameraViewTest, TheHomeButtonLeavesForTheLevelMapWithItsTapAndBounce) {
    enterReadyBooth();
    tapOn(booth->homeButton);
    ASSERT_EQ(transitions.back().to, "LevelScreen");
    ASSERT_GE(game.sounds().size(), 2u);
    // Running effects are stopped before the tap sound starts; the other way round, the tap would
    // be cut off.
    EXPECT_EQ(game.sounds().front().kind, engine::AudioEvent::Kind::EffectStopAll);
    EXPECT_EQ(game.effectsPlayed(), std::vector<std::string>{"Other button.mp3"});
    // Halfway through the transition: the bounce is over and the button is back near its 0.9
    // scale. The button is checked now, before the level map takes over.
    game.seconds(0.5);
    EXPECT_NEAR(booth->homeButton->getScaleX(), 0.9f, 0.02f);
    game.seconds(0.6);
    EXPECT_EQ(screen(), "LevelScreen");
}

// --- keys ---

TEST_F(CameraViewTest, InTheLiveViewOnlyTheBackKeyLeaves) {
    enterReadyBooth();
    const std::size_t before = transitions.size();
    // Any key other than back will do here; it must start no transition.
    game.keyRelease(30);
    EXPECT_EQ(transitions.size(), before);
    game.keyRelease(engine::kKeyBack);
    ASSERT_EQ(transitions.size(), before + 1);
    EXPECT_EQ(transitions.back().to, "LevelScreen");
    EXPECT_FLOAT_EQ(transitions.back().seconds, 1.0f);
    ASSERT_FALSE(game.host().calls().empty());
    // The host log was cleared on entry, so the first call in it belongs to leaving the booth.
    EXPECT_EQ(game.host().calls().front().methodName, "hideMore");
}

}  // namespace
}  // namespace lumetta::test
