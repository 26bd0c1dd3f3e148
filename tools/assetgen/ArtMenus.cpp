// The splash, the main menu, the character choice and the level map.
#include <cmath>

#include "Art.h"
#include "Glyphs.h"
#include "Princess.h"

namespace assetgen {

using namespace palette;

namespace {

// The row's number goes straight to squeezeView, which hands back vh, the height to lay a sprite
// out in. The painters that call this take heights from vh and not from c.height(), so a new one
// must do the same or its shape won't match the squeezed view.
double squeezeOf(const Item& item) { return item.row->number("squeeze", 1); }

// Covers the whole canvas, so it has to be the first thing a background draws.
void skyFill(cairo_t* cr, double w, double h, const Rgb& top, const Rgb& bottom) {
    cairo_rectangle(cr, 0, 0, w, h);
    fillVertical(cr, 0, top, h, bottom);
}

// Only adds to the path; the caller fills or strokes it and so picks the colour. The shape spans
// 0.8 * s to each side of cx, from 0.45 * s above cy to 0.35 * s below it. The flat bar closes the
// notches between the three puffs.
void cloudShape(cairo_t* cr, double cx, double cy, double s) {
    pathEllipse(cr, cx - 0.45 * s, cy + 0.1 * s, 0.35 * s, 0.25 * s);
    pathEllipse(cr, cx, cy - 0.1 * s, 0.45 * s, 0.35 * s);
    pathEllipse(cr, cx + 0.45 * s, cy + 0.08 * s, 0.35 * s, 0.26 * s);
    pathRoundRect(cr, cx - 0.7 * s, cy, 1.4 * s, 0.32 * s, 0.16 * s);
}

// Draws from back to front: the side towers, the wall over their inner edges, then the tall middle
// tower and the gate. base is the y of the ground line. The middle tower is 1.7 * s high with a
// roof of 0.77 * s, so the castle needs about 2.47 * s above base: some 272 for s = 110 and 114
// for s = 46.
void castle(cairo_t* cr, double cx, double base, double s, const Rgb& wall, const Rgb& roof) {
    auto tower = [&](double x, double w, double h) {
        pathRoundRect(cr, x - w / 2, base - h, w, h, 4);
        fillOutline(cr, wall, outline, 2.5);
        cairo_new_path(cr);
        // The eaves stick out a fixed 6 on each side, whatever the castle's size.
        cairo_move_to(cr, x - w / 2 - 6, base - h);
        cairo_line_to(cr, x, base - h - w * 1.1);
        cairo_line_to(cr, x + w / 2 + 6, base - h);
        cairo_close_path(cr);
        fillOutline(cr, roof, outline, 2.5);
        pathRoundRect(cr, x - w * 0.15, base - h * 0.7, w * 0.3, h * 0.25, w * 0.15);
        fillOutline(cr, skyLight, outline, 1.5);
    };
    tower(cx - 1.1 * s, 0.45 * s, 1.3 * s);
    tower(cx + 1.1 * s, 0.45 * s, 1.3 * s);
    pathRoundRect(cr, cx - 0.95 * s, base - 0.95 * s, 1.9 * s, 0.95 * s, 4);
    fillOutline(cr, wall, outline, 2.5);
    tower(cx, 0.7 * s, 1.7 * s);
    // cairo_arc draws a line from the current point if there is one, so the path is cleared first.
    // With y pointing down, M_PI to 2 * M_PI is the upper half of the circle, which makes the
    // round top of the gate.
    cairo_new_path(cr);
    cairo_arc(cr, cx, base - 0.25 * s, 0.22 * s, M_PI, 2 * M_PI);
    cairo_line_to(cr, cx + 0.22 * s, base);
    cairo_line_to(cr, cx - 0.22 * s, base);
    cairo_close_path(cr);
    fillOutline(cr, woodDark, outline, 2);
}

// ---- Splash

void splashArt(Canvas& c, const Item& item) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const bool portrait = item.row->param("orientation") == "portrait";
    skyFill(cr, w, h, Rgb::hex("7fc8ff"), Rgb::hex("ffd1ec"));
    for (int i = 0; i < 5; ++i) {
        // The remainder wraps the clouds into the width, so one formula serves both orientations.
        // The heights cycle through 0.12, 0.19 and 0.26 of h, and the sizes alternate between 70
        // and 95.
        cloudShape(cr, std::fmod(120 + i * 263.0, w), h * (0.12 + 0.07 * (i % 3)), 70 + (i % 2) * 25);
        setColour(cr, Rgb{1, 1, 1, 0.9});
        cairo_fill(cr);
    }
    // Green hills and the castle.
    const double hill = portrait ? h * 0.72 : h * 0.7;
    // The castle comes before the hill, which then hides its foot. Near the middle the hill's edge
    // runs about 11 above the value of hill, and the castle's base is 20 below it, so roughly 30
    // of the castle is buried and no gap shows under it.
    castle(cr, w / 2, hill + 20, portrait ? 110 : 90, Rgb::hex("fff0f8"), pink);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, hill);
    cairo_curve_to(cr, w * 0.3, hill - 60, w * 0.6, hill + 40, w, hill - 30);
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    // The gradient starts at hill - 60, the curve's highest control point. The curve can't rise
    // above that, so the whole hill lies inside the colour range.
    fillVertical(cr, hill - 60, Rgb::hex("9be08f"), h, Rgb::hex("4fae5b"));
    // The maker's name, the game's name and three princesses.
    TextStyle maker;
    maker.font = "Comic Neue Bold 34";
    maker.fill = white;
    maker.outline = purpleDark;
    maker.outlineWidth = 4;
    drawText(cr, "Quorvant presents", w / 2, h * (portrait ? 0.08 : 0.09), maker, w * 0.7);
    TextStyle name;
    name.font = portrait ? "Comic Neue Bold 120" : "Comic Neue Bold 100";
    name.fill = pink;
    name.outline = white;
    name.outlineWidth = 10;
    const double titleY = h * (portrait ? 0.22 : 0.24);
    drawText(cr, "Lumetta", w / 2, titleY, name, w * 0.8);
    // The second pass has a fully transparent fill, so it adds only a thinner dark line and the
    // pink of the first pass stays visible. Text, font, position and width limit must be the same
    // in both calls, or the line drifts off the letters.
    name.fill = Rgb{0, 0, 0, 0};
    name.outline = outline;
    name.outlineWidth = 4;
    drawText(cr, "Lumetta", w / 2, titleY, name, w * 0.8);
    // The princesses stand above the play button (at 236 from the bottom in portrait, 203 in
    // landscape), with their feet on the hill.
    const double r = portrait ? 60 : 46;
    const double baseY = portrait ? h * 0.43 : h * 0.38;
    for (int n = 1; n <= 3; ++n) {
        // Number 1 stands in the middle, 2 on the left and 3 on the right. In portrait that is w /
        // 2, w / 2 - 220 and w / 2 + 220.
        const double dx = (n == 1 ? 0 : (n == 2 ? -1 : 1)) * (portrait ? 220 : 300);
        cairo_save(cr);
        // The figure is drawn round the origin, so it is placed by moving the origin, and save and
        // restore keep the moves from adding up. The middle one stands 30 higher than the other
        // two, which are painted after her and so lie in front where they meet.
        cairo_translate(cr, w / 2 + dx, baseY + (n == 1 ? -20 : 10));
        princessFigure(cr, princess(n), n, r, {});
        cairo_restore(cr);
    }
}

