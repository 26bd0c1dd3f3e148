// The photo booth's pictures: six backdrops, the round camera, backdrop and save buttons, the
// photo frame with its transparent window, and the flat overlay and flash.
#include <cmath>

#include "Art.h"
#include "Glyphs.h"

namespace assetgen {

using namespace palette;

namespace {

// --- backdrops -----------------------------------------------------------------------------
// Drawn in screen units (y down) on a virtual canvas: the scene stretches the backdrop by 1.25
// inside a layer squeezed to 0.85.

void ground(cairo_t* cr, double w, double h, double top, const Rgb& near, const Rgb& far) {
    // The top edge is one Bezier curve with control points 30 above and 30 below `top`, which
    // makes a gentle wave. The other sides follow the canvas edges down to h.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, top);
    cairo_curve_to(cr, w * 0.3, top - 30, w * 0.7, top + 30, w, top - 10);
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    // `far` comes first because y grows downwards: it colours the horizon, and `near` the bottom
    // edge. The gradient starts at top - 30, the highest the control points let the wave go, so
    // the whole edge lies inside it.
    fillVertical(cr, top - 30, far, h, near);
}

// Four puffs stand at -0.75s, -0.25s, 0.25s and 0.75s from cx, the odd ones raised by 0.25s. They
// share one fill, so the 0.9 alpha does not build up where they overlap. The cloud reaches 1.2s to
// each side: 132 units for s = 110.
void cloud(cairo_t* cr, double cx, double cy, double s) {
    for (int i = 0; i < 4; ++i) pathEllipse(cr, cx + (i - 1.5) * s * 0.5, cy - (i % 2) * s * 0.25, s * 0.45, s * 0.35);
    setColour(cr, Rgb{1, 1, 1, 0.9});
    cairo_fill(cr);
}

// r is not the outer radius: the petals sit at 0.6r with a radius of 0.5r, so the flower reaches
// 1.1r. The gold centre goes on last, to cover the place where the petals meet.
void flower(cairo_t* cr, double cx, double cy, double r, const Rgb& petal) {
    for (int i = 0; i < 5; ++i) {
        const double a = i * 2 * M_PI / 5;
        pathEllipse(cr, cx + std::cos(a) * r * 0.6, cy + std::sin(a) * r * 0.6, r * 0.5, r * 0.5);
    }
    fillOutline(cr, petal, outline.alpha(0.6), 1.5);
    pathEllipse(cr, cx, cy, r * 0.35, r * 0.35);
    setColour(cr, gold);
    cairo_fill(cr);
}

// Like the other scenes, this paints from back to front and starts with a rectangle over the whole
// virtual canvas, so no part of the picture is left empty.
void garden(cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, 0, 0, w, h);
    fillVertical(cr, 0, sky.darker(0.05), h * 0.7, skyLight);
    pathEllipse(cr, w * 0.82, h * 0.12, 60, 60);
    fillRadial(cr, w * 0.82, h * 0.12, 90, goldLight, gold.alpha(0.9));
    cloud(cr, w * 0.22, h * 0.14, 110);
    cloud(cr, w * 0.6, h * 0.24, 80);
    ground(cr, w, h, h * 0.68, mint.darker(0.15), mintLight);
    const Rgb petals[] = {pink, purpleLight, white, gold};
    // Multiples wrapped by fmod scatter the flowers without random numbers, so each run gives the
    // same picture. With w = 720, i = 5 gives x = 37 + 746.5 = 783.5, wrapped to 63.5. The rows
    // start 0.06h below the ground's top line, and the radii cycle through 14, 18 and 22.
    for (int i = 0; i < 16; ++i)
        flower(cr, std::fmod(37 + i * 149.3, w), h * 0.74 + std::fmod(i * 61.7, h * 0.24), 14 + i % 3 * 4,
               petals[i % 4]);
}

void beach(cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, 0, 0, w, h);
    fillVertical(cr, 0, Rgb::hex("ffb36b"), h * 0.5, Rgb::hex("ffe3b0"));
    pathEllipse(cr, w * 0.5, h * 0.5, 110, 110);
    setColour(cr, Rgb::hex("ff7a59"));
    cairo_fill(cr);
    // The sea starts at the height of the sun's centre and is painted after it, so it hides the
    // lower half and the sun appears to be setting.
    cairo_rectangle(cr, 0, h * 0.5, w, h * 0.2);
    fillVertical(cr, h * 0.5, skyDark, h * 0.7, sky);
    // The wave strokes use fixed x positions that do not scale with w: each is 60 long, they start
    // 120 apart, and the last ends at x = 700. Odd ones sit 40 lower.
    for (int i = 0; i < 6; ++i) {
        cairo_new_path(cr);
        cairo_move_to(cr, 40 + i * 120, h * 0.56 + i % 2 * 40);
        cairo_line_to(cr, 100 + i * 120, h * 0.56 + i % 2 * 40);
        strokeWith(cr, Rgb{1, 1, 1, 0.6}, 4);
    }
    ground(cr, w, h, h * 0.7, Rgb::hex("e8c48a"), Rgb::hex("fbe6bd"));
    // A shell and a starfish in the sand.
    pathStar(cr, w * 0.2, h * 0.9, 36, 15, 5);
    fillOutline(cr, Rgb::hex("ff8a65"), outline, 2);
    pathEllipse(cr, w * 0.78, h * 0.86, 30, 22);
    fillOutline(cr, pinkLight, outline, 2);
}

