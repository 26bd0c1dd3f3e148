/*
 * Draws the small icons and the round frames around them as cairo vector paths, with coordinates
 * given as fractions of a size so that a shape scales with it. Each shape is built as a path,
 * filled or stroked, and then partly covered by the next, so the order of the calls is the
 * stacking order. roundButton lays down shadow, disc, rims and gloss before it calls glyph for the
 * symbol on top. No state is kept between calls apart from what lands on the cairo context.
 */
#include "Glyphs.h"

#include <cmath>

#include "Art.h"

namespace assetgen {

using namespace palette;

namespace {

// Builds the path and leaves the painting to the caller. d mirrors the x offsets: with s = 100 the
// tip lies 36 right of cx for true and 36 left for false.
void arrow(cairo_t* cr, double cx, double cy, double s, bool right) {
    double d = right ? 1 : -1;
    cairo_new_path(cr);
    cairo_move_to(cr, cx - d * 0.32 * s, cy - 0.12 * s);
    cairo_line_to(cr, cx + d * 0.02 * s, cy - 0.12 * s);
    cairo_line_to(cr, cx + d * 0.02 * s, cy - 0.32 * s);
    cairo_line_to(cr, cx + d * 0.36 * s, cy);
    cairo_line_to(cr, cx + d * 0.02 * s, cy + 0.32 * s);
    cairo_line_to(cr, cx + d * 0.02 * s, cy + 0.12 * s);
    cairo_line_to(cr, cx - d * 0.32 * s, cy + 0.12 * s);
    cairo_close_path(cr);
}

}  // namespace

// A name that matches no branch draws nothing and reports nothing. cairo_save does not cover the
// current path, so callers should have none pending.
void glyph(cairo_t* cr, const std::string& name, double cx, double cy, double s, const Rgb& fill, const Rgb& line) {
    // The floor of 2 keeps outlines visible on small glyphs: s = 20 would give 1.2 and gets 2,
    // while s = 100 gives 6.
    const double lw = std::max(2.0, s * 0.06);
    cairo_save(cr);
    if (name == "home") {
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy - 0.38 * s);
        cairo_line_to(cr, cx + 0.4 * s, cy);
        cairo_line_to(cr, cx + 0.28 * s, cy);
        cairo_line_to(cr, cx + 0.28 * s, cy + 0.32 * s);
        cairo_line_to(cr, cx - 0.28 * s, cy + 0.32 * s);
        cairo_line_to(cr, cx - 0.28 * s, cy);
        cairo_line_to(cr, cx - 0.4 * s, cy);
        cairo_close_path(cr);
        fillOutline(cr, fill, line, lw);
        // The door ends at 0.08 + 0.24 = 0.32 s below the centre, level with the bottom of the
        // walls.
        pathRoundRect(cr, cx - 0.08 * s, cy + 0.08 * s, 0.16 * s, 0.24 * s, 0.04 * s);
        fillOutline(cr, line.lighter(0.3), line, lw * 0.6);
    } else if (name == "next" || name == "prev") {
        arrow(cr, cx, cy, s, name == "next");
        fillOutline(cr, fill, line, lw);
    } else if (name == "gear") {
        cairo_new_path(cr);
        const int teeth = 8;
        for (int i = 0; i < teeth * 2; ++i) {
            // Each arc spans 22.5 degrees about i * 22.5: i = 0 runs from -11.25 to 11.25 at the
            // outer radius, i = 1 from 11.25 to 33.75 at the inner one. cairo_arc joins each arc
            // to the previous end with a line, which makes the flanks of the teeth.
            double a0 = (i - 0.5) * M_PI / teeth, a1 = (i + 0.5) * M_PI / teeth;
            double r = (i % 2 == 0) ? 0.42 * s : 0.32 * s;
            cairo_arc(cr, cx, cy, r, a0, a1);
        }
        cairo_close_path(cr);
        fillOutline(cr, fill, line, lw);
        pathEllipse(cr, cx, cy, 0.13 * s, 0.13 * s);
        fillOutline(cr, line.lighter(0.5), line, lw * 0.7);
    } else if (name == "music" || name == "music-off") {
        pathEllipse(cr, cx - 0.16 * s, cy + 0.22 * s, 0.12 * s, 0.09 * s);
        pathEllipse(cr, cx + 0.2 * s, cy + 0.14 * s, 0.12 * s, 0.09 * s);
        fillOutline(cr, fill, line, lw * 0.7);
        cairo_new_path(cr);
        cairo_move_to(cr, cx - 0.05 * s, cy + 0.2 * s);
        cairo_line_to(cr, cx - 0.05 * s, cy - 0.3 * s);
        cairo_line_to(cr, cx + 0.31 * s, cy - 0.38 * s);
        cairo_line_to(cr, cx + 0.31 * s, cy + 0.12 * s);
        // An open line gets its outline from two strokes of one path: the wide one must come first
        // and preserve the path, and the narrow one leaves 0.6 lw of it showing on each side.
        strokeWith(cr, line, lw * 2.2, true);
        strokeWith(cr, fill, lw);
    } else if (name == "sound" || name == "sound-off") {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - 0.36 * s, cy - 0.12 * s);
        cairo_line_to(cr, cx - 0.18 * s, cy - 0.12 * s);
        cairo_line_to(cr, cx + 0.06 * s, cy - 0.34 * s);
        cairo_line_to(cr, cx + 0.06 * s, cy + 0.34 * s);
        cairo_line_to(cr, cx - 0.18 * s, cy + 0.12 * s);
        cairo_line_to(cr, cx - 0.36 * s, cy + 0.12 * s);
        cairo_close_path(cr);
        fillOutline(cr, fill, line, lw);
        if (name == "sound") {
            for (int i = 1; i <= 2; ++i) {
                // Without a new path, cairo_arc would add a line from the current point to the
                // start of the arc.
                cairo_new_path(cr);
                cairo_arc(cr, cx + 0.06 * s, cy, 0.14 * s * i, -0.9, 0.9);
                strokeWith(cr, line, lw * 2.2, true);
                strokeWith(cr, fill, lw);
            }
        }
    } else if (name == "share") {
        double pts[3][2] = {{0.22, -0.26}, {-0.24, 0.0}, {0.22, 0.26}};
        cairo_new_path(cr);
        cairo_move_to(cr, cx + pts[0][0] * s, cy + pts[0][1] * s);
        cairo_line_to(cr, cx + pts[1][0] * s, cy + pts[1][1] * s);
        cairo_line_to(cr, cx + pts[2][0] * s, cy + pts[2][1] * s);
        // The links go down before the dots, which then cover their ends.
        strokeWith(cr, line, lw * 2.4, true);
        strokeWith(cr, fill, lw);
        for (auto& p : pts) {
            pathEllipse(cr, cx + p[0] * s, cy + p[1] * s, 0.12 * s, 0.12 * s);
            fillOutline(cr, fill, line, lw * 0.8);
        }
    } else if (name == "globe") {
        pathEllipse(cr, cx, cy, 0.36 * s, 0.36 * s);
        // The disc takes the palette's sky colour and ignores the caller's fill.
        fillOutline(cr, sky, line, lw);
        cairo_new_path(cr);
        pathEllipse(cr, cx, cy, 0.15 * s, 0.36 * s);
        cairo_move_to(cr, cx - 0.36 * s, cy);
        cairo_line_to(cr, cx + 0.36 * s, cy);
        strokeWith(cr, line, lw * 0.7);
    } else if (name == "close") {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - 0.24 * s, cy - 0.24 * s);
        cairo_line_to(cr, cx + 0.24 * s, cy + 0.24 * s);
        cairo_move_to(cr, cx + 0.24 * s, cy - 0.24 * s);
        cairo_line_to(cr, cx - 0.24 * s, cy + 0.24 * s);
        // Both bars share one path, so the whole outline lies under the whole fill and no dark
        // edge cuts through the crossing.
        strokeWith(cr, line, lw * 3.4, true);
        strokeWith(cr, fill, lw * 1.8);
    } else if (name == "play") {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - 0.22 * s, cy - 0.34 * s);
        cairo_line_to(cr, cx + 0.36 * s, cy);
        cairo_line_to(cr, cx - 0.22 * s, cy + 0.34 * s);
        cairo_close_path(cr);
        fillOutline(cr, fill, line, lw);
    }
    // The slash comes last to lie over the symbol, in fixed white and red whatever fill and line
    // are.
    if (name == "music-off" || name == "sound-off") {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - 0.38 * s, cy - 0.38 * s);
        cairo_line_to(cr, cx + 0.38 * s, cy + 0.38 * s);
        strokeWith(cr, white, lw * 3.2, true);
        strokeWith(cr, Rgb::hex("e8344e"), lw * 1.7);
    }
    cairo_restore(cr);
}