void splashPlay(Canvas& c, const Item&) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // The shape has to be drawn on k, the context handed to the lambda, and not on cr. A corner
    // radius of half the height turns the ends into half circles.
    softShadow(
        c, [&](cairo_t* k) { pathRoundRect(k, 8, 10, w - 16, h - 16, (h - 16) / 2); }, Rgb{0, 0, 0, 0.35}, 8, 0, 4);
    pathRoundRect(cr, 8, 6, w - 16, h - 16, (h - 16) / 2);
    // The true at the end keeps the path for the strokes that follow; without it they would have
    // nothing to draw. The white line of 7 goes under the dark one of 3, so 2 of white shows on
    // each side. The gradient runs from 6 to h - 10, exactly the button's top and bottom.
    fillVertical(cr, 6, Rgb::hex("ffe27a"), h - 10, Rgb::hex("ff9f1c"), true);
    strokeWith(cr, white, 7, true);
    strokeWith(cr, outline, 3);
    // The arrow and the word side by side with a clear gap between them.
    glyph(cr, "play", 46, h / 2 - 2, 48, white, outline);
    TextStyle st;
    st.font = "Comic Neue Bold 46";
    st.fill = white;
    st.outline = outline;
    st.outlineWidth = 4;
    drawText(cr, "PLAY", w * 0.63, h / 2 - 2, st, w * 0.48);
}

// ---- Main menu

void menuBackground(Canvas& c, const Item&) {
    // A palace hall: arched windows onto the sky, curtains and a shining floor. The scene
    // stretches this picture to 1.3 and squeezes its layer to 0.85 (1.105 on screen), about the
    // middle, so the floor line sits low.
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    skyFill(cr, w, h, Rgb::hex("f9d9f2"), Rgb::hex("e9c2ef"));
    for (int i = 0; i < 3; ++i) {
        const double x = 130 + i * 254, top = 190, ww = 170, wh = 380;
        cairo_new_path(cr);
        // The arch's centre lies ww / 2 = 85 below top, so its crown just reaches top. The three
        // windows stand at x = 130, 384 and 638.
        cairo_arc(cr, x, top + ww / 2, ww / 2, M_PI, 2 * M_PI);
        cairo_line_to(cr, x + ww / 2, top + wh);
        cairo_line_to(cr, x - ww / 2, top + wh);
        cairo_close_path(cr);
        fillVertical(cr, top, Rgb::hex("8fd3ff"), top + wh, Rgb::hex("d9f1ff"), true);
        strokeWith(cr, white, 14, true);
        strokeWith(cr, outline, 3);
        // At size 44 the cloud reaches from x - 55 to x + 15, well inside the window's half width
        // of 85, so it needs no clipping. The glazing bars are drawn after it, which puts it
        // outside the glass.
        cloudShape(cr, x - 20, top + 200, 44);
        setColour(cr, Rgb{1, 1, 1, 0.85});
        cairo_fill(cr);
        cairo_move_to(cr, x, top);
        cairo_line_to(cr, x, top + wh);
        cairo_move_to(cr, x - ww / 2, top + wh * 0.45);
        cairo_line_to(cr, x + ww / 2, top + wh * 0.45);
        strokeWith(cr, white, 6);
    }
    // Curtains at both sides and a valance on top.
    for (int side = 0; side < 2; ++side) {
        // x0 is the wall's edge and d points from it into the room, so the same offsets draw both
        // curtains as mirror images.
        const double x0 = side ? w : 0, d = side ? -1 : 1;
        cairo_new_path(cr);
        cairo_move_to(cr, x0, 0);
        cairo_line_to(cr, x0 + d * 150, 0);
        cairo_curve_to(cr, x0 + d * 90, 300, x0 + d * 40, 500, x0 + d * 90, 700);
        cairo_curve_to(cr, x0 + d * 40, 720, x0 + d * 10, 720, x0, 700);
        cairo_close_path(cr);
        fillVertical(cr, 0, pinkDark, 700, pink, true);
        strokeWith(cr, outline, 3);
        // The three folds gather in one path and are stroked together after the loop. Their
        // offsets, up to 105 at the top and 72 at the bottom, stay within the curtain's 150 and
        // 90.
        for (int k = 1; k < 4; ++k) {
            cairo_move_to(cr, x0 + d * 35 * k, 0);
            cairo_curve_to(cr, x0 + d * 25 * k, 250, x0 + d * 12 * k, 500, x0 + d * 24 * k, 690);
        }
        strokeWith(cr, pinkDark.darker(0.15), 3);
    }
    // Half circles of radius 50, set 96 apart, overlap by 4 so that no gap opens between them.
    // Their straight upper edges at y = 40 vanish under the band drawn next, which reaches down to
    // 44.
    for (int i = 0; i < 8; ++i) {
        cairo_new_path(cr);
        cairo_arc(cr, 48 + i * 96, 40, 50, 0, M_PI);
        cairo_close_path(cr);
        fillOutline(cr, purple, outline, 3);
    }
    cairo_rectangle(cr, 0, 0, w, 44);
    fillOutline(cr, purpleDark, outline, 3);
    // The floor.
    cairo_rectangle(cr, 0, h * 0.68, w, h * 0.32);
    // Painted after the curtains, the floor covers whatever part of them hangs below h * 0.68.
    fillVertical(cr, h * 0.68, Rgb::hex("fbe7f3"), h, Rgb::hex("e4b6da"));
    // The board lines fan out to suggest depth: 60 apart at the far edge and 190 apart at the
    // bottom. The two middle ones go from 30 to 95 off the centre; the outermost run from 330 to
    // 1045 and may leave the picture, where cairo clips them.
    for (int i = 0; i < 12; ++i) {
        cairo_move_to(cr, w / 2 + (i - 5.5) * 60, h * 0.68);
        cairo_line_to(cr, w / 2 + (i - 5.5) * 190, h);
    }
    for (int i = 1; i < 5; ++i) {
        // Squaring i widens the gaps towards the viewer: the lines lie 14, 56, 126 and 224 below
        // the far edge. They join the board lines in one path and share the stroke after the loop.
        double y = h * 0.68 + i * i * 14;
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y);
    }
    strokeWith(cr, Rgb{1, 1, 1, 0.6}, 2);
    // The gold skirting goes on last, from 10 above the floor's edge to 4 below it, and hides the
    // ends of the board lines.
    cairo_rectangle(cr, 0, h * 0.68 - 10, w, 14);
    fillOutline(cr, goldLight, outline, 2);
}

