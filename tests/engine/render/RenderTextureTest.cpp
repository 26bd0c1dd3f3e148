/*
 * Walks RenderTexture through its steps without a picture to judge, checking state, sizes, saved
 * files and log lines instead. The first test goes through clear, begin, visitNode, end and
 * render, then reads the result back as an Image and as a file. The second installs a Renderer of
 * its own in the fixture's director to see which target is current, then calls the steps out of
 * order.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/storage/FileUtils.h"
#include "support/EngineHarness.h"

using namespace engine;
using lumetta::test::EngineTest;
using RenderTextureTest = EngineTest;

namespace {

Sprite* solidSprite() {
    return Sprite::createWithTexture(Texture2D::createWithImage(Image(8, 8, Color4B(255, 255, 255, 255))));
}

}  // namespace

// Without GL nothing is drawn, but every step runs, so a capture in a logic-only run still
// writes a picture (of the last clear colour) where the game expects it.
TEST_F(RenderTextureTest, WithoutGLRunsEveryStepAndSavesItsLastClearColour) {
    RenderTexture* texture = RenderTexture::create(768, 1024);
    texture->setPosition(384, 512);
    EXPECT_EQ(texture->getBoundingBox(), Rect(0, 0, 768, 1024));  // centred: covers the window
    Sprite* shown = texture->getSprite();
    EXPECT_EQ(shown->getTexture(), texture->getRenderTarget()->getTexture());
    // A texture drawn by GL holds its bottom row first, so the sprite that shows it has to be
    // flipped to appear upright.
    EXPECT_TRUE(shown->isFlippedY());
    EXPECT_EQ(shown->getBoundingBox(), Rect(0, 0, 768, 1024));

    texture->clear(0, 0, 1, 1);
    texture->begin();
    EXPECT_TRUE(texture->isDrawing());
    texture->visitNode(solidSprite());
    texture->end();
    texture->render();
    EXPECT_FALSE(texture->isDrawing());
    Image image = texture->newImage();
    EXPECT_EQ(image.getWidth(), 768);
    EXPECT_EQ(image.getHeight(), 1024);
    // The clear colour given as floats comes back as bytes: blue 1 becomes 255.
    EXPECT_EQ(image.getPixel(700, 20), Color4B(0, 0, 255, 255));

    ASSERT_TRUE(texture->saveToFile("Image_Save.png"));
    const std::string path = FileUtils::getInstance().getWritablePath() + "Image_Save.png";
    SDL_Surface* file = IMG_Load(path.c_str());
    ASSERT_NE(file, nullptr) << path;
    EXPECT_EQ(file->w, 768);
    EXPECT_EQ(file->h, 1024);
    EXPECT_EQ(file->format->BytesPerPixel, 3);
    SDL_FreeSurface(file);
    EXPECT_FALSE(engine.log().contains("", "RenderTexture"));
}

TEST_F(RenderTextureTest, DrawsThroughTheDirectorsRendererAndLogsMisuse) {
    Renderer renderer;
    engine.director().setRenderer(&renderer);
    RenderTexture* texture = RenderTexture::create(64, 32);
    texture->begin();
    EXPECT_EQ(renderer.getCurrentRenderTarget(), texture->getRenderTarget());
    texture->begin();  // twice
    texture->end();
    // One end is enough after two begins, so begin does not nest and the repeated call leaves
    // nothing to undo.
    EXPECT_EQ(renderer.getCurrentRenderTarget(), nullptr);
    texture->end();                     // without begin
    texture->visitNode(solidSprite());  // outside begin/end
    EXPECT_FALSE(texture->saveToFile("/no/such/folder/picture.png"));
    // Four calls above go wrong, but three lines match this name; the failed save is looked for by
    // its path instead.
    EXPECT_EQ(engine.log().count("", "RenderTexture"), 3u);
    EXPECT_TRUE(engine.log().contains("/no/such/folder/"));
    EXPECT_EQ(RenderTexture::pathForFile("/tmp/a.png"), "/tmp/a.png");

    RenderTexture* tiny = RenderTexture::create(0, -4);  // a safe stand-in, with a line
    ASSERT_NE(tiny, nullptr);
    EXPECT_EQ(tiny->getPixelsWide(), 1);
    EXPECT_EQ(tiny->getPixelsHigh(), 1);
    EXPECT_TRUE(engine.log().contains("0 x -4"));
    // The director outlives this local renderer, so it has to let go of the pointer before the
    // test returns.
    engine.director().setRenderer(nullptr);
}
