// The spa's pictures: the face close-up with its eye openings, eyes, lids and lashes, the three
// masks and the cream (which must lie under every coverage dot), dirt, spots, pimples, brow
// hairs, drops, the brush disc, the panel with its tools and the hints.
//
// Face pictures carry their design position (x=, y=) in the manifest: the painter draws in design
// units (y up) so that every face part shares one geometry, whichever picture it is.
#include <cmath>

#include "Art.h"

namespace assetgen {

using namespace palette;

namespace {

// ---------------------------------------------------------------- the shared face (design units)
struct Point {
    double x, y;
};
const Point kFaceCentre{398, 548};
const double kFaceRx = 175, kFaceRy = 215;
const Point kEyes[2] = {{311, 575}, {485, 575}};
const double kOpeningRx = 44, kOpeningRy = 24;

// Draw in design units, y up, for a picture whose centre stands at the row's (x, y).
void designView(Canvas& c, const Item& item) {
    const double x = item.row->number("x", 384), y = item.row->number("y", 512);
    cairo_translate(c.cr(), c.width() / 2.0 - x, c.height() / 2.0 + y);
    cairo_scale(c.cr(), 1, -1);
}

Rgb colourParam(const Item& item, const char* key, const char* fallback) {
    return Rgb::hex(item.row->param(key, fallback));
}

void ellipse(cairo_t* cr, Point p, double rx, double ry) { pathEllipse(cr, p.x, p.y, rx, ry); }

// Cuts the two eye holes (a little wider than the face's openings when `grow` > 0).
void cutEyes(cairo_t* cr, double grow) {
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    for (const Point& e : kEyes) {
        cairo_new_path(cr);
        ellipse(cr, e, kOpeningRx + grow, kOpeningRy + grow);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void glossFill(cairo_t* cr, const Rgb& c, double x0, double x1, double line = 2.5) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, 0, x1, 0);
    const Rgb a = c.darker(0.12), b = c.lighter(0.45), d = c.darker(0.25);
    cairo_pattern_add_color_stop_rgba(p, 0, a.r, a.g, a.b, c.a);
    cairo_pattern_add_color_stop_rgba(p, 0.3, b.r, b.g, b.b, c.a);
    cairo_pattern_add_color_stop_rgba(p, 1, d.r, d.g, d.b, c.a);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    strokeWith(cr, outline, line);
}

// ---------------------------------------------------------------- face parts

// The character's hair, bath towel and neck, which the cream keeps to.
void pathHair(cairo_t* cr) {
    cairo_new_path(cr);
    ellipse(cr, {398, 600}, 222, 270);
}
void pathTowel(cairo_t* cr) { pathRoundRect(cr, 205, 128, 380, 150, 60); }
void pathNeck(cairo_t* cr) { cairo_rectangle(cr, 330, 200, 140, 190); }

void character(Canvas& c, const Item& item) {
    cairo_t* cr = c.cr();
    const Princess& p = princess(item.index);
    designView(c, item);
    // Hair falling beside the face (the towel covers the top of the head).
    pathHair(cr);
    fillOutline(cr, p.hair, p.hairShade, 3);
    // Shoulders wrapped in a bath towel, and the neck.
    pathTowel(cr);
    fillOutline(cr, white.mix(pink, 0.25), pinkDark, 3);
    pathNeck(cr);
    fillOutline(cr, p.skin, p.skinShade, 2.5);
    // Ears and face.
    for (double side : {-1.0, 1.0}) {
        cairo_new_path(cr);
        ellipse(cr, {kFaceCentre.x + side * 172, 560}, 26, 40);
        fillOutline(cr, p.skin, p.skinShade, 2.5);
    }
    cairo_new_path(cr);
    ellipse(cr, kFaceCentre, kFaceRx, kFaceRy);
    fillRadial(cr, 398, 600, 260, p.skin.lighter(0.15), p.skin, true);
    strokeWith(cr, p.skinShade, 3);
    // Brows, nose, cheeks and lips.
    for (const Point& e : kEyes) {
        cairo_new_path(cr);
        cairo_move_to(cr, e.x - 46, e.y + 50);
        cairo_curve_to(cr, e.x - 20, e.y + 66, e.x + 20, e.y + 66, e.x + 46, e.y + 52);
        strokeWith(cr, p.brow, 8, false);
        cairo_new_path(cr);
        ellipse(cr, {e.x, e.y - 70}, 34, 18);
        setColour(cr, pink.alpha(0.35));
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 398, 545);
    cairo_curve_to(cr, 390, 520, 386, 500, 402, 492);
    strokeWith(cr, p.skinShade, 3);
    cairo_new_path(cr);
    cairo_move_to(cr, 350, 440);
    cairo_curve_to(cr, 375, 415, 421, 415, 446, 440);
    cairo_curve_to(cr, 421, 428, 375, 428, 350, 440);
    fillOutline(cr, p.lips, p.lips.darker(0.3), 2);
    cutEyes(cr, 0);
}

void eyeBack(Canvas& c, const Item& item) {
    cairo_t* cr = c.cr();
    designView(c, item);
    for (const Point& e : kEyes) {
        cairo_new_path(cr);
        ellipse(cr, e, kOpeningRx + 2, kOpeningRy + 2);
        fillOutline(cr, white, greyDark, 1.5);
    }
}

void iris(Canvas& c, const Item& item) {
    cairo_t* cr = c.cr();
    const Princess& p = princess(item.index);
    const double r = c.width() / 2.0, side = item.row->param("side") == "right" ? 1 : -1;
    pathEllipse(cr, r, r, r - 1, r - 1);
    fillRadial(cr, r, r, r, p.eyes.lighter(0.3), p.eyes.darker(0.3), true);
    strokeWith(cr, outline, 1.5);
    pathEllipse(cr, r, r, r * 0.45, r * 0.45);
    setColour(cr, outline);
    cairo_fill(cr);
    pathEllipse(cr, r + side * r * 0.3, r * 0.65, r * 0.2, r * 0.2);
    setColour(cr, white);
    cairo_fill(cr);
}

void lashes(Canvas& c, const Item& item) {
    cairo_t* cr = c.cr();
    designView(c, item);
    for (int i = 0; i < 2; ++i) {
        const Point e = kEyes[i];
        cairo_new_path(cr);
        cairo_move_to(cr, e.x - kOpeningRx - 4, e.y);
        cairo_curve_to(cr, e.x - 30, e.y + kOpeningRy + 10, e.x + 30, e.y + kOpeningRy + 10, e.x + kOpeningRx + 4, e.y);
        strokeWith(cr, outline, 6);
        const double out = i == 0 ? -1 : 1;
        for (int k = 0; k < 3; ++k) {
            const double x = e.x + out * (kOpeningRx - 4 - k * 9), y = e.y + 10 + k * 5;
            cairo_new_path(cr);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + out * 12, y + 12);
            strokeWith(cr, outline, 3);
        }
    }
}

void lids(Canvas& c, const Item& item) {
    cairo_t* cr = c.cr();
    const Princess& p = princess(item.index);
    designView(c, item);
    for (const Point& e : kEyes) {
        cairo_new_path(cr);
        ellipse(cr, e, kOpeningRx + 4, kOpeningRy + 4);
        fillOutline(cr, p.skin, p.skinShade, 1.5);
        cairo_new_path(cr);
        cairo_move_to(cr, e.x - kOpeningRx, e.y);
        cairo_curve_to(cr, e.x - 20, e.y - 16, e.x + 20, e.y - 16, e.x + kOpeningRx, e.y);
        strokeWith(cr, outline, 5);
    }
}

// A mask: an oval over the face with holes for the eyes, in the row's colour.
void mask(Canvas& c, const Item& item) {
    cairo_t* cr = c.cr();
    const Rgb colour = colourParam(item, "colour", "8fd3f4");
    designView(c, item);
    cairo_new_path(cr);
    ellipse(cr, kFaceCentre, 172, 212);
    fillRadial(cr, 380, 620, 260, colour.lighter(0.3).alpha(0.95), colour.alpha(0.95), true);
    strokeWith(cr, colour.darker(0.3), 3);
    for (int k = 0; k < 14; ++k) {
        const double a = k * 2.39996, rr = 40 + (k * 37) % 120;
        cairo_new_path(cr);
        pathEllipse(cr, kFaceCentre.x + rr * std::cos(a), kFaceCentre.y - 40 + rr * std::sin(a) * 0.9, 7, 5);
        setColour(cr, colour.lighter(0.5).alpha(0.8));
        cairo_fill(cr);
    }
    cutEyes(cr, 2);
}

// The cream: face, neck and chest under one thick layer, with the eyes left free. It is nearly
// opaque and has a rim, so that what is left to rub shows on the face, the neck and the towel;
// it keeps to her (hair, towel, neck and face), never spreading onto the room.
void creamLayer(Canvas& c, const Item& item) {
    cairo_t* cr = c.cr();
    designView(c, item);
    // One layer: the shapes (all drawn the same way round, so they join) are filled opaque and
    // then laid down together.
    auto shapes = [cr] {
        cairo_new_path(cr);
        ellipse(cr, kFaceCentre, 170, 208);
        cairo_rectangle(cr, 318, 250, 164, 130);
        pathRoundRect(cr, 215, 158, 360, 114, 40);
    };
    cairo_push_group(cr);
    cairo_push_group(cr);
    shapes();
    strokeWith(cr, Rgb::hex("d9c7b8"), 8, true);
    setColour(cr, Rgb::hex("fffaf0"));
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.88);
    // The thicker streaks stay on the layer.
    cairo_save(cr);
    shapes();
    cairo_clip(cr);
    for (int k = 0; k < 18; ++k) {
        const double x = 250 + (k * 53) % 300, y = 190 + (k * 89) % 540;
        cairo_new_path(cr);
        pathEllipse(cr, x, y, 12, 6);
        setColour(cr, white);
        cairo_fill(cr);
        cairo_new_path(cr);
        pathEllipse(cr, x + 2, y - 3, 10, 3);
        setColour(cr, Rgb::hex("eadccf").alpha(0.8));
        cairo_fill(cr);
    }
    cairo_restore(cr);
    cairo_pattern_t* cream = cairo_pop_group(cr);
    // Her silhouette, the mask the cream is laid through.
    cairo_push_group(cr);
    setColour(cr, white);
    for (auto path : {pathHair, pathTowel, pathNeck}) {
        path(cr);
        cairo_fill(cr);
    }
    cairo_pattern_t* her = cairo_pop_group(cr);
    cairo_set_source(cr, cream);
    cairo_mask(cr, her);
    cairo_pattern_destroy(her);
    cairo_pattern_destroy(cream);
    cutEyes(cr, 2);
}