void menuTable(Canvas& c, const Item& item) {
    // A little dressing table with a mirror and bottles, in front of the figure.
    double vh = squeezeView(c, squeezeOf(item));
    cairo_t* cr = c.cr();
    const double w = c.width();
    // The mirror's frame reaches down to 0.57 * vh, a little past the table top's upper edge at
    // 0.55 * vh. The top is painted later, so the mirror seems to stand behind it.
    pathEllipse(cr, w / 2, vh * 0.3, w * 0.22, vh * 0.27);
    fillRadial(cr, w / 2, vh * 0.3, w * 0.25, goldLight, goldDark, true);
    strokeWith(cr, outline, 3);
    pathEllipse(cr, w / 2, vh * 0.3, w * 0.17, vh * 0.21);
    fillVertical(cr, vh * 0.1, Rgb::hex("e9f7ff"), vh * 0.5, Rgb::hex("b7dcf3"), true);
    strokeWith(cr, goldDark, 2);
    for (int i = 0; i < 3; ++i) {
        const Rgb cols[3] = {pink, mint, purple};
        // The bottles are 34, 42 and 50 high and 18 wide with a gap of 4. Each is placed from its
        // foot, at 0.55 * vh, so they stand level on the table however tall they are.
        double bx = w * 0.1 + i * 22, bh = 34 + i * 8;
        pathRoundRect(cr, bx, vh * 0.55 - bh, 18, bh, 6);
        fillOutline(cr, cols[i], outline, 2);
    }
    pathRoundRect(cr, 4, vh * 0.55, w - 8, vh * 0.12, 10);
    fillVertical(cr, vh * 0.55, Rgb::hex("fff0f8"), vh * 0.67, pinkLight, true);
    strokeWith(cr, outline, 3);
    // The body starts at 0.66 * vh, just inside the top, which ends at 0.67 * vh, so the two join
    // without a gap.
    pathRoundRect(cr, 16, vh * 0.66, w - 32, vh * 0.33, 12);
    fillVertical(cr, vh * 0.66, Rgb::hex("ffe3f1"), vh, pink, true);
    strokeWith(cr, outline, 3);
    for (int k = 0; k < 2; ++k) {
        // Each door takes half of the inner width w - 60, less 4 at either side. The knob sits in
        // the middle of that half, and 0.81 * vh is the middle of the door's height, 0.7 + 0.22 /
        // 2.
        pathRoundRect(cr, 30 + k * (w - 60) / 2 + 4, vh * 0.7, (w - 60) / 2 - 8, vh * 0.22, 8);
        strokeWith(cr, white, 3);
        pathEllipse(cr, 30 + (k + 0.5) * (w - 60) / 2, vh * 0.81, 7, 7);
        fillOutline(cr, gold, outline, 2);
    }
}

