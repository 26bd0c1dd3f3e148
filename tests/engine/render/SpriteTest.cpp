/*
 * Checks sprites and labels through their properties, without looking at pixels: content size,
 * texture rectangle, file name, placeholder use and reference counts. Pictures come from the
 * fixtures folder or are written for the test, and a name that doesn't exist gives the 64 x 64
 * placeholder as a known starting size. Tests that depend on time or on released references step
 * the engine with frames() or seconds().
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/EngineHarness.h"
#include "support/TestPictures.h"

using namespace engine;
using lumetta::test::EngineTest;

namespace {
const std::string kPicture = std::string(LUMETTA_TEST_FIXTURES) + "/images/rows_4x4.png";
}

using SpriteTest = EngineTest;

TEST_F(SpriteTest, MissingPictureShowsThePlaceholderWithOneLineNamingIt) {
    Sprite* sprite = Sprite::create("sprite test: missing.png");
    // A second request for the same missing name must not log again, hence the count of 1 below.
    Sprite::create("sprite test: missing.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->getTexture()->isPlaceholder());
    EXPECT_EQ(sprite->getContentSize(), Size(64, 64));
    EXPECT_EQ(engine.log().count("sprite test: missing.png"), 1u);
}

TEST_F(SpriteTest, SetTextureStretchesToTheBoxButAFrameBringsItsOwnSize) {
    Sprite* sprite = Sprite::create("no such picture.png");  // 64 x 64
    sprite->setTexture(kPicture);                            // 4 x 4 picture
    // The sprite keeps its 64 x 64 box and only the texture rectangle follows the new picture, so
    // 4 x 4 pixels are stretched over it.
    EXPECT_EQ(sprite->getContentSize(), Size(64, 64));
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 4, 4));
    // The frame is half the picture's height, so a size of 4 x 2 can only come from the frame's
    // rectangle and not from the whole texture.
    sprite->setSpriteFrame(SpriteFrame::create(kPicture, Rect(0, 0, 4, 2)));
    EXPECT_EQ(sprite->getContentSize(), Size(4, 2));
}

TEST_F(SpriteTest, AnimateShowsEachPictureAsTheWholeFrame) {
    Scene* scene = Scene::create();
    Sprite* sprite = Sprite::create("no such picture.png");
    scene->addChild(sprite);
    engine.director().runWithScene(scene);
    engine.frames(1);
    Animation* animation = Animation::create({kPicture}, 0.1f);
    sprite->runAction(Animate::create(animation));
    // One picture at 0.1 s a frame is over well before 0.2 s, so this also checks that the picture
    // stays after the animation ends. The size goes from 64 x 64 to 4 x 4, unlike with
    // setTexture() above.
    engine.seconds(0.2);
    EXPECT_EQ(sprite->getFileName(), kPicture);
    EXPECT_EQ(sprite->getContentSize(), Size(4, 4));
}

TEST_F(SpriteTest, LabelMeasuresItsTextAndKeepsAFontOfAtLeastOnePoint) {
    Label* label = Label::createWithSystemFont("Hair Salon", "Arial", 20);
    const Size small = label->getContentSize();
    EXPECT_GT(small.width, 0);
    label->setSystemFontSize(40);
    // Twice the font size should give about twice the width; 1.5 leaves room for font rounding and
    // for whichever font stands in for Arial.
    EXPECT_GT(label->getContentSize().width, small.width * 1.5f);
    label->setSystemFontSize(0);
    // A size of 0 is raised to 1 instead of being kept or refused.
    EXPECT_EQ(label->getSystemFontSize(), 1.f);
    label->setString("");
    EXPECT_EQ(label->getContentSize().width, 0);
}

TEST_F(SpriteTest, PurgingTheTextureCacheNeverTakesATextureFromALiveSprite) {
    TextureCache& cache = TextureCache::getInstance();
    const std::string shownFile = lumetta::test::writePicture("shown.png", 4, 4, Color4B(0, 255, 0, 255));
    const std::string unusedFile = lumetta::test::writePicture("unused.png", 4, 4, Color4B(255, 0, 0, 255));
    Scene* scene = Scene::create();
    Sprite* shown = Sprite::create(shownFile);
    Sprite* missing = Sprite::create("no_such_picture_for_purges.png");
    scene->addChild(shown);
    scene->addChild(missing);
    engine.director().runWithScene(scene);
    // Without this frame the references left from creation would still count, and the reference
    // count of 1 checked further down couldn't be reached.
    engine.frames(1);  // the creation references are gone: only the cache and the sprites hold
    cache.addImage(unusedFile);
    Texture2D* texture = shown->getTexture();

    cache.removeUnusedTextures();
    EXPECT_EQ(cache.getTextureForKey(unusedFile), nullptr);
    // Only the picture no sprite shows is dropped; the shown one stays cached as the same object.
    EXPECT_EQ(cache.getTextureForKey(shownFile), texture);

    // This empties the cache even of textures in use. The sprite's reference is then the last one,
    // and it alone keeps the pixels readable.
    cache.removeAllTextures();
    engine.frames(1);
    EXPECT_EQ(shown->getTexture(), texture);
    EXPECT_EQ(texture->getReferenceCount(), 1u);  // the sprite's own
    EXPECT_EQ(texture->getPixel(3, 3), Color4B(0, 255, 0, 255));
    EXPECT_TRUE(missing->getTexture()->isPlaceholder());
    EXPECT_EQ(missing->getTexture()->getPixelsWide(), 64);
    Texture2D* reread = cache.addImage(shownFile);
    // The old texture is still alive in the sprite, so a different pointer proves that the file
    // was read again.
    EXPECT_NE(reread, texture);
    EXPECT_EQ(reread->getPixel(3, 3), Color4B(0, 255, 0, 255));
}
