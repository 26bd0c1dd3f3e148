#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/render/DrawSavings.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "frame/Globals.h"
#include "hairsalon/HairSalon.h"
#include "menus/LevelScreen.h"
#include "menus/MainScreen.h"
#include "spa/Spaview.h"
#include "styling/CameraView.h"
#include "styling/Dressup.h"
#include "styling/MakeUp.h"
#include "support/GamePixelTest.h"

namespace lumetta::test {
namespace {

// Each way the renderer saves work, alone, against a frame drawn with none of them: the frames of
// the game's screens must come out the same, pixel for pixel. Trimmed and cut quads are other
// triangles over the same picture, so GL may round the texture coordinate it interpolates at a pixel the
// other way: one step of 255 on a few pixels is all that may change, and nothing else may.
struct Saving {
    const char* name;
    bool engine::DrawSavings::*flag;
    int rounding;  // the largest channel step a pixel may move
};
const Saving kSavings[] = {
    {"trimmed transparent margins", &engine::DrawSavings::trimTransparentMargins, 1},
    {"colour-only clears", &engine::DrawSavings::clearColourOnly, 0},
    {"opaque pictures unblended", &engine::DrawSavings::skipBlendingWhenOpaque, 0},
    {"particles outside the view culled", &engine::DrawSavings::cullParticlesOutsideView, 0},
    {"uploaded pixels released", &engine::DrawSavings::releaseUploadedPixels, 0},
    {"parts hidden by opaque pictures left out", &engine::DrawSavings::leaveOutHiddenParts, 1},
    {"pictures shown texel for pixel unfiltered", &engine::DrawSavings::sampleExactPicturesUnfiltered, 1},
    {"first part handed to the driver early", &engine::DrawSavings::handOffFirstPartEarly, 0},
    {"render textures shown only where painted", &engine::DrawSavings::showOnlyPaintedPartsOfRenderTextures, 1},
    {"quads that change nothing left out", &engine::DrawSavings::leaveOutQuadsThatChangeNothing, 0},
    {"subtrees without area left out", &engine::DrawSavings::leaveOutSubtreesWithoutArea, 0},
};
// Pixels that rounding may move, at most: one in a thousand.
constexpr std::size_t kRoundedPixels = 768 * 1024 / 1000;

struct Screen {
    const char* name;
    // Brings the game to the screen in steady play, from a launched game on the splash.
    std::function<void(GameHarness&)> reach;
};

// An activity for character 1, past its intro.
void enter(GameHarness& g, engine::Scene* (*createScene)()) {
    WhichCharacter = 1;
    g.director().replaceScene(createScene());
    g.seconds(3.0);
}

// The spa with the blue mask's sponge picked (its snapshot in the mask's render texture) and a
// stroke rubbed across the cheeks: a render texture that holds paint, some of it erased.
void rubInSpa(GameHarness& g) {
    enter(g, &Spaview::createScene);
    Spaview* spa = g.findFirst<Spaview>();
    ASSERT_NE(spa, nullptr);
    const engine::Sprite* sponge = spa->tools[2];
    const engine::Vec2 at = sponge->getParent()->convertToWorldSpace(sponge->getPosition());
    g.touchDown(at.x, at.y);
    for (float x = 260; x <= 420; x += 40) {
        const engine::Vec2 p = spa->convertToWorldSpace(engine::Vec2(x, 420));
        g.touchMove(p.x, p.y);
    }
    ASSERT_FALSE(spa->maskTexture1->getSprite()->getTexture()->getPaintedRect().isEmpty()) << "the mask holds paint";
}

class ScreenDrawSavingsPixelsTest : public GamePixelTest, public ::testing::WithParamInterface<Screen> {
protected:
    // The running scene drawn as it stands (no time passes), read back.
    engine::Image draw(const engine::DrawSavings& savings) {
        renderer->setSavings(savings);
        renderer->beginFrame();
        game->runningScene()->visit(renderer.get(), engine::AffineTransform::identity());
        renderer->endFrame();
        return renderer->readPixels();
    }
};

TEST_P(ScreenDrawSavingsPixelsTest, EachSavingAloneAndAllTogetherDrawTheFrameDrawnWithout) {
    game->launch();
    GetParam().reach(*game);
    ASSERT_NE(game->runningScene(), nullptr);

    const engine::Image plain = draw(engine::DrawSavings::none());
    ASSERT_EQ(frameDifferences(draw(engine::DrawSavings::none()), plain), "") << "the same frame drawn twice";
    for (const Saving& saving : kSavings) {
        engine::DrawSavings only = engine::DrawSavings::none();
        only.*saving.flag = true;
        // Twice: the second frame draws from what the first left behind (pixels given up, say).
        for (int pass = 1; pass <= 2; ++pass)
            EXPECT_EQ(frameDifferences(draw(only), plain, saving.rounding, saving.rounding ? kRoundedPixels : 0), "")
                << saving.name << ", frame " << pass;
    }
    EXPECT_EQ(frameDifferences(draw(engine::DrawSavings()), plain, 1, kRoundedPixels), "") << "all savings";
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenDrawSavingsPixelsTest,
    ::testing::Values(Screen{"Splash", [](GameHarness& g) { g.seconds(0.5); }},
                      Screen{"MainMenu",
                             [](GameHarness& g) {
                                 g.director().replaceScene(MainScreen::createScene());
                                 g.seconds(3.0);
                             }},
                      Screen{"LevelMap",
                             [](GameHarness& g) {
                                 g.director().replaceScene(LevelScreen::createScene());
                                 g.seconds(2.0);
                             }},
                      Screen{"HairSalon", [](GameHarness& g) { enter(g, &HairSalon::createScene); }},
                      Screen{"Spa", [](GameHarness& g) { enter(g, &Spaview::createScene); }},
                      Screen{"SpaRubbing", rubInSpa},
                      Screen{"MakeUp", [](GameHarness& g) { enter(g, &MakeUp::createScene); }},
                      Screen{"Dressup", [](GameHarness& g) { enter(g, &Dressup::createScene); }},
                      Screen{"PhotoBooth", [](GameHarness& g) { enter(g, &CameraView::createScene); }}),
    [](const ::testing::TestParamInfo<Screen>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumetta::test
