// The make-up scene's pictures, and the page arrows and hue slider it shares with dress-up.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "Art.h"
#include "Glyphs.h"
#include "Looks.h"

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
            case 0:
                r = 1;
                g = x;
                break;
            case 1:
                r = x;
                g = 1;
                break;
            case 2:
                g = 1;
                b = x;
                break;
            case 3:
                g = x;
                b = 1;
                break;
            case 4:
                r = x;
                b = 1;
                break;
            default:
                r = 1;
                b = x;
                break;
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
    softShadow(
        c, [&](cairo_t* k) { pathEllipse(k, w / 2, h / 2, r, r); }, Rgb{0, 0, 0, 0.35}, 3, 0, 2);
    pathEllipse(cr, w / 2, h / 2, r, r);
    fillRadial(cr, w / 2 - r * 0.3, h / 2 - r * 0.3, r * 1.4, white, grey, true);
    strokeWith(cr, outline, 2.5);
    pathHeart(cr, w / 2, h / 2 + 1, r * 0.9);
    setColour(cr, pink);
    cairo_fill_preserve(cr);
    strokeWith(cr, pinkDark, 1.5);
}

// ---------------------------------------------------------------- the face close-up
//
// Every face part is a child of the face picture, placed at a point of the face's own space and
// squeezed 0.85 with the scene's layer. The parts are all drawn in one shared frame, "face screen
// units": x as in the face's space, y up and already squeezed (face y x 0.85). A part's canvas is
// then only a window onto that frame, so the parts fit together whatever their canvases.

constexpr double kFaceSqueeze = 0.85;

// Sets the canvas of a part placed (centred) at `at` in the face's space to draw in face screen
// units.
void faceView(Canvas& c, double atX, double atY) {
    cairo_matrix_t m;
    cairo_matrix_init(&m, 1, 0, 0, -1 / kFaceSqueeze, c.width() / 2.0 - atX, atY + c.height() / 2.0);
    cairo_set_matrix(c.cr(), &m);
}

// Maps the face screen rectangle (x0, y0)-(x1, y1) onto the rectangle (px, py, pw, ph) of the
// space `base` draws in, keeping proportions: the thumbnails show a part of the face this way.
void focusView(cairo_t* cr, const cairo_matrix_t& base, double x0, double y0, double x1, double y1, double px,
               double py, double pw, double ph) {
    const double s = std::min(pw / (x1 - x0), ph / (y1 - y0));
    cairo_matrix_t m;
    cairo_matrix_init(&m, s, 0, 0, -s, px + pw / 2 - s * (x0 + x1) / 2, py + ph / 2 + s * (y0 + y1) / 2);
    cairo_matrix_multiply(&m, &m, &base);
    cairo_set_matrix(cr, &m);
}

// The two eyes' centres, in face screen units.
constexpr double kEyeY = 475, kEyeX[2] = {300, 480}, kEyeRx = 56, kEyeRy = 28;

// The close-up's head, for the hair, which is drawn in head units.
const looks::Head kHead{390, 440, 205, 250, 4};

void almond(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx - rx, cy);
    cairo_curve_to(cr, cx - rx * 0.5, cy + ry * 1.3, cx + rx * 0.5, cy + ry * 1.3, cx + rx, cy);
    cairo_curve_to(cr, cx + rx * 0.5, cy - ry * 1.2, cx - rx * 0.5, cy - ry * 1.2, cx - rx, cy);
    cairo_close_path(cr);
}

// The upper lid of eye i as a path from its outer to its inner corner.
void upperLid(cairo_t* cr, int i, double lift = 0) {
    const double cx = kEyeX[i], rx = kEyeRx + 2, top = kEyeY + kEyeRy * 1.0 + lift;
    cairo_move_to(cr, cx - rx, kEyeY + lift * 0.3);
    cairo_curve_to(cr, cx - rx * 0.5, top, cx + rx * 0.5, top, cx + rx, kEyeY + lift * 0.3);
}