void night(cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, 0, 0, w, h);
    fillVertical(cr, 0, Rgb::hex("1d1446"), h, purpleDark);
    // The stars stay above 0.7h, clear of the ground that starts at 0.78h, and are drawn before
    // the moon so that it covers those behind it.
    for (int i = 0; i < 50; ++i)
        sparkle(cr, std::fmod(13 + i * 97.1, w), std::fmod(7 + i * 173.9, h * 0.7), 5 + i % 4 * 3, Rgb{1, 1, 0.85, 1});
    pathEllipse(cr, w * 0.22, h * 0.14, 70, 70);
    setColour(cr, goldLight);
    cairo_fill(cr);
    // A second disc, moved right and up, bites the moon into a crescent. It uses the colour at the
    // top of the sky gradient, so the two must be changed together.
    pathEllipse(cr, w * 0.26, h * 0.125, 60, 60);
    setColour(cr, Rgb::hex("1d1446"));
    cairo_fill(cr);
    ground(cr, w, h, h * 0.78, purpleDark.darker(0.4), purple.darker(0.2));
}

void castle(cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, 0, 0, w, h);
    fillVertical(cr, 0, purpleLight, h, pinkLight);
    // Pillars and arched windows.
    for (int i = 0; i < 3; ++i) {
        // The windows start at x = 80, 320 and 560 and are 130 wide; the corner radius of 65 is
        // half of that, which rounds the ends into full arches. The pillars, 40 wide and also 240
        // apart from x = 10, fall between them.
        const double x = 80 + i * 240;
        pathRoundRect(cr, x, h * 0.15, 130, h * 0.36, 65);
        fillVertical(cr, h * 0.15, skyLight, h * 0.5, sky, true);
        strokeWith(cr, goldDark, 8);
    }
    for (int i = 0; i < 4; ++i) {
        cairo_rectangle(cr, 10 + i * 240, 0, 40, h * 0.75);
        fillOutline(cr, cream, outline.alpha(0.5), 2);
    }
    // A red carpet on a tiled floor.
    cairo_rectangle(cr, 0, h * 0.75, w, h * 0.25);
    setColour(cr, wood);
    cairo_fill(cr);
    // The carpet is 0.2w wide at the back wall and 0.6w at the front edge, which gives the floor
    // its depth.
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.4, h * 0.75);
    cairo_line_to(cr, w * 0.6, h * 0.75);
    cairo_line_to(cr, w * 0.8, h);
    cairo_line_to(cr, w * 0.2, h);
    cairo_close_path(cr);
    setColour(cr, Rgb::hex("d9304f"));
    cairo_fill(cr);
}

void snow(cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, 0, 0, w, h);
    fillVertical(cr, 0, skyDark, h * 0.7, skyLight);
    // Each mountain is 400 wide but they stand 320 apart, so neighbours overlap by 80. The middle
    // peak is 60 lower. The ground is drawn afterwards and covers their feet.
    for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        cairo_move_to(cr, -100 + i * 320, h * 0.66);
        cairo_line_to(cr, 100 + i * 320, h * 0.3 + i % 2 * 60);
        cairo_line_to(cr, 300 + i * 320, h * 0.66);
        cairo_close_path(cr);
        fillOutline(cr, white.mix(sky, 0.25), outline.alpha(0.4), 2);
    }
    ground(cr, w, h, h * 0.66, skyLight, white);
    // The flakes come last so that they fall in front of the mountains and the ground alike.
    for (int i = 0; i < 70; ++i) {
        pathEllipse(cr, std::fmod(11 + i * 89.3, w), std::fmod(5 + i * 151.7, h), 3 + i % 3 * 2, 3 + i % 3 * 2);
        setColour(cr, Rgb{1, 1, 1, 0.85});
        cairo_fill(cr);
    }
}

