#include <gtest/gtest.h>

#include <string>

#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/EngineHarness.h"
#include "support/TestPictures.h"

using namespace engine;
using lumetta::test::EngineTest;
using SpriteTest = EngineTest;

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
    engine.frames(1);  // the creation references are gone: only the cache and the sprites hold
    cache.addImage(unusedFile);
    Texture2D* texture = shown->getTexture();

    cache.removeUnusedTextures();
    EXPECT_EQ(cache.getTextureForKey(unusedFile), nullptr);
    EXPECT_EQ(cache.getTextureForKey(shownFile), texture);

    cache.removeAllTextures();
    engine.frames(1);
    EXPECT_EQ(shown->getTexture(), texture);
    EXPECT_EQ(texture->getReferenceCount(), 1u);  // the sprite's own
    EXPECT_EQ(texture->getPixel(3, 3), Color4B(0, 255, 0, 255));
    EXPECT_TRUE(missing->getTexture()->isPlaceholder());
    EXPECT_EQ(missing->getTexture()->getPixelsWide(), 64);
    Texture2D* reread = cache.addImage(shownFile);
    EXPECT_NE(reread, texture);
    EXPECT_EQ(reread->getPixel(3, 3), Color4B(0, 255, 0, 255));
}
