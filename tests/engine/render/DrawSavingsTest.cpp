#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/render/DrawSavings.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Image.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

using namespace engine;

namespace {

const std::string kParticles = std::string(LUMETTA_TEST_FIXTURES) + "/particles/";

// A picture of the size, transparent but for the listed pixels (straight colour).
Image pictureWith(int width, int height, const std::vector<std::pair<int, int>>& shown, Color4B colour) {
    Image image(width, height);
    for (auto [x, y] : shown) image.setPixel(x, y, colour);
    return image;
}

// Whether the point (texture pixels, origin top left) lies in the band, edges included.
bool inBand(const Texture2D::Band& b, float x, float y) {
    if (y < b.top || y > b.bottom) return false;
    const float t = (y - b.top) / (b.bottom - b.top);
    return x >= b.topLeft + (b.bottomLeft - b.topLeft) * t && x <= b.topRight + (b.bottomRight - b.topRight) * t;
}

// Whether the point lies in any band of the outline.
bool inOutline(const std::vector<Texture2D::Band>& bands, float x, float y) {
    for (const auto& b : bands)
        if (inBand(b, x, y)) return true;
    return false;
}

// The pixels the outline's bands cover together.
float outlineArea(const std::vector<Texture2D::Band>& bands) {
    float area = 0;
    for (const auto& b : bands)
        area += (b.bottom - b.top) * (b.topRight - b.topLeft + b.bottomRight - b.bottomLeft) / 2;
    return area;
}

// The box (world units) around every quad the node's frame draws; empty when it draws none.
Rect drawnBox(Node* node, const DrawSavings& savings) {
    Renderer renderer;
    renderer.setSavings(savings);
    Rect box;
    renderer.setBatchObserver([&](const Quad* quads, std::size_t n, Texture2D*, BlendFunc) {
        for (std::size_t i = 0; i < n; ++i) {
            const Vec2 a = quads[i].bottomLeft.position, b = quads[i].topRight.position;  // a mirror swaps them
            box = box.unionWithRect(
                Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)));
        }
    });
    renderer.beginFrame();
    node->visit(&renderer, AffineTransform::identity());
    renderer.endFrame();
    return box;
}

}  // namespace