void menuPlay(Canvas& c, const Item& item) {
    double vh = squeezeView(c, squeezeOf(item));
    // The margin of 8 leaves room for the rays, which reach 1.05 * r. They stay inside the picture
    // as long as r is at most 160.
    const double w = c.width(), r = std::min(w, vh) / 2 - 8;
    cairo_t* cr = c.cr();
    for (int i = 0; i < 12; ++i) {
        double a = i * M_PI / 6;
        cairo_new_path(cr);
        // Each ray is a small triangle with its point turned inwards at 0.9 * r and its broad end
        // at 1.05 * r. The button is drawn after the rays, so it lies over anything it meets.
        cairo_move_to(cr, w / 2 + std::cos(a) * r * 0.9, vh / 2 + std::sin(a) * r * 0.9);
        cairo_line_to(cr, w / 2 + std::cos(a + 0.12) * r * 1.05, vh / 2 + std::sin(a + 0.12) * r * 1.05);
        cairo_line_to(cr, w / 2 + std::cos(a - 0.12) * r * 1.05, vh / 2 + std::sin(a - 0.12) * r * 1.05);
        cairo_close_path(cr);
        setColour(cr, gold);
        cairo_fill(cr);
    }
    roundButton(c, w / 2, vh / 2, r * 0.86, Rgb::hex("ffb02e"), "play");
}

void menuStar(Canvas& c, const Item& item) {
    double vh = squeezeView(c, squeezeOf(item));
    cairo_t* cr = c.cr();
    const double w = c.width();
    // The glow comes first and fades to zero alpha at w / 2, so the star lies on top of it. The
    // star's radii come from w alone and don't follow vh.
    pathEllipse(cr, w / 2, vh / 2, w / 2, vh / 2);
    fillRadial(cr, w / 2, vh / 2, w / 2, Rgb{1, 1, 0.8, 0.7}, Rgb{1, 1, 0.6, 0.0});
    pathStar(cr, w / 2, vh / 2 + 2, w * 0.4, w * 0.18, 5);
    fillVertical(cr, 0, goldLight, vh, goldDark, true);
    strokeWith(cr, outline, 2.5);
    pathEllipse(cr, w / 2 - 6, vh / 2 - 4, 5, 4);
    setColour(cr, white);
    cairo_fill(cr);
}

void menuLight(Canvas& c, const Item& item) {
    // A hanging lantern with its glow.
    double vh = squeezeView(c, squeezeOf(item));
    cairo_t* cr = c.cr();
    const double w = c.width(), cx = w / 2, cy = vh * 0.55;
    pathEllipse(cr, cx, cy, w / 2, vh * 0.45);
    fillRadial(cr, cx, cy, w / 2, Rgb{1, 0.95, 0.7, 0.75}, Rgb{1, 0.85, 0.6, 0.0});
    // The cord ends where the lantern's body begins, and the cap, from cy - 40 to cy - 30, is
    // painted later to cover the join. The foot overlaps the body by 2 for the same reason.
    cairo_move_to(cr, cx, 0);
    cairo_line_to(cr, cx, cy - 34);
    strokeWith(cr, goldDark, 3);
    pathRoundRect(cr, cx - 22, cy - 34, 44, 60, 14);
    fillRadial(cr, cx, cy - 4, 40, Rgb::hex("fffbe0"), gold, true);
    strokeWith(cr, outline, 2.5);
    pathRoundRect(cr, cx - 26, cy - 40, 52, 10, 4);
    fillOutline(cr, goldDark, outline, 2);
    pathRoundRect(cr, cx - 18, cy + 24, 36, 8, 4);
    fillOutline(cr, goldDark, outline, 2);
    sparkle(cr, cx + 30, cy - 30, 9, white);
}

// ---- Character choice

void choiceBackground(Canvas& c, const Item&) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    skyFill(cr, w, h, Rgb::hex("c7b3f2"), Rgb::hex("ffd0e8"));
    // Multiplying and taking remainders scatters the sparkles without a random generator, so each
    // run gives the same picture. They stay in the upper 45% of the height, in sizes 5, 8 and 11.
    for (int i = 0; i < 30; ++i)
        sparkle(cr, std::fmod(37 + i * 151.3, w), std::fmod(23 + i * 97.7, h * 0.45), 5 + (i % 3) * 3,
                Rgb{1, 1, 1, 0.8});
    // Three spotlights and their round stages.
    const double xs[3] = {130, 385, 673};
    for (double x : xs) {
        cairo_new_path(cr);
        cairo_move_to(cr, x - 40, 0);
        cairo_line_to(cr, x + 40, 0);
        // The beam goes down to h * 0.86, the middle of the stages, but the floor painted
        // afterwards covers it from h * 0.78. Its lower edge therefore never shows.
        cairo_line_to(cr, x + 150, h * 0.86);
        cairo_line_to(cr, x - 150, h * 0.86);
        cairo_close_path(cr);
        fillVertical(cr, 0, Rgb{1, 1, 0.9, 0.05}, h * 0.86, Rgb{1, 1, 0.9, 0.4});
    }
    cairo_rectangle(cr, 0, h * 0.78, w, h * 0.22);
    fillVertical(cr, h * 0.78, Rgb::hex("f7c6e3"), h, Rgb::hex("d99ac7"));
    // The stages use the same xs as the beams, so moving one number moves both. They need their
    // own loop because the floor has to come between the two.
    for (double x : xs) {
        pathEllipse(cr, x, h * 0.86, 130, 36);
        fillVertical(cr, h * 0.83, Rgb::hex("fff3fa"), h * 0.9, pink, true);
        strokeWith(cr, outline, 3);
    }
}

void choiceCharacter(Canvas& c, const Item& item) {
    double vh = squeezeView(c, squeezeOf(item));
    cairo_t* cr = c.cr();
    // The size assumes a figure 6 * r tall with 6 to spare above and below, its origin 1.45 * r
    // under its top. With vh = 612, r is 100 and the origin lies at y = 151.
    const double w = c.width(), r = (vh - 12) / 6.0;
    cairo_translate(cr, w / 2, 6 + 1.45 * r);
    princessFigure(cr, princess(item.index), item.index, r, {});
}