void dirt(Canvas& c, const Item& item) {
    cairo_t* cr = c.cr();
    designView(c, item);
    const Point smudges[] = {{300, 640}, {470, 650}, {280, 480}, {520, 470}, {400, 380}, {360, 520}, {450, 520}};
    for (const Point& s : smudges) {
        cairo_new_path(cr);
        pathEllipse(cr, s.x, s.y, 34, 22);
        fillRadial(cr, s.x, s.y, 34, wood.alpha(0.55), wood.alpha(0.0));
    }
}

void spots(Canvas& c, const Item& item) {
    cairo_t* cr = c.cr();
    designView(c, item);
    for (int k = 0; k < 40; ++k) {
        const double a = k * 2.39996, rr = 30 + (k * 41) % 140;
        const double x = kFaceCentre.x + rr * std::cos(a) * 1.05, y = kFaceCentre.y - 30 + rr * std::sin(a) * 1.1;
        if (std::hypot(x - kEyes[0].x, y - kEyes[0].y) < 55 || std::hypot(x - kEyes[1].x, y - kEyes[1].y) < 55)
            continue;
        cairo_new_path(cr);
        pathEllipse(cr, x, y, 3.5, 3.5);
        setColour(cr, woodDark.alpha(0.6));
        cairo_fill(cr);
    }
}

