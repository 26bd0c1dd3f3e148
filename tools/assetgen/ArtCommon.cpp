// Pictures shared by several screens: the iris, buttons, particle textures, the loading screen,
// the language popup and its flags, the title pictures.
#include <cmath>
#include <map>

#include "Art.h"
#include "Glyphs.h"

namespace assetgen {

using namespace palette;

namespace {

// An empty value selects the fallback; any other text goes to Rgb::hex without a check here.
Rgb colourParam(const Item& item, const char* key, const Rgb& fallback) {
    std::string v = item.row->param(key);
    return v.empty() ? fallback : Rgb::hex(v);
}

// The iris: opaque black with a transparent disc in the middle. The disc (radius `hole`) is
// fully transparent; its edge softens over 4 units outside it.
void iris(Canvas& c, const Item& item) {
    cairo_t* cr = c.cr();
    const double hole = item.row->number("hole", 40);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    // DEST_OUT removes paint in proportion to the source's alpha, so only the alpha of the stops
    // below counts, not their black. Alpha 1 at `hole` clears fully, and 0 at hole + 4 leaves the
    // black intact. With hole = 40, half of the black remains at radius 42.
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    cairo_pattern_t* p = cairo_pattern_create_radial(c.width() / 2.0, c.height() / 2.0, hole, c.width() / 2.0,
                                                     c.height() / 2.0, hole + 4);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0);
    cairo_set_source(cr, p);
    pathEllipse(cr, c.width() / 2.0, c.height() / 2.0, hole + 4, hole + 4);
    cairo_fill(cr);
    // The context holds its own reference to the pattern while it is the source, so this releases
    // only the one held here.
    cairo_pattern_destroy(p);
}

void button(Canvas& c, const Item& item) {
    double vh = squeezeView(c, item.row->number("squeeze", 1));
    // The cast gives std::min two ints and drops the fraction: a 256 by 256 canvas with squeeze
    // 0.85 has vh = 217.6, taken as 217, so r = 108.5 - 6 = 102.5.
    double r = std::min(c.width(), static_cast<int>(vh)) / 2.0 - 6;
    roundButton(c, c.width() / 2.0, vh / 2.0, r, colourParam(item, "colour", pink), item.row->param("icon", "play"));
}

// Particle textures: white, so that the particle colours of the files show as they are.
void particleTexture(Canvas& c, const Item& item) {
    // The shape name selects the branch, and an unknown or empty one ends in the confetti. Sizes
    // follow the canvas, without a squeeze.
    cairo_t* cr = c.cr();
    const std::string shape = item.row->param("shape");
    const double w = c.width(), h = c.height(), cx = w / 2, cy = h / 2;
    if (shape == "star") {
        // A faint halo goes down first and the solid star over it, so the star keeps a crisp edge
        // inside a soft glow.
        pathEllipse(cr, cx, cy, w * 0.45, h * 0.45);
        fillRadial(cr, cx, cy, w * 0.45, Rgb{1, 1, 1, 0.5}, Rgb{1, 1, 1, 0});
        pathStar(cr, cx, cy, w * 0.46, w * 0.2, 5);
        setColour(cr, white);
        cairo_fill(cr);
    } else if (shape == "glow") {
        pathEllipse(cr, cx, cy, w / 2, h / 2);
        // This gradient is built by hand because it needs three stops: alpha falls only to 0.8
        // over the first 35 percent of the radius, which keeps a bright core, and then drops to 0
        // at the edge.
        cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, w / 2);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(p, 0.35, 1, 1, 1, 0.8);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    } else if (shape == "drop") {
        cairo_new_path(cr);
        cairo_move_to(cr, cx, 1);
        cairo_curve_to(cr, cx + w * 0.1, h * 0.3, w - 1, h * 0.5, w - 1, h * 0.68);
        // With y down, the arc from 0 to pi runs through the bottom. Its radius cx - 1 makes it
        // start exactly at the right flank's end (w - 1) and stop at x = 1, where the left flank
        // begins. The drop fits the canvas only if 0.32h is at least w / 2 - 1: a width of 32
        // needs a height of 47.
        cairo_arc(cr, cx, h * 0.68, cx - 1, 0, M_PI);
        cairo_curve_to(cr, 1, h * 0.5, cx - w * 0.1, h * 0.3, cx, 1);
        cairo_close_path(cr);
        fillRadial(cr, cx - w * 0.15, h * 0.6, w * 0.7, Rgb{1, 1, 1, 1}, Rgb{0.85, 0.93, 1, 0.85});
    } else if (shape == "puff") {
        // The five lobes form one path with one fill, so their translucent colour does not add up
        // in the overlaps. They reach 0.42w from the centre, 84 percent of the way along the
        // gradient, where alpha is still about 0.23.
        for (int i = 0; i < 5; ++i) {
            double a = i * 2 * M_PI / 5;
            pathEllipse(cr, cx + std::cos(a) * w * 0.16, cy + std::sin(a) * h * 0.16, w * 0.26, h * 0.26);
        }
        fillRadial(cr, cx, cy, w * 0.5, Rgb{1, 1, 1, 0.9}, Rgb{1, 1, 1, 0.1});
    } else {  // confetti: a small rounded ribbon
        pathRoundRect(cr, 1, 2, w - 2, h - 4, 3);
        setColour(cr, white);
        cairo_fill(cr);
    }
}