void faceBase(cairo_t* cr, const Princess& p) {
    // Shoulders and neck, then the head with its ears.
    pathEllipse(cr, 390, 10, 330, 110);
    fillVertical(cr, 120, p.dress.lighter(0.2), -100, p.dressShade, true);
    strokeWith(cr, outline, 4);
    cairo_rectangle(cr, 330, 80, 120, 150);
    fillOutline(cr, p.skinShade, outline, 4);
    for (double x : {185.0, 595.0}) {
        pathEllipse(cr, x, 430, 30, 48);
        fillOutline(cr, p.skin, outline, 4);
    }
    pathEllipse(cr, 390, 440, 205, 250);
    fillRadial(cr, 390, 500, 320, p.skin, p.skinShade, true);
    strokeWith(cr, outline, 4);
    // Nose and the lips the face has of its own.
    cairo_new_path(cr);
    cairo_move_to(cr, 380, 410);
    cairo_curve_to(cr, 372, 395, 385, 385, 398, 392);
    strokeWith(cr, p.skinShade.darker(0.2), 4, false);
    pathEllipse(cr, 390, 346, 34, 12);
    fillOutline(cr, p.lips.lighter(0.3), p.lips.darker(0.3), 2);
    // The eye openings: the eye whites and irises behind the face show through.
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    for (double x : kEyeX) almond(cr, x, kEyeY, kEyeRx, kEyeRy);
    cairo_fill(cr);
    cairo_restore(cr);
    for (double x : kEyeX) {
        almond(cr, x, kEyeY, kEyeRx, kEyeRy);
        strokeWith(cr, outline, 3);
    }
}

void eyeWhites(cairo_t* cr) {
    for (double x : kEyeX) {
        almond(cr, x, kEyeY, kEyeRx + 6, kEyeRy + 6);
        fillVertical(cr, kEyeY + 30, white, kEyeY - 30, Rgb::hex("e6ecf5"));
    }
}

void irises(cairo_t* cr, const Rgb& c) {
    for (double x : kEyeX) {
        pathEllipse(cr, x, kEyeY - 2, 24, 25);
        fillRadial(cr, x, kEyeY - 8, 26, c.lighter(0.35), c.darker(0.3), true);
        strokeWith(cr, c.darker(0.55), 2);
        pathEllipse(cr, x, kEyeY - 2, 10, 10);
        setColour(cr, Rgb::hex("1a1020"));
        cairo_fill(cr);
        pathEllipse(cr, x + 8, kEyeY + 7, 6, 6);
        setColour(cr, white);
        cairo_fill(cr);
    }
}

// The brow's arch and thickness; the tip lifts on odd arches.
void brows(cairo_t* cr, const looks::Brow& b) {
    const Rgb& c = b.colour;
    const double arch = 10 + b.arch * 6, thick = 7 + b.thick * 3;
    for (int i = 0; i < 2; ++i) {
        const double cx = kEyeX[i], dir = i == 0 ? 1 : -1;
        cairo_new_path(cr);
        cairo_move_to(cr, cx - dir * 55, 522);
        cairo_curve_to(cr, cx - dir * 25, 530 + arch, cx + dir * 20, 532 + arch, cx + dir * 52, 526 + (b.arch % 2) * 6);
        strokeWith(cr, c, thick, false);
    }
}

void liner(cairo_t* cr, const looks::Liner& l) {
    const Rgb& c = l.colour;
    for (int i = 0; i < 2; ++i) {
        cairo_new_path(cr);
        upperLid(cr, i);
        // The wing at the outer corner grows with the style.
        const double outer = i == 0 ? kEyeX[i] - kEyeRx - 2 : kEyeX[i] + kEyeRx + 2, dir = i == 0 ? -1 : 1;
        cairo_move_to(cr, outer, kEyeY);
        cairo_line_to(cr, outer + dir * (6 + l.wing * 4), kEyeY + 6 + l.wing * 3);
        strokeWith(cr, c, 4 + l.wing % 3, false);
    }
}

void shadow(cairo_t* cr, const Rgb& c) {
    for (int i = 0; i < 2; ++i) {
        cairo_new_path(cr);
        upperLid(cr, i);
        const double cx = kEyeX[i];
        cairo_curve_to(cr, cx + 40, kEyeY + 48, cx - 40, kEyeY + 48, cx - kEyeRx - 2, kEyeY);
        cairo_close_path(cr);
        fillVertical(cr, kEyeY + 50, c.alpha(0.15), kEyeY + 20, c.alpha(0.75));
    }
}