void hairTowel(Canvas& c, const Item&) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // The towel's lower edge stays above the forehead (design y 735 and up).
    const double edge = h * 0.42;
    cairo_new_path(cr);
    cairo_move_to(cr, 20, edge);
    cairo_curve_to(cr, 20, 10, w - 20, 10, w - 20, edge);
    cairo_curve_to(cr, w * 0.7, edge - 20, w * 0.3, edge - 20, 20, edge);
    fillOutline(cr, white.mix(pink, 0.3), pinkDark, 3);
    for (int k = 1; k < 4; ++k) {
        cairo_new_path(cr);
        cairo_move_to(cr, 40 + k * 20, edge - 10 - k * 10);
        cairo_curve_to(cr, w * 0.3, 20 + k * 12, w * 0.7, 20 + k * 12, w - 40 - k * 20, edge - 10 - k * 10);
        strokeWith(cr, pink.alpha(0.6), 2);
    }
    pathEllipse(cr, w * 0.72, 28, 50, 24);
    fillOutline(cr, white.mix(pink, 0.3), pinkDark, 3);
}

// ---------------------------------------------------------------- small face things

void disc(Canvas& c, const Item&) {
    cairo_t* cr = c.cr();
    const double r = c.width() / 2.0;
    cairo_pattern_t* p = cairo_pattern_create_radial(r, r, 0, r, r, r);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.55, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

void pimple(Canvas& c, const Item& item) {
    cairo_t* cr = c.cr();
    const double r = c.width() / 2.0;
    const bool mark = item.row->param("part") == "mark";
    pathEllipse(cr, r, r, r - 1, r - 1);
    if (mark) {
        setColour(cr, Rgb::hex("d98a8a", 0.6));
        cairo_fill(cr);
        return;
    }
    fillRadial(cr, r * 0.8, r * 0.8, r, Rgb::hex("ffb0a0"), Rgb::hex("d2463c"), true);
    strokeWith(cr, Rgb::hex("a03030"), 1);
    pathEllipse(cr, r * 0.9, r * 0.8, r * 0.3, r * 0.3);
    setColour(cr, Rgb::hex("fff4c0"));
    cairo_fill(cr);
}

void browHair(Canvas& c, const Item&) {
    cairo_t* cr = c.cr();
    cairo_move_to(cr, c.width() / 2.0, c.height() - 2);
    cairo_curve_to(cr, 1, c.height() * 0.6, c.width() - 1, c.height() * 0.3, c.width() / 2.0, 2);
    strokeWith(cr, Rgb::hex("3a2418"), 2.5);
}

void drop(Canvas& c, const Item&) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    cairo_move_to(cr, w / 2, 1);
    cairo_curve_to(cr, w - 1, h * 0.55, w - 1, h - 1, w / 2, h - 1);
    cairo_curve_to(cr, 1, h - 1, 1, h * 0.55, w / 2, 1);
    fillOutline(cr, sky.lighter(0.4).alpha(0.9), skyDark, 1.2);
}