// Light over a scene: soft rays and a glow round (cx, cy), all of it fading to nothing before
// the picture's edge, so that neither a ray's end nor the canvas shows as a line.
void fadingLight(cairo_t* cr, double w, double vh, double cx, double cy, int rays, const Rgb& ray, const Rgb& glow) {
    // Rays and glow are collected in a group so that the mask can fade them as one image.
    cairo_push_group(cr);
    for (int i = 0; i < rays; ++i) {
        double a = i * 2 * M_PI / rays;
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy);
        // The ends lie w and vh away from the centre, twice as far as the edges when the light is
        // centred, so they fall outside the picture.
        cairo_line_to(cr, cx + std::cos(a - 0.08) * w, cy + std::sin(a - 0.08) * vh);
        cairo_line_to(cr, cx + std::cos(a + 0.08) * w, cy + std::sin(a + 0.08) * vh);
        cairo_close_path(cr);
        setColour(cr, ray);
        cairo_fill(cr);
    }
    pathEllipse(cr, cx, cy, w / 2, vh / 2);
    // The outer colour is the glow itself with no alpha, so the light thins out without changing
    // its hue.
    fillRadial(cr, cx, cy, w / 2, glow, glow.alpha(0.0));
    cairo_pop_group_to_source(cr);
    // The mask: whole in the middle, gone at the ellipse that touches the picture's edges.
    const double rx = std::min(cx, w - cx), ry = std::min(cy, vh - cy);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // cairo fixes a source in place when it is set, so this move and scale act only on the mask
    // made below and leave the light where it was drawn. The scale turns the mask's unit circle
    // into the ellipse.
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* fade = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 1);
    // Only the alpha of these stops counts in a mask. It falls slowly to 0.8 at 0.45 of the
    // radius, then faster to 0, passing 0.4 at about 0.73. Beyond the last stop cairo repeats its
    // value, so the corners stay empty.
    cairo_pattern_add_color_stop_rgba(fade, 0.45, 0, 0, 0, 0.8);
    cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 0);
    cairo_mask(cr, fade);
    // The pattern belongs to this function and has to be released here; cairo_mask doesn't take
    // over the caller's reference.
    cairo_pattern_destroy(fade);
    cairo_restore(cr);
}

void shine(Canvas& c, const Item& item) {
    double vh = squeezeView(c, squeezeOf(item));
    cairo_t* cr = c.cr();
    const double w = c.width(), cx = w / 2, cy = vh / 2;
    fadingLight(cr, w, vh, cx, cy, 16, Rgb{1, 1, 0.85, 0.22}, Rgb{1, 1, 0.9, 0.5});
    // The sparkles come after the fading light, so the mask doesn't dim them. Different steps for
    // cosine and sine scatter them instead of setting them on a ring: i = 1 lands about 0.29 * w
    // right of the centre and 0.34 * vh below it.
    for (int i = 0; i < 9; ++i)
        sparkle(cr, cx + std::cos(i * 0.7) * w * 0.38, cy + std::sin(i * 1.3) * vh * 0.35, 8 + (i % 3) * 3, white);
}

void namePanel(Canvas& c, const Item& item) {
    double vh = squeezeView(c, squeezeOf(item));
    cairo_t* cr = c.cr();
    const double w = c.width();
    softShadow(
        c, [&](cairo_t* k) { pathRoundRect(k, 10, 12, w - 20, vh - 20, 24); }, Rgb{0, 0, 0, 0.35}, 6, 0, 3);
    pathRoundRect(cr, 8, 8, w - 16, vh - 18, 24);
    fillVertical(cr, 8, purple, vh, purpleDark, true);
    strokeWith(cr, white, 6, true);
    strokeWith(cr, outline, 2.5);
    // The panel's path is used up by the last stroke, so the two stars start a new one and share a
    // single fill.
    pathStar(cr, 26, vh / 2, 10, 4, 5);
    pathStar(cr, w - 26, vh / 2, 10, 4, 5);
    setColour(cr, gold);
    cairo_fill(cr);
}

// ---- Level map

// The map's layer is squeezed to 0.85 and its background stretched to 1.25, so a point the scene
// places at layer height y lies at height 512 + (y - 512) * 0.8 in the background picture.
double mapBackgroundY(double layerY) { return 512 + (layerY - 512) * 0.8; }

