// The hair salon's room, panel, tools, bottles and follow pictures.
#include <cmath>

#include "Art.h"
#include "Glyphs.h"

namespace assetgen {

using namespace palette;

namespace {

// Paints the hair salon's pictures with cairo, one function per picture, each working in its
// canvas's own units with y growing downwards. The Registrar objects at the end tie a text key to
// each picture function, which takes a Canvas and an Item and reads the item's row where one key
// covers several variants. Those functions build on shared helpers such as chromeFill, glossy,
// bubbles, showerHead and hand, which take a bare cairo context. The fill helpers work on whatever
// path is current, so a shape has to be laid down immediately before its fill. Later shapes cover
// earlier ones, so the order of calls in a picture is also its depth order.
const Rgb kChrome = Rgb::hex("dfe6ef"), kChromeDark = Rgb::hex("8d98a8");

// Fills the current path with a horizontal metal gradient, then outlines it. x0 and x1 should be
// the shape's left and right edges, because they place the highlight at 35 % of the way across.
// They are read in the coordinates in force at the call, so inside a rotated block the shine turns
// with the shape.
void chromeFill(cairo_t* cr, double x0, double x1) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, 0, x1, 0);
    cairo_pattern_add_color_stop_rgb(p, 0, kChromeDark.r, kChromeDark.g, kChromeDark.b);
    cairo_pattern_add_color_stop_rgb(p, 0.35, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(p, 0.6, kChrome.r, kChrome.g, kChrome.b);
    cairo_pattern_add_color_stop_rgb(p, 1, kChromeDark.r, kChromeDark.g, kChromeDark.b);
    cairo_set_source(cr, p);
    // The plain cairo_fill would clear the path and leave strokeWith nothing to outline.
    cairo_fill_preserve(cr);
    // The context holds its own reference after cairo_set_source, so dropping this one frees
    // nothing still in use and avoids a leak.
    cairo_pattern_destroy(p);
    strokeWith(cr, outline, 2.5);
}

// The tinted counterpart of chromeFill: the dark, light and darker stops are all derived from c,
// with the highlight at 30 %. The stops carry no alpha, so a translucent c still gives an opaque
// fill.
void glossy(cairo_t* cr, const Rgb& c, double x0, double x1) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, 0, x1, 0);
    Rgb a = c.darker(0.15), b = c.lighter(0.45), d = c.darker(0.25);
    cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(p, 0.3, b.r, b.g, b.b);
    cairo_pattern_add_color_stop_rgb(p, 1, d.r, d.g, d.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    strokeWith(cr, outline, 3);
}

void bubbles(cairo_t* cr, double x, double y, double r) {
    // Each row holds an x offset, a y offset and a radius, all as multiples of r. Around (x, y)
    // the cluster reaches 2r to the right (1.3 + 0.7), 1.7r to the left, 1.3r up and 1.65r down,
    // which callers must leave room for.
    const double d[5][3] = {{0, 0, 1}, {1.3, -0.5, 0.7}, {-1.1, -0.7, 0.6}, {0.5, 1.1, 0.55}, {-0.6, 1.2, 0.45}};
    for (auto& b : d) {
        // With r = 20 the second row gives a bubble 26 to the right, 10 up and 14 in radius.
        double bx = x + b[0] * r, by = y + b[1] * r, br = b[2] * r;
        pathEllipse(cr, bx, by, br, br);
        fillRadial(cr, bx - br * 0.3, by - br * 0.3, br * 1.2, Rgb{1, 1, 1, 0.95}, Rgb::hex("cfe9ff", 0.9), true);
        strokeWith(cr, Rgb::hex("7fb8e6"), 1.5);
        pathEllipse(cr, bx - br * 0.35, by - br * 0.35, br * 0.25, br * 0.18);
        setColour(cr, white);
        cairo_fill(cr);
    }
}

void shampoo(cairo_t* cr, double w, double h) {
    // The pump is laid out in fixed units around x = 40 while the body follows w, so the two share
    // a centre line at a width of 80. The collar runs down to y = 44 and the body, painted later,
    // starts at 42 and hides the join.
    pathRoundRect(cr, 29, 22, 22, 22, 4);
    glossy(cr, Rgb::hex("f2f2f7"), 29, 51);
    cairo_new_path(cr);
    cairo_move_to(cr, 34, 22);
    cairo_line_to(cr, 34, 10);
    cairo_line_to(cr, 66, 10);
    cairo_line_to(cr, 66, 18);
    cairo_line_to(cr, 46, 18);
    cairo_line_to(cr, 46, 22);
    cairo_close_path(cr);
    glossy(cr, Rgb::hex("f2f2f7"), 34, 66);
    pathRoundRect(cr, 8, 42, w - 16, h - 46, 22);
    glossy(cr, pink, 8, w - 8);
    pathEllipse(cr, w / 2, h * 0.62, 24, 30);
    fillOutline(cr, white, outline, 2);
    bubbles(cr, w / 2, h * 0.62, 9);
}