void ring(Canvas& c, const Item&) {
    cairo_t* cr = c.cr();
    const double r = c.width() / 2.0;
    pathEllipse(cr, r, r, r - 6, r - 6);
    strokeWith(cr, gold.alpha(0.9), 6);
    pathEllipse(cr, r, r, r - 13, r - 13);
    strokeWith(cr, white.alpha(0.8), 2);
}

// The hint hand, its finger turned by `turn` degrees clockwise from straight up (towards what it
// shows), drawn in a 90 x 110 box about the picture's centre.
void hand(Canvas& c, const Item& item) {
    cairo_t* cr = c.cr();
    const double w = 90, h = 110;
    cairo_translate(cr, c.width() / 2.0, c.height() / 2.0);
    cairo_rotate(cr, item.row->number("turn", 0) * M_PI / 180);
    cairo_translate(cr, -w / 2, -h / 2);
    pathRoundRect(cr, w * 0.38, 4, w * 0.2, h * 0.55, w * 0.1);
    fillOutline(cr, Rgb::hex("ffd7b8"), outline, 2.5);
    pathRoundRect(cr, w * 0.18, h * 0.42, w * 0.64, h * 0.54, w * 0.2);
    fillOutline(cr, Rgb::hex("ffd7b8"), outline, 2.5);
}

