// The packaged pictures of the styled figure: every layer lands on the body where the builder
// places it, because each family is drawn on one canvas in the body's own space.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "styling/StyledFigure.h"

namespace {

namespace fs = std::filesystem;
const fs::path kResources = LUMETTA_DEFAULT_RESOURCES;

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
    SDL_Surface* s = IMG_Load((kResources / name).c_str());
    if (!s) return out;
    SDL_Surface* r = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!r) return out;
    out.w = r->w;
    out.h = r->h;
    out.px.resize(static_cast<size_t>(r->w) * r->h);
    for (int y = 0; y < r->h; ++y)
        for (int x = 0; x < r->w; ++x) {
            const uint8_t* p = static_cast<const uint8_t*>(r->pixels) + y * r->pitch + x * 4;
            out.px[static_cast<size_t>(y) * r->w + x] = {p[0], p[1], p[2], p[3]};
        }
    SDL_FreeSurface(r);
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
constexpr float kLeftHandX = 176, kLeftHandY = 689.4f, kRightHandX = 545, kRightHandY = 649.4f;

struct Family {
    const char* pattern;
    int first, last;
    float x, y;  // where the builder puts the layer
};
const Family kFamilies[] = {
    {"Dressup_view_character_%d_eye_back.png", 1, 3, 373, 804}, {"character_%d_defualt_eye_color.png", 1, 3, 372, 804},
    {"Dressup_view_Eyecolor_%d.png", 1, 10, 372, 804},           {"Dressup_view_Eyeshadow_%d.png", 1, 10, 372, 808},
    {"Dressup_view_Eyeliner_%d.png", 1, 10, 372, 806},           {"Dressup_view_Eyelash_%d.png", 1, 10, 372, 807},
    {"character_defualt_%d_Eyelash.png", 1, 3, 372, 807},        {"Dressup_view_lips_%d.png", 1, 10, 373, 771},
    {"Dressup_view_Blush_%d.png", 1, 10, 373, 788},              {"Dressup_view_Shoes_%d.png", 1, 10, 371, 162},
    {"Dressup_view_Gloves_%d.png", 1, 10, 359, 668},             {"Dressup_view_Dress_%d.png", 1, 10, 342, 452},
    {"Dressup_view_EyeBrow_%d.png", 1, 9, 374, 813},             {"Dressup_view_Neckles_%d.png", 1, 10, 365, 723},
    {"Dressup_view_Hair_%d.png", 1, 9, 372, 785},                {"character_defualt_hair_%d.png", 1, 3, 372, 781},
    {"Dressup_view_Earring_%d.png", 1, 10, 372, 769},            {"Dressup_view_Crown_%d.png", 1, 10, 372, 855},
    {"Dressup_view_Bag_%d.png", 1, 10, 544, 579},                {"Dressup_view_Braclet_%d.png", 1, 10, 192, 690},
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
            EXPECT_TRUE(p.w == first.w && p.h == first.h) << name << " is " << p.w << "x" << p.h << ", " << group[0]
                                                          << " is " << first.w << "x" << first.h;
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
    EXPECT_TRUE(b.opaqueNear(192, 690, 2)) << "the wrist";
    for (int k = 1; k <= 10; ++k) {
        SCOPED_TRACE(k);
        const Placed gloves = load(NumberedPicture("Dressup_view_Gloves_%d.png", k), 359, 668);
        EXPECT_TRUE(gloves.opaqueNear(kLeftHandX, kLeftHandY, 1)) << "a glove over the left hand";
        EXPECT_TRUE(gloves.opaqueNear(kRightHandX, kRightHandY, 1)) << "a glove over the right hand";
        EXPECT_EQ(gloves.at(372, 580).a, 0) << "nothing over the chest";
        const Placed bracelet = load(NumberedPicture("Dressup_view_Braclet_%d.png", k), 192, 690);
        EXPECT_TRUE(bracelet.opaqueNear(192, 690, 2)) << "the bracelet round the wrist";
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

}  // namespace