// Lashes along each upper lid, their number, length and curl from the style, in the given
// colour: the styles come light so that a tint shows as it is.
void lashes(cairo_t* cr, const looks::Lash& l, const Rgb& c) {
    const int count = l.count;
    const double length = 12 + l.length * 3, curl = 0.25 + l.curl * 0.2;
    for (int i = 0; i < 2; ++i) {
        const double cx = kEyeX[i], dir = i == 0 ? -1 : 1;
        cairo_new_path(cr);
        upperLid(cr, i);
        strokeWith(cr, c, 5, false);
        for (int j = 0; j < count; ++j) {
            const double t = (j + 0.5) / count;
            const double x = cx - (kEyeRx - 6) + t * 2 * (kEyeRx - 6);
            const double y = kEyeY + kEyeRy * 0.85 * (1 - std::pow(2 * t - 1, 2)) + 2;
            const double outward = (t - 0.5) * 2;
            const double lx = x + (outward * 0.6 + dir * 0.1) * length,
                         ly = y + length * (1 - std::fabs(outward) * 0.3);
            cairo_move_to(cr, x, y);
            cairo_curve_to(cr, x + outward * length * 0.2, y + length * 0.7, lx - outward * length * curl, ly,
                           lx + outward * length * curl, ly - 2);
            strokeWith(cr, c, 3, false);
        }
    }
}

void blush(cairo_t* cr, const Rgb& c) {
    for (double x : {265.0, 515.0}) {
        pathEllipse(cr, x, 392, 48, 26);
        fillRadial(cr, x, 392, 50, c.alpha(0.7), c.alpha(0));
    }
}

void lips(cairo_t* cr, const looks::Lips& l) {
    const Rgb& c = l.colour;
    const double w = 42 + l.width * 4, up = 16 + l.upper * 3, down = 18 + l.lower * 2;
    cairo_new_path(cr);
    cairo_move_to(cr, 390 - w, 346);
    cairo_curve_to(cr, 390 - w * 0.6, 346 + up, 390 - w * 0.2, 346 + up * 1.1, 390, 346 + up * 0.55);
    cairo_curve_to(cr, 390 + w * 0.2, 346 + up * 1.1, 390 + w * 0.6, 346 + up, 390 + w, 346);
    cairo_curve_to(cr, 390 + w * 0.5, 346 - down, 390 - w * 0.5, 346 - down, 390 - w, 346);
    cairo_close_path(cr);
    fillVertical(cr, 346 + up, c.lighter(0.15), 346 - down, c.darker(0.2), true);
    strokeWith(cr, c.darker(0.45), 2);
    cairo_new_path(cr);
    cairo_move_to(cr, 390 - w * 0.9, 346);
    cairo_curve_to(cr, 390 - w * 0.3, 342, 390 + w * 0.3, 342, 390 + w * 0.9, 346);
    strokeWith(cr, c.darker(0.45), 2);
}

void gloss(cairo_t* cr) {
    pathEllipse(cr, 372, 336, 16, 5);
    setColour(cr, white.alpha(0.85));
    cairo_fill(cr);
    pathEllipse(cr, 405, 356, 10, 3.5);
    setColour(cr, white.alpha(0.7));
    cairo_fill(cr);
    for (auto [x, y] : {std::pair{420.0, 340.0}, {360.0, 358.0}}) sparkle(cr, x, y, 7, white);
}

// Earrings hang from both lobes; the style picks the shape.
void earrings(cairo_t* cr, const looks::Earring& e) {
    for (double x : {185.0, 595.0}) looks::drawEarring(cr, e, x, 385, 4, 1);
}

// The figure's crown, 3.4 times as large, on the band across her brow.
void crown(cairo_t* cr, const looks::Crown& k) { looks::drawCrown(cr, k, 402, 628, 3.4, 0.9); }

