// The photo: its grow-in over the darkened live view, the save to the gallery, closing it, a
// second photo, and a photo whose file cannot be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/input/EventListenerKeyboard.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "styling/CameraViewTest.h"

namespace lumetta::test {
namespace {

TEST_F(CameraViewTest, TheCaptureShowsThePhotoGrowingInOverTheDarkenedLiveView) {
    enterReadyBooth();
    engine::Texture2D* framePicture = booth->photoSprite->getTexture();
    // Set before the capture so that a scale merely reset to 1 would show up as a failure below.
    game.runningScene()->setScaleY(0.8f);  // a banner's squeeze
    takePhoto();
    ASSERT_TRUE(booth->isPhotoShown);
    EXPECT_EQ(effectCount("CAMERA CLICK.mp3"), 1u);
    EXPECT_TRUE(game.log().contains("Image Captured Successfully"));
    EXPECT_TRUE(game.log().contains(CameraView::kPhotoFile));
    EXPECT_NE(booth->photoSprite->getTexture(), framePicture) << "the frame shows the photo";
    // The photo takes the size of the frame that holds it, whatever the size of its own picture.
    EXPECT_EQ(booth->photoSprite->getContentSize(), booth->photoFrame->getContentSize());
    // The live view's buttons are out of sight; home is hidden.
    EXPECT_FLOAT_EQ(booth->cameraButton->getScaleX(), 0.f);
    EXPECT_FLOAT_EQ(booth->backgroundButton->getScaleX(), 0.f);
    // The button is put out of sight by its zero scale alone; its visible flag stays set, unlike
    // that of the home button.
    EXPECT_TRUE(booth->cameraButton->isVisible());
    EXPECT_FALSE(booth->homeButton->isVisible());
    EXPECT_FLOAT_EQ(game.runningScene()->getScaleY(), 0.8f) << "the banner's squeeze is back";
    EXPECT_FLOAT_EQ(booth->getScaleY(), 0.85f);

    // The frame and the darkening start after 0.2 s, the save button after 0.5 s.
    game.seconds(0.15);
    EXPECT_FLOAT_EQ(booth->photoFrame->getScaleX(), 0.f);
    EXPECT_EQ(booth->blackOverlay->getOpacity(), 0);
    // Now 0.45 s in: past the 0.2 s start of the frame and the darkening, but short of the save
    // button's 0.5 s.
    game.seconds(0.3);
    EXPECT_GT(booth->photoFrame->getScaleX(), 0.f);
    EXPECT_GT(booth->blackOverlay->getOpacity(), 0);
    EXPECT_NEAR(booth->saveButton->getScaleX(), 0.f, 0.01f);
    // At 0.8 s all three animations have to be finished, so exact end values can be compared.
    game.seconds(0.35);
    EXPECT_FLOAT_EQ(booth->photoFrame->getScaleX(), 0.7f);
    EXPECT_FLOAT_EQ(booth->photoFrame->getRotation(), -10.f);
    EXPECT_EQ(booth->blackOverlay->getOpacity(), 255);
    EXPECT_FLOAT_EQ(booth->saveButton->getScaleX(), 1.f);
}

// The host's record is never cleared between taps, so the expected list grows with them: after tap
// 2 it holds the file name twice. A tap that sent the file twice, or not at all, would break the
// match at once.
TEST_F(CameraViewTest, EverySaveTapHandsTheFileToTheGalleryOnceAndBounces) {
    enterReadyBooth();
    takeAndShowPhoto();
    game.clearSounds();
    for (int tap = 1; tap <= 3; ++tap) {
        tapOn(booth->saveButton);
        EXPECT_EQ(game.hostCallArgs("SaveImageToGallery"), std::vector<std::string>(tap, "Image_Save.png"));
        EXPECT_GT(booth->saveButton->getNumberOfRunningActions(), 0u) << "tap " << tap;
        // Gives the bounce time to run before the next tap, so each tap has to start a bounce of
        // its own.
        game.seconds(0.45);
    }
    EXPECT_EQ(effectCount("Other button.mp3"), 3u);
    EXPECT_TRUE(booth->isPhotoShown) << "the photo stays shown";
}

TEST_F(CameraViewTest, AShownPhotoLeavesOnlyItsOwnButtonsLive) {
    enterReadyBooth();
    takeAndShowPhoto();
    // Counts the scene changes so far, since reaching the booth may have recorded some already.
    const std::size_t before = transitions.size();
    tapOn(booth->homeButton);
    EXPECT_EQ(transitions.size(), before) << "home is hidden and does nothing";
    // With its scale back at 1 the button can be hit again, so it is the shown photo, and not the
    // zero size, that has to refuse the tap.
    booth->cameraButton->setScale(1.f);  // even if it were in sight
    tapOn(booth->cameraButton);
    booth->cameraButton->setScale(0.f);
    EXPECT_EQ(booth->flashSprite->getOpacity(), 0);
    game.seconds(0.3);
    // The one click is that of the first photo; the sounds have not been cleared since, so a
    // second capture would make it 2.
    EXPECT_EQ(effectCount("CAMERA CLICK.mp3"), 1u);
}

// Closing, by the button (with its tap) or by any key (silent).
struct CloseCase {
    const char* name;
    int key;  // 0: the close button
};

// Runs the same closing test for each way of closing, so that they all have to end in the same
// live view.
class CameraViewCloseTest : public CameraViewTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CameraViewCloseTest, ClosingBringsBackTheLiveViewAsItWas) {
    const CloseCase c = GetParam();
    enterReadyBooth();
    // Moves the backdrop from 1 to 2 first; a booth rebuilt on closing would fall back to 1 and be
    // noticed.
    tapOn(booth->backgroundButton);
    game.seconds(0.45);
    // Taken before the photo, to be compared after closing: the capture may not leave the figure
    // displaced.
    const engine::Vec2 place = booth->figure.characterSprite->getPosition();
    takeAndShowPhoto();
    game.clearSounds();
    // A key that closes the photo must not count as leaving too, so the number of transitions has
    // to stay the same until the back key at the end.
    const std::size_t before = transitions.size();
    if (c.key == 0)
        tapClose();
    else
        game.keyRelease(c.key);
    EXPECT_FALSE(booth->isPhotoShown);
    EXPECT_EQ(transitions.size(), before) << "closing does not leave";
    EXPECT_EQ(effectCount("Other button.mp3"), c.key == 0 ? 1u : 0u);
    // Lets the closing animations run out before the resting values are checked.
    game.seconds(1.0);
    EXPECT_FLOAT_EQ(booth->cameraButton->getScaleX(), 1.f);
    EXPECT_FLOAT_EQ(booth->backgroundButton->getScaleX(), 1.f);
    EXPECT_TRUE(booth->homeButton->isVisible());
    EXPECT_EQ(booth->blackOverlay->getOpacity(), 0);
    EXPECT_FLOAT_EQ(booth->photoFrame->getScaleX(), 0.f);
    EXPECT_FLOAT_EQ(booth->saveButton->getScaleX(), 0.f);
    EXPECT_EQ(booth->backgroundIndex, 2);
    EXPECT_EQ(booth->figure.characterSprite->getPosition(), place);
    EXPECT_TRUE(std::filesystem::exists(photoPath())) << "the file stays";
    // The live view works again; the next back key leaves.
    tapOn(booth->backgroundButton);
    // Going from 2 to 3 shows that the button carries on from the kept backdrop.
    EXPECT_EQ(booth->backgroundIndex, 3);
    game.keyRelease(engine::kKeyBack);
    EXPECT_EQ(transitions.back().to, "LevelScreen");
}

// The generator at the end names each case after its way of closing, so a failure tells which one
// broke.
INSTANTIATE_TEST_SUITE_P(Ways, CameraViewCloseTest,
                         ::testing::Values(CloseCase{"CloseButton", 0}, CloseCase{"BackKey", engine::kKeyBack},
                                           CloseCase{"OtherKey", 30}),
                         [](const ::testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

// Closes at 0.3 s, when the save button's start at 0.5 s is still to come. The wait of 1 s runs
// past that moment, so a delayed animation that closing had failed to stop would bring the button
// or the frame back.
TEST_F(CameraViewTest, APhotoClosedWhileStillGrowingStaysClosed) {
    enterReadyBooth();
    takePhoto();
    game.seconds(0.3);  // the frame and the darkening are half way in
    ASSERT_GT(booth->photoFrame->getScaleX(), 0.f);
    game.keyRelease(engine::kKeyBack);
    game.seconds(1.0);
    EXPECT_FLOAT_EQ(booth->photoFrame->getScaleX(), 0.f);
    EXPECT_EQ(booth->blackOverlay->getOpacity(), 0);
    EXPECT_FLOAT_EQ(booth->saveButton->getScaleX(), 0.f);
    EXPECT_EQ(screen(), "CameraView") << "the key closed the photo and did not leave";
}

// A backdrop tap in the 0.2 s before the capture starts a bounce that would outlast the capture's
// scale to 0 and bring the button back, dead, over the shown photo.
TEST_F(CameraViewTest, ABackgroundTapJustBeforeTheCaptureStaysHiddenUnderThePhoto) {
    enterReadyBooth();
    tapOn(booth->cameraButton);
    tapOn(booth->backgroundButton);
    ASSERT_EQ(booth->backgroundIndex, 2) << "the live view still works while the capture is pending";
    ASSERT_GT(booth->backgroundButton->getNumberOfRunningActions(), 0u);
    game.seconds(0.2);
    ASSERT_TRUE(booth->isPhotoShown);
    game.seconds(0.5);  // well past the bounce's 0.4 s
    EXPECT_FLOAT_EQ(booth->backgroundButton->getScaleX(), 0.f);
    EXPECT_FLOAT_EQ(booth->cameraButton->getScaleX(), 0.f);
    EXPECT_EQ(booth->backgroundButton->getNumberOfRunningActions(), 0u);
    tapOn(booth->backgroundButton);
    EXPECT_EQ(booth->backgroundIndex, 2);

    // Closed, the live view comes back with both buttons working.
    tapClose();
    EXPECT_FLOAT_EQ(booth->backgroundButton->getScaleX(), 1.f);
    tapOn(booth->backgroundButton);
    EXPECT_EQ(booth->backgroundIndex, 3);
}

TEST_F(CameraViewTest, ASecondCaptureReplacesTheFileAndThePhoto) {
    enterReadyBooth();
    takeAndShowPhoto();
    engine::Texture2D* first = booth->photoSprite->getTexture();
    ASSERT_TRUE(std::filesystem::remove(photoPath()));  // so the second write shows
    tapClose();
    game.seconds(0.1);
    takePhoto();
    EXPECT_NE(booth->photoSprite->getTexture(), first);
    EXPECT_EQ(effectCount("CAMERA CLICK.mp3"), 2u);
    // The log keeps the first photo's line, hence two in all.
    EXPECT_EQ(game.log().count("Image Captured Successfully"), 2u);
    EXPECT_TRUE(std::filesystem::exists(photoPath()));
}

// A directory where the photo should go: nothing can be written there.
TEST_F(CameraViewTest, AFailedWriteIsLoggedKeepsThePhotoShownAndSendsNothingToTheGallery) {
    enterReadyBooth();
    // Creates a directory under the photo's own file name, so opening that path as a file fails.
    // It stays empty, which is what lets the plain remove() further down take it away again.
    std::filesystem::create_directories(photoPath());
    engine::Texture2D* framePicture = booth->photoSprite->getTexture();
    takeAndShowPhoto();
    EXPECT_FALSE(game.log().contains("Image Captured Successfully"));
    EXPECT_TRUE(game.log().contains("could not be written"));
    EXPECT_TRUE(booth->isPhotoShown);
    EXPECT_NE(booth->photoSprite->getTexture(), framePicture) << "the photo is shown all the same";
    EXPECT_FLOAT_EQ(booth->photoFrame->getScaleX(), 0.7f);
    // Forgets the shutter's sounds, so that the button sound counted below can only come from the
    // save tap.
    game.clearSounds();
    tapOn(booth->saveButton);
    // The tap is still answered with its sound, but the host must not be given the name of a file
    // that was never written.
    EXPECT_EQ(game.host().callCount("SaveImageToGallery"), 0u);
    EXPECT_TRUE(game.log().contains("nothing goes to the gallery"));
    EXPECT_EQ(effectCount("Other button.mp3"), 1u);

    // Once the path is free again, the next photo is written and can be saved.
    std::filesystem::remove(photoPath());
    tapClose();
    game.seconds(0.1);
    takeAndShowPhoto();
    tapOn(booth->saveButton);
    // Exactly one entry: the earlier tap, after the failed write, added none.
    EXPECT_EQ(game.hostCallArgs("SaveImageToGallery"), std::vector<std::string>{"Image_Save.png"});
}

}  // namespace
}  // namespace lumetta::test