void marker(Canvas& c, const Item&) {
    cairo_rectangle(c.cr(), 0, 0, c.width(), c.height());
    setColour(c.cr(), sky.alpha(0.5));
    cairo_fill(c.cr());
}

void cucumber(Canvas& c, const Item&) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    pathEllipse(cr, w / 2, h / 2, w / 2 - 2, h / 2 - 2);
    fillOutline(cr, Rgb::hex("3f8f3a"), outline, 2);
    pathEllipse(cr, w / 2, h / 2, w / 2 - 7, h / 2 - 6);
    setColour(cr, Rgb::hex("c9ee9c"));
    cairo_fill(cr);
    for (int k = 0; k < 8; ++k) {
        const double a = k * M_PI / 4;
        pathEllipse(cr, w / 2 + std::cos(a) * w * 0.22, h / 2 + std::sin(a) * h * 0.22, 2.5, 2);
        setColour(cr, Rgb::hex("f4ffe0"));
        cairo_fill(cr);
    }
}

// ---------------------------------------------------------------- room, panel, arrows

void room(Canvas& c, const Item&) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    cairo_rectangle(cr, 0, 0, w, h);
    fillVertical(cr, 0, mintLight, h, Rgb::hex("fde3ef"));
    for (int y = 0; y < h; y += 64)
        for (int x = (y / 64) % 2 * 32; x < w; x += 64) {
            cairo_rectangle(cr, x + 2, y + 2, 60, 60);
            setColour(cr, white.alpha(0.18));
            cairo_fill(cr);
        }
    for (double x : {70.0, w - 70}) {
        pathRoundRect(cr, x - 16, h * 0.6, 32, 70, 6);
        fillOutline(cr, cream, outline, 2);
        pathEllipse(cr, x, h * 0.6 - 14, 7, 14);
        setColour(cr, gold);
        cairo_fill(cr);
    }
}

void panel(Canvas& c, const Item&) {
    cairo_t* cr = c.cr();
    pathRoundRect(c.cr(), 4, 10, c.width() - 8, c.height() - 14, 30);
    fillVertical(cr, 10, pinkLight, c.height(), pink, true);
    strokeWith(cr, pinkDark, 4);
}

void arrow(Canvas& c, const Item& item) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const bool next = item.row->param("dir") == "next";
    cairo_move_to(cr, next ? 6 : w - 6, 6);
    cairo_line_to(cr, next ? w - 4 : 4, h / 2);
    cairo_line_to(cr, next ? 6 : w - 6, h - 6);
    cairo_close_path(cr);
    fillOutline(cr, gold, goldDark, 3);
}

// ---------------------------------------------------------------- tools

void bottle(Canvas& c, const Item& item) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const Rgb colour = colourParam(item, "colour", "8fd3f4");
    pathRoundRect(cr, w * 0.32, 2, w * 0.36, h * 0.2, 4);
    glossFill(cr, white, w * 0.32, w * 0.68);
    pathRoundRect(cr, 3, h * 0.2, w - 6, h * 0.8 - 3, w * 0.25);
    glossFill(cr, colour, 3, w - 3);
    pathRoundRect(cr, w * 0.2, h * 0.45, w * 0.6, h * 0.3, 4);
    fillOutline(cr, white, outline, 1.5);
}