void loadingBackground(Canvas& c, const Item&) {
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, 0, c.width(), c.height());
    fillVertical(cr, 0, purple.darker(0.2), c.height(), pink);
    // The same fmod scatter as in a fixed table of positions: no random numbers, so the picture is
    // repeatable. With a width of 720, i = 6 gives x = 763.86, wrapped to 43.86.
    for (int i = 0; i < 60; ++i) {
        double x = std::fmod(i * 127.31, c.width()), y = std::fmod(i * 211.7, c.height());
        sparkle(cr, x, y, 4 + (i % 4) * 2, Rgb{1, 1, 1, 0.8});
    }
}

void loadingSpinner(Canvas& c, const Item&) {
    cairo_t* cr = c.cr();
    const double cx = c.width() / 2.0, cy = c.height() / 2.0, r = c.width() * 0.36;
    // Ten dots 36 degrees apart grow from radius 4 to 12.1 while they turn from white to pink and
    // from alpha 0.35 to 0.935. With y down they grow clockwise, which gives the ring a head and a
    // tail.
    for (int i = 0; i < 10; ++i) {
        double a = i * 2 * M_PI / 10;
        pathEllipse(cr, cx + r * std::cos(a), cy + r * std::sin(a), 4 + i * 0.9, 4 + i * 0.9);
        // The divisor must be a double: i / 9 in integers would stay 0 until the last dot and lose
        // the blend.
        setColour(cr, white.mix(pink, i / 9.0).alpha(0.35 + i * 0.065));
        cairo_fill(cr);
    }
}

void popupBackdrop(Canvas& c, const Item&) {
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, 0, c.width(), c.height());
    // Alpha 0.6 keeps the screen behind the popup visible but dimmed.
    setColour(cr, Rgb{0.18, 0.06, 0.22, 0.6});
    cairo_fill(cr);
}

void popupBox(Canvas& c, const Item& item) {
    double vh = squeezeView(c, item.row->number("squeeze", 1));
    cairo_t* cr = c.cr();
    const double w = c.width();
    // The shadow has to come before the box, which covers most of it. Its bottom is at vh - 10, 4
    // below the box's. The shape is a callback and must draw on the context it is handed, not on
    // `cr`.
    softShadow(
        c, [&](cairo_t* k) { pathRoundRect(k, 14, 18, w - 28, vh - 28, 40); }, Rgb{0, 0, 0, 0.4}, 10, 0, 0);
    pathRoundRect(cr, 10, 10, w - 20, vh - 24, 40);
    fillVertical(cr, 10, pinkLight, vh, purpleLight, true);
    // Both strokes follow the same edge, kept by `true`. The dark line, 4 wide, over the white
    // one, 10 wide, leaves 3 units of white on each side; the other order would hide it.
    strokeWith(cr, white, 10, true);
    strokeWith(cr, outline, 4);
    pathRoundRect(cr, 34, 34, w - 68, vh - 72, 28);
    setColour(cr, Rgb{1, 1, 1, 0.55});
    cairo_fill(cr);
    // A ribbon with a globe at the top.
    pathRoundRect(cr, w / 2 - 130, 4, 260, 54, 27);
    fillOutline(cr, pink, outline, 3);
    // The ribbon starts at y = 4 and is 54 high, so 31 is its middle.
    glyph(cr, "globe", w / 2, 31, 44, white, outline);
}