void mapBackground(Canvas& c, const Item&) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // Layer heights count from the bottom and cairo's y from the top, so the result is flipped.
    // With h = 1024, layer height 858 becomes 788.8 in the picture and is drawn at y = 235.2.
    auto Y = [h](double layerY) { return h - mapBackgroundY(layerY); };
    skyFill(cr, w, h, Rgb::hex("7fc8ff"), Rgb::hex("d9f1ff"));
    // Hills, far to near.
    const Rgb greens[4] = {Rgb::hex("b6e8a0"), Rgb::hex("9bdc86"), Rgb::hex("86d177"), Rgb::hex("72c56a")};
    const double tops[4] = {Y(870), Y(760), Y(560), Y(330)};
    // Each hill is filled right down to the bottom edge, so the order matters: a nearer, lower
    // hill must cover the foot of the one behind it.
    for (int i = 0; i < 4; ++i) {
        cairo_new_path(cr);
        cairo_move_to(cr, 0, tops[i] + 20);
        cairo_curve_to(cr, w * 0.3, tops[i] - 40 + i * 10, w * 0.6, tops[i] + 40, w, tops[i] - 10);
        cairo_line_to(cr, w, h);
        cairo_line_to(cr, 0, h);
        cairo_close_path(cr);
        setColour(cr, greens[i]);
        cairo_fill(cr);
    }
    // Drawn after the hills so that none covers it, and before the path, whose end at layer height
    // 845 lies about 10 in the picture below the castle's base and so leads up to the gate.
    castle(cr, 384, Y(858), 46, Rgb::hex("fff0f8"), pink);
    // A lake on the left.
    pathEllipse(cr, 170, Y(610), 120, 40);
    fillVertical(cr, Y(630), sky.lighter(0.2), Y(590), skyDark, true);
    strokeWith(cr, white, 4);
    // The path that links the five activities, from the bottom to the castle.
    const double pts[7][2] = {{384, -100}, {214, 212}, {608, 287}, {104, 490}, {574, 612}, {253, 718}, {384, 845}};
    cairo_new_path(cr);
    cairo_move_to(cr, pts[0][0], Y(pts[0][1]));
    for (int i = 1; i < 7; ++i) {
        double x0 = pts[i - 1][0], y0 = Y(pts[i - 1][1]), x1 = pts[i][0], y1 = Y(pts[i][1]);
        // Both control points lie at half height, one straight above or below each end. The curve
        // therefore leaves and enters each point vertically, and the pieces join without a kink.
        cairo_curve_to(cr, x0, (y0 + y1) / 2, x1, (y0 + y1) / 2, x1, y1);
    }
    // Three strokes share one path, so the first two must keep it. The cream of 44 over the brown
    // of 54 leaves a rim of 5 on each side, and the dashes run along the middle.
    strokeWith(cr, Rgb::hex("c9a36f"), 54, true);
    strokeWith(cr, Rgb::hex("f7e2b5"), 44, true);
    // cairo copies the dash lengths during the call, so a temporary array is enough. The setting
    // stays on the context, which is why it is switched off again after the stroke.
    cairo_set_dash(cr, (const double[]){6, 22}, 2, 0);
    strokeWith(cr, Rgb::hex("fff5dc"), 6);
    cairo_set_dash(cr, nullptr, 0, 0);
    // Flowers in the grass.
    for (int i = 0; i < 70; ++i) {
        // The flowers spread over the heights from 0.25 * h to 0.97 * h, again by remainders and
        // the same in each run.
        double x = std::fmod(31 + i * 113.7, w), y = h * 0.25 + std::fmod(17 + i * 71.3, h * 0.72);
        const Rgb cols[3] = {pink, white, gold};
        for (int p = 0; p < 5; ++p) {
            double a = p * 2 * M_PI / 5;
            // The five petals, of radius 3 and 4 from the centre, overlap a little and are filled
            // as one path.
            pathEllipse(cr, x + 4 * std::cos(a), y + 4 * std::sin(a), 3, 3);
        }
        setColour(cr, cols[i % 3]);
        cairo_fill(cr);
        pathEllipse(cr, x, y, 2, 2);
        setColour(cr, goldDark);
        cairo_fill(cr);
    }
}

// base is the y of the trunk's foot and s scales the tree, though the line widths stay fixed. Kind
// 2 is a pine, kind 3 has a pink crown, and other numbers give the green round tree. The pine is
// the tallest at 1.64 * s, the round ones reach 1.58 * s.
void treeShape(cairo_t* cr, double cx, double base, double s, int kind) {
    pathRoundRect(cr, cx - 0.12 * s, base - 0.55 * s, 0.24 * s, 0.55 * s, 0.08 * s);
    fillVertical(cr, base - 0.55 * s, Rgb::hex("b57a4a"), base, Rgb::hex("8a5632"), true);
    strokeWith(cr, outline, 2.5);
    if (kind == 2) {  // pine
        for (int k = 0; k < 3; ++k) {
            // The tiers go from the bottom up, each 0.55 * s high but only 0.32 * s above the
            // last, so each one hides the point of the tier below. Their half widths shrink from
            // 0.55 to 0.43 and 0.31 of s.
            double y = base - 0.45 * s - k * 0.32 * s, hw = (0.55 - k * 0.12) * s;
            cairo_new_path(cr);
            cairo_move_to(cr, cx - hw, y);
            cairo_line_to(cr, cx, y - 0.55 * s);
            cairo_line_to(cr, cx + hw, y);
            cairo_close_path(cr);
            fillVertical(cr, y - 0.55 * s, Rgb::hex("5fbf6a"), y, Rgb::hex("2f8a44"), true);
            strokeWith(cr, outline, 2.5);
        }
        return;
    }
    const Rgb leaf = kind == 3 ? Rgb::hex("ffb7d9") : Rgb::hex("7fd36e"),
              leafDark = kind == 3 ? Rgb::hex("e37fb3") : Rgb::hex("3f9c4a");
    const double blobs[5][3] = {
        {0, -1.05, 0.42}, {-0.33, -0.8, 0.32}, {0.33, -0.8, 0.32}, {-0.2, -1.3, 0.28}, {0.22, -1.28, 0.28}};
    // The ellipses are added to the current path, so it is emptied first and the five of them then
    // form one crown.
    cairo_new_path(cr);
    for (auto& b : blobs) pathEllipse(cr, cx + b[0] * s, base + b[1] * s, b[2] * s, b[2] * s);
    // Outline first, then the fill over it: only the crown's outer edge keeps a line.
    strokeWith(cr, outline, 5, true);
    // The fill covers the inner half of the line of 5, so 2.5 of it remains outside the crown.
    fillVertical(cr, base - 1.6 * s, leaf.lighter(0.2), base - 0.5 * s, leafDark);
    for (int i = 0; i < 5; ++i) {
        pathEllipse(cr, cx + (i - 2) * 0.16 * s, base - (0.9 + 0.12 * (i % 2)) * s, 0.05 * s, 0.05 * s);
        setColour(cr, kind == 3 ? white : Rgb::hex("ff5d7a"));
        cairo_fill(cr);
    }
}

