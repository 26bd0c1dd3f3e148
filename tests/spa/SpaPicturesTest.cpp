// The spa's pictures as its behaviour needs them, checked on the scene as built: one face
// geometry for the three characters, every coverage dot and pimple on every mask and every cream
// dot on the cream, the eye openings over the irises, the brush's size, and panel pages whose
// pictures never meet each other or an arrow.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Rect.h"
#include "engine/render/Image.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "spa/SpaFaceLayout.h"
#include "spa/SpaTest.h"
#include "spa/Spaview.h"

using engine::Vec2;
using lumetta::test::SpaTest;

namespace {

// A packaged picture, and the one a sprite shows.
engine::Image pictureFile(const std::string& file) {
    engine::Image image;
    EXPECT_TRUE(image.initWithImageFile(engine::FileUtils::getInstance().fullPathForFilename(file))) << file;
    return image;
}

engine::Image pictureOf(const engine::Sprite* sprite) { return pictureFile(sprite->getFileName()); }

// The alpha of the sprite's picture under a point of its parent's space (0 outside it).
int alphaAt(const engine::Sprite* sprite, const engine::Image& image, Vec2 point) {
    const Vec2 local = sprite->getParentToNodeTransform().apply(point);
    const int x = static_cast<int>(local.x), y = image.getHeight() - 1 - static_cast<int>(local.y);
    if (x < 0 || y < 0 || x >= image.getWidth() || y >= image.getHeight()) return 0;
    return image.getPixel(x, y).a;
}

// The most opaque pixel of the picture within a radius of a point of the sprite's parent space.
int alphaNear(const engine::Sprite* sprite, const engine::Image& image, Vec2 point, float radius) {
    int most = 0;
    for (float dy = -radius; dy <= radius; dy += 1.f)
        for (float dx = -radius; dx <= radius; dx += 1.f)
            if (dx * dx + dy * dy <= radius * radius)
                most = std::max(most, alphaAt(sprite, image, point + Vec2(dx, dy)));
    return most;
}

}  // namespace

TEST_F(SpaTest, TheCharactersShareOneFaceWithOpeningsOverTheIrises) {
    std::vector<int> sizes;
    for (int character = 1; character <= 3; ++character) {
        Spaview* s = enterSpa(character);
        for (engine::Sprite* part :
             {s->character, s->eyeBack, s->eyeColorLeft, s->eyeColorRight, s->eyeLashes, s->closedEyes}) {
            const engine::Image image = pictureOf(part);
            sizes.push_back(image.getWidth());
            sizes.push_back(image.getHeight());
        }
        const engine::Image face = pictureOf(s->character);
        for (engine::Sprite* iris : {s->eyeColorLeft, s->eyeColorRight}) {
            const Vec2 c = iris->getPosition();
            for (Vec2 d : {Vec2(0, 0), Vec2(-15, 0), Vec2(15, 0), Vec2(0, 12), Vec2(0, -12)})
                EXPECT_EQ(alphaAt(s->character, face, c + d), 0) << "character " << character << " covers its iris";
            EXPECT_GT(alphaAt(s->character, face, c + Vec2(0, 60)), 200) << "the face is opaque around the eyes";
        }
        const engine::Image lids = pictureOf(s->closedEyes);
        for (engine::Sprite* iris : {s->eyeColorLeft, s->eyeColorRight})
            EXPECT_GT(alphaAt(s->closedEyes, lids, iris->getPosition()), 200) << "closed lids cover the eyes";
    }
    for (std::size_t i = 12; i < sizes.size(); ++i) EXPECT_EQ(sizes[i], sizes[i % 12]) << "part " << i % 12 / 2;
}

TEST_F(SpaTest, EveryDotAndPimpleLiesOnItsPaintingWhichLeavesTheEyesFree) {
    Spaview* s = enterSpa();
    for (engine::Sprite* mask : {s->faceMask1, s->faceMask2, s->faceMask3}) {
        const engine::Image image = pictureOf(mask);
        for (int i = 1; i <= Spaview::kMaskDots; ++i)
            EXPECT_GT(alphaAt(mask, image, s->maskDots[i]->getPosition()), 128) << mask->getFileName() << " dot " << i;
        for (int k = 1; k <= Spaview::kPimples; ++k)
            EXPECT_GT(alphaAt(mask, image, s->pimples[k]->getPosition()), 128)
                << mask->getFileName() << " pimple " << k;
        for (engine::Sprite* iris : {s->eyeColorLeft, s->eyeColorRight})
            EXPECT_EQ(alphaAt(mask, image, iris->getPosition()), 0) << mask->getFileName();
    }
    const engine::Image cream = pictureOf(s->creamOverlay);
    for (int i = 1; i <= Spaview::kCreamDots; ++i)
        EXPECT_GT(alphaAt(s->creamOverlay, cream, s->creamDots[i]->getPosition()), 100) << "cream dot " << i;
    for (engine::Sprite* iris : {s->eyeColorLeft, s->eyeColorRight})
        EXPECT_EQ(alphaAt(s->creamOverlay, cream, iris->getPosition()), 0);

    // The brush: a soft disc of 16 to 20 units, opaque in the middle, clear at the corners.
    const engine::Image disc = pictureOf(s->maskEraser);
    EXPECT_GE(disc.getWidth(), 16);
    EXPECT_LE(disc.getWidth(), 20);
    EXPECT_EQ(disc.getWidth(), disc.getHeight());
    EXPECT_EQ(disc.getPixel(disc.getWidth() / 2, disc.getHeight() / 2).a, 255);
    EXPECT_EQ(disc.getPixel(0, 0).a, 0);
}