void sponge(Canvas& c, const Item& item) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const Rgb colour = colourParam(item, "colour", "ffe27a");
    pathRoundRect(cr, 3, 3, w - 6, h - 6, h * 0.3);
    glossFill(cr, colour, 3, w - 3);
    for (int k = 0; k < 7; ++k) {
        pathEllipse(cr, w * (0.2 + 0.1 * k), h * (0.3 + 0.2 * (k % 3)), 3, 2.5);
        setColour(cr, colour.darker(0.3));
        cairo_fill(cr);
    }
}

void brush(Canvas& c, const Item& item) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const Rgb colour = colourParam(item, "colour", "f7a8c8");
    if (!item.row->param("headx").empty()) {
        // Held slanted, the bristles where the brush paints: (headx, heady) design units from the
        // picture's centre (y up), the handle down to the bottom right corner.
        const double hx = w / 2 + item.row->number("headx", 0), hy = h / 2 - item.row->number("heady", 0);
        cairo_move_to(cr, hx, hy);
        cairo_line_to(cr, w - 9, h - 9);
        strokeWith(cr, outline, 16, true);
        strokeWith(cr, wood, 11);
        pathRoundRect(cr, hx - 4, hy + 6, 16, 16, 3);
        fillOutline(cr, Rgb::hex("dfe6ef"), outline, 2);
        pathRoundRect(cr, hx - 12, hy - 13, 24, 26, 7);
        fillOutline(cr, colour, outline, 2);
        return;
    }
    // Bristles at the top dipped in the mask, the handle below.
    pathRoundRect(cr, w * 0.15, 2, w * 0.7, h * 0.3, 8);
    fillOutline(cr, colour, outline, 2);
    cairo_rectangle(cr, w * 0.2, h * 0.3, w * 0.6, h * 0.1);
    fillOutline(cr, Rgb::hex("dfe6ef"), outline, 2);
    pathRoundRect(cr, w * 0.34, h * 0.4, w * 0.32, h * 0.6 - 3, w * 0.16);
    glossFill(cr, wood, w * 0.34, w * 0.66);
}

void towel(Canvas& c, const Item& item) {
    cairo_t* cr = c.cr();
    double w = c.width();
    const double h = c.height();
    const Rgb colour = colourParam(item, "colour", "9fe3c8");
    // In the hand the towel wipes up and to the right of the finger, which holds the picture's
    // centre: the towel fills the picture's right half, where the wiping happens.
    if (item.row->param("place") == "right") {
        w /= 2;
        cairo_translate(cr, w, 0);
        // Spread open: one cloth over the area, 50 to 200 units above the finger (the picture's
        // upper three quarters), with stripes across it.
        const double cloth = h * 0.75;
        pathRoundRect(cr, 3, 3, w - 6, cloth - 6, 10);
        glossFill(cr, colour, 3, w - 3);
        for (int s = 0; s < 3; ++s) {
            cairo_rectangle(cr, 3, cloth * 0.7 + s * 12, w - 6, 5);
            setColour(cr, white.alpha(0.7));
            cairo_fill(cr);
        }
        return;
    }
    // On the panel: a towel folded in two, rounded at its folds, a band across it and a fringe
    // at its ends.
    for (int layer = 0; layer < 2; ++layer) {
        const double top = layer == 0 ? h * 0.5 : h * 0.06, tall = h * 0.44;
        for (int k = 0; k < 4; ++k) {
            const double y = top + tall * (0.2 + 0.2 * k);
            cairo_move_to(cr, w - 16, y);
            cairo_line_to(cr, w - 4, y + 2);
            strokeWith(cr, colour.darker(0.3), 2.5);
        }
        pathRoundRect(cr, 4, top, w - 16, tall, tall / 2);
        glossFill(cr, layer == 0 ? colour : colour.lighter(0.2), 4, w - 12);
        cairo_rectangle(cr, w * 0.58, top + 2.5, w * 0.1, tall - 5);
        setColour(cr, white.alpha(0.7));
        cairo_fill(cr);
    }
}

