// Entering the photo booth: what the host hears, the intro voice, the input gate, the screen as
// it is built and the styled figure with the booth's differences.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/EventListenerKeyboard.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "frame/Globals.h"
#include "frame/SpriteWithHue.h"
#include "styling/CameraViewTest.h"

namespace lumetta::test {
namespace {

// The record of host calls is emptied first, so the three names must come from the entry itself.
// Their order is fixed, while further calls may follow them.
TEST_F(CameraViewTest, EntryReportsTheScreenAndQuietsTheHostsPromotionBeforeAnythingElse) {
    game.host().clear();
    enterBooth();
    std::vector<std::string> methods;
    for (const auto& call : game.host().calls()) methods.push_back(call.methodName);
    // Stops the test when there are fewer than three calls, since begin() + 3 would then run past
    // the end.
    ASSERT_GE(methods.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(methods.begin(), methods.begin() + 3),
              (std::vector<std::string>{"sendScreen", "mainScreenFalse", "hideMore"}));
    EXPECT_EQ(game.hostCallArgs("sendScreen"), std::vector<std::string>{"Lumetta : CameraView"});
    EXPECT_EQ(game.host().callCount("SaveImageToGallery"), 0u);
}

struct IntroCase {
    uint32_t draw;
    const char* voice;
};

class CameraViewIntroTest : public CameraViewTest, public ::testing::WithParamInterface<IntroCase> {};

TEST_P(CameraViewIntroTest, OneIntroVoiceASecondAfterEntryChosenByTheLowBit) {
    // Scripted before the entry, so the draw is in place whenever the booth makes its choice.
    engine::scriptRandom32({GetParam().draw});
    enterBooth();
    game.clearSounds();
    // The two checks bracket the one-second mark: silence at 0.9 s, the voice by 1.05 s.
    game.seconds(0.9);
    EXPECT_TRUE(game.effectsPlayed().empty());
    game.seconds(0.15);
    EXPECT_EQ(game.effectsPlayed(), std::vector<std::string>{GetParam().voice});
    game.seconds(3.0);
    EXPECT_EQ(game.effectsPlayed().size(), 1u) << "the intro plays once";
}

// An even draw gives the first clip and an odd one the second. The 6 tells the low bit apart from
// a test for zero, which 0 and 1 alone would not. The largest draw is -1 when read as signed, and
// -1 % 2 is -1 in C++, so a signed choice that compares the remainder with 1 would fail here.
INSTANTIATE_TEST_SUITE_P(Draws, CameraViewIntroTest,
                         ::testing::Values(IntroCase{0, "LET'S CLICK A PICTURE FOR GOOD MEMORU .mp3"},
                                           IntroCase{1, "LET'S TAKE THE PICTURE .mp3"},
                                           IntroCase{6, "LET'S CLICK A PICTURE FOR GOOD MEMORU .mp3"},
                                           IntroCase{0xFFFFFFFFu, "LET'S TAKE THE PICTURE .mp3"}));

TEST_F(CameraViewTest, TouchesAndKeysWaitASecondAfterEntry) {
    enterBooth();
    EXPECT_FALSE(inputOn());
    const int before = booth->backgroundIndex;
    tapOn(booth->backgroundButton);
    game.keyRelease(engine::kKeyBack);
    EXPECT_EQ(booth->backgroundIndex, before);
    EXPECT_EQ(screen(), "CameraView");
    game.seconds(1.0);
    EXPECT_TRUE(inputOn());
    tapOn(booth->backgroundButton);
    // One step on from 1. Had the tap before the gate only been delayed, the index would be 3 by
    // now.
    EXPECT_EQ(booth->backgroundIndex, 2);
}

TEST_F(CameraViewTest, TheLiveViewIsBuiltWithThePhotosPartsOutOfSight) {
    enterBooth();
    CameraView* b = booth;
    EXPECT_EQ(b->backgroundIndex, 1);
    EXPECT_EQ(b->background->getFileName(), "camera_view_Background_1.png");
    EXPECT_FALSE(b->isPhotoShown);
    // The tall layout: the layer squeezed, the backdrop stretched to cover the window again.
    EXPECT_FLOAT_EQ(b->getScaleY(), 0.85f);
    // On screen the two scales multiply to 0.85 * 1.25 = 1.0625, so the backdrop ends slightly
    // taller than unsqueezed.
    EXPECT_FLOAT_EQ(b->background->getScaleY(), 1.25f);
    struct Placed {
        engine::Sprite* node;
        const char* picture;
        engine::Vec2 position;
        int z;
        float scale;
    };
    // Parts of the photo wait at scale 0, while the two sheets at scale 5 are hidden by their
    // opacity, checked below. The home button's height follows the tall-screen offset: with
    // I5_Height at 44 it is 975 + 88 = 1063.
    const Placed placed[] = {
        {b->cameraButton, "camera_view_camera_button.png", {686, 173}, 5, 1.f},
        {b->backgroundButton, "camera_view_bg_button.png", {686, 350}, 5, 1.f},
        {b->saveButton, "camera_view_save.png", {686, 120}, 5, 0.f},
        {b->photoFrame, "camera_view_frame.png", {380, 532}, 5, 0.f},
        {b->homeButton, "Setting_2_1.png", {60, 975 + 2.f * I5_Height}, 60, 1.f},
        {b->blackOverlay, "black_image.png", {384, 512}, 4, 5.f},
        {b->flashSprite, "CameraClickWhiteImg.png", {384, 512}, 4, 5.f},
    };
    for (const Placed& p : placed) {
        ASSERT_NE(p.node, nullptr) << p.picture;
        EXPECT_EQ(p.node->getParent(), b) << p.picture;
        EXPECT_EQ(p.node->getFileName(), p.picture);
        EXPECT_EQ(p.node->getPosition(), p.position) << p.picture;
        EXPECT_EQ(p.node->getLocalZOrder(), p.z) << p.picture;
        EXPECT_FLOAT_EQ(p.node->getScaleX(), p.scale) << p.picture;
    }
    EXPECT_FLOAT_EQ(b->photoFrame->getRotation(), -10.f);
    EXPECT_EQ(b->blackOverlay->getOpacity(), 0);
    EXPECT_EQ(b->flashSprite->getOpacity(), 0);
    // The frame's children: the close button on its top left corner, the photo behind it.
    EXPECT_EQ(b->closeButton->getParent(), b->photoFrame);
    // In the frame's own space, not the layer's. As children of the frame, the close button and
    // the photo are hidden by its scale of 0.
    EXPECT_EQ(b->closeButton->getPosition(), engine::Vec2(0, 1032));
    EXPECT_EQ(b->photoSprite->getParent(), b->photoFrame);
    EXPECT_EQ(b->photoSprite->getLocalZOrder(), -1);
    EXPECT_EQ(b->photoSprite->getContentSize(), b->photoFrame->getContentSize());
    // The figure stands in the middle, over the backdrop and under the buttons.
    ASSERT_NE(b->figure.characterSprite, nullptr);
    EXPECT_EQ(b->figure.characterSprite->getParent(), b);
    EXPECT_EQ(b->figure.characterSprite->getPosition(), engine::Vec2(384, 512));
    // Order 2 is also below the sheets at 4, so the darkening and the flash cover the figure but
    // not the frame and buttons at 5.
    EXPECT_EQ(b->figure.characterSprite->getLocalZOrder(), 2);
}

// Sizes the pictures must keep: the photo shows undistorted through the frame's window once the
// layer squeezes it, and the backdrop, the overlay and the flash cover the whole window.
TEST_F(CameraViewTest, TheFramesWindowKeepsThePhotosShapeAndTheSheetsCoverTheScreen) {
    enterBooth();
    const engine::Texture2D* frame = booth->photoFrame->getTexture();
    ASSERT_TRUE(frame->hasPixels());
    const int w = frame->getPixelsWide(), h = frame->getPixelsHigh();
    auto clear = [frame](int x, int y) { return frame->getPixel(x, y).a == 0; };
    ASSERT_TRUE(clear(w / 2, h / 2)) << "the window is transparent";
    // Walks outwards from the centre along the middle row and column until the next pixel is not
    // fully transparent. The bounds keep each read inside the picture.
    int left = w / 2, right = w / 2, top = h / 2, bottom = h / 2;
    while (left > 0 && clear(left - 1, h / 2)) --left;
    while (right < w - 1 && clear(right + 1, h / 2)) ++right;
    while (top > 0 && clear(w / 2, top - 1)) --top;
    while (bottom < h - 1 && clear(w / 2, bottom + 1)) ++bottom;
    EXPECT_GT(left, 0);
    EXPECT_LT(right, w - 1);
    // Both ends are inclusive, hence the + 1. A window of 612 by 960 pixels would give 612 / (960
    // * 0.85) = 0.75.
    const float shown = (right - left + 1) / ((bottom - top + 1) * booth->getScaleY());
    EXPECT_NEAR(shown, 3.f / 4.f, 0.01f) << "the window on screen, width over height";
    // The stretched photo keeps the window's proportions: the canvas has them too.
    EXPECT_NEAR(w / (h * booth->getScaleY()), 3.f / 4.f, 0.01f);

    for (engine::Sprite* sheet : {booth->background, booth->blackOverlay, booth->flashSprite}) {
        // The box is in the layer's space and already includes the sheet's scale; converting its
        // corners adds the layer's squeeze. A sheet may reach beyond the window, but must not fall
        // short of it.
        const engine::Rect box = sheet->getBoundingBox();
        const engine::Vec2 low = booth->convertToWorldSpace(box.origin);
        const engine::Vec2 high =
            booth->convertToWorldSpace(box.origin + engine::Vec2(box.size.width, box.size.height));
        EXPECT_LE(low.x, 0.f) << sheet->getFileName();
        EXPECT_LE(low.y, 0.f) << sheet->getFileName();
        EXPECT_GE(high.x, 768.f) << sheet->getFileName();
        EXPECT_GE(high.y, 1024.f) << sheet->getFileName();
    }
}

// The booth's figure: gloves drawn over the clothes, and no default clothes under a dress.
struct FigureCase {
    // Values for SetDress and SetGlowes, where 0 means none is worn.
    int dress, gloves;
    bool defaultClothes;
};

class CameraViewFigureTest : public CameraViewTest, public ::testing::WithParamInterface<FigureCase> {};

TEST_P(CameraViewFigureTest, GlovesComeAfterTheClothesAndTheDefaultClothesOnlyWithoutADress) {
    const FigureCase c = GetParam();
    // The look has to be set before the entry, which builds the figure from it.
    SetDress = c.dress;
    SetGlowes = c.gloves;
    enterBooth();
    const StyledFigure& f = booth->figure;
    // Gloves and dress have sprites even when not worn, only invisible; the default clothes have
    // none at all under a dress.
    ASSERT_NE(f.glovesSprite, nullptr);
    ASSERT_NE(f.dressSprite, nullptr);
    EXPECT_EQ(f.glovesSprite->getPosition(), engine::Vec2(359, 666));
    EXPECT_EQ(f.glovesSprite->isVisible(), c.gloves != 0);
    EXPECT_EQ(f.dressSprite->isVisible(), c.dress != 0);
    // Later among equals draws on top: the gloves over the dress and over the default clothes.
    EXPECT_GT(f.glovesSprite->getOrderOfArrival(), f.dressSprite->getOrderOfArrival());
    if (!c.defaultClothes) {
        EXPECT_EQ(f.defaultClothSprite, nullptr);
        // A null pointer alone would not rule out a sprite that was added but not stored, so the
        // children are searched by file name too.
        for (engine::Node* child : f.characterSprite->getChildren())
            if (auto* s = dynamic_cast<engine::Sprite*>(child)) {
                EXPECT_NE(s->getFileName(), "character_defualt_cloth.png");
            }
        return;
    }
    ASSERT_NE(f.defaultClothSprite, nullptr);
    EXPECT_TRUE(f.defaultClothSprite->isVisible());
    EXPECT_GT(f.glovesSprite->getOrderOfArrival(), f.defaultClothSprite->getOrderOfArrival());
}

INSTANTIATE_TEST_SUITE_P(Looks, CameraViewFigureTest,
                         ::testing::Values(FigureCase{0, 0, true}, FigureCase{0, 4, true}, FigureCase{4, 0, false},
                                           FigureCase{3, 2, false}));

TEST_F(CameraViewTest, TheBoothReadsTheLookAndWritesNothingIntoIt) {
    SetDress = 2;
    DressColor = 1.5f;
    SetHair = 3;
    enterReadyBooth();
    tapOn(booth->backgroundButton);
    takeAndShowPhoto();
    EXPECT_EQ(SetDress, 2);
    EXPECT_FLOAT_EQ(DressColor, 1.5f);
    EXPECT_EQ(SetHair, 3);
    // Shows that the look was really read; the unchanged globals alone would also pass if the
    // booth ignored them.
    EXPECT_FLOAT_EQ(booth->figure.dressSprite->getHue(), 1.5f);
}

}  // namespace
}  // namespace lumetta::test