void towel(cairo_t* cr, double w, double h) {
    for (int k = 0; k < 2; ++k) {
        // The pink towel (k = 0) spans 0.52h to 0.94h and the mint one 0.14h to 0.56h. The mint
        // one is painted second, so it lies over the pink one in the 0.04h they share.
        double y = h * 0.52 - k * h * 0.38, th = h * 0.42;
        Rgb c = k ? mint : pink;
        pathRoundRect(cr, 8 + k * 8, y, w - 16 - k * 16, th, 14);
        glossy(cr, c, 8, w - 8);
        for (int s = 0; s < 2; ++s) {
            cairo_rectangle(cr, 22 + k * 8 + s * 14, y + 3, 7, th - 6);
            setColour(cr, white.alpha(0.8));
            cairo_fill(cr);
        }
        cairo_new_path(cr);
        cairo_move_to(cr, w - 20 - k * 8, y + 4);
        // A fold line along the right end. The control points lie 14 beyond its ends and a cubic
        // covers three quarters of that, so for k = 0 it peaks at w - 9.5, just inside the cloth's
        // edge at w - 8.
        cairo_curve_to(cr, w - 6 - k * 8, y + th * 0.3, w - 6 - k * 8, y + th * 0.7, w - 20 - k * 8, y + th - 4);
        strokeWith(cr, c.darker(0.25), 2.5);
    }
}

// Shared by the tool picture and the one in use, which differ in head radius and in where the
// handle is held. (hx, hy) is the centre of the head and (handX, handY) the far end of the handle.
void showerHead(cairo_t* cr, double hx, double hy, double r, double handX, double handY) {
    // Handle from the hand to the head, then the round head facing down-left.
    cairo_new_path(cr);
    cairo_move_to(cr, handX, handY);
    // The handle stops inside the tilted head, not at its rim, so the head painted afterwards
    // covers this end.
    cairo_line_to(cr, hx + r * 0.5, hy + r * 0.4);
    // Passing true keeps the path for the 18-wide stroke below, which leaves 3 units of outline
    // showing on either side.
    strokeWith(cr, outline, 24, true);
    // The gradient is a short diagonal centred on the hand end. Cairo pads a gradient beyond its
    // ends, so with the head up and to the left the handle stays light towards it and darkens only
    // around the hand.
    cairo_pattern_t* p = cairo_pattern_create_linear(handX - 10, handY - 10, handX + 10, handY + 10);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.95, 0.95, 1);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.62, 0.68, 0.78);
    cairo_set_source(cr, p);
    cairo_set_line_width(cr, 18);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_pattern_destroy(p);
    cairo_save(cr);
    cairo_translate(cr, hx, hy);
    // With y downwards a positive angle turns clockwise. The head's own downward direction (0, 1)
    // becomes about (-0.61, 0.80), which is what makes its face look down and to the left.
    cairo_rotate(cr, 0.65);
    pathEllipse(cr, 0, 0, r, r * 0.55);
    chromeFill(cr, -r, r);
    pathEllipse(cr, 0, r * 0.2, r * 0.8, r * 0.32);
    fillOutline(cr, sky.lighter(0.4), outline, 2);
    for (int i = -2; i <= 2; ++i)
        for (int j = 0; j < 2; ++j) {
            // Two staggered rows of five holes: the second is shifted by 0.14r, half the 0.28r
            // pitch. The outermost hole, at (0.70r, 0.30r), still falls inside the pale face
            // ellipse.
            pathEllipse(cr, i * r * 0.28 + j * r * 0.14, r * (0.12 + j * 0.18), 2.5, 2);
            setColour(cr, skyDark);
            cairo_fill(cr);
        }
    cairo_restore(cr);
}

void shower(cairo_t* cr, double w, double h) {
    // The scene holds this picture at 70 % of its width, with the shadow a little left of that:
    // the drawing, a little smaller, is centred there instead of in the middle.
    cairo_save(cr);
    // The three calls act on a point in reverse order: move the middle to the origin, shrink, then
    // place it. An x of 0.5w lands on 0.63w, and the handle's end at 0.78w lands on about 0.85w.
    cairo_translate(cr, w * 0.63, h / 2);
    cairo_scale(cr, 0.8, 0.8);
    cairo_translate(cr, -w * 0.5, -h / 2);
    // A hose curling from the handle.
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.78, h * 0.82);
    cairo_curve_to(cr, w * 0.95, h * 0.95, w * 0.6, h * 1.0, w * 0.45, h * 0.95);
    strokeWith(cr, outline, 12, true);
    strokeWith(cr, kChrome, 7);
    showerHead(cr, w * 0.32, h * 0.3, 38, w * 0.78, h * 0.82);
    for (int i = 0; i < 4; ++i) {
        // Drops stand 12 apart, and the odd ones hang 14 lower, a full drop's height.
        double x = w * 0.12 + i * 12, y = h * 0.55 + (i % 2) * 14;
        cairo_new_path(cr);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + 5, y + 8, x + 4, y + 14, x, y + 14);
        cairo_curve_to(cr, x - 4, y + 14, x - 5, y + 8, x, y);
        fillOutline(cr, sky, skyDark, 1.5);
    }
    cairo_restore(cr);
}