// The shadow's drop of 0.08 r is built into its shape, hence the zero offsets. Its blur radius
// stays 6 for every r.
void roundButton(Canvas& canvas, double cx, double cy, double r, const Rgb& base, const std::string& g) {
    cairo_t* cr = canvas.cr();
    softShadow(
        canvas, [&](cairo_t* c) { pathEllipse(c, cx, cy + r * 0.08, r, r); }, Rgb{0, 0, 0, 0.35}, 6, 0, 0);
    pathEllipse(cr, cx, cy, r, r);
    fillRadial(cr, cx - r * 0.3, cy - r * 0.35, r * 1.5, base.lighter(0.45), base.darker(0.15), true);
    // Both rims are centred on the disc's edge. For r = 50 the white one is 6 wide and the dark
    // one 2.5, which leaves 1.75 of white on either side and carries the rim 3 beyond r.
    strokeWith(cr, white, r * 0.12, true);
    strokeWith(cr, outline, r * 0.05);
    // Gloss on the upper half.
    cairo_save(cr);
    pathEllipse(cr, cx, cy - r * 0.42, r * 0.62, r * 0.36);
    // The gloss has faded out by 0.1 r above the centre, just before the ellipse ends at 0.06 r.
    // It is painted before the glyph so that it does not veil it.
    fillVertical(cr, cy - r * 0.8, Rgb{1, 1, 1, 0.55}, cy - r * 0.1, Rgb{1, 1, 1, 0.0});
    cairo_restore(cr);
    glyph(cr, g, cx, cy + r * 0.04, r * 1.15, white, outline);
}

