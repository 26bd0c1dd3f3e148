// The rubbing drawn for real (needs GL pixels): a pick snapshots the face as it is at that moment
// into the mask's texture, and a stroke erases a trail along the finger's path.
#include <gtest/gtest.h>

#include <memory>

#include "engine/base/Color.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "spa/SpaTest.h"
#include "spa/Spaview.h"
#include "support/GLPixelTest.h"

namespace lumetta::test {
namespace {

class SpaPaintingPixelsTest : public GLPixelTest, public SpaPlayer {
protected:
    void SetUp() override {
        GLPixelTest::SetUp();
        if (IsSkipped()) return;
        game = std::make_unique<GameHarness>();
        start(*game);
    }
    void TearDown() override {
        game.reset();
        GLPixelTest::TearDown();
    }
    // The texture's pixel at a point of the layer (design units map one to one).
    static engine::Color4B at(const engine::Image& picture, int x, int y) {
        return picture.getPixel(x, picture.getHeight() - 1 - y);
    }

    std::unique_ptr<GameHarness> game;
};

TEST_F(SpaPaintingPixelsTest, APickSnapshotsTheFaceAsItIsAndAStrokeErasesItsPath) {
    Spaview* s = enterSpa();
    // Whatever the face shows at the moment of the pick is what the snapshot holds.
    s->eyeColorLeft->setColor(engine::Color3B(255, 0, 0));
    downOn(s->tools[2]);
    const engine::Image snapshot = s->maskTexture1->newImage();
    ASSERT_EQ(snapshot.getWidth(), 768);
    EXPECT_GT(at(snapshot, 480, 420).a, 200) << "the face is copied";
    EXPECT_EQ(at(snapshot, 40, 950).a, 0) << "beside the face the texture stays clear";
    const engine::Color4B iris = at(snapshot, 311 + 14, 575);  // on the ring, beside the pupil
    EXPECT_GT(iris.a, 200);
    EXPECT_LT(iris.g, 10) << "the red tint leaves no green";
    EXPECT_LT(iris.b, 10);
    EXPECT_GT(at(snapshot, 400, 480).g, 100) << "the skin beside it is untouched";

    // One stroke from the pick point up to (300, 450): a trail about the brush's width.
    move(engine::Vec2(300, 350));
    const engine::Image rubbed = s->maskTexture1->newImage();
    for (int y : {300, 380, 440}) {
        const int x = 286 + (300 - 286) * (y - 116) / (450 - 116);
        EXPECT_EQ(at(rubbed, x, y).a, 0) << "erased at (" << x << ", " << y << ")";
    }
    EXPECT_GT(at(rubbed, 480, 420).a, 200) << "away from the path the snapshot stays";
    EXPECT_GT(at(rubbed, 300, 520).a, 200) << "beyond the stroke's end the snapshot stays";
    up(engine::Vec2(300, 350));
}

TEST_F(SpaPaintingPixelsTest, EveryPaintingSnapshotsWhatItErases) {
    struct Case {
        int page, tool;
        engine::RenderTexture* Spaview::*texture;
        engine::Vec2 covered;  // a point the snapshot holds
    };
    const Case cases[] = {{2, 6, &Spaview::maskTexture2, {480, 420}},
                          {4, 13, &Spaview::maskTexture3, {480, 420}},
                          {5, 16, &Spaview::creamTexture, {400, 200}}};  // the cream reaches the chest
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tool " << c.tool);
        Spaview* s = enterSpa();
        turnTo(c.page);
        if (c.tool == 16) {
            tapNode(s->tools[16]);
            down(engine::Vec2(400, 480));  // lays the cream on
            EXPECT_FALSE(s->creamOverlay->isVisible()) << "the picture itself goes; its copy is rubbed";
        } else {
            downOn(s->tools[c.tool]);
        }
        const engine::Image snapshot = (s->*c.texture)->newImage();
        EXPECT_GT(at(snapshot, int(c.covered.x), int(c.covered.y)).a, c.tool == 16 ? 100 : 200);
        EXPECT_EQ(at(snapshot, 40, 950).a, 0);
        if (c.tool == 16) {
            EXPECT_EQ(at(snapshot, 311, 575).a, 0) << "the cream leaves the eyes free";
            EXPECT_EQ(at(snapshot, 485, 575).a, 0);
        }
        up(engine::Vec2(400, 480));
    }
}

}  // namespace
}  // namespace lumetta::test