void hairOil(cairo_t* cr, double w, double h) {
    // Dropper bottle with golden oil and a falling drop.
    cairo_new_path(cr);
    pathEllipse(cr, w / 2, 20, 13, 16);
    glossy(cr, purpleDark, w / 2 - 13, w / 2 + 13);
    // The parts overlap to hide their joins: the bulb ends at y = 36, the collar covers 32 to 48
    // and the bottle starts at 46.
    pathRoundRect(cr, w / 2 - 14, 32, 28, 16, 4);
    glossy(cr, gold, w / 2 - 14, w / 2 + 14);
    pathRoundRect(cr, 10, 46, w - 20, h - 50, 20);
    glossy(cr, Rgb::hex("f3b53c"), 10, w - 10);
    pathRoundRect(cr, 18, h * 0.55, w - 36, h * 0.28, 8);
    fillOutline(cr, cream, outline, 2);
    pathStar(cr, w / 2, h * 0.69, 11, 5, 5);
    setColour(cr, goldDark);
    cairo_fill(cr);
}

void comb(cairo_t* cr, double w, double h) {
    pathRoundRect(cr, 6, 6, w - 12, h * 0.38, 10);
    glossy(cr, purple, 6, w - 6);
    const int teeth = 16;
    for (int i = 0; i < teeth; ++i) {
        // Sixteen teeth have fifteen gaps, so dividing by teeth - 1 puts the first centre at 14
        // and the last exactly at w - 14.
        double x = 14 + i * (w - 28) / (teeth - 1.0);
        pathRoundRect(cr, x - 3, h * 0.36, 6, h * 0.58, 3);
        setColour(cr, purple.darker(0.05));
        cairo_fill_preserve(cr);
        strokeWith(cr, outline, 1.5);
    }
    // The teeth start at 0.36h, above the spine's lower edge at 0.38h + 6, and so paint over its
    // outline. Stroking the same rectangle again restores that edge.
    pathRoundRect(cr, 6, 6, w - 12, h * 0.38, 10);
    strokeWith(cr, outline, 3);
    pathHeart(cr, w * 0.15, h * 0.25, 16);
    setColour(cr, white);
    cairo_fill(cr);
}

void dryer(cairo_t* cr, double w, double h) {
    // Handle.
    cairo_save(cr);
    // The origin moves to the grip before the turn, so the handle tilts about that point and not
    // about the canvas corner. It is painted first to sit behind the body.
    cairo_translate(cr, w * 0.68, h * 0.62);
    cairo_rotate(cr, 0.25);
    pathRoundRect(cr, -13, -10, 26, h * 0.42, 10);
    glossy(cr, purpleDark, -13, 13);
    cairo_restore(cr);
    // Body and nozzle pointing left.
    pathRoundRect(cr, w * 0.22, 8, w * 0.72, h * 0.5, 24);
    glossy(cr, pink, w * 0.22, w * 0.94);
    // The nozzle reaches 8 units past the body's left edge at 0.22w, so no gap opens between them
    // at any width.
    pathRoundRect(cr, 8, h * 0.12, w * 0.22, h * 0.34, 6);
    glossy(cr, pinkLight, 8, w * 0.3);
    pathEllipse(cr, w * 0.82, h * 0.3, 12, 12);
    fillOutline(cr, white, outline, 2);
    for (int i = 0; i < 4; ++i) {
        cairo_new_path(cr);
        // Each arc covers 0.9 of a quarter turn's 1.57 radians, leaving gaps between the four
        // vents. Without the new path, cairo would join each arc to any current point with a
        // straight line.
        cairo_arc(cr, w * 0.82, h * 0.3, 7, i * M_PI / 2, i * M_PI / 2 + 0.9);
        strokeWith(cr, pinkDark, 2);
    }
}

void scissors(cairo_t* cr, double w, double h) {
    // Draws one half of the scissors around the pivot, blade upwards and finger ring downwards,
    // turned by `angle`. The two calls use opposite angles so the halves cross, and the second
    // lies on top. Lengths are fixed, with the blade 60 units long, so they do not grow with the
    // canvas.
    auto blade = [&](double angle) {
        cairo_save(cr);
        cairo_translate(cr, w * 0.5, h * 0.5);
        cairo_rotate(cr, angle);
        cairo_new_path(cr);
        cairo_move_to(cr, -6, 0);
        cairo_curve_to(cr, -6, -30, -3, -52, 0, -60);
        cairo_curve_to(cr, 4, -52, 9, -30, 8, 0);
        cairo_close_path(cr);
        chromeFill(cr, -6, 8);
        // Finger ring.
        pathEllipse(cr, 0, 30, 16, 18);
        cairo_new_sub_path(cr);
        // The inner circle runs backwards from 2π to 0, so under cairo's default winding rule it
        // cancels the outer ellipse and leaves a hole of radius 9. The new sub-path stops a line
        // being drawn across to it.
        cairo_arc_negative(cr, 0, 30, 9, 2 * M_PI, 0);
        setColour(cr, pink);
        cairo_fill_preserve(cr);
        strokeWith(cr, outline, 2.5);
        // The shank begins at y = 12, the top of the ring (30 - 18), and ends at the pivot.
        cairo_move_to(cr, 0, 12);
        cairo_line_to(cr, 0, 0);
        strokeWith(cr, outline, 9, true);
        strokeWith(cr, pink, 5);
        cairo_restore(cr);
    };
    blade(0.45);
    blade(-0.45);
    pathEllipse(cr, w * 0.5, h * 0.5, 5, 5);
    fillOutline(cr, gold, outline, 2);
}

