/*
 * Renders real scenes and reads pixels back to check draw order, blending, the placeholder picture
 * and texture lifetime. Each test gets a running scene from runScene(), adds sprites to it, then
 * calls frame() for an image and samples it with at(). Coordinates are scene units with y pointing
 * up. Colours are compared with colorNear(), which leaves room for rounding in the blending.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/ScenePixelTest.h"
#include "support/TestPictures.h"

using namespace engine;

namespace {

class SpritePixelsTest : public ScenePixelTest {
protected:
    // The scene is running before it has any children, so tests add sprites to a live scene and
    // the next frame() shows them.
    Scene* runScene() {
        Scene* scene = Scene::create();
        Director::getInstance().runWithScene(scene);
        return scene;
    }
};

const Color4B kBlack(0, 0, 0, 255);
const Color4B kRed(255, 0, 0, 255);
const Color4B kGreen(0, 255, 0, 255);
const Color4B kBlue(0, 0, 255, 255);
const Color4B kYellow(255, 255, 0, 255);
const Color4B kMagenta(255, 0, 255, 255);
const Color4B kWhite(255, 255, 255, 255);

}  // namespace

TEST_F(SpritePixelsTest, ChildrenDrawByZThenArrivalWithNegativeZBehindTheParent) {
    Scene* scene = runScene();
    // A red parent over (284..484, 412..612); children placed in its space.
    Sprite* parent = box(kRed, Rect(284, 412, 200, 200));
    scene->addChild(parent);
    // In scene space the bar covers x 234..534 and y 502..522, so it sticks out 50 units on either
    // side of the parent. That is why (250, 512) is green while (384, 512) is red.
    parent->addChild(box(kGreen, Rect(-50, 90, 300, 20)), -1);  // a bar behind the parent
    Sprite* blue = box(kBlue, Rect(70, 120, 60, 60));
    parent->addChild(blue, 1);
    // Blue covers x 354..414 and yellow x 384..444, so they overlap in 384..414. The samples at
    // 360, 400 and 430 fall on blue alone, on the overlap and on yellow alone.
    parent->addChild(box(kYellow, Rect(100, 120, 60, 60)), 1);  // same z, later: over blue
    parent->addChild(box(kMagenta, Rect(0, 145, 200, 10)), 0);  // latest, but lower z: under both

    Image first = frame();
    EXPECT_TRUE(colorNear(at(first, 10, 10), kBlack));    // cleared
    EXPECT_TRUE(colorNear(at(first, 250, 512), kGreen));  // the bar shows beside the parent...
    EXPECT_TRUE(colorNear(at(first, 384, 512), kRed));    // ...and is covered by it
    EXPECT_TRUE(colorNear(at(first, 300, 562), kMagenta));
    EXPECT_TRUE(colorNear(at(first, 360, 562), kBlue));
    EXPECT_TRUE(colorNear(at(first, 400, 562), kYellow));
    EXPECT_TRUE(colorNear(at(first, 470, 562), kMagenta));

    // Setting an unchanged z still counts as arriving anew. Only the overlap changes hands: x 430
    // lies beyond blue's right edge at 414 and stays yellow.
    blue->setLocalZOrder(1);  // the same z again: a new arrival, so now it comes last
    Image second = frame();
    EXPECT_TRUE(colorNear(at(second, 400, 562), kBlue));
    EXPECT_TRUE(colorNear(at(second, 430, 562), kYellow));
}

TEST_F(SpritePixelsTest, HalfTransparentSpritesBlendPremultipliedOverWhatIsBehind) {
    Scene* scene = runScene();
    scene->addChild(box(kBlue, Rect(0, 0, 768, 1024)));
    // Three routes to the same half-covering red: alpha in the picture, opacity on the sprite, and
    // opacity together with a tint. All must give the same pixel, so one expected colour serves
    // every case.
    struct Case {
        const char* name;
        Color4B texel;  // straight
        Color3B color;
        uint8_t opacity;
    };
    const Case cases[] = {
        {"half-transparent picture", Color4B(255, 0, 0, 128), Color3B(255, 255, 255), 255},
        {"opaque picture at half opacity", kRed, Color3B(255, 255, 255), 128},
        {"white picture tinted red at half opacity", kWhite, Color3B(255, 0, 0), 128},
    };
    int x = 0;
    for (const Case& c : cases) {
        Sprite* sprite = box(c.texel, Rect(static_cast<float>(x), 0, 100, 100));
        sprite->setColor(c.color);
        sprite->setOpacity(c.opacity);
        scene->addChild(sprite);
        // Sprites are 100 wide and start 200 apart, so they never overlap and x + 50 hits the
        // middle of each. The sampling loop must step by the same 200.
        x += 200;
    }
    Image image = frame();
    x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // red 255 * 128/255 added to blue 255 * (1 - 128/255)
        EXPECT_TRUE(colorNear(at(image, x + 50, 50), Color4B(128, 0, 127, 255)));
        x += 200;
    }
}

TEST_F(SpritePixelsTest, AMissingPictureDrawsAsTheCheckerPlaceholder) {
    Scene* scene = runScene();
    Sprite* sprite = Sprite::create("no_such_picture_for_pixels.png");
    // With the anchor at the corner, the picture covers 100..164 on both axes, which the sample
    // points below rely on.
    sprite->setAnchorPoint(Vec2(0, 0));
    sprite->setPosition(100, 100);
    scene->addChild(sprite);
    Image image = frame();
    // 64 x 64, magenta in the picture's top left square, squares of 8.
    EXPECT_TRUE(colorNear(at(image, 104, 160), kMagenta));
    EXPECT_TRUE(colorNear(at(image, 112, 160), kWhite));
    EXPECT_TRUE(colorNear(at(image, 104, 152), kWhite));
    EXPECT_TRUE(colorNear(at(image, 112, 152), kMagenta));
    EXPECT_TRUE(colorNear(at(image, 160, 104), kMagenta));  // bottom right square: (7 + 7) is even
    EXPECT_TRUE(colorNear(at(image, 170, 104), kBlack));    // and nothing beyond 64 units
    EXPECT_EQ(engine().log().count("no_such_picture_for_pixels.png"), 1u);
}

TEST_F(SpritePixelsTest, SpritesKeepDrawingTheirTexturesAfterTheCacheIsPurged) {
    Scene* scene = runScene();
    const std::string file = lumetta::test::writePicture("green.png", 40, 40, kGreen);
    Sprite* sprite = Sprite::create(file);
    sprite->setPosition(300, 300);
    scene->addChild(sprite);
    EXPECT_TRUE(colorNear(at(frame(), 300, 300), kGreen));

    // Both purges run while the first sprite is on show, so its texture must live on through the
    // sprite's own reference.
    TextureCache::getInstance().removeUnusedTextures();
    TextureCache::getInstance().removeAllTextures();
    Sprite* again = Sprite::create(file);  // read from the file anew
    again->setPosition(500, 300);
    scene->addChild(again);
    Image image = frame();
    EXPECT_TRUE(colorNear(at(image, 300, 300), kGreen));
    EXPECT_TRUE(colorNear(at(image, 500, 300), kGreen));
    // Both textures are alive at this point, so different pointers really mean two textures and
    // not a reused address.
    EXPECT_NE(again->getTexture(), sprite->getTexture());
}
