#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/DrawSavings.h"
#include "engine/render/GLContext.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/FileUtils.h"
#include "support/GLPixelTest.h"
#include "support/ScratchDir.h"

using namespace engine;

namespace {

// A soft, tapering strand with a hole and a transparent margin (straight colours).
Image strand() {
    Image image(40, 90);
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 40; ++x) {
            const float half = 2.f + 10.f * y / 89.f, off = std::fabs(x + 0.5f - (14.f + y / 9.f));
            const float a = std::fmin(std::fmax(half - off, 0.f), 1.f);
            const bool hole = y > 50 && y < 60 && off < 2.f;
            if (a > 0.f && !hole && y > 4 && y < 86)
                image.setPixel(x, y,
                               Color4B(static_cast<uint8_t>(90 + x * 4), static_cast<uint8_t>(200 - y), 60,
                                       static_cast<uint8_t>(255 * a)));
        }
    return image;
}

class DrawSavingsPixelsTest : public GLPixelTest {
protected:
    Image draw(Node* node, const DrawSavings& savings) {
        renderer.setSavings(savings);
        renderer.setClearColor(Color4F(0.2f, 0.4f, 0.6f, 1.f));
        renderer.beginFrame();
        node->visit(&renderer, AffineTransform::identity());
        renderer.endFrame();
        return renderer.readPixels();
    }
    Renderer renderer;
};

}  // namespace