// A flag card: the flag and the language's own name under it.
void flag(Canvas& c, const Item& item) {
    double vh = squeezeView(c, item.row->number("squeeze", 1));
    cairo_t* cr = c.cr();
    const std::string lang = item.row->param("lang");
    const double w = c.width(), fx = 10, fy = 8, fw = w - 20, fh = vh * 0.58;
    softShadow(
        c, [&](cairo_t* k) { pathRoundRect(k, 6, 6, w - 12, vh - 12, 16); }, Rgb{0, 0, 0, 0.3}, 6, 0, 3);
    pathRoundRect(cr, 4, 4, w - 8, vh - 8, 16);
    fillOutline(cr, white, outline, 3);
    // The clip gives the flag its rounded corners, so the branches below can paint plain
    // rectangles and let strokes run over the edge.
    cairo_save(cr);
    pathRoundRect(cr, fx, fy, fw, fh, 10);
    cairo_clip(cr);
    // Paints stripe i of n equal ones, across or down the flag. The extra 0.5 closes the thin seam
    // between neighbours; the next stripe paints over it and the clip cuts it off the last one, so
    // stripes go in ascending order. band(0, 1, ...) fills the whole flag.
    auto band = [&](int i, int n, const Rgb& col, bool vertical) {
        if (vertical)
            cairo_rectangle(cr, fx + fw * i / n, fy, fw / n + 0.5, fh);
        else
            cairo_rectangle(cr, fx, fy + fh * i / n, fw, fh / n + 0.5);
        setColour(cr, col);
        cairo_fill(cr);
    };
    const Rgb red = Rgb::hex("d52b1e"), yellow = Rgb::hex("ffcc00");
    if (lang == "fr") {
        band(0, 3, Rgb::hex("0055a4"), true);
        band(1, 3, white, true);
        band(2, 3, Rgb::hex("ef4135"), true);
    } else if (lang == "de") {
        band(0, 3, Rgb::hex("222222"), false);
        band(1, 3, Rgb::hex("dd0000"), false);
        band(2, 3, yellow, false);
    } else if (lang == "es") {
        band(0, 4, red, false);
        // The middle stripe takes two of the four quarters, for proportions of 1 : 2 : 1.
        cairo_rectangle(cr, fx, fy + fh / 4, fw, fh / 2);
        setColour(cr, yellow);
        cairo_fill(cr);
        band(3, 4, red, false);
    } else if (lang == "ru") {
        band(0, 3, white, false);
        band(1, 3, Rgb::hex("0039a6"), false);
        band(2, 3, red, false);
    } else if (lang == "nl") {
        band(0, 3, Rgb::hex("ae1c28"), false);
        band(1, 3, white, false);
        band(2, 3, Rgb::hex("21468b"), false);
    } else if (lang == "ja") {
        band(0, 1, white, false);
        pathEllipse(cr, fx + fw / 2, fy + fh / 2, fh * 0.3, fh * 0.3);
        setColour(cr, Rgb::hex("bc002d"));
        cairo_fill(cr);
    } else if (lang == "zh") {
        band(0, 1, red, false);
        pathStar(cr, fx + fw * 0.18, fy + fh * 0.3, fh * 0.17, fh * 0.07, 5);
        // The small stars alternate between 0.33 and 0.38 of the width while they step down, and
        // share one fill with the large star.
        for (int i = 0; i < 4; ++i)
            pathStar(cr, fx + fw * (0.33 + 0.05 * (i % 2)), fy + fh * (0.12 + 0.12 * i), fh * 0.055, fh * 0.022, 5);
        setColour(cr, yellow);
        cairo_fill(cr);
    } else if (lang == "ko") {
        band(0, 1, white, false);
        const double cx = fx + fw / 2, cy = fy + fh / 2, r = fh * 0.24;
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, r, M_PI, 2 * M_PI);
        setColour(cr, Rgb::hex("cd2e3a"));
        cairo_fill(cr);
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, r, 0, M_PI);
        setColour(cr, Rgb::hex("0047a0"));
        cairo_fill(cr);
        // Two discs of half the radius turn the straight border between the red and blue halves
        // into an S curve, so they must come after both halves.
        pathEllipse(cr, cx - r / 2, cy, r / 2, r / 2);
        setColour(cr, Rgb::hex("cd2e3a"));
        cairo_fill(cr);
        pathEllipse(cr, cx + r / 2, cy, r / 2, r / 2);
        setColour(cr, Rgb::hex("0047a0"));
        cairo_fill(cr);
        for (int k = 0; k < 4; ++k) {
            // k % 2 picks left or right and k / 2 top or bottom, so k = 1 is the top right corner.
            // Each corner gets three unbroken bars.
            double bx = cx + ((k % 2) ? 1 : -1) * fw * 0.33, by = cy + ((k / 2) ? 1 : -1) * fh * 0.3;
            for (int l = 0; l < 3; ++l) {
                cairo_rectangle(cr, bx - fw * 0.06, by - fh * 0.1 + l * fh * 0.07, fw * 0.12, fh * 0.045);
            }
            setColour(cr, Rgb::hex("222222"));
            cairo_fill(cr);
        }
    } else if (lang == "hi") {
        band(0, 3, Rgb::hex("ff9933"), false);
        band(1, 3, white, false);
        band(2, 3, Rgb::hex("138808"), false);
        pathEllipse(cr, fx + fw / 2, fy + fh / 2, fh * 0.13, fh * 0.13);
        strokeWith(cr, Rgb::hex("000080"), 2.5);
    } else if (lang == "ar") {
        // A green card with a crescent and star: the colours of the language, not one country.
        band(0, 1, Rgb::hex("1e8a4c"), false);
        pathEllipse(cr, fx + fw / 2 - 6, fy + fh / 2, fh * 0.26, fh * 0.26);
        setColour(cr, white);
        cairo_fill(cr);
        // A disc in the card's colour, 10 to the right and 3 up, cuts the white one into a
        // crescent. Its colour must equal the background's.
        pathEllipse(cr, fx + fw / 2 + 4, fy + fh / 2 - 3, fh * 0.23, fh * 0.23);
        setColour(cr, Rgb::hex("1e8a4c"));
        cairo_fill(cr);
        pathStar(cr, fx + fw / 2 + 26, fy + fh / 2, fh * 0.1, fh * 0.04, 5);
        setColour(cr, white);
        cairo_fill(cr);
    } else {  // English: a union flag
        // Unknown and empty language codes end here too. The diagonals come first and the upright
        // cross over them, each in white and then in narrower red, so the white stays as a border.
        band(0, 1, Rgb::hex("012169"), false);
        cairo_new_path(cr);
        cairo_move_to(cr, fx, fy);
        cairo_line_to(cr, fx + fw, fy + fh);
        cairo_move_to(cr, fx + fw, fy);
        cairo_line_to(cr, fx, fy + fh);
        strokeWith(cr, white, fh * 0.2, true);
        strokeWith(cr, Rgb::hex("c8102e"), fh * 0.07);
        cairo_rectangle(cr, fx + fw / 2 - fh * 0.13, fy, fh * 0.26, fh);
        cairo_rectangle(cr, fx, fy + fh / 2 - fh * 0.13, fw, fh * 0.26);
        setColour(cr, white);
        cairo_fill(cr);
        cairo_rectangle(cr, fx + fw / 2 - fh * 0.08, fy, fh * 0.16, fh);
        cairo_rectangle(cr, fx, fy + fh / 2 - fh * 0.08, fw, fh * 0.16);
        setColour(cr, Rgb::hex("c8102e"));
        cairo_fill(cr);
    }
    // Dropping the clip here lets the rim stroke show its full width and the label appear below
    // the flag.
    cairo_restore(cr);
    pathRoundRect(cr, fx, fy, fw, fh, 10);
    strokeWith(cr, outline.alpha(0.6), 2);
    TextStyle st;
    st.font = "Comic Neue Bold 24";
    st.fill = outline;
    // The label is centred between the flag's bottom and the card's. With vh = 100 the flag ends
    // at 66 and the card at 96, so the text sits at y = 81.
    drawText(cr, item.row->param("label"), w / 2, fy + fh + (vh - fy - fh - 4) / 2, st, w - 28);
}