// Every pixel that shows, with the pixel of margin filtering reaches, lies inside the outline;
// the bands stack without overlapping; the bounds and the opaque flag are those of the pixels.
TEST(TextureOutlineTest, HoldsEveryShownPixelWithItsMarginInBandsThatNeverOverlap) {
    std::vector<std::pair<int, int>> diagonal, blobs, ring;
    for (int i = 0; i < 100; ++i) diagonal.push_back({i * 39 / 99, i});  // a slanted line, 40 x 100
    for (int y = 2; y < 6; ++y)
        for (int x = 3; x < 9; ++x) blobs.push_back({x, y}), blobs.push_back({x + 20, y + 40});  // two, far apart
    for (int a = 0; a < 360; ++a)
        ring.push_back(
            {static_cast<int>(20 + 15 * std::cos(a * 0.01745f)), static_cast<int>(30 + 25 * std::sin(a * 0.01745f))});
    struct Case {
        const char* name;
        int width, height;
        std::vector<std::pair<int, int>> shown;
        Rect bounds;
    };
    const std::vector<Case> cases = {
        {"one pixel in the middle", 9, 9, {{4, 4}}, Rect(4, 4, 1, 1)},
        {"one pixel in a corner", 9, 9, {{8, 0}}, Rect(8, 0, 1, 1)},
        {"a slanted line", 40, 100, diagonal, Rect(0, 0, 40, 100)},
        {"two blobs with empty rows between", 40, 60, blobs, Rect(3, 2, 26, 44)},
        {"a ring", 40, 60, ring, Rect(5, 5, 31, 51)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Texture2D> texture =
            adoptRef(Texture2D::newWithImage(pictureWith(c.width, c.height, c.shown, Color4B(200, 10, 10, 128))));
        EXPECT_EQ(texture->getVisibleRect(), c.bounds);
        EXPECT_FALSE(texture->isOpaque());
        const auto& bands = texture->getVisibleOutline();
        ASSERT_FALSE(bands.empty());
        for (auto [x, y] : c.shown)
            for (float dy : {-1.f, 0.f, 1.f, 2.f})
                for (float dx : {-1.f, 0.f, 1.f, 2.f}) {
                    const float px = std::min<float>(std::max(0.f, x + dx), c.width);
                    const float py = std::min<float>(std::max(0.f, y + dy), c.height);
                    EXPECT_TRUE(inOutline(bands, px, py))
                        << "(" << px << ", " << py << ") of the pixel at " << x << ", " << y;
                }
        for (std::size_t i = 0; i < bands.size(); ++i) {
            EXPECT_LT(bands[i].top, bands[i].bottom);
            EXPECT_GE(std::min(bands[i].topLeft, bands[i].bottomLeft), 0.f);
            EXPECT_LE(std::max(bands[i].topRight, bands[i].bottomRight), static_cast<float>(c.width));
            if (i > 0) {
                EXPECT_LE(bands[i - 1].bottom, bands[i].top) << "bands overlap";
            }
        }
        EXPECT_LT(outlineArea(bands), 0.8f * c.width * c.height) << "the outline should leave the empty parts out";
    }

    RefPtr<Texture2D> clear = adoptRef(Texture2D::newWithImage(Image(8, 8)));
    EXPECT_TRUE(clear->getVisibleOutline().empty());
    EXPECT_TRUE(clear->getVisibleRect().isEmpty());
    RefPtr<Texture2D> solid = adoptRef(Texture2D::newWithImage(Image(8, 8, Color4B(1, 2, 3, 255))));
    EXPECT_TRUE(solid->isOpaque());
    ASSERT_EQ(solid->getVisibleOutline().size(), 1u);  // straight sides make one band
    EXPECT_EQ(solid->getVisibleRect(), Rect(0, 0, 8, 8));
}

// Which sprites go to GL unblended: only an opaque picture, shown as it is.
TEST(DrawSavingsTest, OnlyOpaquePicturesShownUntintedUnscaledAndFullyOpaqueSkipBlending) {
    AutoreleasePool::current().drain();
    Texture2D* opaque = Texture2D::createWithImage(Image(16, 16, Color4B(10, 20, 30, 255)));
    Texture2D* soft = Texture2D::createWithImage(Image(16, 16, Color4B(10, 20, 30, 254)));
    struct Case {
        const char* name;
        Texture2D* texture;
        void (*dress)(Sprite*);
        bool unblended;
    };
    const Case cases[] = {
        {"opaque, as it is", opaque, [](Sprite*) {}, true},
        {"opaque, turned", opaque, [](Sprite* s) { s->setRotation(30); }, true},
        {"opaque, scaled", opaque, [](Sprite* s) { s->setScale(1.5f); }, false},
        {"opaque, stretched over a box", opaque, [](Sprite* s) { s->setContentSize(Size(20, 16)); }, false},
        {"opaque, tinted", opaque, [](Sprite* s) { s->setColor(Color3B(255, 0, 0)); }, false},
        {"opaque, faded", opaque, [](Sprite* s) { s->setOpacity(200); }, false},
        {"opaque, own blending", opaque, [](Sprite* s) { s->setBlendFunc(BlendFunc::additive()); }, false},
        {"not quite opaque", soft, [](Sprite*) {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Renderer renderer;
        std::vector<BlendFunc> blends;
        renderer.setBatchObserver(
            [&](const Quad*, std::size_t, Texture2D*, BlendFunc blend) { blends.push_back(blend); });
        Sprite* sprite = Sprite::createWithTexture(c.texture);
        sprite->setPosition(100, 100);
        c.dress(sprite);
        renderer.beginFrame();
        sprite->visit(&renderer, AffineTransform::identity());
        renderer.endFrame();
        ASSERT_EQ(blends.size(), 1u);
        EXPECT_EQ(blends[0] == BlendFunc::opaque(), c.unblended);

        renderer.setSavings(DrawSavings::none());
        blends.clear();
        renderer.beginFrame();
        sprite->visit(&renderer, AffineTransform::identity());
        renderer.endFrame();
        ASSERT_EQ(blends.size(), 1u);
        EXPECT_EQ(blends[0], sprite->getBlendFunc()) << "without the saving, the sprite's own blending";
    }
    AutoreleasePool::current().drain();
}

// A system parked far outside the view builds no quads, yet lives on as before; brought back
// into view it draws again.
TEST(DrawSavingsTest, ParticlesOutsideTheViewBuildNoQuadsAndKeepTheirState) {
    RefPtr<ParticleSystem> system(ParticleSystem::create(kParticles + "endless.plist"));
    system->setPosition(384, 512);
    for (int i = 0; i < 30; ++i) system->update(1.f / 60.f);
    const std::size_t alive = system->getParticleCount();
    ASSERT_GT(alive, 0u);

    Renderer renderer;
    auto quadsAt = [&](Vec2 where, const DrawSavings& savings) {
        system->setPosition(where);
        renderer.setSavings(savings);
        renderer.beginFrame();
        system->visit(&renderer, AffineTransform::identity());
        renderer.endFrame();
        return renderer.getQuadCount();
    };
    EXPECT_EQ(quadsAt(Vec2(384, 512), DrawSavings()), alive);
    for (Vec2 parked : {Vec2(-5000, 512), Vec2(384, 90000), Vec2(645516, 564609), Vec2(384, -3000)}) {
        EXPECT_EQ(quadsAt(parked, DrawSavings()), 0u) << parked.x << ", " << parked.y;
        EXPECT_EQ(quadsAt(parked, DrawSavings::none()), alive) << "without the saving every particle is drawn";
    }
    EXPECT_EQ(system->getParticleCount(), alive);
    EXPECT_EQ(quadsAt(Vec2(384, 512), DrawSavings()), alive);
}

// What an opaque picture hides of an upright picture drawn before it goes undrawn: the pieces
// left tile the rest exactly and show it through the same texture coordinates.
TEST(DrawSavingsTest, AnOpaqueCoverCutsTheUprightPictureBeneathIntoThePiecesAroundIt) {
    AutoreleasePool::current().drain();
    Texture2D* ground = Texture2D::createWithImage(Image(400, 300, Color4B(10, 20, 30, 255)));
    Texture2D* panel = Texture2D::createWithImage(Image(200, 100, Color4B(200, 20, 30, 255)));
    struct Case {
        const char* name;
        Vec2 at;
        uint8_t opacity;
        float hidden;  // of the ground's area, in world units squared
    };
    // The panel hides its box less a unit of margin all round (filtering reaches half a texel);
    // a cover of less than a 64-unit square is not worth the extra quads.
    const Case cases[] = {
        {"inside", Vec2(200, 150), 255, 198.f * 98.f}, {"across a corner", Vec2(0, 0), 255, 99.f * 49.f},
        {"over a sliver", Vec2(-90, 150), 255, 0.f},   {"beside it", Vec2(520, 150), 255, 0.f},
        {"faded", Vec2(200, 150), 254, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Renderer renderer;
        float area = 0;
        std::vector<Quad> pieces;
        renderer.setBatchObserver([&](const Quad* quads, std::size_t n, Texture2D* texture, BlendFunc) {
            if (texture != ground) return;
            pieces.assign(quads, quads + n);
        });
        Node* root = Node::create();
        Sprite* back = Sprite::createWithTexture(ground);
        back->setAnchorPoint(Vec2(0, 0));
        root->addChild(back);
        Sprite* cover = Sprite::createWithTexture(panel);
        cover->setPosition(c.at);
        cover->setOpacity(c.opacity);
        root->addChild(cover);
        renderer.beginFrame();
        root->visit(&renderer, AffineTransform::identity());
        renderer.endFrame();
        ASSERT_FALSE(pieces.empty());
        for (const Quad& q : pieces) {
            const Vec2 lo = q.bottomLeft.position, hi = q.topRight.position;
            area += (hi.x - lo.x) * (hi.y - lo.y);
            // The ground's own mapping: x / 400 across, (300 - y) / 300 down.
            for (const QuadVertex* v : {&q.bottomLeft, &q.bottomRight, &q.topLeft, &q.topRight}) {
                EXPECT_FLOAT_EQ(v->texCoord.x, v->position.x / 400.f);
                EXPECT_FLOAT_EQ(v->texCoord.y, (300.f - v->position.y) / 300.f);
            }
            const Rect inner(c.at.x - 99, c.at.y - 49, 198, 98);
            EXPECT_FALSE(c.hidden > 0 && Rect(lo, Size(hi.x - lo.x, hi.y - lo.y)).intersectsRect(inner) &&
                         std::min(hi.x, inner.getMaxX()) - std::max(lo.x, inner.getMinX()) > 0.f &&
                         std::min(hi.y, inner.getMaxY()) - std::max(lo.y, inner.getMinY()) > 0.f)
                << "a piece under the cover";
        }
        EXPECT_FLOAT_EQ(area, 400.f * 300.f - c.hidden) << "pieces tile the rest, once each";
    }
    AutoreleasePool::current().drain();
}

// A long strand bowed by a pixel (the shape of the salon's straight hair) is outlined by two
// bands, not a stack of three: a band's triangles cost what hundreds of pixels do, so bands whose
// join fills only a few more pixels are joined. Every pixel that shows is still held.
TEST(TextureOutlineTest, JoinsBandsWhenTheJoinFillsFewMorePixels) {
    constexpr int kWidth = 40, kHeight = 360, kThickness = 20;
    std::vector<std::pair<int, int>> strand;
    for (int y = 0; y < kHeight; ++y) {
        const int left = static_cast<int>(10 + std::sin(3.14159f * y / kHeight));
        for (int x = left; x < left + kThickness; ++x) strand.push_back({x, y});
    }
    RefPtr<Texture2D> texture =
        adoptRef(Texture2D::newWithImage(pictureWith(kWidth, kHeight, strand, Color4B(90, 60, 20, 255))));
    const auto& bands = texture->getVisibleOutline();
    for (auto [x, y] : strand)
        ASSERT_TRUE(inOutline(bands, static_cast<float>(x), static_cast<float>(y)))
            << "the pixel at " << x << ", " << y;
    EXPECT_EQ(bands.size(), 2u);
    EXPECT_LT(outlineArea(bands), 1.1f * (kThickness + 4) * kHeight) << "the outline should still follow the strand";
}

// A curl (a strand swinging side to side, the shape of the salon's curly hair) is cut where the
// whole outline costs least, not band by band from the top: fewer bands than taking each band as
// long as it may go, every pixel that shows still held.
TEST(TextureOutlineTest, CutsACurlWhereTheWholeOutlineCostsLeast) {
    constexpr int kWidth = 120, kHeight = 360, kThickness = 14;
    std::vector<std::pair<int, int>> curl;
    for (int y = 0; y < kHeight; ++y) {
        const int left = static_cast<int>(50 + 40 * std::sin(3.14159f * y / 60.f));
        for (int x = left; x < left + kThickness; ++x) curl.push_back({x, y});
    }
    RefPtr<Texture2D> texture =
        adoptRef(Texture2D::newWithImage(pictureWith(kWidth, kHeight, curl, Color4B(90, 60, 20, 255))));
    const auto& bands = texture->getVisibleOutline();
    for (auto [x, y] : curl)
        for (float dy : {-1.f, 0.f, 1.f, 2.f})
            for (float dx : {-1.f, 0.f, 1.f, 2.f}) {
                const float px = std::min<float>(std::max(0.f, x + dx), kWidth);
                const float py = std::min<float>(std::max(0.f, y + dy), kHeight);
                ASSERT_TRUE(inOutline(bands, px, py))
                    << "(" << px << ", " << py << ") of the pixel at " << x << ", " << y;
            }
    for (std::size_t i = 1; i < bands.size(); ++i) EXPECT_EQ(bands[i - 1].bottom, bands[i].top) << "bands meet";
    EXPECT_LE(bands.size(), 15u) << "taking each band as long as it may go cuts this curl into 19";
}

// A render texture shows only what was drawn into it since its last clear: nothing while clear,
// then the box painted (a texel out all round, for filtering), never grown by erasing; a clear to
// a colour shows it whole, as does every state without the saving.
TEST(DrawSavingsTest, ARenderTextureShowsOnlyTheBoxPaintedSinceItsLastClear) {
    AutoreleasePool::current().drain();
    RefPtr<RenderTexture> canvas(RenderTexture::create(100, 80));
    canvas->setPosition(50, 40);  // over the world's (0, 0) to (100, 80), one unit a pixel
    Texture2D* square = Texture2D::createWithImage(Image(10, 10, Color4B(200, 0, 0, 255)));
    RefPtr<Sprite> paint(Sprite::createWithTexture(square));
    RefPtr<Sprite> eraser(Sprite::createWithTexture(square));
    eraser->setBlendFunc(BlendFunc::erase());
    auto stamp = [&](Sprite* brush, Vec2 at) {
        brush->setPosition(at);
        canvas->begin();
        canvas->visitNode(brush);
        canvas->end();
    };
    struct Step {
        const char* name;
        std::function<void()> act;
        Rect shown;
    };
    const Step steps[] = {
        {"new", [] {}, Rect()},
        {"one stamp", [&] { stamp(paint.get(), Vec2(30, 40)); }, Rect(24, 34, 12, 12)},
        {"a second stamp", [&] { stamp(paint.get(), Vec2(70, 60)); }, Rect(24, 34, 52, 32)},
        {"erased beside the paint", [&] { stamp(eraser.get(), Vec2(90, 10)); }, Rect(24, 34, 52, 32)},
        {"cleared transparent", [&] { canvas->clear(0, 0, 0, 0); }, Rect()},
        {"a stamp over a corner", [&] { stamp(paint.get(), Vec2(2, 78)); }, Rect(0, 72, 8, 8)},
        {"cleared to a colour", [&] { canvas->clear(0, 0, 0, 0.5f); }, Rect(0, 0, 100, 80)},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        EXPECT_EQ(drawnBox(canvas.get(), DrawSavings()), step.shown);
        EXPECT_EQ(drawnBox(canvas.get(), DrawSavings::none()), Rect(0, 0, 100, 80)) << "without the saving, whole";
    }
    AutoreleasePool::current().drain();
}

// A quad of colour zero is left out only where it cannot change the picture: under the default
// program (the texel times that colour) with a blend that keeps the destination for a zero
// source. Left out, it no longer splits the batch of the quads around it.
TEST(DrawSavingsTest, OnlyQuadsThatCannotChangeThePictureAreLeftOut) {
    AutoreleasePool::current().drain();
    Texture2D* picture = Texture2D::createWithImage(Image(8, 8, Color4B(90, 90, 90, 255)));
    Texture2D* other = Texture2D::createWithImage(Image(8, 8, Color4B(10, 90, 90, 255)));
    GLProgramState* ownProgram = GLProgramState::create(GLProgram::createWithSources(
        GLProgram::POSITION_TEXTURE_COLOR_VERTEX, "void main() { gl_FragColor = vec4(1.0); }", "white"));
    struct Case {
        const char* name;
        uint8_t opacity;
        BlendFunc blend;
        GLProgramState* state;
        bool leftOut;
    };
    const Case cases[] = {
        {"clear, over", 0, BlendFunc::premultipliedAlpha(), nullptr, true},
        {"clear, adding", 0, BlendFunc::additive(), nullptr, true},
        {"clear, erasing", 0, BlendFunc::erase(), nullptr, true},
        {"clear, replacing", 0, BlendFunc::opaque(), nullptr, false},
        {"clear, its own program", 0, BlendFunc::premultipliedAlpha(), ownProgram, false},
        {"almost clear", 1, BlendFunc::premultipliedAlpha(), nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* root = Node::create();
        for (Texture2D* texture : {picture, other, picture}) {
            Sprite* sprite = Sprite::createWithTexture(texture);
            sprite->setPosition(100, 100);
            root->addChild(sprite);
        }
        Sprite* middle = static_cast<Sprite*>(root->getChildren()[1]);
        middle->setOpacity(c.opacity);
        middle->setBlendFunc(c.blend);
        middle->setGLProgramState(c.state);
        for (bool saving : {true, false}) {
            Renderer renderer;
            DrawSavings savings = DrawSavings::none();
            savings.leaveOutQuadsThatChangeNothing = saving;
            renderer.setSavings(savings);
            std::vector<Texture2D*> batches;
            renderer.setBatchObserver(
                [&](const Quad*, std::size_t, Texture2D* texture, BlendFunc) { batches.push_back(texture); });
            renderer.beginFrame();
            root->visit(&renderer, AffineTransform::identity());
            renderer.endFrame();
            if (saving && c.leftOut)
                EXPECT_EQ(batches, std::vector<Texture2D*>({picture}));
            else
                EXPECT_EQ(batches, std::vector<Texture2D*>({picture, other, picture})) << "saving " << saving;
        }
    }
    AutoreleasePool::current().drain();
}

// A subtree scaled to nothing on either axis, however turned or deep, draws nothing, yet its
// children are sorted as drawing sorts them; scaled back, it draws as before.
TEST(DrawSavingsTest, ASubtreeWithoutAreaDrawsNothingYetKeepsItsDrawOrder) {
    AutoreleasePool::current().drain();
    Texture2D* picture = Texture2D::createWithImage(Image(8, 8, Color4B(90, 90, 90, 255)));
    struct Case {
        const char* name;
        float scaleX, scaleY, rotation;
        bool drawn;
    };
    const Case cases[] = {
        {"zero", 0, 0, 0, false},
        {"zero across", 0, 1, 0, false},
        {"zero up, turned", 1, 0, 30, false},
        {"tiny", 1e-6f, 1e-6f, 0, true},
    };
    for (const Case& c : cases)
        for (bool saving : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (saving ? ", with the saving" : ", without"));
            Node* root = Node::create();
            Node* flat = Node::create();
            flat->setScale(c.scaleX, c.scaleY);
            flat->setRotation(c.rotation);
            root->addChild(flat);
            Node* group = Node::create();
            flat->addChild(group);
            Sprite* front = Sprite::createWithTexture(picture);
            Sprite* back = Sprite::createWithTexture(picture);
            group->addChild(front, 2);
            group->addChild(back, 1);
            ASSERT_EQ(group->getChildren(), std::vector<Node*>({front, back})) << "unsorted until drawn";
            Renderer renderer;
            DrawSavings savings = DrawSavings::none();
            savings.leaveOutSubtreesWithoutArea = saving;
            renderer.setSavings(savings);
            renderer.beginFrame();
            root->visit(&renderer, AffineTransform::identity());
            renderer.endFrame();
            EXPECT_EQ(renderer.getQuadCount(), saving && !c.drawn ? 0u : 2u);
            EXPECT_EQ(group->getChildren(), std::vector<Node*>({back, front})) << "sorted as drawing sorts";
        }
    AutoreleasePool::current().drain();
}