// In the hand the water leaves the head at (headx, heady) design units from the picture's centre
// (y up, before the hand's turn), where the spray stands; the holes face the falling water.
void shower(Canvas& c, const Item& item) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const bool held = !item.row->param("headx").empty();
    const double hx = held ? w / 2 + item.row->number("headx", 0) : w * 0.35;
    const double hy = held ? h / 2 - item.row->number("heady", 0) : h * 0.32;
    const double neckX = held ? hx + (w * 0.85 - hx) * 0.15 : w * 0.45,
                 neckY = held ? hy + (h * 0.92 - hy) * 0.15 : h * 0.42;
    const double rx = w * (held ? 0.27 : 0.3), ry = w * (held ? 0.154 : 0.17);
    cairo_move_to(cr, w * 0.85, h * 0.92);
    cairo_line_to(cr, neckX, neckY);
    strokeWith(cr, outline, 18, true);
    strokeWith(cr, Rgb::hex("dfe6ef"), 12);
    cairo_save(cr);
    cairo_translate(cr, hx, hy);
    cairo_rotate(cr, 0.65);
    pathEllipse(cr, 0, 0, rx, ry);
    glossFill(cr, Rgb::hex("dfe6ef"), -w * 0.3, w * 0.3);
    for (int i = -2; i <= 2; ++i) {
        pathEllipse(cr, i * w * 0.08, (held ? 0.1 : 0.06) * w, 2.5, 2);
        setColour(cr, skyDark);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// The steam leaves the nozzle at the middle of the top edge, 60 units above the finger's point.
void steamer(Canvas& c, const Item&) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    pathRoundRect(cr, w * 0.12, h * 0.42, w * 0.76, h * 0.55, 18);
    glossFill(cr, mint, w * 0.12, w * 0.88);
    cairo_move_to(cr, w / 2, h * 0.46);
    cairo_line_to(cr, w / 2, 12);
    strokeWith(cr, outline, 16, true);
    strokeWith(cr, mintLight, 10);
    pathEllipse(cr, w / 2, 9, 15, 7);
    fillOutline(cr, mint, outline, 2.5);
}

// A tool held slanted, whose working tip stands at (tipx, tipy) design units from the picture's
// centre (y up): the pimple remover's loop and the tweezer's tips sit on the probe that does the
// work. The handle runs to the opposite bottom corner.
void slantedStick(Canvas& c, const Item& item, bool tweezer) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const double tx = w / 2 + item.row->number("tipx", 0), ty = h / 2 - item.row->number("tipy", 0);
    const double ex = tx < w / 2 ? w - 14 : 14, ey = h - 10;
    const double len = std::hypot(tx - ex, ty - ey), ux = (tx - ex) / len, uy = (ty - ey) / len;
    if (tweezer) {
        // Two arms from the joint, their tips apart by `open`.
        const double spread = 8 * item.row->number("open", 1.0);
        for (double side : {-1.0, 1.0}) {
            const double px = tx - uy * side * spread, py = ty + ux * side * spread;
            cairo_move_to(cr, ex, ey);
            cairo_line_to(cr, px, py);
            strokeWith(cr, outline, 8, true);
            strokeWith(cr, Rgb::hex("dfe6ef"), 4);
        }
        return;
    }
    // The loop at the tip, a steel neck, and the handle.
    const double nx = tx - ux * 7, ny = ty - uy * 7, hx = ex + (tx - ex) * 0.62, hy = ey + (ty - ey) * 0.62;
    cairo_move_to(cr, nx, ny);
    cairo_line_to(cr, hx, hy);
    strokeWith(cr, outline, 7, true);
    strokeWith(cr, Rgb::hex("c8d0dc"), 3.5);
    cairo_new_path(cr);
    pathEllipse(cr, tx, ty, 6, 6);
    strokeWith(cr, Rgb::hex("8d98a8"), 3.5);
    cairo_move_to(cr, hx, hy);
    cairo_line_to(cr, ex, ey);
    strokeWith(cr, outline, 16, true);
    strokeWith(cr, purple, 11);
}

