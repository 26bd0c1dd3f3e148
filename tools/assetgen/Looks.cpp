/*
 * Turns item numbers into descriptions of hair, make-up, earrings and crowns, and draws the hair,
 * earrings and crowns with cairo. The lookups combine small tables with remainders of the item
 * number, so that neighbours differ in several ways at once. The drawing functions take such a
 * description with a place and a scale and know nothing of item numbers. They work inside a saved
 * state or a group, so the caller's transform and clip survive.
 */
#include "Looks.h"

#include <cmath>

namespace assetgen {
namespace looks {

using namespace palette;

namespace {

// Maps a number counted from 1 to an index from 0 to n - 1. Adding n before the second remainder
// keeps zero and negative numbers in range: with n = 10, 11 gives 0 and 0 gives 9.
int wrap(int k, int n) { return ((k - 1) % n + n) % n; }

// Ten lively colours that the coloured families run through, item k taking colour k.
Rgb lively(int k) {
    static const char* c[10] = {"ff4f8b", "ff9f1c", "ffd23f", "4cc96b", "2ec4b6",
                                "3a86ff", "8338ec", "c77dff", "e0457b", "b5651d"};
    return Rgb::hex(c[wrap(k, 10)]);
}

}  // namespace

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. Numbers past the end wrap round: 10 gives the first cut again.
const Hair& hair(int k) {
    // Nine cuts, no two alike, each in its own colour.
    static const Hair h[9] = {
        {Rgb::hex("f2c94c"), 1.75, false, HairExtra::None},      // long and straight
        {Rgb::hex("8d5524"), 0.55, true, HairExtra::None},       // a bob parted at the side
        {Rgb::hex("2b2b2b"), 1.1, false, HairExtra::Curls},      // curls to the shoulders
        {Rgb::hex("d9480f"), 0.55, false, HairExtra::TopBun},    // a bun on top
        {Rgb::hex("ff8fc7"), 0.55, false, HairExtra::Ponytail},  // a ponytail to the side
        {Rgb::hex("9b5de5"), 1.1, false, HairExtra::TwoBuns},    // two buns
        {Rgb::hex("4895ef"), 1.1, true, HairExtra::None},        // to the shoulders, parted
        {Rgb::hex("d8d8e0"), 1.75, false, HairExtra::Curls},     // long curls
        {Rgb::hex("f08a24"), 0.55, false, HairExtra::Pigtails},  // pigtails
    };
    return h[wrap(k, 9)];
}

const Hair& defaultHair(int character) {
    static const Hair h[3] = {
        {princess(1).hair, 1.75, false, HairExtra::None},
        {princess(2).hair, 1.1, true, HairExtra::None},
        {princess(3).hair, 1.1, false, HairExtra::Curls},
    };
    return h[wrap(character, 3)];
}

Rgb iris(int k) { return lively(k); }
// Arch repeats after four items and thickness after three, so the pair repeats only after twelve:
// item 5 gets arch 1 and thickness 2. The remainders keep to their ranges only while k is not
// negative.
Brow brow(int k) { return {lively(k).darker(0.35), k % 4, k % 3}; }
Liner liner(int k) { return {lively(k).darker(0.2), k % 5}; }
Rgb shadow(int k) { return lively(k); }
Rgb blush(int k) { return lively(k).mix(pink, 0.5); }
Lips lips(int k) { return {lively(k), k % 3, k % 2, k % 4}; }
Lash lash(int k) { return {5 + k % 4, k % 5, k % 3}; }

// k % 5 indexes the table directly, so item 5 is the hoop and item 1 the drop, and k must not be
// negative. Three shares no factor with ten, so items 1 to 10 still get ten different gems.
Earring earring(int k) {
    static const EarringShape shapes[5] = {EarringShape::Hoop, EarringShape::Drop, EarringShape::Star,
                                           EarringShape::Heart, EarringShape::Pearls};
    // The gems step three colours on, so that neighbours, which share much of their metal, still
    // differ at a glance.
    return {shapes[k % 5], lively(3 * k), k % 2 ? gold : Rgb::hex("c9ced8")};
}

Crown crown(int k) {
    // The metal turns with every item (gold, silver, rose gold), so neighbours never share it.
    static const Rgb metals[3][3] = {
        {Rgb::hex("ffd45c"), Rgb::hex("fff0b0"), Rgb::hex("c8961e")},
        {Rgb::hex("d6dbe6"), Rgb::hex("ffffff"), Rgb::hex("8d94a6")},
        {Rgb::hex("f2a28c"), Rgb::hex("ffd9cc"), Rgb::hex("b8604a")},
    };
    const Rgb* m = metals[wrap(k, 3)];
    // Points and metal both turn every three items and so go together: gold has 4 points, silver
    // 5, rose gold 3. Height turns every two, which makes item 1 a tall gold crown and item 4 a
    // low one.
    return {m[0], m[1], m[2], lively(k), 3 + k % 3, k % 2 == 1};
}

// Paints from back to front: hanging hair, locks, buns, cap, then the opening for the face,
// strands, shine and ties. Later pieces hide the roots of earlier ones, so the order matters.
void drawHair(cairo_t* cr, const Hair& h, const Head& head) {
    auto X = [&](double u) { return head.cx + u * head.rx; };
    auto Y = [&](double v) { return head.cy + v * head.ry; };
    auto move = [&](double u, double v) { cairo_move_to(cr, X(u), Y(v)); };
    auto line = [&](double u, double v) { cairo_line_to(cr, X(u), Y(v)); };
    auto curve = [&](double u1, double v1, double u2, double v2, double u3, double v3) {
        cairo_curve_to(cr, X(u1), Y(v1), X(u2), Y(v2), X(u3), Y(v3));
    };
    auto blob = [&](double u, double v, double ru, double rv) {
        pathEllipse(cr, X(u), Y(v), ru * head.rx, rv * head.ry);
    };
    const Rgb light = h.colour.lighter(0.3), dark = h.colour.darker(0.22);
    auto paint = [&] {
        // The gradient spans the whole hair, from 1.3 down to the cut's length, and not the piece
        // at hand, so pieces painted separately match in shade where they meet.
        fillVertical(cr, Y(1.3), light, Y(-h.length), dark, true);
        strokeWith(cr, outline, head.line);
    };
    const double L = h.length;
    const bool curls = h.extra == HairExtra::Curls;

    // The group gives the hair its own transparent surface. Clearing the face later then removes
    // only hair; done straight on the target it would punch a hole in the picture underneath.
    cairo_push_group(cr);
    // What hangs behind: a ponytail, pigtails.
    if (h.extra == HairExtra::Ponytail) {
        cairo_new_path(cr);
        move(0.55, 1.05);
        curve(1.45, 1.3, 1.85, 0.3, 1.5, -1.2);
        curve(1.4, -0.25, 1.2, 0.45, 0.85, 0.7);
        cairo_close_path(cr);
        paint();
    }
    if (h.extra == HairExtra::Pigtails) {
        for (int side = -1; side <= 1; side += 2) {
            cairo_new_path(cr);
            move(side * 0.9, 0.6);
            curve(side * 1.55, 0.65, side * 1.85, 0.0, side * 1.7, -0.9);
            curve(side * 1.55, -0.3, side * 1.35, 0.05, side * 1.0, 0.1);
            cairo_close_path(cr);
            paint();
        }
    }
    // The locks beside the face, down to the cut's length; curls flare and end in ringlets.
    const double flare = curls ? 0.32 : 0.12;
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        move(side * 0.8, 0.3);
        // The outer edge leans out to 1.15 + flare at the tip: 1.27 for plain hair, 1.47 for
        // curls. The control points 0.12 lower round off the end.
        curve(side * 1.2, 0.3, side * (1.2 + flare), -L * 0.5, side * (1.15 + flare), -L);
        curve(side * (1.0 + flare * 0.5), -L - 0.12, side * 0.85, -L - 0.12, side * 0.72, -L);
        line(side * 0.72, -0.2);
        cairo_close_path(cr);
        paint();
        if (curls) {
            for (int i = 0; i < 3; ++i) {
                const double t = (i + 1) / 3.0;
                cairo_new_path(cr);
                blob(side * (1.12 + flare - 0.1 * i), -L * t, 0.17, 0.15);
                paint();
            }
        }
    }
    // Buns on top.
    if (h.extra == HairExtra::TopBun) {
        cairo_new_path(cr);
        blob(0, 1.16, 0.36, 0.24);
        paint();
    }
    if (h.extra == HairExtra::TwoBuns) {
        for (int side = -1; side <= 1; side += 2) {
            cairo_new_path(cr);
            blob(side * 0.7, 1.05, 0.3, 0.28);
            paint();
        }
    }
    // The cap over the head.
    cairo_new_path(cr);
    move(-1.12, 0.15);
    curve(-1.18, 1.0, -0.6, 1.32, 0, 1.3);
    curve(0.6, 1.32, 1.18, 1.0, 1.12, 0.15);
    cairo_close_path(cr);
    paint();
    // The face stays clear below the fringe.
    auto fringe = [&] {
        if (h.sideParting) {
            move(-1.0, 0.22);
            curve(-0.5, 0.4, 0.1, 0.8, 1.0, 0.5);
        } else {
            move(-1.0, 0.35);
            curve(-0.5, 0.62, 0.5, 0.62, 1.0, 0.35);
        }
    };
    cairo_save(cr);
    cairo_new_path(cr);
    // This ellipse limits the clearing to the face. It also trims the inner edges of the side
    // locks, which reach in to 0.72.
    blob(0, 0, 0.93, 0.96);
    cairo_clip(cr);
    cairo_new_path(cr);
    fringe();
    line(1.0, -1.2);
    line(-1.0, -1.2);
    cairo_close_path(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_new_path(cr);
    blob(0, 0, 0.95, 0.98);
    cairo_clip(cr);
    cairo_new_path(cr);
    fringe();
    strokeWith(cr, outline, head.line);
    cairo_restore(cr);
    // Strands on the cap, and its shine.
    for (int i = -2; i <= 2; ++i) {
        cairo_new_path(cr);
        move(i * 0.14, 1.25);
        // The strands end at 0.68, above the highest point of either fringe (about 0.55 straight,
        // 0.61 parted), so none crosses the cleared face.
        curve(i * 0.3, 1.05, i * 0.42, 0.85, i * 0.45, 0.68);
        strokeWith(cr, dark, head.line * 0.7);
    }
    cairo_new_path(cr);
    move(-0.55, 1.08);
    curve(-0.25, 1.2, 0.2, 1.2, 0.5, 1.1);
    strokeWith(cr, white.alpha(0.5), head.line * 1.2);
    auto tie = [&](double u, double v) {  // a hair tie
        cairo_new_path(cr);
        blob(u, v, 0.11, 0.11);
        fillOutline(cr, pink, outline, head.line * 0.7);
    };
    if (h.extra == HairExtra::Ponytail) tie(0.92, 0.92);
    if (h.extra == HairExtra::Pigtails)
        for (int side = -1; side <= 1; side += 2) tie(side * 1.02, 0.38);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

void drawEarring(cairo_t* cr, const Earring& e, double x, double y, double size, double line) {
    const Rgb& c = e.gem;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, size, size);
    pathEllipse(cr, 0, 0, 1.5, 1.5);
    fillOutline(cr, e.metal.lighter(0.3), e.metal.darker(0.35), 0.5 * line);
    switch (e.shape) {
        case EarringShape::Hoop:
            cairo_new_path(cr);
            // The ring is centred 7 below the lobe with radius 6.5, so its top at -0.5 sits within
            // the stud. The narrower gem stroke over the metal one leaves a rim of 0.5 * line on
            // either side.
            cairo_arc(cr, 0, -7, 6.5, 0, 2 * M_PI);
            strokeWith(cr, e.metal.darker(0.35), 2.25 * line, true);
            strokeWith(cr, c, 1.25 * line);
            break;
        case EarringShape::Drop:
            cairo_new_path(cr);
            cairo_move_to(cr, 0, 0);
            cairo_curve_to(cr, 5.5, -7.5, 3.5, -13.75, 0, -15.5);
            cairo_curve_to(cr, -3.5, -13.75, -5.5, -7.5, 0, 0);
            fillOutline(cr, c, outline, 0.625 * line);
            break;
        case EarringShape::Star:
            pathStar(cr, 0, -8.5, 6, 2.5, 5, 90);
            fillOutline(cr, c, outline, 0.625 * line);
            break;
        case EarringShape::Heart:
            pathHeart(cr, 0, -8, 11);
            fillOutline(cr, c, outline, 0.625 * line);
            break;
        default:  // three pearls, growing downwards
            for (int j = 0; j < 3; ++j) {
                // Radii are 2.25, 2.75 and 3.25 at steps of 5, so the first two just meet at -5.75
                // and the third overlaps the second by 1.
                pathEllipse(cr, 0, -3.5 - j * 5, 2.25 + j * 0.5, 2.25 + j * 0.5);
                fillRadial(cr, -0.75, -3 - j * 5, 3.5, c.lighter(0.6), c, true);
                strokeWith(cr, outline, 0.5 * line);
            }
    }
    cairo_restore(cr);
}

void drawCrown(cairo_t* cr, const Crown& k, double cx, double base, double size, double line) {
    cairo_save(cr);
    cairo_translate(cr, cx, base);
    cairo_scale(cr, size, size);
    // Even steps are tips, odd steps valleys 11 lower. With 4 points n is 8, the steps are 7.5
    // apart and there are 5 tips, since one stands at each end.
    const int n = 2 * k.points;
    const double hw = 30, top = 19 + (k.tall ? 4 : 0);
    auto x = [&](int i) { return -hw + 2 * hw * i / n; };
    cairo_new_path(cr);
    cairo_move_to(cr, -hw, 0);
    for (int i = 0; i <= n; ++i) cairo_line_to(cr, x(i), i % 2 == 0 ? top : top - 11);
    cairo_line_to(cr, hw, 0);
    cairo_close_path(cr);
    fillVertical(cr, top, k.metalLight, 0, k.metalDark, true);
    strokeWith(cr, outline, line);
    pathRoundRect(cr, -hw - 1, -2.5, 2 * hw + 2, 6.5, 2.5);
    fillOutline(cr, k.metal, outline, line);
    for (int i = 0; i <= n; i += 2) {  // a gem on every point
        pathEllipse(cr, x(i), top, 2.6, 2.6);
        fillOutline(cr, k.gem, outline, line * 2 / 3);
    }
    pathEllipse(cr, 0, 1, 3, 2.1);
    fillOutline(cr, k.gem.lighter(0.3), outline, line * 2 / 3);
    cairo_restore(cr);
}

}  // namespace looks
}  // namespace assetgen