// A sprite drawn over its picture's outline looks as it does drawn whole, however it is shown.
TEST_F(DrawSavingsPixelsTest, TrimmedSpritesLookAsTheyDoDrawnWhole) {
    Texture2D* texture = Texture2D::createWithImage(strand());
    struct Case {
        const char* name;
        void (*dress)(Sprite*);
    };
    const Case cases[] = {
        {"as it is", [](Sprite*) {}},
        {"turned and tinted",
         [](Sprite* s) { s->setRotation(37.f), s->setColor(Color3B(250, 120, 30)), s->setOpacity(170); }},
        {"scaled up unevenly", [](Sprite* s) { s->setScale(5.3f, 3.1f); }},
        {"scaled down", [](Sprite* s) { s->setScale(0.45f), s->setRotation(-12.f); }},
        {"mirrored both ways",
         [](Sprite* s) { s->setFlippedX(true), s->setFlippedY(true), s->setRotation(80.f), s->setScale(2.f); }},
        {"a rectangle of the picture", [](Sprite* s) { s->setTextureRect(Rect(10, 30, 22, 50)), s->setScale(4.f); }},
        {"stretched over another box", [](Sprite* s) { s->setContentSize(Size(120, 60)), s->setRotation(15.f); }},
        {"added as light", [](Sprite* s) { s->setBlendFunc(BlendFunc::additive()), s->setScale(3.f); }},
        {"erasing", [](Sprite* s) { s->setBlendFunc(BlendFunc::erase()), s->setScale(3.f); }},
        {"replacing", [](Sprite* s) { s->setBlendFunc(BlendFunc::opaque()), s->setScale(3.f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setPosition(383.3f, 511.7f);
        c.dress(sprite);
        DrawSavings trimmed = DrawSavings::none();
        trimmed.trimTransparentMargins = true;
        // GL may round an interpolated texture coordinate the other way on other triangles.
        EXPECT_EQ(frameDifferences(draw(sprite, trimmed), draw(sprite, DrawSavings::none()), 1, 40), "");
    }
}

// A picture from a file keeps no CPU copy once drawn; reading it brings back exactly what it was,
// and a new GL context gets it again from the file.
TEST_F(DrawSavingsPixelsTest, UploadedPicturesGiveUpTheirPixelsUntilReadAndSurviveANewContext) {
    testsupport::ScratchDir dir;
    const std::string path = dir.path() + "strand.png";
    const Image original = strand();
    ASSERT_TRUE(original.saveToFile(path, true));
    Image expected = original;
    expected.premultiplyAlpha();

    TextureCache& cache = TextureCache::getInstance();
    Texture2D* texture = cache.addImage(path);
    RefPtr<Texture2D> held(texture);
    Sprite* sprite = Sprite::createWithTexture(texture);
    sprite->setPosition(200, 200);
    sprite->setScale(3.f);
    const Image before = draw(sprite, DrawSavings::none());
    EXPECT_FALSE(texture->arePixelsReleased()) << "without the saving the pixels stay";

    const Image drawn = draw(sprite, DrawSavings());
    EXPECT_TRUE(texture->arePixelsReleased());
    EXPECT_TRUE(texture->hasPixels());
    EXPECT_EQ(frameDifferences(draw(sprite, DrawSavings()), drawn), "") << "drawn from the GPU copy alone";
    EXPECT_EQ(texture->getPixels(), expected.getData()) << "read back as uploaded";
    EXPECT_FALSE(texture->arePixelsReleased());
    draw(sprite, DrawSavings());
    EXPECT_FALSE(texture->arePixelsReleased()) << "once read, they are kept";

    // A texture whose pixels went with the GPU, in a context that is gone, loads them again.
    cache.removeTexture(texture);
    Texture2D* other = cache.addImage(path);
    ASSERT_NE(other, texture);
    Sprite* second = Sprite::createWithTexture(other);
    second->setPosition(200, 200);
    second->setScale(3.f);
    draw(second, DrawSavings());
    ASSERT_TRUE(other->arePixelsReleased());
    context().reset();
    context() = GLContext::create(GLContextMode::Offscreen, 768, 1024);
    ASSERT_TRUE(context());
    EXPECT_EQ(frameDifferences(draw(second, DrawSavings()), before), "");
    cache.removeTexture(other);
}

// Parts of a picture that opaque pictures drawn later hide are left out, and the frame is the
// frame drawn whole: covers inside, across an edge, scaled, mirrored, tinted, with a soft rim,
// and ones that must not count (faded, turned).
TEST_F(DrawSavingsPixelsTest, PartsHiddenByOpaquePicturesLaterAreLeftOutWithTheFrameUnchanged) {
    Image ground(300, 200);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x)
            ground.setPixel(
                x, y, Color4B(static_cast<uint8_t>(x), static_cast<uint8_t>(y), static_cast<uint8_t>(x ^ y), 255));
    Image panel(90, 60, Color4B(240, 200, 40, 255));
    for (int x = 0; x < 90; ++x) panel.setPixel(x, 0, Color4B(240, 200, 40, 100));  // a soft top rim
    Texture2D* groundTexture = Texture2D::createWithImage(ground);
    Texture2D* panelTexture = Texture2D::createWithImage(panel);

    struct Case {
        const char* name;
        void (*dress)(Sprite*);
    };
    const Case cases[] = {
        {"inside", [](Sprite* s) { s->setPosition(300, 420); }},
        {"across the left edge", [](Sprite* s) { s->setPosition(210, 400); }},
        {"across the bottom edge, scaled", [](Sprite* s) { s->setPosition(330, 300), s->setScale(2.5f, 1.7f); }},
        {"mirrored and tinted",
         [](Sprite* s) { s->setPosition(380, 450), s->setFlippedX(true), s->setColor(Color3B(90, 250, 90)); }},
        {"faded: hides nothing", [](Sprite* s) { s->setPosition(300, 420), s->setOpacity(128); }},
        {"turned: not counted", [](Sprite* s) { s->setPosition(300, 420), s->setRotation(20); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* root = Node::create();
        Sprite* back = Sprite::createWithTexture(groundTexture);
        back->setAnchorPoint(Vec2(0, 0));
        back->setPosition(200, 300);
        root->addChild(back);
        Sprite* cover = Sprite::createWithTexture(panelTexture);
        c.dress(cover);
        root->addChild(cover);
        DrawSavings hidden = DrawSavings::none();
        hidden.leaveOutHiddenParts = true;
        hidden.trimTransparentMargins = true;  // covers are noted by trimmed sprites
        EXPECT_EQ(frameDifferences(draw(root, hidden), draw(root, DrawSavings::none()), 1, 40), "");
    }
}

// A sharp checker sampled at the nearest texel where its texels land on pixel centres, and
// filtered everywhere else: either way the frame is the frame drawn with filtering throughout.
TEST_F(DrawSavingsPixelsTest, PicturesShownTexelForPixelSampleUnfilteredWithTheFrameUnchanged) {
    Image checker(33, 17);
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 33; ++x)
            checker.setPixel(x, y, (x + y) % 2 ? Color4B(250, 250, 250, 255) : Color4B(10, 60, 200, 180));
    Texture2D* texture = Texture2D::createWithImage(checker);
    const Vec2 places[] = {Vec2(100.5f, 200.5f), Vec2(300, 400), Vec2(300.5f, 400), Vec2(300.25f, 400.75f)};
    for (Vec2 at : places) {
        SCOPED_TRACE(std::to_string(at.x) + ", " + std::to_string(at.y));
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setPosition(at);  // anchored at its middle: an odd size puts whole places off centre
        DrawSavings unfiltered = DrawSavings::none();
        unfiltered.sampleExactPicturesUnfiltered = true;
        EXPECT_EQ(frameDifferences(draw(sprite, unfiltered), draw(sprite, DrawSavings::none()), 1, 40), "");
    }
}
