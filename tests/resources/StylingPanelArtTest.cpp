// The styling scenes' panels as a child sees them: what the pictures draw (not their canvases)
// at the places the scenes give them. Thumbnail cards of a page stand apart, dress-up's cards sit
// in the middle of their board, make-up's brushes lie on their tools' trays, and the figure keeps
// her hands off the hue slider and the panels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "support/TestPictures.h"

namespace {

std::string thumbName(const char* scene, int c, int k) {
    return std::string(scene) + "_view_" + std::to_string(c) + "_thumb_" + std::to_string(k) + ".png";
}

// The drawn part of a picture centred at (x, y) of its parent, in the parent's units (y up).
struct Drawn {
    double x0 = 0, y0 = 0, x1 = -1, y1 = -1;
};
Drawn drawnPart(const std::string& name, double x, double y) {
    const engine::Image p = lumetta::test::packagedPicture(name);
    EXPECT_GT(p.getWidth(), 0) << name;
    int c0 = p.getWidth(), r0 = p.getHeight(), c1 = -1, r1 = -1;
    for (int r = 0; r < p.getHeight(); ++r)
        for (int c = 0; c < p.getWidth(); ++c)
            if (p.getPixel(c, r).a >= 64)
                c0 = std::min(c0, c), c1 = std::max(c1, c), r0 = std::min(r0, r), r1 = std::max(r1, r);
    const double left = x - p.getWidth() / 2.0, top = y + p.getHeight() / 2.0;
    return {left + c0, top - r1 - 1, left + c1 + 1, top - r0};
}

// Both panels are squeezed to 0.85 with their scene's layer; cards must keep this much of a gap
// on screen.
constexpr double kSqueeze = 0.85, kGap = 12;

struct Column {
    const char* scene;
    int category, count, perPage;
    double x;
    std::vector<double> ys;  // slot heights, top first; a second page may differ (the bag's)
    std::vector<double> ys2;
};

TEST(StylingPanelArtTest, ThumbnailCardsOfAPageStandApart) {
    const Column columns[] = {
        {"Makeup", 1, 9, 3, 120, {620, 410, 222}, {}},
        {"Makeup", 2, 10, 5, 125, {672, 550, 425, 305, 185}, {}},
        {"Makeup", 3, 9, 5, 125, {658, 535, 415, 300, 188}, {}},
        {"Makeup", 4, 10, 5, 125, {660, 548, 434, 322, 205}, {}},
        {"Makeup", 5, 10, 5, 110, {660, 555, 440, 325, 210}, {}},
        {"Makeup", 6, 10, 5, 125, {657, 545, 425, 305, 182}, {}},
        {"Makeup", 7, 10, 5, 125, {672, 552, 430, 310, 200}, {}},
        {"Makeup", 8, 10, 5, 120, {662, 540, 418, 296, 174}, {}},
        {"Makeup", 9, 10, 5, 120, {660, 550, 440, 330, 220}, {}},
        {"Makeup", 11, 10, 3, 125, {605, 400, 215}, {}},
        {"Makeup", 12, 10, 5, 125, {670, 540, 425, 300, 200}, {}},
        {"Dressup", 1, 9, 4, 123, {634, 490, 315, 163}, {}},
        {"Dressup", 2, 10, 3, 120, {645, 445, 245}, {}},
        {"Dressup", 3, 10, 5, 125, {678, 558, 438, 318, 198}, {}},
        {"Dressup", 4, 10, 3, 130, {625, 410, 170}, {}},
        {"Dressup", 5, 10, 5, 120, {688, 565, 442, 319, 196}, {}},
        {"Dressup", 6, 10, 5, 115, {675, 555, 460, 290, 170}, {675, 555, 420, 290, 170}},
        {"Dressup", 7, 10, 5, 125, {672, 560, 427, 320, 180}, {}},
        {"Dressup", 8, 10, 5, 125, {695, 570, 445, 320, 195}, {}},
        {"Dressup", 9, 10, 5, 120, {675, 545, 415, 285, 155}, {}},
    };
    for (const Column& col : columns) {
        for (int first = 1; first <= col.count; first += col.perPage) {
            Drawn above;
            for (int k = first; k < first + col.perPage && k <= col.count; ++k) {
                const int slot = (k - 1) % col.perPage;
                const std::vector<double>& ys = (first > 1 && !col.ys2.empty()) ? col.ys2 : col.ys;
                const std::string name = thumbName(col.scene, col.category, k);
                const Drawn d = drawnPart(name, col.x, ys[slot]);
                if (k > first) {
                    EXPECT_GE((above.y0 - d.y1) * kSqueeze, kGap) << name << " nearly touches the card above it";
                }
                above = d;
            }
        }
    }
}

// Where the make-up scene stands its tool icons on the tool panel, and the icons of each page.
const double icons[13][2] = {{},         {247, 95}, {528, 74},  {215, 145}, {530, 102}, {249, 139}, {491, 131},
                             {601, 152}, {216, 95}, {531, 126}, {626, 126}, {222, 131}, {528, 94}};
const std::vector<std::vector<int>> pages = {{1, 2}, {3, 4}, {5, 6, 7}, {8, 9, 10}, {11, 12}};
std::string iconName(int i) { return "Makeup_PanelTool_" + std::to_string(i) + ".png"; }

TEST(StylingPanelArtTest, MakeUpToolIconsOfAPageStandOnOneLineInsideTheToolPanel) {
    // The panel's tray in its own space (the picture stands centred on its 768 x 180 canvas);
    // its rim is 6 wide.
    const Drawn tray = drawnPart("Makeup_panel.png", 384, 90);
    for (const auto& page : pages) {
        double firstMiddle = 0;
        for (int i : page) {
            const std::string name = iconName(i);
            const Drawn d = drawnPart(name, icons[i][0], icons[i][1]);
            EXPECT_LE(d.y1, tray.y1 - 6) << name << " pokes out of the top of the tool panel";
            EXPECT_GE(d.y0, tray.y0 + 6) << name << " pokes out of the bottom of the tool panel";
            const double middle = (d.y0 + d.y1) / 2;
            if (i == page.front()) firstMiddle = middle;
            EXPECT_NEAR(middle, firstMiddle, 1.5) << name << " stands off the line of its page";
        }
    }
}

// The opaque pixels of a picture centred at (x, y) of its parent, as the parent-space corners
// (left, bottom) of their unit squares.
struct Opaque {
    std::vector<std::pair<double, double>> cells;
    bool touchesEdge = false;  // something drawn in the picture's outermost rows or columns
};
Opaque opaquePart(const std::string& name, double x, double y) {
    const engine::Image p = lumetta::test::packagedPicture(name);
    EXPECT_GT(p.getWidth(), 0) << name;
    Opaque o;
    const double left = x - p.getWidth() / 2.0, top = y + p.getHeight() / 2.0;
    for (int r = 0; r < p.getHeight(); ++r)
        for (int c = 0; c < p.getWidth(); ++c)
            if (p.getPixel(c, r).a >= 64) {
                o.cells.push_back({left + c, top - r - 1});
                o.touchesEdge = o.touchesEdge || r == 0 || c == 0 || r == p.getHeight() - 1 || c == p.getWidth() - 1;
            }
    return o;
}

// The shortest distance between the drawn parts of two pictures (0 where they touch or overlap).
double gapBetween(const Opaque& a, const Opaque& b) {
    double best = 1e9;
    for (const auto& [ax, ay] : a.cells)
        for (const auto& [bx, by] : b.cells) {
            const double dx = std::max(0.0, std::fabs(ax - bx) - 1), dy = std::max(0.0, std::fabs(ay - by) - 1);
            best = std::min(best, std::hypot(dx, dy));
            if (best == 0) return 0;
        }
    return best;
}

TEST(StylingPanelArtTest, MakeUpToolDecorationsLieOnTheirOwnTrays) {
    // Where the scene puts each decoration in its icon's picture: (w + dx, h / div).
    struct Decoration {
        const char* name;
        int icon;
        double dx, div;
    };
    const Decoration decorations[] = {
        {"eye_brow_moving_tool.png", 3, 40, 2}, {"eye_liner_brush.png", 4, 40, 1.5},
        {"eye_shadow_brush.png", 5, -20, 2},    {"blush_brush_1.png", 8, 0, 2},
        {"blush_brush_2.png", 8, 50, 2},
    };
    const Drawn panel = drawnPart("Makeup_panel.png", 384, 90);
    const Drawn arrows[] = {drawnPart("Makeup_previous_button.png", 50, 90),
                            drawnPart("Makeup_next_arrow.png", 718, 90)};
    for (const Decoration& d : decorations) {
        const engine::Image icon = lumetta::test::packagedPicture(iconName(d.icon));
        ASSERT_GT(icon.getWidth(), 0) << iconName(d.icon);
        const double x = icons[d.icon][0] - icon.getWidth() / 2.0 + icon.getWidth() + d.dx;
        const double y = icons[d.icon][1] - icon.getHeight() / 2.0 + icon.getHeight() / d.div;
        const Opaque drawn = opaquePart(d.name, x, y);
        ASSERT_FALSE(drawn.cells.empty()) << d.name;
        EXPECT_FALSE(drawn.touchesEdge) << d.name << " is cut off at the edge of its picture";
        // The icon draws nothing but its tray and what lies on it, so its drawn part is the tray.
        const double ix = icons[d.icon][0], iy = icons[d.icon][1];
        const double gap = gapBetween(drawn, opaquePart(iconName(d.icon), ix, iy));
        EXPECT_LE(gap, 2) << d.name << " stands " << gap << " units off its tray";
        // Lying on the tray, not hanging below it or floating above it.
        const Drawn box = drawnPart(d.name, x, y), tray = drawnPart(iconName(d.icon), ix, iy);
        EXPECT_GE(box.y0, tray.y0 - 2) << d.name << " hangs " << tray.y0 - box.y0 << " units below its tray";
        EXPECT_LE(box.y1, tray.y1 + 2) << d.name << " rises " << box.y1 - tray.y1 << " units above its tray";
        const auto page = std::find_if(pages.begin(), pages.end(), [&](const std::vector<int>& p) {
            return std::find(p.begin(), p.end(), d.icon) != p.end();
        });
        ASSERT_NE(page, pages.end());
        for (int other : *page) {
            if (other == d.icon) continue;
            const double apart = gapBetween(drawn, opaquePart(iconName(other), icons[other][0], icons[other][1]));
            EXPECT_GT(apart, 4) << d.name << " reaches the tray of " << iconName(other);
        }
        EXPECT_LE(box.y1, panel.y1 - 6) << d.name << " pokes out of the top of the tool panel";
        EXPECT_GE(box.y0, panel.y0 + 6) << d.name << " pokes out of the bottom of the tool panel";
        for (const Drawn& a : arrows)
            EXPECT_TRUE(box.x1 < a.x0 || box.x0 > a.x1) << d.name << " runs into a page arrow";
    }
}

TEST(StylingPanelArtTest, DressUpCardsStandInTheMiddleOfTheirBoard) {
    // The board the thumbnails lie on, in the sub panel's space (it stands at x 672).
    const Drawn board = drawnPart("Dressup_view_SubPanel_1.png", 95, 420);
    const double windowEdge = 768 - 672 + 95;  // the window's right edge in the panel's space
    const double boardRight = std::min(board.x1, windowEdge);
    struct Slot {
        int category;
        double x, y;
    };
    for (const Slot s : {Slot{1, 123, 634}, Slot{2, 120, 645}, Slot{3, 125, 678}, Slot{4, 130, 625}, Slot{5, 120, 688},
                         Slot{6, 115, 675}, Slot{7, 125, 672}, Slot{8, 125, 695}, Slot{9, 120, 675}}) {
        for (int k = 1; k <= 3; ++k) {
            const std::string name = thumbName("Dressup", s.category, k);
            const Drawn d = drawnPart(name, s.x, s.y);
            const double left = d.x0 - board.x0, right = boardRight - d.x1;
            EXPECT_GE(std::min(left, right), 6) << name << " runs to the edge of its board";
            EXPECT_LE(std::fabs(left - right), 14)
                << name << " is off the middle of its board (" << left << " left, " << right << " right)";
        }
    }
}

TEST(StylingPanelArtTest, TheFigureKeepsHerHandsOffTheHueSliderAndThePanels) {
    // Window units, y up. The figure's pictures are centred at points of the body picture, which
    // stands at (384, 512) of a layer squeezed to 0.85 about y 512.
    auto windowY = [](double layerY) { return 512 + (layerY - 512) * kSqueeze; };
    // The upright slider: its track's band at x 160 to 200, y 189 to 665 on screen, and its knob
    // (56 across, 48 tall on screen) anywhere from the top of its travel (value 0.2) to its foot.
    auto onSlider = [](double x, double y) {
        if (x >= 160 && x <= 200 && y >= 189 && y <= 665) return true;
        const double cy = std::clamp(y, 209.0, 651.0), dx = (x - 180) / 26, dy = (y - cy) / 22;
        return dx * dx + dy * dy <= 1;
    };
    // The drawn boards of the two panels: the category board's right edge and the thumbnail
    // board's left edge, on screen.
    const double mainRight = drawnPart("Dressup_view_Main_panel.png", 63, 509).x1;
    const double subLeft = drawnPart("Dressup_view_SubPanel_1.png", 672, 512).x0;
    struct Layer {
        std::string name;
        double x, y;
    };
    std::vector<Layer> layers;
    for (int c = 1; c <= 3; ++c) layers.push_back({"Dressup_view_character_" + std::to_string(c) + ".png", 372, 500});
    for (int k = 1; k <= 10; ++k) {
        layers.push_back({"Dressup_view_Gloves_" + std::to_string(k) + ".png", 359, 668});
        layers.push_back({"Dressup_view_Bag_" + std::to_string(k) + ".png", 544, 579});
        layers.push_back({"Dressup_view_Braclet_" + std::to_string(k) + ".png", 192, 690});
    }
    for (const Layer& l : layers) {
        const engine::Image p = lumetta::test::packagedPicture(l.name);
        ASSERT_GT(p.getWidth(), 0) << l.name;
        int onSliderCount = 0, onPanels = 0;
        for (int r = 0; r < p.getHeight(); ++r)
            for (int c = 0; c < p.getWidth(); ++c) {
                if (p.getPixel(c, r).a < 128) continue;
                // Body space (origin bottom left of the 744 x 1000 body picture) to the window.
                const double bx = l.x - p.getWidth() / 2.0 + c + 0.5, by = l.y + p.getHeight() / 2.0 - r - 0.5;
                const double x = 384 - 372 + bx, y = windowY(512 - 500 + by);
                onSliderCount += onSlider(x, y);
                onPanels += x <= mainRight || x >= subLeft;
            }
        EXPECT_EQ(onSliderCount, 0) << l.name << " lies on the hue slider";
        EXPECT_EQ(onPanels, 0) << l.name << " lies on a panel";
    }
}

}  // namespace