void trimmer(cairo_t* cr, double w, double h) {
    pathRoundRect(cr, 10, 30, w - 20, h - 36, 24);
    glossy(cr, mint, 10, w - 10);
    pathRoundRect(cr, 8, 8, w - 16, 26, 5);
    chromeFill(cr, 8, w - 8);
    for (int i = 0; i < 8; ++i) {
        // Eight marks with seven gaps run from x = 12 to w - 12. They gather in one path, stroked
        // once after the loop.
        double x = 12 + i * (w - 24) / 7.0;
        cairo_move_to(cr, x, 8);
        cairo_line_to(cr, x, 18);
    }
    strokeWith(cr, outline, 1.5);
    pathEllipse(cr, w / 2, h * 0.5, 9, 9);
    fillOutline(cr, white, outline, 2);
    pathRoundRect(cr, w / 2 - 6, h * 0.66, 12, 30, 6);
    setColour(cr, mintDark);
    cairo_fill(cr);
}

void razor(cairo_t* cr, double w, double h) {
    pathRoundRect(cr, w / 2 - 10, 40, 20, h - 46, 10);
    glossy(cr, skyDark, w / 2 - 10, w / 2 + 10);
    for (int i = 0; i < 5; ++i) {
        // The grips are 24 wide on a 20-wide handle, so they stand out 2 on each side. Their
        // positions are fixed and the last ends at y = 140, so the handle, which ends at h - 6,
        // needs a canvas taller than 146 to carry them all.
        pathRoundRect(cr, w / 2 - 12, 70 + i * 16, 24, 6, 3);
        setColour(cr, skyLight);
        cairo_fill(cr);
    }
    pathRoundRect(cr, 6, 10, w - 12, 32, 8);
    glossy(cr, sky, 6, w - 6);
    pathRoundRect(cr, 10, 14, w - 20, 10, 3);
    chromeFill(cr, 10, w - 10);
}

void straightener(cairo_t* cr, double w, double h) {
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_translate(cr, w / 2, h - 14);
        // Both arms turn about the hinge at the bottom, the left one anticlockwise and the right
        // one clockwise, so they open upwards in a V. With h = 200 the arms are 174 long and the
        // gap grows from 4 at the hinge to about 32 at the tips.
        cairo_rotate(cr, side * 0.08);
        pathRoundRect(cr, side < 0 ? -30 : 2, -(h - 26), 28, h - 26, 12);
        glossy(cr, pink, side < 0 ? -30 : 2, side < 0 ? -2 : 30);
        // The plates lie along the inner edges, x from -10 to -2 on the left arm and 2 to 10 on
        // the right, so they face each other.
        pathRoundRect(cr, side < 0 ? -10 : 2, -(h - 32), 8, 70, 3);
        chromeFill(cr, side < 0 ? -10 : 2, side < 0 ? -2 : 10);
        cairo_restore(cr);
    }
    pathEllipse(cr, w / 2, h - 14, 10, 10);
    fillOutline(cr, gold, outline, 2);
}

void curler(cairo_t* cr, double w, double h) {
    cairo_save(cr);
    cairo_translate(cr, w * 0.5, h * 0.5);
    cairo_rotate(cr, -0.62);
    pathRoundRect(cr, 8, -14, 62, 28, 12);
    glossy(cr, purple, 8, 70);
    pathRoundRect(cr, -66, -11, 76, 22, 10);
    chromeFill(cr, -66, 10);
    pathRoundRect(cr, -58, -17, 56, 9, 4);
    glossy(cr, purpleDark, -58, -2);
    cairo_restore(cr);
    cairo_new_path(cr);
    // The cable uses canvas fractions outside the rotation, while the tool has fixed lengths. The
    // handle's end falls near (w/2 + 57, h/2 - 41), so changing the canvas size moves the cable's
    // start relative to it.
    cairo_move_to(cr, w * 0.86, h * 0.2);
    cairo_curve_to(cr, w * 0.98, h * 0.05, w * 0.92, h * 0.0, w * 0.84, h * 0.04);
    strokeWith(cr, outline, 4);
}

void softCurlers(cairo_t* cr, double w, double h) {
    const Rgb cols[3] = {pink, gold, mint};
    for (int i = 0; i < 3; ++i) {
        double x = 22 + i * 38, y = h * 0.3 + (i % 2) * 26;
        cairo_save(cr);
        cairo_translate(cr, x + 12, y + 28);
        // The tilts are -0.25, 0 and 0.25 radians, and the middle curler also sits 26 lower than
        // its neighbours.
        cairo_rotate(cr, (i - 1) * 0.25);
        pathRoundRect(cr, -16, -32, 32, 64, 14);
        glossy(cr, cols[i], -16, 16);
        for (int k = -1; k <= 1; ++k) {
            pathEllipse(cr, 0, k * 17, 16, 3);
            setColour(cr, cols[i].darker(0.2).alpha(0.6));
            cairo_fill(cr);
        }
        pathEllipse(cr, 0, -32, 16, 6);
        fillOutline(cr, cols[i].lighter(0.3), outline, 2);
        cairo_restore(cr);
    }
}

