/*
 * Compares the picture that the share button saves with the menu as the test draws it, around
 * three points. The test opens the panel, shares, loads the saved file, then draws the menu once
 * without the panel and the play button and once with them. Those two drawings must differ at both
 * buttons, which proves that the squares lie on them. Only then does a match between the saved
 * file and the drawing without them mean something.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/MenuItemImage.h"
#include "frame/Globals.h"
#include "menus/MainScreen.h"
#include "menus/SettingPanel.h"
#include "support/GLPixelTest.h"
#include "support/GameHarness.h"

namespace lumetta::test {
namespace {

// The share's picture, drawn for real: the main menu as it is, without the settings panel and
// the play button.
class SettingPanelSharePixelsTest : public GLPixelTest {
protected:
    void SetUp() override {
        GLPixelTest::SetUp();
        // A skip in the base set-up returns only from that function, so without this line a game
        // would still be built.
        if (IsSkipped()) return;
        game = std::make_unique<GameHarness>();
    }
    void TearDown() override {
        // The game goes before the base tears down, in the reverse order of SetUp.
        game.reset();
        GLPixelTest::TearDown();
    }
    void tapOn(engine::Node* node) {
        const engine::Vec2 p = node->getParent()->convertToWorldSpace(node->getPosition());
        game->tap(p.x, p.y);
    }
    // Searches under MainPanel only. It gives nullptr when no button has the tag, and the callers
    // use the result unchecked.
    engine::MenuItemImage* item(int tag) const {
        for (auto* i : game->findAll<engine::MenuItemImage>(MainPanel))
            if (i->getTag() == tag) return i;
        return nullptr;
    }
    // The canvas has the size asserted for the saved file, so pixels of the two can be compared
    // one to one.
    engine::Image draw(engine::Node* menu) {
        engine::RenderTexture* canvas = engine::RenderTexture::create(768, 1024);
        canvas->begin();
        canvas->visitNode(menu);
        canvas->end();
        canvas->render();
        return canvas->newImage();
    }
    // Largest channel difference over the square of half-side r around a window point.
    static int difference(const engine::Image& a, const engine::Image& b, engine::Vec2 at, int r) {
        int worst = 0;
        for (int y = int(at.y) - r; y <= int(at.y) + r; ++y)
            for (int x = int(at.x) - r; x <= int(at.x) + r; ++x) {
                // Window points count y from the bottom and picture rows from the top, so y 0 is
                // row 1023. The square must lie inside the picture: around (700, 500) with r 20, x
                // reaches 720 of 768. Alpha is not compared.
                const engine::Color4B p = a.getPixel(x, 1023 - y), q = b.getPixel(x, 1023 - y);
                worst = std::max({worst, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
            }
        return worst;
    }

    std::unique_ptr<GameHarness> game;
};

TEST_F(SettingPanelSharePixelsTest, TheSharedPictureIsTheMenuWithoutThePanelAndThePlayButton) {
    game->launch();
    game->tap(398, 236);
    game->seconds(3.6);
    ASSERT_NE(MainPanel, nullptr);
    tapOn(item(1000));
    // The panel's buttons take taps only from two seconds after it opens.
    game->seconds(2.05);
    tapOn(item(1004));
    ASSERT_EQ(game->hostCallArgs("SaveImageAndroidJNI"), std::vector<std::string>{"Image_Save.png"});

    engine::Image saved;
    ASSERT_TRUE(saved.initWithImageFile(game->writablePath() + "/Image_Save.png"));
    ASSERT_EQ(saved.getWidth(), 768);
    ASSERT_EQ(saved.getHeight(), 1024);

    auto* menu = game->findFirst<MainScreen>();
    engine::Node* gear = item(1000);
    engine::Node* play = menu->getPlayButton();
    const engine::Vec2 gearAt = gear->getParent()->convertToWorldSpace(gear->getPosition());
    const engine::Vec2 playAt = menu->convertToWorldSpace(play->getPosition());

    MainPanel->setVisible(false);
    play->setVisible(false);
    const engine::Image without = draw(menu);
    // Both are shown again before the second drawing, which has to contain them.
    MainPanel->setVisible(true);
    play->setVisible(true);
    const engine::Image with = draw(menu);

    EXPECT_GT(difference(with, without, gearAt, 20), 40) << "the gear is drawn where the test looks";
    EXPECT_GT(difference(with, without, playAt, 20), 40) << "the play button is drawn where the test looks";
    // A difference of 2 steps in a channel passes, far below the 40 that each button has just been
    // shown to exceed.
    EXPECT_LE(difference(saved, without, gearAt, 20), 2);
    EXPECT_LE(difference(saved, without, playAt, 20), 2);
    EXPECT_LE(difference(saved, without, engine::Vec2(700, 500), 20), 2) << "the backdrop";
}

}  // namespace
}  // namespace lumetta::test