// The parts by name, for the face layers and the thumbnails.
void drawPart(cairo_t* cr, const std::string& part, int style, int character) {
    const Princess& p = princess(character);
    if (part == "face")
        faceBase(cr, p);
    else if (part == "eyeback")
        eyeWhites(cr);
    else if (part == "iris")
        irises(cr, style ? looks::iris(style) : p.eyes);
    else if (part == "brow")
        brows(cr, style ? looks::brow(style) : looks::Brow{p.brow, 0, 0});
    else if (part == "liner")
        liner(cr, style ? looks::liner(style) : looks::Liner{Rgb::hex("1a1020"), 0});
    else if (part == "shadow")
        shadow(cr, looks::shadow(style));
    else if (part == "lash")
        lashes(cr, looks::lash(style), style < 0 ? p.hairShade.darker(0.6) : looks::kLashLight);
    else if (part == "blush")
        blush(cr, looks::blush(style));
    else if (part == "lips")
        lips(cr, style ? looks::lips(style) : looks::Lips{p.lips, 0, 0, 0});
    else if (part == "gloss")
        gloss(cr);
    else if (part == "hair")
        looks::drawHair(cr, style ? looks::hair(style) : looks::defaultHair(character), kHead);
    else if (part == "earring")
        earrings(cr, looks::earring(style));
    else if (part == "crown")
        crown(cr, looks::crown(style));
}

// A face layer: `part`, placed at `at` in the face's space. The family number is the item
// (by=item, the default) or the character whose own part it is (by=character); style=N fixes
// the style instead.
void facePart(Canvas& c, const Item& item) {
    double ax = 0, ay = 0;
    std::sscanf(item.row->param("at", "390,500").c_str(), "%lf,%lf", &ax, &ay);
    faceView(c, ax, ay);
    const bool byCharacter = item.row->param("by") == "character";
    const int character = byCharacter ? item.index : 1;
    int style = byCharacter ? 0 : item.index;
    if (!item.row->param("style").empty()) style = int(item.row->number("style", 0));
    drawPart(c.cr(), item.row->param("part"), style, character);
}

// ---------------------------------------------------------------- thumbnails, panels, tools

// Category c's thumbnails show item k on a card, looking at the part of the face it changes.
void thumbnail(Canvas& c, const Item& item) {
    cairo_t* cr = c.cr();
    const double w = c.width(), vh = squeezeView(c, item.row->number("squeeze", 1));
    const int category = item.index, k = item.index2;
    // The card keeps clear of the canvas's top and bottom, so that the cards of a page, whose
    // slots stand as close as 100 apart, never seem to touch.
    const double m = 7;
    pathRoundRect(cr, 4, m, w - 8, vh - 2 * m, 16);
    fillVertical(cr, 0, white, vh, pinkLight, true);
    strokeWith(cr, pinkDark, 3);
    cairo_save(cr);
    pathRoundRect(cr, 8, m + 4, w - 16, vh - 2 * m - 8, 12);
    cairo_clip(cr);
    cairo_matrix_t squeezed;
    cairo_get_matrix(cr, &squeezed);
    auto focus = [&](double x0, double y0, double x1, double y1) {
        focusView(cr, squeezed, x0, y0, x1, y1, 8, m + 4, w - 16, vh - 2 * m - 8);
    };
    const Princess& p = princess(1);
    auto skinPatch = [&](double x0, double y0, double x1, double y1) {
        cairo_rectangle(cr, x0 - 50, y0 - 50, x1 - x0 + 100, y1 - y0 + 100);
        setColour(cr, p.skin);
        cairo_fill(cr);
    };
    auto eye = [&]() {
        eyeWhites(cr);
        irises(cr, p.eyes);
        cairo_new_path(cr);
        for (double x : kEyeX) almond(cr, x, kEyeY, kEyeRx, kEyeRy);
        strokeWith(cr, outline, 3);
    };
    switch (category) {
        case 1:
            focus(120, 120, 660, 790);
            pathEllipse(cr, 390, 440, 205, 250);
            setColour(cr, p.skin);
            cairo_fill(cr);
            looks::drawHair(cr, looks::hair(k), kHead);
            break;
        case 2:
            focus(235, 440, 365, 510);
            skinPatch(235, 440, 365, 510);
            eyeWhites(cr);
            irises(cr, looks::iris(k));
            break;
        case 3:
            focus(235, 500, 365, 560);
            skinPatch(235, 500, 365, 560);
            brows(cr, looks::brow(k));
            break;
        case 4:
            focus(225, 445, 375, 520);
            skinPatch(225, 445, 375, 520);
            eye();
            liner(cr, looks::liner(k));
            break;
        case 5:
            focus(225, 445, 375, 530);
            skinPatch(225, 445, 375, 530);
            shadow(cr, looks::shadow(k));
            eye();
            break;
        case 6:
        case 7: {
            focus(225, 450, 375, 530);
            skinPatch(225, 450, 375, 530);
            eye();
            // Colours as the scene tints a lash colour just chosen.
            static const int tint[11][3] = {{0, 0, 0},     {53, 123, 250},  {254, 192, 73}, {53, 250, 95},
                                            {246, 5, 145}, {255, 108, 160}, {53, 250, 160}, {255, 0, 0},
                                            {240, 254, 2}, {115, 2, 255},   {235, 18, 144}};
            const Rgb colour =
                category == 6 ? Rgb{tint[k][0] / 255.0, tint[k][1] / 255.0, tint[k][2] / 255.0, 1} : Rgb::hex("1a1020");
            lashes(cr, looks::lash(category == 6 ? 2 : k), colour);
            break;
        }
        case 8:
            focus(200, 340, 330, 445);
            skinPatch(200, 340, 330, 445);
            blush(cr, looks::blush(k));
            break;
        case 9:
            focus(330, 315, 450, 380);
            skinPatch(330, 315, 450, 380);
            lips(cr, looks::lips(k));
            break;
        case 11:
            focus(150, 300, 220, 400);
            earrings(cr, looks::earring(k));
            break;
        default: focus(285, 600, 520, 740); crown(cr, looks::crown(k));
    }
    cairo_restore(cr);
}