void mapTree(Canvas& c, const Item& item) {
    double vh = squeezeView(c, squeezeOf(item));
    // The cast drops any fraction, so 2.9 would still choose kind 2.
    treeShape(c.cr(), c.width() / 2.0, vh - 4, vh * 0.6, static_cast<int>(item.row->number("tree", 1)));
}

void mapTreeRow(Canvas& c, const Item& item) {
    double vh = squeezeView(c, squeezeOf(item));
    cairo_t* cr = c.cr();
    // The row is drawn over the activity icons, so it leaves gaps where the spa (x 214) and
    // the hair salon (x 608) stand, and keeps low.
    const double xs[7] = {22, 84, 330, 396, 462, 718, 764};
    for (int i = 0; i < 7; ++i) {
        // Size and kind both repeat every three trees: 62 with kind 1, 74 with the pine and 86
        // with the pink tree. A change of order in xs therefore changes how wide the tree beside a
        // gap is. At present the gaps run from about 125 to 274 and from 503 to 662.
        double s = 62 + (i % 3) * 12;
        treeShape(cr, xs[i], vh - 6 - (i % 2) * 10, s, 1 + (i % 3));
    }
}

void mapShine(Canvas& c, const Item& item) {
    // Warm light round the castle: pale and soft, so the trees under it keep their colours.
    double vh = squeezeView(c, squeezeOf(item));
    cairo_t* cr = c.cr();
    const double w = c.width();
    fadingLight(cr, w, vh, w / 2, vh / 2, 12, Rgb{1, 0.98, 0.88, 0.16}, Rgb{1, 0.97, 0.85, 0.42});
    // The sparkles run from 0.14 to 0.86 of the width and alternate between 0.3 and 0.6 of the
    // height.
    for (int i = 0; i < 8; ++i) sparkle(cr, w * (0.14 + 0.103 * i), vh * (0.3 + 0.3 * (i % 2)), 8, white);
}