void tool(Canvas& c, const Item& item) {
    cairo_t* cr = c.cr();
    const std::string t = item.row->param("tool");
    const double w = c.width(), h = c.height();
    auto shape = [&](cairo_t*) {};
    (void)shape;
    // The row's text value picks the drawing. A value that matches no branch paints nothing and
    // reports nothing, so a new tool needs its own branch here as well as its row.
    if (t == "shampoo")
        shampoo(cr, w, h);
    else if (t == "towel")
        towel(cr, w, h);
    else if (t == "shower")
        shower(cr, w, h);
    else if (t == "oil")
        hairOil(cr, w, h);
    else if (t == "comb")
        comb(cr, w, h);
    else if (t == "dryer")
        dryer(cr, w, h);
    else if (t == "scissors")
        scissors(cr, w, h);
    else if (t == "trimmer")
        trimmer(cr, w, h);
    else if (t == "razor")
        razor(cr, w, h);
    else if (t == "straightener")
        straightener(cr, w, h);
    else if (t == "curler")
        curler(cr, w, h);
    else if (t == "softcurl")
        softCurlers(cr, w, h);
}

void shadow(Canvas& c, const Item&) {
    cairo_t* cr = c.cr();
    pathEllipse(cr, c.width() / 2.0, c.height() / 2.0, c.width() / 2.0 - 2, c.height() / 2.0 - 2);
    // The fade is measured by half the width. On a canvas wider than it is high it is therefore
    // incomplete at the top and bottom, where the ellipse itself cuts it off.
    fillRadial(cr, c.width() / 2.0, c.height() / 2.0, c.width() / 2.0, Rgb{0.2, 0.05, 0.25, 0.45},
               Rgb{0.2, 0.05, 0.25, 0.0});
}

// Only lays down the path; the caller fills, strokes or clips it. Base and liquid both use it, so
// the two pictures register when their canvases have the same size.
void bottleOutline(cairo_t* cr, double w, double h) {
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.36, h * 0.26);
    cairo_curve_to(cr, w * 0.36, h * 0.34, w * 0.08, h * 0.38, w * 0.08, h * 0.55);
    cairo_line_to(cr, w * 0.08, h * 0.88);
    cairo_curve_to(cr, w * 0.08, h * 0.96, w * 0.2, h * 0.97, w * 0.5, h * 0.97);
    cairo_curve_to(cr, w * 0.8, h * 0.97, w * 0.92, h * 0.96, w * 0.92, h * 0.88);
    cairo_line_to(cr, w * 0.92, h * 0.55);
    cairo_curve_to(cr, w * 0.92, h * 0.38, w * 0.64, h * 0.34, w * 0.64, h * 0.26);
    cairo_close_path(cr);
}

// The colour bottle in two pictures on one canvas: the base (glass and cap, never tinted) and
// the liquid, light so that the bottle's colour multiplies into it.
void bottle(Canvas& c, const Item& item) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // Only "base" selects the glass and cap; every other value draws the liquid.
    if (item.row->param("part") == "base") {
        bottleOutline(cr, w, h);
        setColour(cr, Rgb{1, 1, 1, 0.45});
        cairo_fill_preserve(cr);
        strokeWith(cr, outline, 3.5);
        pathRoundRect(cr, w * 0.3, h * 0.06, w * 0.4, h * 0.2, 6);
        glossy(cr, gold, w * 0.3, w * 0.7);
        pathRoundRect(cr, w * 0.36, h * 0.01, w * 0.28, h * 0.07, 4);
        glossy(cr, pink, w * 0.36, w * 0.64);
    } else {
        cairo_save(cr);
        bottleOutline(cr, w, h);
        cairo_clip(cr);
        // The rectangle is h tall from 0.42h down, well past the canvas, and relies on the clip to
        // give it the bottle's shape.
        cairo_rectangle(cr, 0, h * 0.42, w, h);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
        // Greys only, because a tint multiplies in: white gives the full colour, while 0.7 turns a
        // channel of 200 into 140 and so shades the right side.
        cairo_pattern_add_color_stop_rgb(p, 0, 0.82, 0.82, 0.82);
        cairo_pattern_add_color_stop_rgb(p, 0.3, 1, 1, 1);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.7, 0.7, 0.7);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        pathEllipse(cr, w * 0.5, h * 0.42, w * 0.46, h * 0.03);
        setColour(cr, Rgb{1, 1, 1, 1});
        cairo_fill(cr);
        // Lifts the clip, so the heart and the highlight below are not cut by the bottle's
        // outline.
        cairo_restore(cr);
        pathHeart(cr, w * 0.5, h * 0.7, w * 0.36);
        setColour(cr, Rgb{1, 1, 1, 0.9});
        cairo_fill(cr);
        pathRoundRect(cr, w * 0.2, h * 0.5, w * 0.1, h * 0.32, 4);
        setColour(cr, Rgb{1, 1, 1, 0.8});
        cairo_fill(cr);
    }
}