// The title: the game's name in round letters and a subtitle in the picture's language.
void title(Canvas& c, const Item& item) {
    double vh = squeezeView(c, item.row->number("squeeze", 1));
    cairo_t* cr = c.cr();
    const double w = c.width();
    // A ribbon behind the subtitle.
    cairo_new_path(cr);
    // The ribbon's top edge runs left to right and the bottom edge back again, both bowed upwards.
    cairo_move_to(cr, w * 0.12, vh * 0.66);
    cairo_curve_to(cr, w * 0.35, vh * 0.6, w * 0.65, vh * 0.6, w * 0.88, vh * 0.66);
    cairo_line_to(cr, w * 0.85, vh * 0.92);
    cairo_curve_to(cr, w * 0.65, vh * 0.86, w * 0.35, vh * 0.86, w * 0.15, vh * 0.92);
    cairo_close_path(cr);
    fillOutline(cr, purple, outline, 4);
    TextStyle name;
    name.font = "Comic Neue Bold 104";
    name.fill = pink;
    name.outline = white;
    name.outlineWidth = 9;
    name.letterGap = 4;
    drawText(cr, "Lumetta", w / 2, vh * 0.33, name, w * 0.9);
    // The second pass copies the style so that font and letter gap match the first exactly. Its
    // fill is transparent, so it adds a thin dark outline and leaves the pink letters visible.
    TextStyle inner = name;
    inner.outline = outline;
    inner.outlineWidth = 3.5;
    inner.fill = Rgb{0, 0, 0, 0};
    drawText(cr, "Lumetta", w / 2, vh * 0.33, inner, w * 0.9);
    // A crown over the first letter.
    cairo_save(cr);
    // The crown's points are relative to this origin. Its place is a fixed share of the canvas,
    // not measured from the text, so a change to the name or its font may call for moving it.
    cairo_translate(cr, w * 0.16, vh * 0.1);
    cairo_new_path(cr);
    cairo_move_to(cr, -26, 16);
    cairo_line_to(cr, -30, -12);
    cairo_line_to(cr, -14, 2);
    cairo_line_to(cr, 0, -18);
    cairo_line_to(cr, 14, 2);
    cairo_line_to(cr, 30, -12);
    cairo_line_to(cr, 26, 16);
    cairo_close_path(cr);
    fillOutline(cr, gold, outline, 3);
    cairo_restore(cr);
    for (int i = 0; i < 4; ++i) sparkle(cr, w * (0.06 + 0.29 * i), vh * (i % 2 ? 0.12 : 0.5), 9, white);
    TextStyle sub;
    // The size is appended here, so the manifest's `font` must give the family and weight without
    // a size.
    sub.font = item.row->param("font", "Comic Neue Bold") + " 30";
    sub.fill = white;
    sub.outline = outline;
    sub.outlineWidth = 3;
    drawText(cr, item.row->param("subtitle", "Princess Salon"), w / 2, vh * 0.77, sub, w * 0.62);
}

// Each object's constructor registers its painter at program start. The unnamed namespace lets
// other sources reuse the names r1, r2 and so on.
const Registrar r1("iris", iris);
const Registrar r2("button.round", button);
const Registrar r3("particle.texture", particleTexture);
const Registrar r4("loading.bg", loadingBackground);
const Registrar r5("loading.spinner", loadingSpinner);
const Registrar r6("popup.backdrop", popupBackdrop);
const Registrar r7("popup.box", popupBox);
const Registrar r8("flag", flag);
const Registrar r9("title", title);

}  // namespace

}  // namespace assetgen