// The scene's backdrop: a dressing room wall with a mirror's glow behind the face.
void makeupBackground(Canvas& c, const Item&) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    cairo_rectangle(cr, 0, 0, w, h);
    fillVertical(cr, 0, Rgb::hex("ffe3f1"), h, Rgb::hex("f6c2e0"));
    for (int i = 0; i < 9; ++i) {
        cairo_rectangle(cr, i * w / 8 - 12, 0, 24, h * 0.8);
        setColour(cr, white.alpha(0.25));
        cairo_fill(cr);
    }
    pathEllipse(cr, w / 2, h * 0.55, w * 0.45, h * 0.4);
    fillRadial(cr, w / 2, h * 0.55, w * 0.5, Rgb{1, 1, 1, 0.8}, Rgb{1, 1, 1, 0});
    cairo_rectangle(cr, 0, h * 0.8, w, h * 0.2);
    fillVertical(cr, h * 0.8, wood, h, woodDark);
    for (int i = 0; i < 12; ++i) sparkle(cr, 40 + i * 63, 60 + (i * 137) % 500, 8 + i % 3 * 3, white);
}

// A panel: a rounded tray in a vertical gradient with a white rim, drawn as the squeezed layer
// shows it.
double tray(Canvas& c, const Item& item, const Rgb& top, const Rgb& bottom, double inset, double radius) {
    cairo_t* cr = c.cr();
    const double w = c.width(), vh = squeezeView(c, item.row->number("squeeze", 1));
    pathRoundRect(cr, inset, inset, w - 2 * inset, vh - 2 * inset, radius);
    fillVertical(cr, 0, top, vh, bottom, true);
    strokeWith(cr, white, 6, true);
    strokeWith(cr, outline, 3);
    return vh;
}

// The tool panel: a pink shelf along the bottom, with a sheen.
void toolPanel(Canvas& c, const Item& item) {
    const double vh = tray(c, item, pinkLight, pink, 5, 30);
    pathRoundRect(c.cr(), 24, 22, c.width() - 48, vh - 40, 22);
    setColour(c.cr(), white.alpha(0.35));
    cairo_fill(c.cr());
}

// The sub panel: a tall tray for the thumbnails.
void subPanel(Canvas& c, const Item& item) { tray(c, item, purpleLight, purple, 6, 34); }

// Left and right arrows of the tool panel.
void toolArrow(Canvas& c, const Item& item) {
    cairo_t* cr = c.cr();
    const double w = c.width(), vh = squeezeView(c, item.row->number("squeeze", 1));
    cairo_save(cr);
    if (item.row->param("dir") == "prev") {
        cairo_translate(cr, w, 0);
        cairo_scale(cr, -1, 1);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 10, 8);
    cairo_line_to(cr, w - 8, vh / 2);
    cairo_line_to(cr, 10, vh - 8);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillVertical(cr, 0, purpleLight, vh, purpleDark, true);
    strokeWith(cr, white, 5, true);
    strokeWith(cr, outline, 2);
    cairo_restore(cr);
}

