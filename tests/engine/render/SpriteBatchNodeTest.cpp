/*
 * Fills a SpriteBatchNode past its starting capacity, offers it children it must refuse, removes
 * one, and then lets the director draw the scene through a counting renderer. The sprites must
 * share the batch's own texture, which is what lets all of them go out in a single draw call.
 */
#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatchNode.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/EngineHarness.h"
#include "support/TestPictures.h"

using namespace engine;
using lumetta::test::EngineTest;
using SpriteBatchNodeTest = EngineTest;

TEST_F(SpriteBatchNodeTest, TakesAnyNumberOfItsOwnSpritesWhichTheDirectorDrawsInOneCallEachFrame) {
    Renderer renderer;  // without GL: counts what it would draw
    engine.director().setRenderer(&renderer);
    Scene* scene = Scene::create();
    SpriteBatchNode* drops =
        SpriteBatchNode::create(lumetta::test::writePicture("drop.png", 8, 8, Color4B(0, 0, 255, 255)), 500);
    scene->addChild(drops);
    engine.director().runWithScene(scene);
    // Tags run from 2000 to 2599, so the last sprite can be looked up by 2599 further down. The
    // batch was created for 500, and the last 100 must be taken all the same.
    for (int i = 0; i < 600; ++i) {  // past the capacity
        Sprite* drop = Sprite::createWithTexture(drops->getTexture());
        drop->setPosition(static_cast<float>(i), 100.f);
        drop->setRotation(static_cast<float>(i));
        drops->addChild(drop, 0, 2000 + i);
    }
    EXPECT_EQ(drops->getChildrenCount(), 600u);

    // What does not belong is refused with a line saying how to fix it.
    drops->addChild(Sprite::createWithTexture(Texture2D::createWithImage(Image(2, 2))));
    drops->addChild(Node::create());
    EXPECT_EQ(drops->getChildrenCount(), 600u);
    EXPECT_EQ(engine.log().count("createWithTexture(batch->getTexture())", "SpriteBatchNode"), 2u);

    Node* last = drops->getChildByTag(2599);
    ASSERT_NE(last, nullptr);
    drops->removeChild(last, false);
    EXPECT_EQ(drops->getChildByTag(2599), nullptr);

    engine.frames(1);
    EXPECT_EQ(renderer.getDrawCallCount(), 1u);
    // 600 accepted less the one removed; the two refused nodes add nothing.
    EXPECT_EQ(renderer.getQuadCount(), 599u);
    engine.frames(1);  // every frame starts counting again
    EXPECT_EQ(renderer.getDrawCallCount(), 1u);
    EXPECT_EQ(renderer.getQuadCount(), 599u);
    // The renderer is a local of this test, so the director has to let go of its pointer before
    // the test returns.
    engine.director().setRenderer(nullptr);
}
