// The make-up scene's pictures, and the page arrows and hue slider it shares with dress-up.
#include <cmath>

#include "Art.h"
#include "Glyphs.h"

namespace assetgen {

using namespace palette;

namespace {

// A fat rounded triangle pointing up or down, pink with a white rim: the panels' page arrows.
void pageArrow(Canvas& c, const Item& item) {
    cairo_t* cr = c.cr();
    const double w = c.width(), vh = squeezeView(c, item.row->number("squeeze", 1));
    const bool down = item.row->param("dir") == "down";
    cairo_save(cr);
    if (down) {
        cairo_translate(cr, 0, vh);
        cairo_scale(cr, 1, -1);
    }
    auto shape = [&](cairo_t* k) {
        cairo_new_path(k);
        cairo_move_to(k, w / 2, 6);
        cairo_curve_to(k, w / 2 + 6, 6, w - 8, vh - 16, w - 10, vh - 12);
        cairo_curve_to(k, w - 12, vh - 7, w - 18, vh - 6, w - 22, vh - 6);
        cairo_line_to(k, 22, vh - 6);
        cairo_curve_to(k, 18, vh - 6, 12, vh - 7, 10, vh - 12);
        cairo_curve_to(k, 8, vh - 16, w / 2 - 6, 6, w / 2, 6);
        cairo_close_path(k);
    };
    softShadow(c, shape, Rgb{0, 0, 0, 0.3}, 4, 0, down ? -2 : 2);
    shape(cr);
    fillVertical(cr, 0, pink.lighter(0.35), vh, pinkDark, true);
    strokeWith(cr, white, 5, true);
    strokeWith(cr, outline, 2);
    cairo_restore(cr);
}

// The hue slider's track: the colour wheel laid along its length, in a rounded groove. The
// slider turns its track, so the picture is drawn lying down, minimum at the left.
void hueTrack(Canvas& c, const Item&) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    pathRoundRect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2);
    cairo_pattern_t* p = cairo_pattern_create_linear(4, 0, w - 4, 0);
    for (int i = 0; i <= 12; ++i) {
        // Hue turns through the wheel as the value does (0 to 6.8 radians over the width).
        double hue = std::fmod(i / 12.0 * 6.8 / (2 * M_PI), 1.0) * 6;
        double x = 1 - std::fabs(std::fmod(hue, 2) - 1);
        double r = 0, g = 0, b = 0;
        switch (int(hue)) {
            case 0: r = 1; g = x; break;
            case 1: r = x; g = 1; break;
            case 2: g = 1; b = x; break;
            case 3: g = x; b = 1; break;
            case 4: r = x; b = 1; break;
            default: r = 1; b = x; break;
        }
        cairo_pattern_add_color_stop_rgb(p, i / 12.0, 0.35 + 0.65 * r, 0.35 + 0.65 * g, 0.35 + 0.65 * b);
    }
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    strokeWith(cr, white, 5, true);
    strokeWith(cr, outline, 2);
    // A soft highlight along the upper edge.
    pathRoundRect(cr, 10, 6, w - 20, (h - 12) * 0.35, (h - 12) * 0.17);
    setColour(cr, white.alpha(0.35));
    cairo_fill(cr);
}

// The slider's thumb: a glossy white knob with a pink heart.
void hueThumb(Canvas& c, const Item&) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), r = std::min(w, h) / 2 - 4;
    softShadow(c, [&](cairo_t* k) { pathEllipse(k, w / 2, h / 2, r, r); }, Rgb{0, 0, 0, 0.35}, 3, 0, 2);
    pathEllipse(cr, w / 2, h / 2, r, r);
    fillRadial(cr, w / 2 - r * 0.3, h / 2 - r * 0.3, r * 1.4, white, grey, true);
    strokeWith(cr, outline, 2.5);
    pathHeart(cr, w / 2, h / 2 + 1, r * 0.9);
    setColour(cr, pink);
    cairo_fill_preserve(cr);
    strokeWith(cr, pinkDark, 1.5);
}

const Registrar r1("styling.arrow", pageArrow);
const Registrar r2("styling.huetrack", hueTrack);
const Registrar r3("styling.huethumb", hueThumb);

}  // namespace

}  // namespace assetgen