// Where the scene puts each tool icon on the tool panel (its height, panel units) and the page
// it shows on.
constexpr double kToolY[13] = {0, 95, 74, 145, 102, 139, 131, 152, 95, 126, 126, 131, 94};
constexpr int kToolPage[13] = {0, 0, 0, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4};
// The tool icons' canvas, as the manifest gives it; the decorations are placed by it.
constexpr double kToolIconSize = 90;

// A tool's tray in panel units: the height of its middle and its half height. The scene stands
// the icons of a page at different heights, some near the panel's top; each icon draws its tray
// off its picture's middle, so that the trays of a page stand on one line inside the panel.
struct ToolTray {
    double line, reach;
};
ToolTray toolTray(int tool, double half) {
    double lo = 1e9, hi = -1e9;
    for (int i = 1; i <= 12; ++i)
        if (kToolPage[i] == kToolPage[tool]) lo = std::min(lo, kToolY[i]), hi = std::max(hi, kToolY[i]);
    // The half height that keeps every tray of the page inside its picture, and the page's line:
    // as near the middle of the panel's visible part (92) as the highest icon of the page allows.
    const double reach = std::min(27.0, half - 2 - (hi - lo) / 2);
    const double line = std::min(std::max(hi - (half - 2) + reach, 92.0), lo + (half - 2) - reach);
    return {line, reach};
}

// The twelve tools: each shows what it puts on, on its rounded tray.
void toolIcon(Canvas& c, const Item& item) {
    cairo_t* cr = c.cr();
    const double squeeze = item.row->number("squeeze", 1);
    const double w = c.width(), vh = squeezeView(c, squeeze), half = c.height() / 2.0;
    const int tool = item.index;
    const ToolTray t = toolTray(tool, half);
    const double cy = vh / 2 - (t.line - kToolY[tool]) * squeeze, hh = t.reach * squeeze, hw = w / 2 - 3;
    pathRoundRect(cr, w / 2 - hw, cy - hh, 2 * hw, 2 * hh, hh);
    fillRadial(cr, w / 2 - hw * 0.3, cy - hh * 0.3, hw * 1.5, white, Rgb::hex("ffd1e8"), true);
    strokeWith(cr, outline, 3);
    cairo_matrix_t squeezed;
    cairo_get_matrix(cr, &squeezed);
    cairo_save(cr);
    pathRoundRect(cr, w / 2 - hw + 3, cy - hh + 3, 2 * hw - 6, 2 * hh - 6, hh - 3);
    cairo_clip(cr);
    auto at = [&](double x0, double y0, double x1, double y1) {
        focusView(cr, squeezed, x0, y0, x1, y1, w / 2 - hw + 8, cy - hh + 5, 2 * hw - 16, 2 * hh - 10);
    };
    const Princess& p = princess(1);
    switch (tool) {
        case 1:
            at(120, 120, 660, 790);
            looks::drawHair(cr, looks::hair(1), kHead);
            break;
        case 2:
            at(240, 440, 360, 510);
            eyeWhites(cr);
            irises(cr, looks::iris(6));
            break;
        case 3:
            at(235, 490, 365, 570);
            brows(cr, looks::Brow{p.brow, 3, 0});
            break;
        case 4:
            at(225, 445, 375, 525);
            liner(cr, looks::Liner{Rgb::hex("1a1020"), 3});
            break;
        case 5:
            at(225, 445, 375, 530);
            shadow(cr, looks::shadow(7));
            break;
        case 6:
            at(225, 450, 375, 530);
            lashes(cr, looks::lash(2), looks::iris(1));
            break;
        case 7:
            at(225, 450, 375, 530);
            lashes(cr, looks::lash(3), Rgb::hex("1a1020"));
            break;
        case 8:
            at(200, 340, 330, 445);
            blush(cr, pinkDark);
            break;
        case 9:
            at(330, 310, 450, 385);
            lips(cr, looks::lips(1));
            break;
        case 10:
            at(330, 310, 450, 385);
            lips(cr, looks::Lips{looks::lips(9).colour, 1, 1, 1});
            gloss(cr);
            break;
        case 11:
            at(150, 315, 220, 395);
            earrings(cr, looks::earring(2));
            break;
        default:
            at(285, 600, 520, 740);
            crown(cr, looks::crown(1));
            break;
    }
    cairo_restore(cr);
}