void arrow(Canvas& c, const Item& item) {
    cairo_t* cr = c.cr();
    const bool next = item.row->param("dir") == "next";
    const double w = c.width(), h = c.height();
    cairo_save(cr);
    if (!next) {
        // Mirrors the canvas by mapping x to w - x, so the drawing below only has to describe the
        // right-pointing arrow. The tail at x = 8 lands at w - 8.
        cairo_translate(cr, w, 0);
        cairo_scale(cr, -1, 1);
    }
    softShadow(
        c,
        [&](cairo_t* k) {
            // The shadow's path goes to the context handed in as k, not to cr.
            cairo_new_path(k);
            cairo_move_to(k, 10, 8);
            cairo_line_to(k, w - 6, h / 2);
            cairo_line_to(k, 10, h - 8);
            cairo_close_path(k);
        },
        Rgb{0, 0, 0, 0.3}, 5, next ? 0 : 0, 3);
    cairo_new_path(cr);
    cairo_move_to(cr, 14, 8);
    cairo_curve_to(cr, 10, 8, 8, 12, 8, 16);
    cairo_line_to(cr, 8, h - 16);
    cairo_curve_to(cr, 8, h - 10, 12, h - 8, 18, h - 11);
    cairo_line_to(cr, w - 10, h / 2 + 5);
    cairo_curve_to(cr, w - 5, h / 2 + 2, w - 5, h / 2 - 2, w - 10, h / 2 - 5);
    cairo_line_to(cr, 18, 11);
    cairo_close_path(cr);
    fillVertical(cr, 0, pink.lighter(0.3), h, pinkDark, true);
    // Both strokes follow the same path: the 2-wide outline covers the middle of the 5-wide white
    // one, leaving a 1.5 white line on either side.
    strokeWith(cr, white, 5, true);
    strokeWith(cr, outline, 2);
    cairo_restore(cr);
}

void panel(Canvas& c, const Item&) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    softShadow(
        c, [&](cairo_t* k) { pathRoundRect(k, 0, 14, w, h, 40); }, Rgb{0.2, 0, 0.2, 0.4}, 10, 0, -2);
    // The shape runs to h + 58, so its lower rounded corners and border fall off the canvas and
    // the panel looks cut straight at the bottom.
    pathRoundRect(cr, 0, 18, w, h + 40, 40);
    fillVertical(cr, 18, purpleLight, h, purple, true);
    strokeWith(cr, white, 8, true);
    strokeWith(cr, outline, 3);
    pathRoundRect(cr, 14, 34, w - 28, h, 30);
    setColour(cr, Rgb{1, 1, 1, 0.35});
    cairo_fill(cr);
    for (int i = 0; i < 14; ++i) {
        // Hearts go from x = 40 to 729 in fixed steps, with y cycling through 60, 120 and 180. A
        // wider panel would stay bare on the right.
        double x = 40 + i * 53, y = 60 + (i % 3) * 60;
        pathHeart(cr, x, y, 14);
        setColour(cr, Rgb{1, 1, 1, 0.35});
        cairo_fill(cr);
    }
}

void hand(cairo_t* cr, const Rgb& skin) {
    // A hand seen from the back, fingers up, in a 100 x 100 box centred on (0, 0).
    for (int f = 0; f < 4; ++f) {
        // The distance from 1.5 lowers the outer fingers: their tops stand at -37, -43, -43 and
        // -37. All reach below -14, where the palm painted next covers their ends.
        pathRoundRect(cr, -34 + f * 17, -46 + std::abs(f - 1.5) * 6, 15, 50, 7);
        fillOutline(cr, skin, outline, 2.5);
    }
    pathRoundRect(cr, -36, -14, 70, 56, 22);
    fillOutline(cr, skin, outline, 2.5);
    pathRoundRect(cr, 24, -6, 16, 40, 8);
    fillOutline(cr, skin, outline, 2.5);
}

void shampooHand(Canvas& c, const Item&) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_translate(cr, c.width() * 0.5, c.height() * 0.58);
    cairo_rotate(cr, -0.3);
    hand(cr, Rgb::hex("ffd9c2"));
    cairo_restore(cr);
    // The foam comes after the hand so that it lies over the fingers.
    bubbles(cr, c.width() * 0.42, c.height() * 0.28, 20);
    bubbles(cr, c.width() * 0.7, c.height() * 0.45, 13);
}

void hintHand(Canvas& c, const Item&) {
    // A pointing hand whose fingertip is the picture's centre.
    cairo_t* cr = c.cr();
    const double cx = c.width() / 2.0, cy = c.height() / 2.0;
    cairo_save(cr);
    // The fingertip becomes the origin, and the turn that follows leaves it in place. The finger
    // starts at y = -2 and the rest of the hand hangs below, so turning it swings the body down
    // and to the right while the tip stays put.
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -0.5);
    pathRoundRect(cr, -10, -2, 20, 58, 10);
    fillOutline(cr, white, outline, 3);
    pathRoundRect(cr, -26, 40, 62, 54, 22);
    fillOutline(cr, white, outline, 3);
    for (int f = 0; f < 3; ++f) {
        pathRoundRect(cr, 6 + f * 10, 44 + f * 3, 16, 26, 8);
        fillOutline(cr, white, outline, 2.5);
    }
    pathRoundRect(cr, -32, 56, 22, 14, 7);
    fillOutline(cr, white, outline, 2.5);
    pathRoundRect(cr, -28, 86, 66, 16, 6);
    fillOutline(cr, pink, outline, 2.5);
    cairo_restore(cr);
    for (int i = 0; i < 3; ++i) {
        // The rays are drawn after the restore, so these angles are on the unturned canvas, where
        // a negative sine points up. They are -2.4, -1.9 and -1.4, and each ray runs from 18 to 32
        // units away from the fingertip.
        double a = -2.4 + i * 0.5;
        cairo_new_path(cr);
        cairo_move_to(cr, cx + 18 * std::cos(a), cy + 18 * std::sin(a));
        cairo_line_to(cr, cx + 32 * std::cos(a), cy + 32 * std::sin(a));
        strokeWith(cr, gold, 4);
    }
}

