// The packaged pictures of dress-up: every layer of the styled figure lands on the body where the
// builder places it, because each family is drawn on one canvas in the body's own space; the
// panels' icons, thumbnails and arrows never meet on a page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "styling/Dressup.h"
#include "styling/StyledFigure.h"
#include "support/TestPictures.h"

namespace {

struct Pixel {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

// A picture with its place on the body: centred at `centre` of the body's space (canvas units,
// origin bottom left), as the builder adds it.
struct Placed {
    int w = 0, h = 0;
    std::vector<Pixel> px;
    float cx = 0, cy = 0;

    // The pixel at a point of the body's space; transparent outside the picture.
    Pixel at(float x, float y) const {
        const int i = static_cast<int>(std::floor(x - (cx - w / 2.f)));
        const int j = static_cast<int>(std::floor(h / 2.f - (y - cy)));
        if (i < 0 || j < 0 || i >= w || j >= h) return {};
        return px[static_cast<size_t>(j) * w + i];
    }
    // Whether any pixel within `radius` of the point is at least this opaque.
    bool opaqueNear(float x, float y, float radius, int alpha = 200) const {
        for (float dx = -radius; dx <= radius; dx += 1)
            for (float dy = -radius; dy <= radius; dy += 1)
                if (dx * dx + dy * dy <= radius * radius && at(x + dx, y + dy).a >= alpha) return true;
        return false;
    }
};

Placed load(const std::string& name, float cx = 0, float cy = 0) {
    Placed out;
    out.cx = cx;
    out.cy = cy;
    const engine::Image picture = lumetta::test::packagedPicture(name);
    out.w = picture.getWidth();
    out.h = picture.getHeight();
    out.px.resize(static_cast<size_t>(out.w) * out.h);
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x) {
            const engine::Color4B p = picture.getPixel(x, y);
            out.px[static_cast<size_t>(y) * out.w + x] = {p.r, p.g, p.b, p.a};
        }
    return out;
}

// The body picture in its own space: its centre is the middle of its canvas.
Placed body(int character) {
    Placed b = load(NumberedPicture("Dressup_view_character_%d.png", character));
    b.cx = b.w / 2.f;
    b.cy = b.h / 2.f;
    return b;
}

// The figure's landmarks in the body's space (the figure is drawn for a layer squeezed to 0.85,
// so these are screen heights / 0.85).
constexpr float kEyeY = 804, kLeftEyeX = 352, kRightEyeX = 392;
constexpr float kLeftHandX = 198, kLeftHandY = 708.2f, kRightHandX = 545, kRightHandY = 649.4f;
// The left wrist, inside the bracelet's picture (which the scene centres at (192, 690)).
constexpr float kWristX = 212, kWristY = 702.4f;

struct Family {
    const char* pattern;
    int first, last;
    float x, y;  // where the builder puts the layer
};
const Family kFamilies[] = {
    {"Dressup_view_character_%d_eye_back.png", 1, 3, 373, 804},
    {"character_%d_defualt_eye_color.png", 1, 3, 372, 804},
    {"Dressup_view_Eyecolor_%d.png", 1, 10, 372, 804},
    {"Dressup_view_Eyeshadow_%d.png", 1, 10, 372, 808},
    {"Dressup_view_Eyeliner_%d.png", 1, 10, 372, 806},
    {"Dressup_view_Eyelash_%d.png", 1, 10, 372, 807},
    {"character_defualt_%d_Eyelash.png", 1, 3, 372, 807},
    {"Dressup_view_lips_%d.png", 1, 10, 373, 771},
    {"Dressup_view_Blush_%d.png", 1, 10, 373, 788},
    {"Dressup_view_Shoes_%d.png", 1, 10, 371, 162},
    {"Dressup_view_Gloves_%d.png", 1, 10, 359, 668},
    {"Dressup_view_Dress_%d.png", 1, 10, 342, 452},
    {"Dressup_view_EyeBrow_%d.png", 1, 9, 374, 813},
    {"Dressup_view_Neckles_%d.png", 1, 10, 365, 723},
    {"Dressup_view_Hair_%d.png", 1, 9, 372, 785},
    {"character_defualt_hair_%d.png", 1, 3, 372, 781},
    {"Dressup_view_Earring_%d.png", 1, 10, 372, 769},
    {"Dressup_view_Crown_%d.png", 1, 10, 372, 855},
    {"Dressup_view_Bag_%d.png", 1, 10, 544, 579},
    {"Dressup_view_Braclet_%d.png", 1, 10, 192, 690},
};

TEST(StyledFigurePicturesTest, PicturesThatReplaceOneAnotherShareTheirCanvas) {
    // A swap keeps the sprite's box, so a family drawn on different canvases would be stretched.
    std::vector<std::vector<std::string>> groups;
    for (const Family& f : kFamilies) {
        groups.emplace_back();
        for (int n = f.first; n <= f.last; ++n) groups.back().push_back(NumberedPicture(f.pattern, n));
    }
    // Hair styles replace the default hair; the iris styles the default iris; lash styles the
    // default lashes; the body is the same canvas for the three characters.
    groups.push_back({"character_defualt_hair_1.png", "Dressup_view_Hair_1.png"});
    groups.push_back({"character_1_defualt_eye_color.png", "Dressup_view_Eyecolor_1.png"});
    groups.push_back({"character_defualt_1_Eyelash.png", "Dressup_view_Eyelash_1.png"});
    groups.push_back({"Dressup_view_character_1.png", "Dressup_view_character_2.png", "Dressup_view_character_3.png"});
    for (const auto& group : groups) {
        const Placed first = load(group[0]);
        ASSERT_GT(first.w, 0) << group[0];
        for (const std::string& name : group) {
            const Placed p = load(name);
            EXPECT_TRUE(p.w == first.w && p.h == first.h)
                << name << " is " << p.w << "x" << p.h << ", " << group[0] << " is " << first.w << "x" << first.h;
        }
    }
}

TEST(StyledFigurePicturesTest, TheEyeOpeningsShowTheWhitesAndTheIrisBehindTheBody) {
    for (int c = 1; c <= 3; ++c) {
        SCOPED_TRACE(c);
        const Placed b = body(c);
        const Placed whites = load(NumberedPicture("Dressup_view_character_%d_eye_back.png", c), 373, 804);
        const Placed iris = load(NumberedPicture("character_%d_defualt_eye_color.png", c), kIrisRestX, kIrisRestY);
        for (float x : {kLeftEyeX, kRightEyeX}) {
            EXPECT_EQ(b.at(x, kEyeY).a, 0) << "the body is open at the eye";
            EXPECT_EQ(b.at(x + 9, kEyeY).a, 0) << "and across it";
            EXPECT_EQ(whites.at(x, kEyeY).a, 255);
            EXPECT_EQ(iris.at(x, kEyeY).a, 255);
            // Wherever the follow moves the iris (3 units at most), the whites still fill the opening.
            for (float dx = -13; dx <= 13; dx += 1)
                for (float dy = -9; dy <= 9; dy += 1)
                    if (b.at(x + dx, kEyeY + dy).a == 0 && (dx * dx / 144 + dy * dy / 81) < 1) {
                        EXPECT_EQ(whites.at(x + dx, kEyeY + dy).a, 255) << dx << "," << dy;
                    }
        }
        EXPECT_GT(b.at(372, kEyeY - 40).a, 200) << "the face is drawn between the eyes and the mouth";
    }
}

TEST(StyledFigurePicturesTest, AccessoriesSitOnTheBodyWhereTheyBelong) {
    const Placed b = body(1);
    // Both hands and the left wrist are on the body picture.
    EXPECT_TRUE(b.opaqueNear(kLeftHandX, kLeftHandY, 2));
    EXPECT_TRUE(b.opaqueNear(kRightHandX, kRightHandY, 2));
    EXPECT_TRUE(b.opaqueNear(kWristX, kWristY, 2)) << "the wrist";
    for (int k = 1; k <= 10; ++k) {
        SCOPED_TRACE(k);
        const Placed gloves = load(NumberedPicture("Dressup_view_Gloves_%d.png", k), 359, 668);
        EXPECT_TRUE(gloves.opaqueNear(kLeftHandX, kLeftHandY, 1)) << "a glove over the left hand";
        EXPECT_TRUE(gloves.opaqueNear(kRightHandX, kRightHandY, 1)) << "a glove over the right hand";
        EXPECT_EQ(gloves.at(372, 580).a, 0) << "nothing over the chest";
        const Placed bracelet = load(NumberedPicture("Dressup_view_Braclet_%d.png", k), 192, 690);
        EXPECT_TRUE(bracelet.opaqueNear(kWristX, kWristY, 2)) << "the bracelet round the wrist";
        const Placed bag = load(NumberedPicture("Dressup_view_Bag_%d.png", k), 544, 579);
        EXPECT_TRUE(bag.opaqueNear(kRightHandX, kRightHandY, 12)) << "the handle in the hand";
        EXPECT_TRUE(bag.opaqueNear(544, 579, 2)) << "the bag below it";
        const Placed dress = load(NumberedPicture("Dressup_view_Dress_%d.png", k), 342, 452);
        const Placed cloth = load("character_defualt_cloth.png", 340, 580);
        for (float y : {700.f, 600.f, 470.f}) {
            EXPECT_GT(dress.at(372, y).a, 200) << "the dress covers the body at " << y;
            EXPECT_GT(cloth.at(372, y).a, 200) << "and so do the default clothes";
        }
        const Placed shoes = load(NumberedPicture("Dressup_view_Shoes_%d.png", k), 371, 162);
        for (float x : {353.f, 393.f}) EXPECT_TRUE(shoes.opaqueNear(x, 162, 2)) << "a shoe on each foot";
        const Placed necklace = load(NumberedPicture("Dressup_view_Neckles_%d.png", k), 365, 723);
        EXPECT_TRUE(necklace.opaqueNear(372, 706, 3)) << "the pendant below the neck";
        const Placed crown = load(NumberedPicture("Dressup_view_Crown_%d.png", k), 372, 855);
        EXPECT_TRUE(crown.opaqueNear(372, 855, 3)) << "on the head top";
    }
    for (int k = 1; k <= 9; ++k) {
        const Placed hair = load(NumberedPicture("Dressup_view_Hair_%d.png", k), 372, 785);
        EXPECT_TRUE(hair.opaqueNear(372, 856, 3)) << "hair " << k << " covers the head top";
        EXPECT_EQ(hair.at(kLeftEyeX, kEyeY).a, 0) << "hair " << k << " leaves the eyes free";
    }
}

TEST(StyledFigurePicturesTest, LashesReadAsLashesPlainAndTinted) {
    // Multiplying by a lash colour must show, so the lashes are not black; as drawn they are dark.
    std::vector<std::string> lashes;
    for (int n = 1; n <= 10; ++n) lashes.push_back(NumberedPicture("Dressup_view_Eyelash_%d.png", n));
    for (int c = 1; c <= 3; ++c) lashes.push_back(NumberedPicture("character_defualt_%d_Eyelash.png", c));
    for (const std::string& name : lashes) {
        SCOPED_TRACE(name);
        const Placed p = load(name);
        ASSERT_GT(p.w, 0);
        int opaque = 0, light = 0;
        double sum = 0;
        for (const Pixel& px : p.px) {
            if (px.a < 200) continue;
            const int brightness = (px.r + px.g + px.b) / 3;
            ++opaque;
            sum += brightness;
            if (brightness >= 110) ++light;
        }
        ASSERT_GT(opaque, 40);
        EXPECT_LT(sum / opaque, 150) << "dark enough to read as lashes";
        EXPECT_GT(light, opaque / 10) << "light enough for a tint to show";
    }
}

// A picture's box where a panel shows it (panel units; a node's box in its parent's space).
struct Box {
    float x0, y0, x1, y1;
    bool meets(const Box& o) const { return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1; }
};
Box BoxAt(const std::string& picture, engine::Vec2 at) {
    const Placed p = load(picture);
    return {at.x - p.w / 2.f, at.y - p.h / 2.f, at.x + p.w / 2.f, at.y + p.h / 2.f};
}

TEST(DressupPicturesTest, ThumbnailsAndArrowsNeverMeetOnAPage) {
    const Placed panel = load("Dressup_view_SubPanel_1.png");
    ASSERT_GT(panel.w, 0);
    const Box up = BoxAt("Dressup_view_Main_up_arrow.png", {127, 771});
    const Box down = BoxAt("Dressup_view_Main_down_arrow.png", {127, 70});
    for (int c = 1; c <= Dressup::kCategories; ++c) {
        const int perPage = c == 1 ? 4 : (c == 2 || c == 4) ? 3 : 5;
        for (int first = 1; first <= Dressup::itemsOf(c); first += perPage) {
            std::vector<Box> page;
            for (int k = first; k < first + perPage && k <= Dressup::itemsOf(c); ++k) {
                const std::string name = "Dressup_view_" + std::to_string(c) + "_thumb_" + std::to_string(k) + ".png";
                const Box b = BoxAt(name, Dressup::slotOf(c, k));
                EXPECT_FALSE(b.meets(up)) << name << " meets the up arrow";
                EXPECT_FALSE(b.meets(down)) << name << " meets the down arrow";
                EXPECT_TRUE(b.x0 >= 0 && b.x1 <= panel.w && b.y0 >= 0 && b.y1 <= panel.h)
                    << name << " leaves the panel";
                for (const Box& other : page) EXPECT_FALSE(b.meets(other)) << name << " meets a thumbnail of its page";
                page.push_back(b);
            }
        }
    }
}

TEST(DressupPicturesTest, CategoryIconsAndTheirArrowsNeverMeetOnAPage) {
    const Placed panel = load("Dressup_view_Main_panel.png");
    ASSERT_GT(panel.w, 0);
    const Box up = BoxAt("Dressup_view_Main_up_arrow.png", {44, 771});
    const Box down = BoxAt("Dressup_view_Main_down_arrow.png", {44, 95});
    const float y[] = {670, 551, 432, 313, 194};
    for (int first : {1, 6}) {
        std::vector<Box> page;
        for (int i = first; i < first + 5 && i <= 9; ++i) {
            const std::string name = NumberedPicture("Dressup_view_MainItem_%d.png", i);
            const Box b = BoxAt(name, {44, y[i - first]});
            EXPECT_FALSE(b.meets(up) || b.meets(down)) << name << " meets an arrow";
            EXPECT_TRUE(b.x0 >= 0 && b.x1 <= panel.w) << name << " leaves the panel";
            for (const Box& other : page) EXPECT_FALSE(b.meets(other)) << name;
            page.push_back(b);
        }
    }
    // Her bag and her right hand stay clear of the thumbnail panel at (672, 512) on the layer
    // (the body is centred at (384, 512), so a body point x shows at x + 384 - width / 2).
    const Placed body = load("Dressup_view_character_1.png");
    const Placed sub = load("Dressup_view_SubPanel_1.png");
    const float panelLeft = 672 - sub.w / 2.f, offset = 384 - body.w / 2.f;
    for (int k = 1; k <= 10; ++k) {
        const Placed bag = load(NumberedPicture("Dressup_view_Bag_%d.png", k), 544, 579);
        float right = 0;
        for (int x = 0; x < bag.w; ++x)
            for (int yy = 0; yy < bag.h; ++yy)
                if (bag.px[static_cast<size_t>(yy) * bag.w + x].a > 0) right = std::max(right, static_cast<float>(x));
        EXPECT_LT(544 - bag.w / 2.f + right + offset, panelLeft) << "bag " << k << " reaches under the panel";
    }
}

}  // namespace
