// The dress-up figure and its wardrobe: the full-body princess, her eye parts and defaults, the
// nineteen layer families that dress her, and the dress-up panels, buttons and thumbnails.
//
// Every figure picture is a layer of the body picture: the scene puts its centre at a fixed point
// of the body's own space (canvas units, origin bottom left). The painters draw the whole figure
// in one shared frame, the figure's screen units (y up; the scenes squeeze the figure's layer to
// 0.85, so a canvas unit upwards is 0.85 of them), and figureView maps that frame onto each
// layer's canvas. So the hair sits on the head, the bracelet on the wrist and the bag in the hand
// whatever canvas a family has.
#include <cmath>
#include <map>
#include <string>

#include "Art.h"
#include "Glyphs.h"
#include "Looks.h"

namespace assetgen {

using namespace palette;

namespace {

constexpr double kSqueeze = 0.85;

// Figure landmarks, in the figure's screen units (x right, y up).
constexpr double kHeadX = 372, kHeadY = 678, kHeadRx = 50, kHeadRy = 52;
constexpr double kEyeY = 683.4, kEyeLeftX = 352, kEyeRightX = 392, kEyeRx = 12, kEyeRy = 9;
constexpr double kIrisR = 7.5;
constexpr double kLipsY = 655;
// The left hand is held up a little, above the hue slider's knob and right of the category panel;
// the wrist stays inside the bracelet's picture.
constexpr double kLeftHandX = 198, kLeftHandY = 602, kRightHandX = 545, kRightHandY = 552;
constexpr double kWristX = 212, kWristY = 597;
constexpr double kFootY = 138, kLeftFootX = 357, kRightFootX = 389;

// Where a layer's picture is centred in the body's space (canvas units), by part name.
struct Anchor {
    double x, y;
};
const std::map<std::string, Anchor> kAnchors = {
    {"body", {372, 500}},     {"eyeback", {373, 804}},  {"iris", {372, 804}},        {"eyeshadow", {372, 808}},
    {"eyeliner", {372, 806}}, {"lash", {372, 807}},     {"lips", {373, 771}},        {"blush", {373, 788}},
    {"shoes", {371, 162}},    {"gloves", {359, 668}},   {"dress", {342, 452}},       {"cloth", {340, 580}},
    {"brow", {374, 813}},     {"necklace", {365, 723}}, {"defaulthair", {372, 781}}, {"earring", {372, 769}},
    {"crown", {372, 855}},    {"bag", {544, 579}},      {"bracelet", {192, 690}},
};

// The positions the scene gives each hair style (body space).
Anchor hairAnchor(int style) {
    switch (style) {
        case 4:
        case 5:
        case 7: return {373, 786};
        case 6: return {374, 786};
        case 8: return {372, 785};
        default: return {373, 785};
    }
}

// Draws in the figure's screen units on a layer picture centred at body point (ax, ay).
void figureView(Canvas& c, double ax, double ay) {
    cairo_matrix_t m;
    cairo_matrix_init(&m, 1, 0, 0, -1 / kSqueeze, c.width() / 2.0 - ax, c.height() / 2.0 + ay);
    cairo_set_matrix(c.cr(), &m);
}

// Ten colours the wardrobe families run through; the hue slider turns them further.
const Rgb kWardrobe[10] = {Rgb::hex("ff7fbf"), Rgb::hex("b57edc"), Rgb::hex("5ccfc0"), Rgb::hex("ffd45c"),
                           Rgb::hex("6fb8f0"), Rgb::hex("e8344e"), Rgb::hex("ff9f43"), Rgb::hex("2e9c8f"),
                           Rgb::hex("f2a7e0"), Rgb::hex("e6e9f2")};
Rgb wardrobe(int k) { return kWardrobe[((k - 1) % 10 + 10) % 10]; }

// The figure's head, for the hair, which is drawn in head units as in the close-up.
const looks::Head kFigureHead{kHeadX, kHeadY, kHeadRx, kHeadRy, 1.8};

// The lashes are dark, so that they read as lashes as drawn, with a light middle to the lash
// line, where a lash colour multiplied over them shows as it does on the close-up's light lashes.
const Rgb kLashEdge = Rgb::hex("3d2a44");

// A limb: a thick round-capped line with an outline.
void limb(cairo_t* cr, double x0, double y0, double x1, double y1, double x2, double y2, double width,
          const Rgb& skin) {
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, x1, y1, x1, y1, x2, y2);
    strokeWith(cr, outline, width + 5, true);
    strokeWith(cr, skin, width);
}

void eyeOpening(cairo_t* cr, double cx, double grow) { pathEllipse(cr, cx, kEyeY, kEyeRx + grow, kEyeRy + grow); }

// ---------------------------------------------------------------- the body

void drawBody(cairo_t* cr, const Princess& p) {
    // Legs, then arms (from the shoulders out to the hands), then the slip, neck and head.
    limb(cr, 360, 450, 358, 300, kLeftFootX, kFootY + 10, 18, p.skin);
    limb(cr, 386, 450, 388, 300, kRightFootX, kFootY + 10, 18, p.skin);
    for (double fx : {kLeftFootX - 4, kRightFootX + 4}) {
        pathEllipse(cr, fx, kFootY, 13, 7);
        fillOutline(cr, p.skin, outline, 2.5);
    }
    limb(cr, 340, 606, 262, 590, kLeftHandX + 6, kLeftHandY - 2, 13, p.skin);
    limb(cr, 404, 606, 480, 588, kRightHandX - 10, kRightHandY + 3, 13, p.skin);
    for (auto [hx, hy] : {std::pair{kLeftHandX, kLeftHandY}, {kRightHandX, kRightHandY}}) {
        pathEllipse(cr, hx, hy, 11, 10);
        fillOutline(cr, p.skin, outline, 2.5);
    }
    // The slip: a plain white shift from the shoulders to the knees.
    cairo_new_path(cr);
    cairo_move_to(cr, 334, 612);
    cairo_curve_to(cr, 352, 620, 392, 620, 410, 612);
    cairo_curve_to(cr, 412, 560, 402, 500, 400, 470);
    cairo_curve_to(cr, 412, 420, 414, 380, 416, 330);
    cairo_curve_to(cr, 390, 320, 354, 320, 328, 330);
    cairo_curve_to(cr, 330, 380, 332, 420, 344, 470);
    cairo_curve_to(cr, 342, 500, 332, 560, 334, 612);
    cairo_close_path(cr);
    fillVertical(cr, 620, white, 330, cream, true);
    strokeWith(cr, outline, 3);
    // Neck.
    pathRoundRect(cr, 361, 600, 22, 36, 8);
    fillOutline(cr, p.skinShade, outline, 2.5);
    // Ears and face.
    for (int side = -1; side <= 1; side += 2) {
        pathEllipse(cr, kHeadX + side * (kHeadRx - 2), 664, 8, 11);
        fillOutline(cr, p.skin, outline, 2.5);
    }
    pathEllipse(cr, kHeadX, kHeadY, kHeadRx, kHeadRy);
    fillRadial(cr, kHeadX - 10, kHeadY + 12, kHeadRx * 1.3, p.skin.lighter(0.3), p.skin, true);
    strokeWith(cr, outline, 3);
    // Nose and a plain mouth line (the lipstick layer draws over it).
    cairo_new_path(cr);
    cairo_move_to(cr, 370, 668);
    cairo_curve_to(cr, 368, 664, 372, 662, 375, 664);
    strokeWith(cr, p.skinShade.darker(0.2), 2);
    cairo_new_path(cr);
    cairo_move_to(cr, 364, kLipsY + 1);
    cairo_curve_to(cr, 368, kLipsY - 3, 378, kLipsY - 3, 382, kLipsY + 1);
    strokeWith(cr, p.lips.darker(0.2), 2.5);
    // The eye openings: the eye whites and the iris behind the body show through.
    for (double ex : {kEyeLeftX, kEyeRightX}) {
        eyeOpening(cr, ex, 1.5);
        setColour(cr, outline);
        cairo_fill(cr);
    }
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    for (double ex : {kEyeLeftX, kEyeRightX}) {
        eyeOpening(cr, ex, 0);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void drawEyeBack(cairo_t* cr) {
    // Larger than the openings, so the whites fill them wherever the body is drawn.
    for (double ex : {kEyeLeftX, kEyeRightX}) {
        eyeOpening(cr, ex, 4);
        fillVertical(cr, kEyeY + 12, white, kEyeY - 12, Rgb::hex("e6e2f0"));
    }
}

void drawIris(cairo_t* cr, const Rgb& c) {
    for (double ex : {kEyeLeftX, kEyeRightX}) {
        pathEllipse(cr, ex, kEyeY, kIrisR, kIrisR);
        fillRadial(cr, ex, kEyeY - 2, kIrisR, c.lighter(0.35), c.darker(0.25), true);
        strokeWith(cr, c.darker(0.5), 1.2);
        pathEllipse(cr, ex, kEyeY, 3.4, 3.4);
        setColour(cr, Rgb::hex("1b1020"));
        cairo_fill(cr);
        pathEllipse(cr, ex + 2.5, kEyeY + 2.5, 1.8, 1.8);
        setColour(cr, white);
        cairo_fill(cr);
    }
}

// ---------------------------------------------------------------- face make-up

void upperLidPath(cairo_t* cr, double ex, int side, double lift) {
    cairo_move_to(cr, ex - side * (kEyeRx + 1), kEyeY + lift);
    cairo_curve_to(cr, ex - side * 6, kEyeY + kEyeRy + 3 + lift, ex + side * 6, kEyeY + kEyeRy + 3 + lift,
                   ex + side * (kEyeRx + 2), kEyeY + 2 + lift);
}

void drawLashes(cairo_t* cr, const looks::Lash& l) {
    const int count = l.count - 2;
    const double length = 4 + l.length * 0.6 + l.curl * 0.5;
    for (int e = 0; e < 2; ++e) {
        const double ex = e == 0 ? kEyeLeftX : kEyeRightX;
        const int side = e == 0 ? -1 : 1;  // the outer corner is on this side
        for (int i = 0; i < count; ++i) {
            const double t = 0.35 + 0.65 * i / std::max(1, count - 1);
            const double x = ex + side * (kEyeRx * (2 * t - 1)),
                         y = kEyeY + kEyeRy * std::sqrt(1 - (2 * t - 1) * (2 * t - 1)) + 1;
            const double len = length * (0.7 + 0.5 * t);
            cairo_new_path(cr);
            cairo_move_to(cr, x, y);
            cairo_curve_to(cr, x + side * len * 0.3, y + len * 0.8, x + side * len * 0.7, y + len, x + side * len,
                           y + len * 0.9);
            strokeWith(cr, kLashEdge, 1.6);
        }
        // The lash line on top, light in its middle where a tint shows.
        cairo_new_path(cr);
        upperLidPath(cr, ex, side, 0.5);
        strokeWith(cr, kLashEdge, 3.4, true);
        strokeWith(cr, looks::kLashLight, 1.7);
    }
}

void drawLiner(cairo_t* cr, const looks::Liner& l) {
    const Rgb& c = l.colour;
    for (int e = 0; e < 2; ++e) {
        const double ex = e == 0 ? kEyeLeftX : kEyeRightX;
        const int side = e == 0 ? -1 : 1;
        cairo_new_path(cr);
        upperLidPath(cr, ex, side, 0);
        cairo_line_to(cr, ex + side * (kEyeRx + 3 + l.wing * 1.1), kEyeY + 3 + l.wing * 0.8);
        strokeWith(cr, c, 2.2 + 0.2 * (l.wing % 3));
    }
}

// Above the upper lid, fading upwards, as on the close-up; the eye itself stays clear.
void drawShadow(cairo_t* cr, const Rgb& c) {
    for (int e = 0; e < 2; ++e) {
        const double ex = e == 0 ? kEyeLeftX : kEyeRightX;
        const int side = e == 0 ? -1 : 1;
        cairo_new_path(cr);
        upperLidPath(cr, ex, side, 0);
        cairo_curve_to(cr, ex + side * 9, kEyeY + 21, ex - side * 9, kEyeY + 21, ex - side * (kEyeRx + 1), kEyeY);
        cairo_close_path(cr);
        fillVertical(cr, kEyeY + 20, c.alpha(0.15), kEyeY + 9, c.alpha(0.8));
    }
}

void drawBrows(cairo_t* cr, const looks::Brow& b) {
    const Rgb& c = b.colour;
    const double arch = 2 + b.arch, thick = 2.2 + 0.5 * b.thick;
    for (int e = 0; e < 2; ++e) {
        const double ex = e == 0 ? kEyeLeftX : kEyeRightX;
        const int side = e == 0 ? -1 : 1;
        cairo_new_path(cr);
        cairo_move_to(cr, ex - side * 10, kEyeY + 15);
        cairo_curve_to(cr, ex - side * 3, kEyeY + 17 + arch, ex + side * 6, kEyeY + 17 + arch, ex + side * 13,
                       kEyeY + 13);
        strokeWith(cr, c, thick);
    }
}

void drawLips(cairo_t* cr, const looks::Lips& l) {
    const Rgb& c = l.colour;
    const double w = 10 + l.width;
    cairo_new_path(cr);
    cairo_move_to(cr, kHeadX - w, kLipsY + 1);
    cairo_curve_to(cr, kHeadX - w * 0.5, kLipsY + 6, kHeadX - 2, kLipsY + 5, kHeadX, kLipsY + 3.5);
    cairo_curve_to(cr, kHeadX + 2, kLipsY + 5, kHeadX + w * 0.5, kLipsY + 6, kHeadX + w, kLipsY + 1);
    cairo_curve_to(cr, kHeadX + w * 0.5, kLipsY - 6, kHeadX - w * 0.5, kLipsY - 6, kHeadX - w, kLipsY + 1);
    cairo_close_path(cr);
    fillOutline(cr, c, c.darker(0.35), 1.2);
    pathEllipse(cr, kHeadX - 2, kLipsY - 2, 3, 1.3);
    setColour(cr, white.alpha(0.6));
    cairo_fill(cr);
}

void drawBlush(cairo_t* cr, const Rgb& c) {
    for (double cx : {kHeadX - 33, kHeadX + 33}) {
        pathEllipse(cr, cx, 666, 11, 6);
        fillRadial(cr, cx, 666, 11, c.alpha(0.75), c.alpha(0));
    }
}

// ---------------------------------------------------------------- clothes

void bodice(cairo_t* cr, double top, double waist) {
    cairo_move_to(cr, 330, top - 4);
    cairo_curve_to(cr, 350, top + 6, 394, top + 6, 414, top - 4);
    cairo_curve_to(cr, 412, top - 50, 404, waist + 30, 402, waist);
    cairo_line_to(cr, 342, waist);
    cairo_curve_to(cr, 340, waist + 30, 332, top - 50, 330, top - 4);
}

void sleeves(cairo_t* cr, const Rgb& c, double size) {
    for (int side = -1; side <= 1; side += 2) {
        pathEllipse(cr, kHeadX + side * 40, 604, size, size * 0.8);
        fillRadial(cr, kHeadX + side * 42, 608, size * 1.2, c.lighter(0.4), c, true);
        strokeWith(cr, outline, 2.5);
    }
}

void drawDefaultCloth(cairo_t* cr) {
    // A T-shirt and a short pleated skirt: the same for all three princesses.
    const Rgb top = Rgb::hex("8fd3ff"), skirt = Rgb::hex("5b6fd6");
    sleeves(cr, top, 15);
    cairo_new_path(cr);
    bodice(cr, 616, 470);
    cairo_close_path(cr);
    fillVertical(cr, 616, top.lighter(0.3), 470, top, true);
    strokeWith(cr, outline, 3);
    cairo_new_path(cr);
    cairo_move_to(cr, 340, 474);
    cairo_line_to(cr, 404, 474);
    cairo_line_to(cr, 432, 380);
    cairo_curve_to(cr, 400, 368, 344, 368, 312, 380);
    cairo_close_path(cr);
    fillVertical(cr, 474, skirt.lighter(0.25), 372, skirt, true);
    strokeWith(cr, outline, 3);
    for (double x : {350.0, 372.0, 394.0}) {
        cairo_new_path(cr);
        cairo_move_to(cr, x, 470);
        cairo_line_to(cr, 372 + (x - 372) * 1.7, 376);
        strokeWith(cr, skirt.darker(0.3), 1.5);
    }
    // A star on the shirt.
    pathStar(cr, 372, 548, 13, 6, 5);
    setColour(cr, white);
    cairo_fill(cr);
}

void drawDress(cairo_t* cr, int k) {
    const Rgb c = wardrobe(k), light = c.lighter(0.45), dark = c.darker(0.25);
    sleeves(cr, c, k % 2 ? 16 : 11);
    const double hem = 150, width = 110 + (k % 4) * 13;
    cairo_new_path(cr);
    bodice(cr, 618, 480);
    cairo_close_path(cr);
    fillVertical(cr, 618, light, 480, c, true);
    strokeWith(cr, outline, 3);
    // The skirt: a bell from the waist to the ankles, with a scalloped hem.
    cairo_new_path(cr);
    cairo_move_to(cr, 340, 484);
    cairo_curve_to(cr, 330, 400, kHeadX - width, 260, kHeadX - width, hem + 12);
    const int scallops = 6;
    for (int i = 0; i < scallops; ++i) {
        const double x0 = kHeadX - width + 2 * width * i / scallops,
                     x1 = kHeadX - width + 2 * width * (i + 1) / scallops;
        cairo_curve_to(cr, x0, hem - 6, x1, hem - 6, x1, hem + 12);
    }
    cairo_curve_to(cr, kHeadX + width, 260, 414, 400, 404, 484);
    cairo_close_path(cr);
    fillVertical(cr, 484, light, hem, dark, true);
    strokeWith(cr, outline, 3);
    // Folds, a sash and a pattern that tells the dresses apart.
    for (int i = -2; i <= 2; ++i) {
        cairo_new_path(cr);
        cairo_move_to(cr, kHeadX + i * 12, 470);
        cairo_curve_to(cr, kHeadX + i * 20, 360, kHeadX + i * 36, 260, kHeadX + i * width * 0.38, hem + 20);
        strokeWith(cr, dark.alpha(0.45), 2);
    }
    pathRoundRect(cr, 340, 474, 64, 14, 6);
    fillOutline(cr, k % 2 ? white : gold, outline, 2);
    for (int i = 0; i < 5; ++i) {
        const double x = kHeadX - width * 0.7 + width * 1.4 * i / 4, y = 200 + (i % 2) * 40;
        if (k % 3 == 0)
            pathStar(cr, x, y, 9, 4, 5);
        else if (k % 3 == 1)
            pathHeart(cr, x, y, 14);
        else
            pathEllipse(cr, x, y, 6, 6);
        setColour(cr, white.alpha(0.8));
        cairo_fill(cr);
    }
}

void drawGloves(cairo_t* cr, int k) {
    const Rgb c = wardrobe(k);
    const double cuff = 18 + (k % 3) * 8;  // how far up the forearm the glove reaches
    struct Hand {
        double hx, hy, ax, ay;
    };
    // Each hand with the direction its forearm leaves it.
    for (Hand h : {Hand{kLeftHandX, kLeftHandY, 0.98, -0.2}, Hand{kRightHandX, kRightHandY, -0.97, 0.24}}) {
        cairo_new_path(cr);
        cairo_move_to(cr, h.hx, h.hy);
        cairo_line_to(cr, h.hx + h.ax * (cuff + 10), h.hy + h.ay * (cuff + 10));
        strokeWith(cr, outline, 19, true);
        strokeWith(cr, c, 14);
        pathEllipse(cr, h.hx, h.hy, 12.5, 11);
        fillRadial(cr, h.hx - 3, h.hy + 3, 15, c.lighter(0.4), c, true);
        strokeWith(cr, outline, 2.5);
        // The cuff's trim.
        pathEllipse(cr, h.hx + h.ax * (cuff + 10), h.hy + h.ay * (cuff + 10), 5, 10);
        fillOutline(cr, k % 2 ? white : c.lighter(0.6), outline, 1.5);
    }
}

void drawShoes(cairo_t* cr, int k) {
    const Rgb c = wardrobe(k);
    for (int side = -1; side <= 1; side += 2) {
        const double fx = side < 0 ? kLeftFootX - 4 : kRightFootX + 4;
        cairo_new_path(cr);
        cairo_move_to(cr, fx - 16, kFootY - 1);
        cairo_curve_to(cr, fx - 16, kFootY + 12, fx + 16, kFootY + 12, fx + 16, kFootY - 1);
        cairo_curve_to(cr, fx + 16, kFootY - 9, fx - 16, kFootY - 9, fx - 16, kFootY - 1);
        cairo_close_path(cr);
        fillVertical(cr, kFootY + 10, c.lighter(0.4), kFootY - 9, c.darker(0.15), true);
        strokeWith(cr, outline, 2.5);
        if (k % 2) {  // a bow on the toe
            for (int b = -1; b <= 1; b += 2) pathEllipse(cr, fx + b * 4.5, kFootY + 8, 4.5, 3);
            fillOutline(cr, c.darker(0.3), outline, 1.2);
        }
        if (k % 3 == 0)
            pathStar(cr, fx, kFootY + 3, 6, 2.5, 5);
        else if (k % 3 == 1)
            pathHeart(cr, fx, kFootY + 3, 9);
        else
            pathEllipse(cr, fx, kFootY + 3, 4, 3);
        setColour(cr, white);
        cairo_fill(cr);
    }
}

void drawBag(cairo_t* cr, int k) {
    const Rgb c = wardrobe(k);
    const double cx = 538, top = 512, bottom = 460, hw = 20 + (k % 3) * 2;
    // The handle from the bag up through the hand.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - hw * 0.55, top);
    cairo_curve_to(cr, cx - hw * 0.55, kRightHandY + 14, cx + hw * 0.55, kRightHandY + 14, cx + hw * 0.55, top);
    strokeWith(cr, outline, 6, true);
    strokeWith(cr, c.darker(0.25), 3);
    if (k % 2)
        pathRoundRect(cr, cx - hw, bottom, 2 * hw, top - bottom, 9);
    else {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - hw * 0.8, top);
        cairo_line_to(cr, cx + hw * 0.8, top);
        cairo_line_to(cr, cx + hw, bottom);
        cairo_line_to(cr, cx - hw, bottom);
        cairo_close_path(cr);
    }
    fillVertical(cr, top, c.lighter(0.4), bottom, c, true);
    strokeWith(cr, outline, 2.5);
    pathRoundRect(cr, cx - hw, top - 16, 2 * hw, 9, 3);
    fillOutline(cr, c.darker(0.2), outline, 1.5);
    pathEllipse(cr, cx, top - 12, 4, 4);
    fillOutline(cr, gold, outline, 1.2);
    // The hand's fingers close over the handle (drawn by the body); nothing else here.
}

void drawBracelet(cairo_t* cr, int k) {
    const Rgb c = wardrobe(k);
    // A ring around the wrist, seen from the side: an upright band across the forearm.
    pathRoundRect(cr, kWristX - 4, kWristY - 10, 8, 20, 3.5);
    fillOutline(cr, c, outline, 1.8);
    for (int i = -1; i <= 1; ++i) {
        pathEllipse(cr, kWristX, kWristY + i * 6.5, 2.4, 2.4);
        setColour(cr, k % 2 ? white : gold);
        cairo_fill(cr);
    }
}

// The close-up's earrings at the figure's scale, one on each lobe.
void drawEarrings(cairo_t* cr, const looks::Earring& e) {
    for (int side = -1; side <= 1; side += 2) looks::drawEarring(cr, e, kHeadX + side * (kHeadRx - 1), 656, 1, 1.5);
}

void drawNecklace(cairo_t* cr, int k) {
    const Rgb c = wardrobe(k);
    cairo_new_path(cr);
    cairo_move_to(cr, kHeadX - 22, 622);
    cairo_curve_to(cr, kHeadX - 18, 602, kHeadX + 18, 602, kHeadX + 22, 622);
    strokeWith(cr, k % 2 ? goldDark : Rgb::hex("b8bcc8"), 2.2);
    const double py = 600;
    if (k % 3 == 0)
        pathHeart(cr, kHeadX, py, 16);
    else if (k % 3 == 1)
        pathStar(cr, kHeadX, py, 10, 4.5, 5);
    else
        pathEllipse(cr, kHeadX, py, 7, 8);
    fillOutline(cr, c, outline, 1.5);
    for (int i = -2; i <= 2; ++i) {
        if (i == 0) continue;
        pathEllipse(cr, kHeadX + i * 9, 607 + std::abs(i) * 4, 2.3, 2.3);
        setColour(cr, c.lighter(0.3));
        cairo_fill(cr);
    }
}

void drawCrown(cairo_t* cr, const looks::Crown& k) { looks::drawCrown(cr, k, kHeadX, 724, 1, 1.2); }

// ---------------------------------------------------------------- the painter

// One painter for every figure picture: `part` names the layer, the family number the item (or
// the character, for the per-character pictures).
void figurePart(Canvas& c, const Item& item) {
    const std::string part = item.row->param("part");
    const int n = item.index;
    cairo_t* cr = c.cr();
    Anchor at{372, 500};
    if (part == "hair")
        at = hairAnchor(n);
    else if (auto it = kAnchors.find(part); it != kAnchors.end())
        at = it->second;
    figureView(c, at.x, at.y);
    const Princess& p = princess(n);
    if (part == "body")
        drawBody(cr, p);
    else if (part == "eyeback")
        drawEyeBack(cr);
    else if (part == "iris")
        drawIris(cr, item.row->param("of") == "character" ? p.eyes : looks::iris(n));
    else if (part == "eyeshadow")
        drawShadow(cr, looks::shadow(n));
    else if (part == "eyeliner")
        drawLiner(cr, looks::liner(n));
    else if (part == "lash")
        drawLashes(cr, looks::lash(item.row->param("of") == "character" ? n + 1 : n));
    else if (part == "lips")
        drawLips(cr, looks::lips(n));
    else if (part == "blush")
        drawBlush(cr, looks::blush(n));
    else if (part == "brow")
        drawBrows(cr, looks::brow(n));
    else if (part == "hair")
        looks::drawHair(cr, looks::hair(n), kFigureHead);
    else if (part == "defaulthair")
        looks::drawHair(cr, looks::defaultHair(n), kFigureHead);
    else if (part == "cloth")
        drawDefaultCloth(cr);
    else if (part == "dress")
        drawDress(cr, n);
    else if (part == "gloves")
        drawGloves(cr, n);
    else if (part == "shoes")
        drawShoes(cr, n);
    else if (part == "bag")
        drawBag(cr, n);
    else if (part == "bracelet")
        drawBracelet(cr, n);
    else if (part == "earring")
        drawEarrings(cr, looks::earring(n));
    else if (part == "necklace")
        drawNecklace(cr, n);
    else if (part == "crown")
        drawCrown(cr, looks::crown(n));
}

const Registrar r1("dressup.figure", figurePart);

// ---------------------------------------------------------------- panels, buttons, thumbnails
// Drawn for the scene's layer, squeezed to 0.85: squeezeView gives screen units (y down).

// The part of the figure (screen units, y up) a category's pictures show, and the body's skin
// under it where the item reads better on a hint of her.
struct Showcase {
    double x0, y0, x1, y1;
};
const Showcase kShowcases[10] = {
    {},
    {262, 545, 482, 765},  // 1 hair
    {205, 140, 540, 640},  // 2 dress
    {172, 570, 262, 633},  // 3 gloves: the left one
    {404, 628, 442, 664},  // 4 earrings: the right one
    {335, 118, 410, 160},  // 5 shoes
    {500, 450, 590, 572},  // 6 bag
    {196, 578, 228, 616},  // 7 bracelet
    {336, 712, 408, 762},  // 8 crown
    {343, 585, 401, 629},  // 9 necklace
};

// Draws item k of a category into the rectangle (screen units, y down) of a squeezed canvas.
void showItem(Canvas& c, int category, int k, double x, double y, double w, double h, double squeezedHeight) {
    const Showcase& b = kShowcases[category];
    const double f = std::min(w / (b.x1 - b.x0), h / (b.y1 - b.y0));
    const double cx = x + w / 2, cy = y + h / 2;
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_matrix_t m;
    // figure (x, y up) -> squeezed canvas units (y down), then the canvas's 1 / 0.85 stretch.
    const double stretch = c.height() / squeezedHeight;
    cairo_matrix_init(&m, f, 0, 0, -f * stretch, cx - f * (b.x0 + b.x1) / 2, (cy + f * (b.y0 + b.y1) / 2) * stretch);
    cairo_set_matrix(cr, &m);
    const Princess& p = princess(1);
    switch (category) {
        case 1:
            pathEllipse(cr, kHeadX, kHeadY, kHeadRx, kHeadRy);
            fillOutline(cr, p.skin, outline, 3);
            looks::drawHair(cr, looks::hair(k), kFigureHead);
            break;
        case 2: drawDress(cr, k); break;
        case 3: drawGloves(cr, k); break;
        case 4: drawEarrings(cr, looks::earring(k)); break;
        case 5: drawShoes(cr, k); break;
        case 6: drawBag(cr, k); break;
        case 7:
            limb(cr, kWristX - 24, kWristY, kWristX - 4, kWristY, kWristX + 21, kWristY + 1, 13, p.skin);
            drawBracelet(cr, k);
            break;
        case 8: drawCrown(cr, looks::crown(k)); break;
        case 9: drawNecklace(cr, k); break;
        default: break;
    }
    cairo_restore(cr);
}

// A card: a rounded white tile with a coloured rim, across the canvas from x0 to x1.
void card(Canvas& c, double w, double h, const Rgb& rim) {
    cairo_t* cr = c.cr();
    softShadow(
        c, [&](cairo_t* k) { pathRoundRect(k, 6, 7, w - 12, h - 12, 16); }, Rgb{0, 0, 0, 0.3}, 4, 0, 0);
    pathRoundRect(cr, 5, 4, w - 10, h - 12, 16);
    fillVertical(cr, 4, white, h - 8, rim.lighter(0.75), true);
    strokeWith(cr, rim, 4, true);
    strokeWith(cr, outline, 1.5);
}

// "Dressup_view_C_thumb_K.png": item K of category C on a card.
void thumbnail(Canvas& c, const Item& item) {
    const int category = item.index;
    const double h = squeezeView(c, kSqueeze), w = c.width();
    // The earrings' slots stand further right than the other categories'; their cards are drawn
    // to the left of the slot, so that they line up with the rest in the middle of the board.
    const double cw = category == 4 ? w - 20 : w;
    card(c, cw, h, wardrobe(category).darker(0.1));
    showItem(c, category, item.index2, 14, 12, cw - 28, h - 30, h);
}

// The category icons: the first item of each category on a round tile.
void mainItem(Canvas& c, const Item& item) {
    const double h = squeezeView(c, kSqueeze), w = c.width();
    const double r = std::min(w, h) / 2 - 4;
    cairo_t* cr = c.cr();
    pathEllipse(cr, w / 2, h / 2, r, r);
    fillRadial(cr, w / 2, h / 2 - r * 0.4, r * 1.4, white, wardrobe(item.index).lighter(0.5), true);
    strokeWith(cr, wardrobe(item.index).darker(0.2), 4, true);
    strokeWith(cr, outline, 1.5);
    const double inner = r * 1.3;
    showItem(c, item.index, 1, w / 2 - inner / 2, h / 2 - inner / 2, inner, inner, h);
}

// The two panels: tall rounded boards, the category board on the left, the thumbnail board on
// the right. The thumbnail board (board=X) starts X into its picture and runs off the window's
// edge, so that it stands centred under its thumbnails and arrows, which sit right of the
// picture's middle, and leaves the figure's hand room.
void panel(Canvas& c, const Item& item) {
    const double h = squeezeView(c, kSqueeze), w = c.width();
    cairo_t* cr = c.cr();
    const Rgb face = Rgb::hex(item.row->param("colour", "ffd6ea"));
    const double left = item.row->number("board", 4), right = item.row->param("board").empty() ? w - 4 : w + 40;
    pathRoundRect(cr, left, 4, right - left, h - 8, 28);
    fillVertical(cr, 0, face.lighter(0.4), h, face, true);
    strokeWith(cr, white, 6, true);
    strokeWith(cr, outline, 2);
    for (double y = 40; y < h - 30; y += 48) {
        pathStar(cr, left + 12, y, 5, 2, 4);
        if (right < w) pathStar(cr, w - 16, y + 24, 5, 2, 4);
    }
    setColour(cr, white.alpha(0.7));
    cairo_fill(cr);
}

// The done button: the round button of the game with a tick.
void doneButton(Canvas& c, const Item&) {
    const double h = squeezeView(c, kSqueeze), w = c.width();
    const double r = std::min(w, h) / 2 - 6;
    roundButton(c, w / 2, h / 2, r, Rgb::hex("5ccf7a"), "none");
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, w / 2 - r * 0.45, h / 2 + r * 0.02);
    cairo_line_to(cr, w / 2 - r * 0.1, h / 2 + r * 0.35);
    cairo_line_to(cr, w / 2 + r * 0.5, h / 2 - r * 0.35);
    strokeWith(cr, outline, r * 0.34, true);
    strokeWith(cr, white, r * 0.2);
}

// The dressing room: a striped wall, a curtained mirror, a rail of clothes and a rug.
// Drawn for a stretch of 1.25 inside the 0.85 layer (1.0625 on screen).
void room(Canvas& c, const Item& item) {
    const double h = squeezeView(c, item.row->number("squeeze", 1)), w = c.width();
    cairo_t* cr = c.cr();
    const double floor = h * 0.78;
    // Wall stripes.
    cairo_rectangle(cr, 0, 0, w, floor);
    fillVertical(cr, 0, Rgb::hex("ffe3f1"), floor, Rgb::hex("ffc9e3"));
    for (double x = 0; x < w; x += 64) {
        cairo_rectangle(cr, x, 0, 28, floor);
        setColour(cr, white.alpha(0.35));
        cairo_fill(cr);
    }
    // A tall mirror behind her, framed in gold, with curtains at both sides.
    pathRoundRect(cr, w / 2 - 190, 90, 380, floor - 120, 190);
    fillVertical(cr, 90, skyLight, floor - 30, Rgb::hex("eef8ff"), true);
    strokeWith(cr, goldDark, 14, true);
    strokeWith(cr, gold, 8);
    for (int side = -1; side <= 1; side += 2) {
        const double x = w / 2 + side * 290;
        cairo_new_path(cr);
        cairo_move_to(cr, x - 70, 0);
        cairo_line_to(cr, x + 70, 0);
        cairo_curve_to(cr, x + 40 * side, floor * 0.5, x + 60, floor * 0.8, x + 50, floor);
        cairo_line_to(cr, x - 50, floor);
        cairo_curve_to(cr, x - 60, floor * 0.8, x - 40 * side, floor * 0.5, x - 70, 0);
        cairo_close_path(cr);
        fillVertical(cr, 0, purple.lighter(0.2), floor, purpleDark, true);
        strokeWith(cr, outline, 2);
    }
    // Floor and a round rug.
    cairo_rectangle(cr, 0, floor, w, h - floor);
    fillVertical(cr, floor, wood, h, woodDark);
    for (double x = -40; x < w; x += 96) {
        cairo_new_path(cr);
        cairo_move_to(cr, x, floor);
        cairo_line_to(cr, x - 60, h);
        strokeWith(cr, woodDark.alpha(0.5), 2);
    }
    pathEllipse(cr, w / 2, floor + 70, 260, 50);
    fillRadial(cr, w / 2, floor + 70, 260, pinkLight, pink, true);
    strokeWith(cr, white, 5);
    // Sparkles on the wall.
    for (int i = 0; i < 14; ++i)
        sparkle(cr, std::fmod(53 + i * 211.7, w), 40 + std::fmod(i * 97.3, floor - 120), 8 + i % 3 * 3, white);
}

const Registrar r2("dressup.thumb", thumbnail);
const Registrar r3("dressup.mainitem", mainItem);
const Registrar r4("dressup.panel", panel);
const Registrar r5("dressup.done", doneButton);
const Registrar r6("dressup.room", room);

}  // namespace

}  // namespace assetgen