// The brushes and pencils that decorate the eyebrow, eyeliner, eye-shadow and blush tools. The
// scene puts each at (w + dx, h / div) of its icon's picture, wherever the tray lies in it; the
// tool is drawn from its butt to its tip, both given from the right end of the tray's middle
// line (panel units, y up), so that it lies across the tray's end as a tool set down on it.
void toolDecoration(Canvas& c, const Item& item) {
    cairo_t* cr = c.cr();
    const double squeeze = item.row->number("squeeze", 1);
    const double w = c.width(), vh = squeezeView(c, squeeze);
    const std::string tool = item.row->param("tool");
    const Rgb colour = Rgb::hex(item.row->param("colour", "5b2e5f"));
    const int icon = static_cast<int>(item.row->number("on", 5));
    const double half = kToolIconSize / 2;
    // The tray's right end (its rim's outer edge) and middle line from the decoration's centre.
    const double endX = -1.5 - item.row->number("dx", 0);
    const double endY = toolTray(icon, half).line - kToolY[icon] + half - kToolIconSize / item.row->number("div", 2);
    double bx = 0, by = 0, tx = 0, ty = 0;
    std::sscanf(item.row->param("butt", "-30,0").c_str(), "%lf,%lf", &bx, &by);
    std::sscanf(item.row->param("tip", "30,0").c_str(), "%lf,%lf", &tx, &ty);
    // Panel units about the centre to the squeezed view.
    auto viewX = [&](double x) { return w / 2 + endX + x; };
    auto viewY = [&](double y) { return vh / 2 - (endY + y) * squeeze; };
    const double x0 = viewX(bx), y0 = viewY(by), x1 = viewX(tx), y1 = viewY(ty);
    const double len = std::hypot(x1 - x0, y1 - y0), thick = 6.0;
    cairo_save(cr);
    cairo_translate(cr, x0, y0);
    cairo_rotate(cr, std::atan2(y1 - y0, x1 - x0));
    // The handle, then the pencil's sharpened wood or the brush's head over its end.
    pathRoundRect(cr, 0, -thick / 2, len * 0.72, thick, thick / 2);
    fillVertical(cr, -thick / 2, purpleLight, thick / 2, purpleDark, true);
    strokeWith(cr, outline, 2);
    if (tool == "pencil") {
        cairo_new_path(cr);
        cairo_move_to(cr, len * 0.7, -thick / 2);
        cairo_line_to(cr, len, 0);
        cairo_line_to(cr, len * 0.7, thick / 2);
        cairo_close_path(cr);
        fillOutline(cr, wood, outline, 2);
        cairo_new_path(cr);
        cairo_move_to(cr, len * 0.9, -thick * 0.17);
        cairo_line_to(cr, len, 0);
        cairo_line_to(cr, len * 0.9, thick * 0.17);
        cairo_close_path(cr);
        setColour(cr, colour);
        cairo_fill(cr);
    } else {
        pathEllipse(cr, len * 0.84, 0, len * 0.16, thick * (tool == "fluffy" ? 1.1 : 0.7));
        fillRadial(cr, len * 0.9, 0, len * 0.18, colour.lighter(0.4), colour, true);
        strokeWith(cr, outline, 2);
    }
    cairo_restore(cr);
}

const Registrar r1("styling.arrow", pageArrow);
const Registrar r2("styling.huetrack", hueTrack);
const Registrar r3("styling.huethumb", hueThumb);
const Registrar r4("makeup.part", facePart);
const Registrar r5("makeup.thumb", thumbnail);
const Registrar r6("makeup.bg", makeupBackground);
const Registrar r7("makeup.panel", toolPanel);
const Registrar r8("makeup.subpanel", subPanel);
const Registrar r9("makeup.arrow", toolArrow);
const Registrar r10("makeup.tool", toolIcon);
const Registrar r11("makeup.decoration", toolDecoration);

}  // namespace

}  // namespace assetgen