void hearts(cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, 0, 0, w, h);
    fillVertical(cr, 0, pink, h, pinkLight);
    for (int i = 0; i < 18; ++i) {
        pathHeart(cr, std::fmod(40 + i * 131.7, w), std::fmod(30 + i * 211.3, h), 40 + i % 4 * 16);
        setColour(cr, (i % 2 ? white : pinkDark).alpha(0.35));
        cairo_fill(cr);
    }
    // A studio floor with a spotlight.
    pathEllipse(cr, w / 2, h * 0.85, w * 0.45, 90);
    fillRadial(cr, w / 2, h * 0.85, w * 0.45, Rgb{1, 1, 1, 0.7}, Rgb{1, 1, 1, 0});
}

void backdrop(Canvas& c, const Item& item) {
    // The scenes must get this virtual height, not c.height(), because they draw in screen units.
    // A canvas 1000 high with squeeze 0.85 gives 850.
    const double vh = squeezeView(c, item.row->number("squeeze", 1));
    using Scene = void (*)(cairo_t*, double, double);
    const Scene scenes[] = {garden, beach, night, castle, snow, hearts};
    // The order of `scenes` fixes which index shows which picture: 4 is the castle. An index
    // outside 1 to 6 falls back to the garden, so the array access stays in range. A seventh scene
    // needs this limit raised too.
    const int n = item.index >= 1 && item.index <= 6 ? item.index : 1;
    scenes[n - 1](c.cr(), c.width(), vh);
}

// --- buttons ---------------------------------------------------------------------------------

void cameraGlyph(cairo_t* cr, double cx, double cy, double s) {
    // All glyph measures are fractions of s around (cx, cy); only the line width has a floor, so
    // that outlines stay visible on small buttons.
    const double lw = std::max(2.0, s * 0.05);
    pathRoundRect(cr, cx - 0.4 * s, cy - 0.22 * s, 0.8 * s, 0.52 * s, 0.08 * s);
    fillOutline(cr, white, outline, lw);
    pathRoundRect(cr, cx - 0.16 * s, cy - 0.32 * s, 0.32 * s, 0.14 * s, 0.04 * s);
    fillOutline(cr, white, outline, lw);
    pathEllipse(cr, cx, cy + 0.04 * s, 0.17 * s, 0.17 * s);
    fillOutline(cr, skyDark, outline, lw);
    pathEllipse(cr, cx - 0.05 * s, cy - 0.01 * s, 0.05 * s, 0.05 * s);
    setColour(cr, white);
    cairo_fill(cr);
}

// Two overlapping pictures: the next backdrop.
void backdropGlyph(cairo_t* cr, double cx, double cy, double s) {
    const double lw = std::max(2.0, s * 0.05);
    pathRoundRect(cr, cx - 0.3 * s, cy - 0.34 * s, 0.52 * s, 0.44 * s, 0.05 * s);
    fillOutline(cr, mintLight, outline, lw);
    pathRoundRect(cr, cx - 0.2 * s, cy - 0.16 * s, 0.52 * s, 0.44 * s, 0.05 * s);
    fillOutline(cr, white, outline, lw);
    // The hills keep 0.04s inside the front card at the sides and bottom, so they need no clip.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 0.16 * s, cy + 0.24 * s);
    cairo_line_to(cr, cx + 0.02 * s, cy);
    cairo_line_to(cr, cx + 0.12 * s, cy + 0.12 * s);
    cairo_line_to(cr, cx + 0.2 * s, cy + 0.04 * s);
    cairo_line_to(cr, cx + 0.28 * s, cy + 0.24 * s);
    cairo_close_path(cr);
    setColour(cr, mint);
    cairo_fill(cr);
    pathEllipse(cr, cx + 0.18 * s, cy - 0.06 * s, 0.05 * s, 0.05 * s);
    setColour(cr, gold);
    cairo_fill(cr);
}

// An arrow down into a tray: keep the photo.
void saveGlyph(cairo_t* cr, double cx, double cy, double s) {
    const double lw = std::max(2.0, s * 0.05);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 0.1 * s, cy - 0.34 * s);
    cairo_line_to(cr, cx + 0.1 * s, cy - 0.34 * s);
    cairo_line_to(cr, cx + 0.1 * s, cy - 0.04 * s);
    cairo_line_to(cr, cx + 0.24 * s, cy - 0.04 * s);
    cairo_line_to(cr, cx, cy + 0.2 * s);
    cairo_line_to(cr, cx - 0.24 * s, cy - 0.04 * s);
    cairo_line_to(cr, cx - 0.1 * s, cy - 0.04 * s);
    cairo_close_path(cr);
    fillOutline(cr, white, outline, lw);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 0.36 * s, cy + 0.1 * s);
    cairo_line_to(cr, cx - 0.36 * s, cy + 0.32 * s);
    cairo_line_to(cr, cx + 0.36 * s, cy + 0.32 * s);
    cairo_line_to(cr, cx + 0.36 * s, cy + 0.1 * s);
    // The tray is an open path stroked twice. `true` keeps the path for the second stroke, and the
    // narrower white line leaves a dark rim of 0.8 lw on both sides.
    strokeWith(cr, outline, lw * 3.2, true);
    strokeWith(cr, white, lw * 1.6);
}