void activityIcon(Canvas& c, const Item& item) {
    double vh = squeezeView(c, squeezeOf(item));
    cairo_t* cr = c.cr();
    const double w = c.width(), cx = w / 2, cy = vh / 2, r = std::min(w, vh) / 2 - 8;
    const std::string a = item.row->param("activity");
    const Rgb face = Rgb::hex(item.row->param("colour", "ff8fc7"));
    // The medallion is drawn in real picture units, so it must come before the move and scale
    // below.
    medallion(c, cx, cy, r, face, white);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    const double s = r / 60.0;
    // From here the symbols are drawn round (0, 0) on a grid where the medallion's radius is 60. A
    // medallion of radius 90 gives s = 1.5, so a point at 40 lands 60 from the centre.
    cairo_scale(cr, s, s);
    if (a == "spa") {
        // A face with a green mask and cucumber slices on the eyes, a towel on the head.
        pathEllipse(cr, 0, 6, 34, 38);
        fillOutline(cr, Rgb::hex("b7e4a8"), outline, 3);
        cairo_new_path(cr);
        // The towel is a half disc with its flat edge at y = -6. Painted after the face, it hides
        // the forehead; the eyes come later still.
        cairo_arc(cr, 0, -6, 38, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        fillOutline(cr, white, outline, 3);
        for (int side = -1; side <= 1; side += 2) {
            pathEllipse(cr, side * 14, 8, 11, 11);
            fillOutline(cr, Rgb::hex("4caf50"), outline, 2);
            pathEllipse(cr, side * 14, 8, 7, 7);
            setColour(cr, Rgb::hex("d7f5c4"));
            cairo_fill(cr);
        }
        cairo_new_path(cr);
        cairo_arc(cr, 0, 24, 9, 0.2, M_PI - 0.2);
        strokeWith(cr, pinkDark, 3);
    } else if (a == "hair") {
        // The comb's tilt has its own save and restore, so the scissors start again from an
        // upright grid. Its teeth begin at 6, inside the back that ends at 8, which leaves no gap.
        cairo_save(cr);
        cairo_rotate(cr, 0.5);
        pathRoundRect(cr, -40, -8, 80, 16, 6);
        fillOutline(cr, purple, outline, 3);
        for (int i = 0; i < 8; ++i) {
            pathRoundRect(cr, -36 + i * 10, 6, 5, 18, 2);
            fillOutline(cr, purple, outline, 1.5);
        }
        cairo_restore(cr);
        for (int side = -1; side <= 1; side += 2) {
            cairo_save(cr);
            // The same blade and handle are turned by 0.5 to either side of the origin, so they
            // cross there like scissors. The ring is stroked in dark 7 and then pink 4, and its
            // inside stays open.
            cairo_rotate(cr, side * 0.5);
            cairo_new_path(cr);
            cairo_move_to(cr, -4, 0);
            cairo_line_to(cr, 0, -44);
            cairo_line_to(cr, 5, 0);
            cairo_close_path(cr);
            fillOutline(cr, Rgb::hex("e8edf4"), outline, 2.5);
            pathEllipse(cr, 0, 18, 10, 12);
            strokeWith(cr, outline, 7, true);
            strokeWith(cr, pink, 4);
            cairo_restore(cr);
        }
    } else if (a == "makeup") {
        cairo_save(cr);
        cairo_rotate(cr, -0.35);
        pathRoundRect(cr, -14, -6, 28, 44, 4);
        fillOutline(cr, gold, outline, 3);
        cairo_new_path(cr);
        cairo_move_to(cr, -10, -6);
        cairo_line_to(cr, -10, -30);
        cairo_line_to(cr, 10, -40);
        cairo_line_to(cr, 10, -6);
        cairo_close_path(cr);
        fillOutline(cr, Rgb::hex("e8344e"), outline, 3);
        // Ends the lipstick's tilt, so that the round compact is placed on the upright grid.
        cairo_restore(cr);
        pathEllipse(cr, 26, 22, 16, 16);
        fillOutline(cr, pinkLight, outline, 2.5);
        pathEllipse(cr, 26, 22, 9, 9);
        setColour(cr, pink);
        cairo_fill(cr);
    } else if (a == "dress") {
        cairo_new_path(cr);
        // The hook is three quarters of a circle: from the left over the top and round to the
        // bottom at y = -33, exactly where the hanger's triangle starts.
        cairo_arc(cr, 0, -40, 7, M_PI, 2.5 * M_PI);
        strokeWith(cr, outline, 3);
        cairo_move_to(cr, 0, -33);
        cairo_line_to(cr, -30, -22);
        cairo_line_to(cr, 30, -22);
        cairo_close_path(cr);
        strokeWith(cr, outline, 3);
        cairo_new_path(cr);
        cairo_move_to(cr, -14, -22);
        cairo_line_to(cr, 14, -22);
        cairo_line_to(cr, 10, 0);
        cairo_curve_to(cr, 24, 16, 34, 30, 38, 44);
        cairo_line_to(cr, -38, 44);
        // The left side repeats the right one with x negated and the points in reverse order,
        // because the path runs on round the hem. A change to one side has to be made on the other
        // too.
        cairo_curve_to(cr, -34, 30, -24, 16, -10, 0);
        cairo_close_path(cr);
        fillVertical(cr, -22, Rgb::hex("d0a5f0"), 44, purpleDark, true);
        strokeWith(cr, outline, 3);
        pathHeart(cr, 0, -10, 12);
        setColour(cr, white);
        cairo_fill(cr);
    } else {  // camera
        pathRoundRect(cr, -42, -22, 84, 56, 12);
        fillOutline(cr, Rgb::hex("4a4f63"), outline, 3);
        pathRoundRect(cr, -22, -32, 26, 14, 4);
        fillOutline(cr, Rgb::hex("4a4f63"), outline, 3);
        pathEllipse(cr, 0, 6, 22, 22);
        fillOutline(cr, Rgb::hex("d9e2ec"), outline, 3);
        pathEllipse(cr, 0, 6, 13, 13);
        // The gradient's centre lies up and left of the lens's own, which makes the glass look lit
        // from that side.
        fillRadial(cr, -4, 2, 16, skyLight, skyDark);
        pathEllipse(cr, 28, -12, 5, 5);
        setColour(cr, gold);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void mapBoard(Canvas& c, const Item& item) {
    // A cream plaque on a wooden frame; the scene writes the activity's name on it (black, near
    // the top), so the middle stays plain.
    double vh = squeezeView(c, squeezeOf(item));
    cairo_t* cr = c.cr();
    const double w = c.width();
    // Uses the same key and the same fallback string as activityIcon, so rows with equal colours
    // give a matching icon and board.
    const Rgb ribbon = Rgb::hex(item.row->param("colour", "ff8fc7"));
    softShadow(
        c, [&](cairo_t* k) { pathRoundRect(k, 6, 6, w - 12, vh - 10, 14); }, Rgb{0, 0, 0, 0.35}, 5, 0, 3);
    pathRoundRect(cr, 4, 4, w - 8, vh - 10, 14);
    fillVertical(cr, 4, Rgb::hex("d9a06b"), vh, Rgb::hex("a86d3e"), true);
    strokeWith(cr, outline, 2.5);
    // The plaque sits inside the frame by 7 at the sides and 6 at top and bottom, which leaves the
    // wood showing as a rim.
    pathRoundRect(cr, 11, 10, w - 22, vh - 22, 10);
    fillVertical(cr, 10, Rgb::hex("fffaf0"), vh - 12, Rgb::hex("f6e3c4"), true);
    strokeWith(cr, ribbon, 3);
    for (int side = -1; side <= 1; side += 2) {
        pathEllipse(cr, w / 2 + side * (w / 2 - 12), vh / 2 - 3, 4, 4);
        fillOutline(cr, gold, outline, 1.5);
    }
}

void mapCloud(Canvas& c, const Item& item) {
    double vh = squeezeView(c, squeezeOf(item));
    cairo_t* cr = c.cr();
    const double w = c.width();
    cloudShape(cr, w / 2, vh / 2 + 6, w * 0.36);
    // The line goes on before the fill, which then hides the lines where the puffs overlap and
    // leaves 3 of it round the outside.
    strokeWith(cr, Rgb::hex("a9cbe8"), 6, true);
    fillVertical(cr, 0, white, vh, Rgb::hex("e3f1ff"));
}

// The painters have internal linkage, so these objects are what connects them to the rest of the
// program. Each pairs a name with a painter when static objects are constructed, before any code
// looks at the variables themselves. A new painter needs its own line here, and the name must
// match the one used to ask for it.
const Registrar r1("splash.art", splashArt);
const Registrar r2("splash.play", splashPlay);
const Registrar r3("menu.bg", menuBackground);
const Registrar r4("menu.table", menuTable);
const Registrar r5("menu.play", menuPlay);
const Registrar r6("menu.star", menuStar);
const Registrar r7("menu.light", menuLight);
const Registrar r8("choice.bg", choiceBackground);
const Registrar r9("choice.character", choiceCharacter);
const Registrar r10("shine", shine);
const Registrar r11("choice.namepanel", namePanel);
const Registrar r12("map.bg", mapBackground);
const Registrar r13("map.tree", mapTree);
const Registrar r14("map.treerow", mapTreeRow);
const Registrar r15("map.shine", mapShine);
const Registrar r16("map.icon", activityIcon);
const Registrar r17("map.board", mapBoard);
const Registrar r18("map.cloud", mapCloud);

}  // namespace

}  // namespace assetgen