// The ring is a full disc, and the smaller face painted over it leaves a band 0.16 r wide. The
// symbol on the face is left to the caller.
void medallion(Canvas& canvas, double cx, double cy, double r, const Rgb& face, const Rgb& ring) {
    cairo_t* cr = canvas.cr();
    softShadow(
        canvas, [&](cairo_t* c) { pathEllipse(c, cx, cy + r * 0.1, r, r); }, Rgb{0, 0, 0, 0.35}, 8, 0, 0);
    pathEllipse(cr, cx, cy, r, r);
    fillRadial(cr, cx - r * 0.3, cy - r * 0.3, r * 1.4, ring.lighter(0.4), ring.darker(0.1), true);
    strokeWith(cr, outline, r * 0.05);
    pathEllipse(cr, cx, cy, r * 0.84, r * 0.84);
    fillRadial(cr, cx, cy - r * 0.3, r * 1.1, face.lighter(0.55), face, true);
    strokeWith(cr, white, r * 0.04);
}

void sparkle(cairo_t* cr, double cx, double cy, double r, const Rgb& c) {
    pathEllipse(cr, cx, cy, r * 0.7, r * 0.7);
    // The halo fades to the same colour at zero alpha, and its strength of 0.6 replaces the alpha
    // that c carries.
    fillRadial(cr, cx, cy, r * 0.7, c.alpha(0.6), c.alpha(0.0));
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy - r);
    // Both control points coincide near the centre, which pulls the edge inwards: its midpoint
    // lies 0.215 r from each axis, where a straight edge would have 0.5 r.
    cairo_curve_to(cr, cx + r * 0.12, cy - r * 0.12, cx + r * 0.12, cy - r * 0.12, cx + r, cy);
    cairo_curve_to(cr, cx + r * 0.12, cy + r * 0.12, cx + r * 0.12, cy + r * 0.12, cx, cy + r);
    cairo_curve_to(cr, cx - r * 0.12, cy + r * 0.12, cx - r * 0.12, cy + r * 0.12, cx - r, cy);
    cairo_curve_to(cr, cx - r * 0.12, cy - r * 0.12, cx - r * 0.12, cy - r * 0.12, cx, cy - r);
    cairo_close_path(cr);
    setColour(cr, c);
    cairo_fill(cr);
}

}  // namespace assetgen