void boothButton(Canvas& c, const Item& item) {
    const double vh = squeezeView(c, item.row->number("squeeze", 1));
    const double cx = c.width() / 2.0, cy = vh / 2.0;
    // The smaller side sets the radius, and 6 units are left free around the disc. A 200 by 200
    // canvas without squeeze gives r = 94 and a glyph size s of 108.1.
    const double r = std::min<double>(c.width(), vh) / 2.0 - 6;
    const std::string icon = item.row->param("icon", "camera");
    roundButton(c, cx, cy, r, Rgb::hex(item.row->param("colour", "8fd3ff")), "");
    const double s = r * 1.15;
    // Any icon name other than these two, including a misspelt one, gives the camera.
    if (icon == "backdrop")
        backdropGlyph(c.cr(), cx, cy + r * 0.04, s);
    else if (icon == "save")
        saveGlyph(c.cr(), cx, cy + r * 0.04, s);
    else
        cameraGlyph(c.cr(), cx, cy + r * 0.04, s);
}

// --- the photo frame -------------------------------------------------------------------------
// The window is cut out of the canvas in its own pixels (the squeeze only shapes the border):
// the photo behind it is stretched to the whole canvas, so the window shows its middle.

void photoFrame(Canvas& c, const Item& item) {
    // There is no squeezeView call here: `side` and `top` are border widths in canvas pixels. A
    // 720 by 1280 canvas with the defaults gets a window of 640 by 1156.
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const double side = item.row->number("side", 40), top = item.row->number("top", 62);
    // Square outer edge: the stretched photo behind it must not peek out at rounded corners.
    setColour(cr, outline);
    cairo_paint(cr);
    pathRoundRect(cr, 4, 4, w - 8, h - 8, 22);
    fillVertical(cr, 0, goldLight, h, gold);
    pathRoundRect(cr, 12, 12, w - 24, h - 24, 20);
    strokeWith(cr, white, 6);
    // Hearts and sparkles along the border.
    for (int i = 0; i < 6; ++i) {
        // The centres run from 0.12w to 0.88w, so the row is symmetric, and half of `top` puts
        // them in the middle of the border.
        pathHeart(cr, w * (0.12 + i * 0.152), top * 0.5, 20);
        setColour(cr, pink);
        cairo_fill(cr);
        pathHeart(cr, w * (0.12 + i * 0.152), h - top * 0.5, 20);
        setColour(cr, pinkDark);
        cairo_fill(cr);
    }
    for (int i = 0; i < 8; ++i) {
        sparkle(cr, side * 0.5, h * (0.12 + i * 0.108), 9, white);
        sparkle(cr, w - side * 0.5, h * (0.12 + i * 0.108), 9, white);
    }
    // The window: fully transparent, with a thin outline just outside it.
    pathRoundRect(cr, side - 3, top - 3, w - 2 * side + 6, h - 2 * top + 6, 10);
    setColour(cr, goldDark);
    cairo_fill(cr);
    // CLEAR erases whatever the path covers, whereas painting a transparent colour with OVER would
    // change nothing. The cut must follow all the border drawing, and OVER is set again for later
    // drawing on this context.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    // The cut leaves a gold rim 3 wide. Its square corners just fit the rounded gold shape: they
    // lie 7 * 1.414 = 9.9 from the corner arc's centre, within the radius of 10.
    cairo_rectangle(cr, side, top, w - 2 * side, h - 2 * top);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

// --- the overlay and the flash: one flat opaque colour -----------------------------------------

void flat(Canvas& c, const Item& item) {
    // One flat colour has no shape to distort, so the squeeze does not matter here.
    cairo_t* cr = c.cr();
    setColour(cr, Rgb::hex(item.row->param("colour", "000000")));
    cairo_paint(cr);
}

// The constants are never read; constructing them at program start registers the painters. The
// strings are the kinds that findPainter looks up, so renaming one means changing the manifest
// rows that use it.
const Registrar r1("booth.backdrop", backdrop);
const Registrar r2("booth.button", boothButton);
const Registrar r3("booth.frame", photoFrame);
const Registrar r4("booth.flat", flat);

}  // namespace

}  // namespace assetgen