void towelOnFace(Canvas& c, const Item&) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    cairo_new_path(cr);
    cairo_move_to(cr, 14, 24);
    cairo_curve_to(cr, w * 0.4, 6, w * 0.6, 16, w - 12, 10);
    cairo_curve_to(cr, w - 2, h * 0.4, w - 14, h * 0.7, w - 20, h - 10);
    cairo_curve_to(cr, w * 0.6, h - 2, w * 0.35, h - 16, 10, h - 20);
    cairo_curve_to(cr, 4, h * 0.6, 20, h * 0.4, 14, 24);
    cairo_close_path(cr);
    fillVertical(cr, 0, pink.lighter(0.35), h, pink, true);
    strokeWith(cr, outline, 3);
    for (int s = 0; s < 3; ++s) {
        cairo_new_path(cr);
        cairo_move_to(cr, 30 + s * 14, 22 - s * 2);
        cairo_curve_to(cr, 24 + s * 14, h * 0.4, 34 + s * 14, h * 0.7, 26 + s * 14, h - 22);
        strokeWith(cr, white.alpha(0.85), 5);
    }
    // The hand comes last, on top of the cloth and its stripes, at 60 % of its 100-unit box.
    cairo_save(cr);
    cairo_translate(cr, w * 0.7, h * 0.55);
    cairo_scale(cr, 0.6, 0.6);
    hand(cr, Rgb::hex("ffd9c2"));
    cairo_restore(cr);
}

void showerInUse(Canvas& c, const Item&) {
    // The finger holds the handle at the anchor (the right edge, 30 % up); the head sits 90 units
    // left of it and 115 up, where the spray starts.
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // The handle ends 10 inside the right edge, so w - 90 is 90 from the edge but 80 from handX.
    // The tilted head rises about 30 above its centre, so it needs 0.7h - 115 to be at least 30, a
    // height of some 207. Moving the head here also moves it away from the spray.
    const double handX = w - 10, handY = h * 0.7, headX = w - 90, headY = h * 0.7 - 115;
    showerHead(cr, headX, headY, 40, handX, handY);
    cairo_save(cr);
    cairo_translate(cr, handX - 6, handY + 4);
    cairo_scale(cr, 0.55, 0.55);
    cairo_rotate(cr, 0.5);
    hand(cr, Rgb::hex("ffd9c2"));
    cairo_restore(cr);
}

void blackDot(Canvas& c, const Item&) {
    pathEllipse(c.cr(), c.width() / 2.0, c.height() / 2.0, c.width() / 2.0 - 1, c.height() / 2.0 - 1);
    setColour(c.cr(), Rgb{0, 0, 0, 1});
    cairo_fill(c.cr());
}

// The centre lies left of the middle because the cluster reaches further right: with r at 0.24 of
// the width, it spans about 0.04 to 0.93 of it.
void foamBubble(Canvas& c, const Item&) { bubbles(c.cr(), c.width() * 0.45, c.height() * 0.52, c.width() * 0.24); }

void waterDrop(Canvas& c, const Item&) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), cx = w / 2;
    cairo_new_path(cr);
    cairo_move_to(cr, cx, 1);
    cairo_curve_to(cr, cx + 2, h * 0.3, w - 1.5, h * 0.48, w - 1.5, h * 0.66);
    // With y downwards, 0 to π runs through the bottom. The arc starts at w - 1.5 and ends at 1.5,
    // exactly where the side curves meet it. Its lowest point, 0.66h + w/2 - 1.5, must stay within
    // h, so a drop 20 wide needs a height of at least 25.
    cairo_arc(cr, cx, h * 0.66, cx - 1.5, 0, M_PI);
    cairo_curve_to(cr, 1.5, h * 0.48, cx - 2, h * 0.3, cx, 1);
    cairo_close_path(cr);
    fillRadial(cr, cx - 2, h * 0.6, w, sky.lighter(0.6), sky, true);
    strokeWith(cr, skyDark, 1.2);
    pathEllipse(cr, cx - w * 0.15, h * 0.62, w * 0.1, h * 0.1);
    setColour(cr, white);
    cairo_fill(cr);
}

void hairSpark(Canvas& c, const Item&) { sparkle(c.cr(), c.width() / 2.0, c.height() / 2.0, c.width() * 0.48, white); }

