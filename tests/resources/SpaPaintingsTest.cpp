// The spa's paintings: every coverage dot that a rub has to reach lies under paint a child can
// see, so that what is left to rub always shows (the masks and the cream over the neck too).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "spa/SpaFaceLayout.h"
#include "support/TestPictures.h"

namespace {

TEST(SpaPaintingsTest, EveryCoverageDotLiesOnOpaquePaintOfItsPicture) {
    struct Painting {
        const char* picture;
        double x, y;  // where the scene centres it, in the layer that holds the dots
        const engine::Vec2* dots;
        int count;
    };
    const Painting paintings[] = {
        {"Spa_view_mask_1_face_mask.png", 384, 550, SpaFaceLayout::maskDots, SpaFaceLayout::kMaskDots},
        {"Spa_view_mask_2_face_mask.png", 394, 550, SpaFaceLayout::maskDots, SpaFaceLayout::kMaskDots},
        {"Spa_view_mask_3_face_mask.png", 398, 550, SpaFaceLayout::maskDots, SpaFaceLayout::kMaskDots},
        {"Spa_view_tube_cream_character_mask.png", 393, 531, SpaFaceLayout::creamDots, SpaFaceLayout::kCreamDots},
    };
    for (const Painting& p : paintings) {
        const engine::Image picture = lumetta::test::packagedPicture(p.picture);
        ASSERT_GT(picture.getWidth(), 0) << p.picture;
        const double left = p.x - picture.getWidth() / 2.0, top = p.y + picture.getHeight() / 2.0;
        int faint = 0;
        for (int i = 1; i <= p.count; ++i) {
            // The dot's middle and a ring around it, as much as a brush first touches.
            int weakest = 255;
            for (int k = 0; k <= 8; ++k) {
                const double a = k * M_PI / 4, r = k == 8 ? 0 : 6;
                const int col = int(std::lround(p.dots[i].x + r * std::cos(a) - left));
                const int row = int(std::lround(top - (p.dots[i].y + r * std::sin(a))));
                const bool inside = col >= 0 && row >= 0 && col < picture.getWidth() && row < picture.getHeight();
                weakest = std::min(weakest, inside ? int(picture.getPixel(col, row).a) : 0);
            }
            if (weakest < 200) {
                ++faint;
                ADD_FAILURE() << p.picture << ": dot " << i << " at (" << p.dots[i].x << ", " << p.dots[i].y
                              << ") lies on paint of opacity " << weakest;
            }
        }
        EXPECT_EQ(faint, 0) << p.picture << ": " << faint << " of " << p.count << " dots are hard to see";
    }
}

}  // namespace