void stick(Canvas& c, const Item& item) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const bool tweezer = item.row->param("shape") == "tweezer";
    const double open = item.row->number("open", 1.0);
    if (!item.row->param("tipx").empty()) {
        slantedStick(c, item, tweezer);
        return;
    }
    if (tweezer) {
        for (double side : {-1.0, 1.0}) {
            cairo_move_to(cr, w / 2, h - 4);
            cairo_line_to(cr, w / 2 + side * w * 0.3 * open, 6);
            strokeWith(cr, outline, 8, true);
            strokeWith(cr, Rgb::hex("dfe6ef"), 4);
        }
        return;
    }
    pathRoundRect(cr, w * 0.35, h * 0.18, w * 0.3, h * 0.8, w * 0.15);
    glossFill(cr, purple, w * 0.35, w * 0.65);
    pathEllipse(cr, w / 2, h * 0.1, w * 0.3, h * 0.08);
    strokeWith(cr, Rgb::hex("8d98a8"), 4);
}

void plate(Canvas& c, const Item&) {
    pathEllipse(c.cr(), c.width() / 2.0, c.height() / 2.0, c.width() / 2.0 - 2, c.height() / 2.0 - 1);
    fillOutline(c.cr(), white, greyDark, 2);
}

void tube(Canvas& c, const Item&) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    pathRoundRect(cr, w * 0.3, h * 0.84, w * 0.4, h * 0.15, 4);
    glossFill(cr, pinkDark, w * 0.3, w * 0.7);
    cairo_move_to(cr, w * 0.08, 3);
    cairo_line_to(cr, w * 0.92, 3);
    cairo_line_to(cr, w * 0.7, h * 0.85);
    cairo_line_to(cr, w * 0.3, h * 0.85);
    cairo_close_path(cr);
    glossFill(cr, white.mix(sky, 0.2), w * 0.08, w * 0.92);
    pathRoundRect(cr, w * 0.25, h * 0.3, w * 0.5, h * 0.3, 4);
    fillOutline(cr, pink, outline, 1.5);
}

void creamBlob(Canvas& c, const Item&) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    cairo_move_to(cr, 6, h - 6);
    cairo_curve_to(cr, 0, h * 0.3, w * 0.4, 0, w * 0.55, h * 0.25);
    cairo_curve_to(cr, w * 0.8, 0, w, h * 0.6, w - 6, h - 6);
    cairo_close_path(cr);
    fillOutline(cr, Rgb::hex("fffaf0"), Rgb::hex("e8dcc8"), 2);
}

const Registrar kRegistrars[] = {
    {"spa.character", character}, {"spa.eyeback", eyeBack},     {"spa.iris", iris},           {"spa.lashes", lashes},
    {"spa.lids", lids},           {"spa.mask", mask},           {"spa.cream", creamLayer},    {"spa.dirt", dirt},
    {"spa.spots", spots},         {"spa.hairtowel", hairTowel}, {"spa.disc", disc},           {"spa.pimple", pimple},
    {"spa.browhair", browHair},   {"spa.drop", drop},           {"spa.ring", ring},           {"spa.hand", hand},
    {"spa.marker", marker},       {"spa.cucumber", cucumber},   {"spa.room", room},           {"spa.panel", panel},
    {"spa.arrow", arrow},         {"spa.bottle", bottle},       {"spa.sponge", sponge},       {"spa.brush", brush},
    {"spa.towel", towel},         {"spa.shower", shower},       {"spa.steamer", steamer},     {"spa.stick", stick},
    {"spa.plate", plate},         {"spa.tube", tube},           {"spa.creamblob", creamBlob},
};

}  // namespace

}  // namespace assetgen