// The cream lies on her face, neck and shoulders, never beside her on the room.
TEST_F(SpaTest, TheCreamLiesOnTheCharacterOnly) {
    for (int character = 1; character <= 3; ++character) {
        Spaview* s = enterSpa(character);
        const engine::Image cream = pictureOf(s->creamOverlay), face = pictureOf(s->character);
        int stray = 0;
        for (int y = 0; y < cream.getHeight(); y += 2)
            for (int x = 0; x < cream.getWidth(); x += 2) {
                if (cream.getPixel(x, y).a < 20) continue;
                const Vec2 at = s->creamOverlay->getNodeToParentTransform().apply(
                    Vec2(x + 0.5f, static_cast<float>(cream.getHeight() - y) - 0.5f));
                stray += alphaAt(s->character, face, at) == 0;
            }
        EXPECT_EQ(stray, 0) << "character " << character << ": cream pixels beside her";
    }
}

// The jumping hand that comes up with the big cream tube points its finger at the tube.
TEST_F(SpaTest, TheHintHandPointsAtTheCreamTube) {
    Spaview* s = enterSpa();
    turnTo(5);
    tapNode(s->tools[16]);
    ASSERT_EQ(s->hintHand->getScaleX(), 1.f);
    const engine::Image hand = pictureOf(s->hintHand);
    const Vec2 from = s->hintHand->getPosition(), towards = s->creamTube->getPosition() - from;
    const Vec2 fingertip = from + towards * (45.f / towards.length());
    EXPECT_GT(alphaNear(s->hintHand, hand, fingertip, 4.f), 200);
}

TEST_F(SpaTest, PanelPicturesOnAPageNeverMeetEachOtherOrAnArrow) {
    Spaview* s = enterSpa();
    std::vector<engine::Sprite*> pictures{s->plateSliceLeft, s->plateSliceRight};
    for (int id = 1; id < Spaview::kToolSlots; ++id)
        if (s->tools[id]) pictures.push_back(s->tools[id]);
    ASSERT_EQ(pictures.size(), 24u);
    // The arrows in the panel's space, shifted onto each page.
    auto arrowBox = [s](engine::Sprite* arrow, int page) {
        engine::Rect box = s->toolPanel->getParentToNodeTransform().applyToRect(arrow->getBoundingBox());
        box.origin.x += 1024.f * (page - 1) - s->toolPanel->getPositionX();
        return box;
    };
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const engine::Rect a = pictures[i]->getBoundingBox();
        const int page = static_cast<int>(pictures[i]->getPositionX() / 1024) + 1;
        for (engine::Sprite* arrow : {s->nextArrow, s->previousArrow})
            EXPECT_FALSE(a.intersectsRect(arrowBox(arrow, page))) << pictures[i]->getFileName() << " meets an arrow";
        for (std::size_t j = i + 1; j < pictures.size(); ++j)
            EXPECT_FALSE(a.intersectsRect(pictures[j]->getBoundingBox()))
                << pictures[i]->getFileName() << " meets " << pictures[j]->getFileName();
    }
}

// What a tool does happens where its picture shows it: the pimple remover's loop and the
// tweezer's tips lie on the probe, the steam leaves the steamer's nozzle, the towel covers the
// area it rubs and wipes, the mask brushes' bristles stand where they stamp, and the spray leaves
// the shower's head.
TEST_F(SpaTest, EachToolActsWhereItsPictureShowsIt) {
    struct Case {
        int page, tool;
        std::vector<const char*> pictures;  // every picture the tool shows in the hand
    };
    const Case cases[] = {
        {3, 10, {"Spa_view_pimple_remover_move.png"}},
        {3, 11, {"Spa_view_eye_brow_remover_animation_1.png", "Spa_view_eye_brow_remover_animation_2.png"}},
        {3, 9, {"Spa_view_steamer.png"}},
        {4, 21, {"Spa_view_move_towel.png"}},
        {2, 6, {"Spa_view_mask_2_brush.png"}},
        {4, 13, {"Spa_view_mask_3_brush.png"}},
        {1, 4, {"Spa_view_shower_move.png"}}};
    const Vec2 finger(400, 300);  // below the brows and the pimples
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tool " << c.tool);
        Spaview* s = enterSpa();
        turnTo(c.page);
        downOn(s->tools[c.tool]);
        move(finger);
        ASSERT_NE(s->dragSprite, nullptr);
        EXPECT_EQ(s->dragSprite->getFileName(), c.pictures[0]);
        for (const char* file : c.pictures) {
            const engine::Image picture = pictureFile(file);
            if (c.tool == 10 || c.tool == 11) {
                EXPECT_GT(alphaNear(s->dragSprite, picture, s->toolProbe->getPosition(), 6.f), 200) << file;
            } else if (c.tool == 9) {
                EXPECT_GT(alphaNear(s->dragSprite, picture, s->steamParticle->getPosition(), 6.f), 200) << file;
            } else if (c.tool == 4) {
                EXPECT_GT(alphaNear(s->dragSprite, picture, s->showerSpray->getPosition(), 6.f), 200) << file;
            } else if (c.tool == 6 || c.tool == 13) {
                EXPECT_GT(alphaNear(s->dragSprite, picture, s->strokeEnd, 6.f), 200) << file;
            } else {
                // The wipe area reaches 150 right and 50 to 200 above the finger; the rub area is
                // its lower left corner.
                for (Vec2 d : {Vec2(25, 75), Vec2(75, 125), Vec2(12, 62), Vec2(138, 62), Vec2(12, 188), Vec2(138, 188)})
                    EXPECT_GT(alphaAt(s->dragSprite, picture, finger + d), 200)
                        << file << " at +" << d.x << ", +" << d.y;
            }
        }
        up(finger);
    }
}