void room(Canvas& c, const Item&) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    cairo_rectangle(cr, 0, 0, w, h);
    fillVertical(cr, 0, Rgb::hex("f6e3fb"), h, Rgb::hex("e7c9f2"));
    for (int i = 0; i < 12; ++i) {
        // Twelve stripes 64 apart end at x = 748, enough for a room 768 wide.
        cairo_rectangle(cr, i * 64 + 20, 0, 24, h);
        setColour(cr, Rgb{1, 1, 1, 0.3});
        cairo_fill(cr);
    }
    // Floor under the panel.
    cairo_rectangle(cr, 0, h - 300, w, 300);
    fillVertical(cr, h - 300, Rgb::hex("f3c7a2"), h, Rgb::hex("d89a72"));
    for (int i = 0; i < 9; ++i) {
        cairo_move_to(cr, i * 96, h - 300);
        cairo_line_to(cr, i * 96 - 60, h);
    }
    strokeWith(cr, Rgb::hex("c78a63"), 2);
    // A round mirror with bulbs behind the character's head.
    const double mx = 384, my = h - 690, rx = 250, ry = 292;
    softShadow(
        c, [&](cairo_t* k) { pathEllipse(k, mx, my + 8, rx + 24, ry + 24); }, Rgb{0.3, 0.1, 0.3, 0.35}, 14, 0, 0);
    pathEllipse(cr, mx, my, rx + 22, ry + 22);
    fillRadial(cr, mx - 60, my - 80, rx * 1.5, goldLight, goldDark, true);
    strokeWith(cr, outline, 3);
    pathEllipse(cr, mx, my, rx, ry);
    fillVertical(cr, my - ry, Rgb::hex("e9f7ff"), my + ry, Rgb::hex("b7dcf3"), true);
    strokeWith(cr, goldDark, 3);
    cairo_save(cr);
    // The earlier fill and stroke used up the glass path, so it is laid down again as a clip that
    // keeps the slanted reflections inside the mirror.
    pathEllipse(cr, mx, my, rx, ry);
    cairo_clip(cr);
    for (int i = 0; i < 2; ++i) {
        cairo_new_path(cr);
        cairo_move_to(cr, mx - 220 + i * 70, my + 80);
        cairo_line_to(cr, mx - 80 + i * 70, my - 240);
        strokeWith(cr, Rgb{1, 1, 1, 0.6}, 26 - i * 12);
    }
    cairo_restore(cr);
    for (int i = 0; i < 14; ++i) {
        double a = i * 2 * M_PI / 14;
        // Bulbs sit on the frame's outer edge, 22 beyond the glass, at fourteen equal steps of the
        // ellipse's angle.
        double bx = mx + (rx + 22) * std::cos(a), by = my + (ry + 22) * std::sin(a);
        pathEllipse(cr, bx, by, 15, 15);
        fillRadial(cr, bx, by, 22, Rgb{1, 1, 0.9, 0.9}, Rgb{1, 0.9, 0.5, 0.0});
        pathEllipse(cr, bx, by, 8, 8);
        fillOutline(cr, Rgb::hex("fffbe0"), goldDark, 2);
    }
    // Shelves with bottles at both sides.
    for (int side = 0; side < 2; ++side) {
        double x0 = side ? w - 112 : 12;
        for (int s = 0; s < 2; ++s) {
            double y = h - 470 - s * 170;
            pathRoundRect(cr, x0, y, 100, 14, 5);
            fillOutline(cr, Rgb::hex("f2d2a6"), outline, 2.5);
            const Rgb cols[3] = {pink, mint, purple};
            for (int b = 0; b < 3; ++b) {
                // The sum modulo 3 varies the heights among 44, 54 and 64. On the left side the
                // lower shelf reads 44, 54, 64 and the upper one 54, 64, 44. Subtracting bh from y
                // stands each bottle on its shelf.
                double bx = x0 + 14 + b * 30, bh = 44 + ((b + s + side) % 3) * 10;
                pathRoundRect(cr, bx, y - bh, 22, bh, 7);
                glossy(cr, cols[(b + s) % 3], bx, bx + 22);
                pathRoundRect(cr, bx + 6, y - bh - 10, 10, 12, 3);
                fillOutline(cr, white, outline, 2);
            }
        }
    }
    // A potted plant on each side of the floor.
    for (int side = 0; side < 2; ++side) {
        double px = side ? w - 70 : 70, py = h - 250;
        for (int l = 0; l < 7; ++l) {
            // Seven leaves fan out around straight up, from 60 degrees to the left to 60 degrees
            // to the right. The pot comes afterwards and covers whatever reaches into it.
            double a = -M_PI / 2 + (l - 3) * 0.35;
            pathEllipse(cr, px + 46 * std::cos(a), py + 46 * std::sin(a), 15, 30);
        }
        fillOutline(cr, Rgb::hex("7ccf78"), Rgb::hex("3d8a45"), 2.5);
        pathRoundRect(cr, px - 30, py - 6, 60, 56, 10);
        glossy(cr, Rgb::hex("f0a070"), px - 30, px + 30);
    }
}

// These objects are built during static initialisation, in the order written here. The keys are
// plain text, so the compiler does not notice a key that no longer matches the one a row uses.
const Registrar r1("salon.tool", tool);
const Registrar r2("salon.shadow", shadow);
const Registrar r3("salon.bottle", bottle);
const Registrar r4("salon.arrow", arrow);
const Registrar r5("salon.panel", panel);
const Registrar r6("salon.shampoohand", shampooHand);
const Registrar r7("salon.hinthand", hintHand);
const Registrar r8("salon.towel", towelOnFace);
const Registrar r9("salon.showeruse", showerInUse);
const Registrar r10("salon.dot", blackDot);
const Registrar r11("salon.bubble", foamBubble);
const Registrar r12("salon.drop", waterDrop);
const Registrar r13("salon.spark", hairSpark);
const Registrar r14("salon.room", room);

}  // namespace

}  // namespace assetgen
