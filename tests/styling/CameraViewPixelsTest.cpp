// The photo drawn for real (GL pixels): "Image_Save.png" is the screen's live view without its
// buttons, the figure where she was dragged, unsqueezed by a banner; the frame shows that very
// picture, and a second photo replaces both.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "frame/Globals.h"
#include "styling/CameraView.h"
#include "support/GamePixelTest.h"

namespace lumetta::test {
namespace {

class CameraViewPixelsTest : public GamePixelTest {
protected:
    void SetUp() override {
        GamePixelTest::SetUp();
        if (IsSkipped()) return;
        game->launch();
        game->director().replaceScene(CameraView::createScene());
        game->frames(1);
        booth = game->findFirst<CameraView>();
        ASSERT_NE(booth, nullptr);
        game->seconds(1.05);  // input comes on
    }

    engine::Vec2 onScreen(engine::Node* node) const {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }
    void tapOn(engine::Node* node) {
        const engine::Vec2 p = onScreen(node);
        game->tap(p.x, p.y);
    }
    // The screen as the next frame leaves it (top row first).
    engine::Image screen() {
        game->frames(1);
        return drawnScreen();
    }
    // The live view as the screen shows it, with the nodes hidden for that one frame.
    engine::Image screenWithout(std::initializer_list<engine::Node*> hidden) {
        for (engine::Node* n : hidden) n->setVisible(false);
        engine::Image shot = screen();
        for (engine::Node* n : hidden) n->setVisible(true);
        return shot;
    }
    engine::Image savedPhoto() const {
        engine::Image saved;
        EXPECT_TRUE(saved.initWithImageFile(path())) << path();
        return saved;
    }
    std::string path() const { return game->writablePath() + "/" + CameraView::kPhotoFile; }

