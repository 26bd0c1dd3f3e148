#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <string>

#include "engine/render/BlendFunc.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "support/ScenePixelTest.h"

using namespace engine;

namespace {

using RenderTexturePixelsTest = ScenePixelTest;

const Color4B kRed(255, 0, 0, 255);
const Color4B kGreen(0, 255, 0, 255);
const Color4B kBlue(0, 0, 255, 255);
const Color4B kWhite(255, 255, 255, 255);
const Color4B kBlack(0, 0, 0, 255);
const Color4B kClear(0, 0, 0, 0);

// What a PNG file holds: its size, channel count and pixels (rows top first).
struct PngFile {
    int width = 0, height = 0, channels = 0;
    Image pixels;
};

PngFile readPng(const std::string& path) {
    PngFile file;
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) {
        ADD_FAILURE() << "cannot read " << path << ": " << IMG_GetError();
        return file;
    }
    file.width = surface->w;
    file.height = surface->h;
    file.channels = surface->format->BytesPerPixel;
    if (surface->format->Amask == 0 && file.channels == 4) file.channels = 3;  // padding, not alpha
    SDL_FreeSurface(surface);
    EXPECT_TRUE(file.pixels.initWithImageFile(path)) << path;
    return file;
}

}  // namespace

TEST_F(RenderTexturePixelsTest, EraseBlendCutsTheTexturesAlphaWhereASpriteStampsAndTheTextureShowsUpright) {
    Scene* scene = Scene::create();
    scene->addChild(box(kRed, Rect(0, 0, 768, 1024)));
    RenderTexture* canvas = RenderTexture::create(768, 1024);
    canvas->setPosition(384, 512);
    scene->addChild(canvas, 1);
    Director::getInstance().runWithScene(scene);
    canvas->clear(0, 1, 0, 1);

    Sprite* eraser = box(kWhite, Rect(0, 0, 40, 40));
    eraser->setAnchorPoint(Vec2(0.5f, 0.5f));
    eraser->setBlendFunc(BlendFunc::erase());
    Sprite* soft = box(Color4B(255, 255, 255, 128), Rect(0, 0, 40, 40));
    soft->setAnchorPoint(Vec2(0.5f, 0.5f));
    soft->setBlendFunc(BlendFunc::erase());
    soft->setPosition(500, 800);

    canvas->begin();
    eraser->setPosition(200, 800);
    canvas->visitNode(eraser);
    eraser->setPosition(300, 800);  // one node stamped twice: each stamp keeps its own place
    canvas->visitNode(eraser);
    canvas->visitNode(soft);
    canvas->end();
    canvas->render();
    eraser->setPosition(400, 800);  // too late to matter

    Image screen = frame();
    EXPECT_TRUE(colorNear(at(screen, 200, 800), kRed));
    EXPECT_TRUE(colorNear(at(screen, 300, 800), kRed));
    EXPECT_TRUE(colorNear(at(screen, 250, 800), kGreen));  // between the stamps
    EXPECT_TRUE(colorNear(at(screen, 400, 800), kGreen));
    // Half erased: green and alpha scaled by 1 - 128/255, then over red.
    EXPECT_TRUE(colorNear(at(screen, 500, 800), Color4B(128, 127, 0, 255)));
    EXPECT_TRUE(colorNear(at(screen, 200, 224), kGreen));  // not mirrored to the lower half

    Image picture = canvas->newImage();
    EXPECT_TRUE(colorNear(at(picture, 200, 800), kClear));
    EXPECT_TRUE(colorNear(at(picture, 500, 800), Color4B(0, 127, 0, 127)));
    EXPECT_TRUE(colorNear(at(picture, 200, 224), kGreen));
}

TEST_F(RenderTexturePixelsTest, ALayerDrawnIntoARenderTextureSavesAs768By1024RgbPngTopRowFirst) {
    // A layer squeezed vertically to 0.85 about its centre: blue, a red strip along its top, a
    // green one along its bottom, and a hidden white button in the middle.
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    layer->addChild(box(kBlue, Rect(0, 0, 768, 1024)));
    layer->addChild(box(kRed, Rect(0, 1004, 768, 20)));
    layer->addChild(box(kGreen, Rect(0, 0, 768, 20)));
    Sprite* button = box(kWhite, Rect(334, 462, 100, 100));
    button->setVisible(false);
    layer->addChild(button);
    layer->setScaleY(0.85f);
    scene->addChild(layer);
    Director::getInstance().runWithScene(scene);
    frame();

    RenderTexture* capture = RenderTexture::create(768, 1024);  // never added to the scene
    capture->setPosition(384, 512);
    capture->begin();
    capture->visitNode(layer);
    capture->end();
    capture->render();
    ASSERT_TRUE(capture->saveToFile("Image_Save.png", false));
    ASSERT_TRUE(capture->saveToFile("Image_Save_alpha.png", true));

    const std::string path = FileUtils::getInstance().getWritablePath() + "Image_Save.png";
    EXPECT_EQ(RenderTexture::pathForFile("Image_Save.png"), path);
    PngFile png = readPng(path);
    EXPECT_EQ(png.width, 768);
    EXPECT_EQ(png.height, 1024);
    EXPECT_EQ(png.channels, 3);
    // The squeeze puts the strips at design y 930..947 and 77..94, that is rows 76..93 and 929..946;
    // outside them the texture stayed clear, which is black without alpha.
    EXPECT_TRUE(colorNear(png.pixels.getPixel(100, 10), kBlack));
    EXPECT_TRUE(colorNear(png.pixels.getPixel(100, 84), kRed));
    EXPECT_TRUE(colorNear(png.pixels.getPixel(100, 300), kBlue));
    EXPECT_TRUE(colorNear(png.pixels.getPixel(384, 512), kBlue));  // the hidden button is not in it
    EXPECT_TRUE(colorNear(png.pixels.getPixel(100, 937), kGreen));
    EXPECT_TRUE(colorNear(png.pixels.getPixel(100, 1015), kBlack));

    PngFile withAlpha = readPng(RenderTexture::pathForFile("Image_Save_alpha.png"));
    EXPECT_EQ(withAlpha.channels, 4);
    EXPECT_TRUE(colorNear(withAlpha.pixels.getPixel(100, 10), kClear));
    EXPECT_TRUE(colorNear(withAlpha.pixels.getPixel(100, 84), kRed));

    // The screen's own frame is untouched by the capture.
    Image screen = frame();
    EXPECT_TRUE(colorNear(at(screen, 100, 1015), kBlack));
    EXPECT_TRUE(colorNear(at(screen, 100, 940), kRed));
}
