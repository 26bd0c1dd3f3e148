// One look from make-up to the photo: the face close-up and the full figure hold their own
// picture of every shared item, and item k must read as the same item in both: the same colour
// (alpha-weighted mean, each item apart from its neighbours) and, for hair, the same cut.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "support/TestPictures.h"

namespace {

std::string member(const char* pattern, int k) {
    char name[128];
    std::snprintf(name, sizeof name, pattern, k);
    return name;
}

struct Mean {
    double r = 0, g = 0, b = 0;
    double to(const Mean& o) const {
        return std::sqrt((r - o.r) * (r - o.r) + (g - o.g) * (g - o.g) + (b - o.b) * (b - o.b));
    }
};

// The colour a picture shows, each pixel weighted by its opacity; with `lightOnly`, of its light
// pixels alone, where a tint multiplied over the picture shows.
Mean meanColour(const std::string& name, bool lightOnly = false) {
    const engine::Image p = lumetta::test::packagedPicture(name);
    EXPECT_GT(p.getWidth(), 0) << name;
    Mean m;
    double weight = 0;
    for (int y = 0; y < p.getHeight(); ++y)
        for (int x = 0; x < p.getWidth(); ++x) {
            const engine::Color4B c = p.getPixel(x, y);
            if (lightOnly && c.r + c.g + c.b < 3 * 200) continue;
            m.r += c.r * c.a;
            m.g += c.g * c.a;
            m.b += c.b * c.a;
            weight += c.a;
        }
    EXPECT_GT(weight, 0) << name << " is empty";
    if (weight > 0) m = {m.r / weight, m.g / weight, m.b / weight};
    return m;
}

// A hair cut's signature: over the silhouette's bounding box, the share of each of ten rows of
// bands that the hair covers, then how much more of it lies right of the middle than left of it
// (a ponytail swings to one side). Normalised to the box, so the close-up and the figure compare.
constexpr int kBands = 10;
struct Cut {
    std::array<double, kBands> rows{};
    double lean = 0;
    double to(const Cut& o) const {
        double d = 0;
        for (int i = 0; i < kBands; ++i) d += std::fabs(rows[i] - o.rows[i]);
        return d / kBands + std::fabs(lean - o.lean);
    }
};

Cut cutOf(const std::string& name) {
    const engine::Image p = lumetta::test::packagedPicture(name);
    int x0 = p.getWidth(), y0 = p.getHeight(), x1 = -1, y1 = -1;
    for (int y = 0; y < p.getHeight(); ++y)
        for (int x = 0; x < p.getWidth(); ++x)
            if (p.getPixel(x, y).a >= 128)
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    Cut cut;
    EXPECT_GE(x1, x0) << name << " shows no hair";
    if (x1 < x0) return cut;
    const double mid = (x0 + x1) / 2.0;
    std::array<long, kBands> covered{}, total{};
    long left = 0, right = 0;
    for (int y = y0; y <= y1; ++y) {
        const int band = std::min(kBands - 1, (y - y0) * kBands / (y1 - y0 + 1));
        for (int x = x0; x <= x1; ++x) {
            ++total[band];
            if (p.getPixel(x, y).a < 128) continue;
            ++covered[band];
            (x < mid ? left : right) += 1;
        }
    }
    for (int i = 0; i < kBands; ++i) cut.rows[i] = total[i] ? double(covered[i]) / total[i] : 0;
    cut.lean = double(right - left) / std::max(1L, left + right);
    return cut;
}

struct Family {
    const char* item;
    const char* closeUp;
    const char* figure;
    int count;
    // false for the lash styles: their colour is the lash tint, the same table in both scenes, so
    // what must agree is the light part the tint lands on (the figure's lashes keep a dark edge
    // that reads as lashes untinted, as the close-up's plain lashes are tinted black)
    bool ownColour;
};

const Family kFamilies[] = {
    {"hair", "Makeup_character_hair_%d.png", "Dressup_view_Hair_%d.png", 9, true},
    {"iris", "makeup_view_Eyecolor_%d.png", "Dressup_view_Eyecolor_%d.png", 10, true},
    {"eyebrows", "makeup_view_EyeBrow_%d.png", "Dressup_view_EyeBrow_%d.png", 9, true},
    {"eyeliner", "makeup_view_EyeLiner_%d.png", "Dressup_view_Eyeliner_%d.png", 10, true},
    {"eye shadow", "makeup_view_Eye_shadow_%d.png", "Dressup_view_Eyeshadow_%d.png", 10, true},
    {"lashes", "Makeup_character_Eyelash_%d.png", "Dressup_view_Eyelash_%d.png", 10, false},
    {"blush", "makeup_view_blush_%d.png", "Dressup_view_Blush_%d.png", 10, true},
    {"lips", "Makeup_character_lip_%d.png", "Dressup_view_lips_%d.png", 10, true},
    {"earrings", "makeup_view_Earring_%d.png", "Dressup_view_Earring_%d.png", 10, true},
    {"crown", "makeup_view_crown_%d.png", "Dressup_view_Crown_%d.png", 10, true},
};

constexpr double kSameItem = 40;    // close-up and figure of one item at most this far apart
constexpr double kNeighbours = 30;  // items k and k + 1 of a family at least this far apart

TEST(StylingLookTest, EveryItemShowsTheSameColourInTheCloseUpAndOnTheFigure) {
    for (const Family& f : kFamilies) {
        Mean previous;
        for (int k = 1; k <= f.count; ++k) {
            const Mean near = meanColour(member(f.closeUp, k), !f.ownColour),
                       far = meanColour(member(f.figure, k), !f.ownColour);
            EXPECT_LE(near.to(far), kSameItem)
                << f.item << " " << k << ": close-up (" << int(near.r) << ", " << int(near.g) << ", " << int(near.b)
                << ") but figure (" << int(far.r) << ", " << int(far.g) << ", " << int(far.b) << ")";
            if (f.ownColour && k > 1) {
                EXPECT_GE(near.to(previous), kNeighbours) << f.item << " " << k << " looks like item " << k - 1;
            }
            previous = near;
        }
    }
}

TEST(StylingLookTest, HairKeepsItsCutFromTheCloseUpToTheFigure) {
    Cut near[10], far[10];
    for (int k = 1; k <= 9; ++k) {
        near[k] = cutOf(member("Makeup_character_hair_%d.png", k));
        far[k] = cutOf(member("Dressup_view_Hair_%d.png", k));
    }
    for (int k = 1; k <= 9; ++k) {
        EXPECT_LE(near[k].to(far[k]), 0.1) << "hair " << k << " changes its cut";
        for (int j = 1; j <= 9; ++j) {
            if (j == k) continue;
            EXPECT_LT(near[k].to(far[k]), near[k].to(far[j]))
                << "close-up hair " << k << " has the cut of figure hair " << j << " rather than its own";
        }
    }
}

}  // namespace