    // Largest channel difference (red, green, blue) over the square of half-side r around a
    // window point (y up); r < 0 compares the whole picture.
    static int difference(const engine::Image& a, const engine::Image& b, engine::Vec2 at = {}, int r = -1) {
        const int x0 = r < 0 ? 0 : std::max(0, int(at.x) - r), x1 = r < 0 ? 767 : std::min(767, int(at.x) + r);
        const int y0 = r < 0 ? 0 : std::max(0, int(at.y) - r), y1 = r < 0 ? 1023 : std::min(1023, int(at.y) + r);
        int worst = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const engine::Color4B p = a.getPixel(x, 1023 - y), q = b.getPixel(x, 1023 - y);
                worst = std::max({worst, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
            }
        return worst;
    }
    // Largest difference between the picture a texture keeps and a picture, on a 16-unit grid.
    static int difference(const engine::Texture2D* texture, const engine::Image& image) {
        int worst = 0;
        for (int y = 0; y < 1024; y += 16)
            for (int x = 0; x < 768; x += 16) {
                const engine::Color4B p = texture->getPixel(x, y), q = image.getPixel(x, y);
                worst = std::max({worst, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
            }
        return worst;
    }

    CameraView* booth = nullptr;
};

TEST_F(CameraViewPixelsTest, ThePhotoFileIsTheLiveViewWithoutButtonsWithHerWhereSheWasDragged) {
    tapOn(booth->backgroundButton);
    game->seconds(0.45);
    engine::Sprite* her = booth->figure.characterSprite;
    const engine::Vec2 stood = onScreen(her);
    game->drag(stood.x, stood.y, 250, 330, 0.4);
    const engine::Vec2 now = onScreen(her);
    ASSERT_NEAR(now.x, 250, 1);

    const engine::Image expected = screenWithout({booth->cameraButton, booth->backgroundButton, booth->homeButton});
    const engine::Image withButtons = screen();
    const engine::Image withoutHer =
        screenWithout({booth->cameraButton, booth->backgroundButton, booth->homeButton, her});
    // The test looks where things are drawn: the buttons and the figure change those pixels, and
    // the picture is not the same upside down.
    ASSERT_GT(difference(withButtons, expected, onScreen(booth->cameraButton), 20), 40);
    ASSERT_GT(difference(withButtons, expected, onScreen(booth->homeButton), 20), 40);
    ASSERT_GT(difference(expected, withoutHer, now, 30), 40);

    game->runningScene()->setScaleY(0.8f);  // a banner's squeeze does not reach the photo
    tapOn(booth->cameraButton);
    game->seconds(0.2);
    ASSERT_TRUE(booth->isPhotoShown);

    // 768 x 1024, 8-bit RGB without alpha (the PNG header's width, height, depth and colour type).
    std::ifstream file(path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_GE(bytes.size(), 26u);
    auto be32 = [&](std::size_t at) {
        return (unsigned(uint8_t(bytes[at])) << 24) | (unsigned(uint8_t(bytes[at + 1])) << 16) |
               (unsigned(uint8_t(bytes[at + 2])) << 8) | unsigned(uint8_t(bytes[at + 3]));
    };
    EXPECT_EQ(bytes.substr(12, 4), "IHDR");
    EXPECT_EQ(be32(16), 768u);
    EXPECT_EQ(be32(20), 1024u);
    EXPECT_EQ(int(uint8_t(bytes[24])), 8) << "bits per channel";
    EXPECT_EQ(int(uint8_t(bytes[25])), 2) << "colour type: RGB";

    const engine::Image saved = savedPhoto();
    ASSERT_EQ(saved.getWidth(), 768);
    ASSERT_EQ(saved.getHeight(), 1024);
    EXPECT_LE(difference(saved, expected), 2) << "the whole picture, top row first";
    // The frame shows the captured picture itself.
    EXPECT_LE(difference(booth->photoSprite->getTexture(), saved), 2);
}

TEST_F(CameraViewPixelsTest, ASecondPhotoReplacesTheFileAndTheFramesPicture) {
    tapOn(booth->cameraButton);
    game->seconds(0.95);
    const engine::Image first = savedPhoto();
    tapOn(booth->closeButton);
    ASSERT_FALSE(booth->isPhotoShown);
    tapOn(booth->backgroundButton);  // backdrop 2
    game->seconds(0.45);
    const engine::Image expected = screenWithout({booth->cameraButton, booth->backgroundButton, booth->homeButton});
    tapOn(booth->cameraButton);
    game->seconds(0.2);
    const engine::Image second = savedPhoto();
    EXPECT_GT(difference(second, first), 40);
    EXPECT_LE(difference(second, expected), 2);
    EXPECT_LE(difference(booth->photoSprite->getTexture(), second), 2);
    EXPECT_GT(difference(booth->photoSprite->getTexture(), first), 40);
}

TEST_F(CameraViewPixelsTest, AFlashJustBeforeTheCaptureIsInThePhoto) {
    const engine::Image live = screenWithout({booth->cameraButton, booth->backgroundButton, booth->homeButton});
    tapOn(booth->cameraButton);
    game->frames(8);  // the capture is three frames away: a second tap flashes into it
    tapOn(booth->cameraButton);
    game->seconds(0.1);
    ASSERT_TRUE(booth->isPhotoShown);
    const engine::Image saved = savedPhoto();
    // White at opacity 100 over the live view.
    for (const engine::Vec2 at : {engine::Vec2(100, 100), engine::Vec2(384, 900), engine::Vec2(600, 500)}) {
        const engine::Color4B under = live.getPixel(int(at.x), 1023 - int(at.y));
        const engine::Color4B got = saved.getPixel(int(at.x), 1023 - int(at.y));
        auto flashed = [](int c) { return c + (255 - c) * 100 / 255; };
        EXPECT_NEAR(got.r, flashed(under.r), 3) << at.x << ", " << at.y;
        EXPECT_NEAR(got.g, flashed(under.g), 3) << at.x << ", " << at.y;
        EXPECT_NEAR(got.b, flashed(under.b), 3) << at.x << ", " << at.y;
    }
}

TEST_F(CameraViewPixelsTest, APhotoThatCouldNotBeWrittenIsStillShownInTheFrame) {
    const engine::Image expected = screenWithout({booth->cameraButton, booth->backgroundButton, booth->homeButton});
    ASSERT_TRUE(std::filesystem::create_directories(path()));
    tapOn(booth->cameraButton);
    game->seconds(0.2);
    ASSERT_TRUE(booth->isPhotoShown);
    engine::Texture2D* shown = booth->photoSprite->getTexture();
    ASSERT_TRUE(shown->hasPixels());
    EXPECT_LE(difference(shown, expected), 2);
}

}  // namespace
}  // namespace lumetta::test
