// The hair salon's character: the face parts, drawn in screen units on the layout of Layout.h,
// and the six strand pictures.
#include <cmath>
#include <vector>

#include "Art.h"
#include "Layout.h"

namespace assetgen {

using namespace palette;
using namespace salon;

namespace {

// Shared by the open lashes, the squint and the closed lid, so the lash colour stays the same when
// one picture replaces another.
const Rgb kLash = Rgb::hex("2b1b2e");

// Prepares a canvas of a face part: drawing from here on is in screen units, y up.
void partView(Canvas& c, const std::string& key) {
    // The matrix is set, not multiplied in, so it replaces whatever transform the canvas had. Call
    // this before building a path, because cairo converts path points with the matrix in force
    // when they are added.
    Matrix m = screenToPicture(facePart(key));
    cairo_matrix_t cm;
    // cairo takes the matrix column by column, so yx comes before xy; swapping the two would shear
    // or rotate a picture whose matrix has such terms.
    cairo_matrix_init(&cm, m.xx, m.yx, m.xy, m.yy, m.x0, m.y0);
    cairo_set_matrix(c.cr(), &cm);
}

// The opening of one eye (screen units); side -1 is the left eye, +1 the right one. The outer
// corner is a little higher, which makes the eyes look friendly.
void pathEyeOpening(cairo_t* cr, double ex, double ey, int side, double grow = 0) {
    // A positive grow pushes the outline outwards on all sides, which lets a layer reach a little
    // under the rim of the layer above it.
    const double hw = kEyeHalfWidth + grow, up = kEyeUp + grow, down = kEyeDown + grow;
    // Multiplying by side mirrors the shape: for the left eye ox lies at ex - hw and ix at ex +
    // hw, so the inner corner faces the nose in both cases.
    const double outerLift = 5, ox = ex + side * hw, ix = ex - side * hw;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, ix, ey);
    // A cubic curve gets three quarters of the way to its two control points at its middle, so the
    // factor 1.3 gives 0.975 * up, plus an eighth of outerLift. The lid therefore peaks close to
    // up and not 30 percent above it.
    cairo_curve_to(cr, ix + side * hw * 0.35, ey + up * 1.3, ox - side * hw * 0.45, ey + up * 1.3, ox, ey + outerLift);
    cairo_curve_to(cr, ox - side * hw * 0.35, ey - down * 1.3, ix + side * hw * 0.45, ey - down * 1.35, ix, ey);
    cairo_close_path(cr);
}

// Adds both eyes to the current path without clearing it, so that one fill, stroke or erase
// handles the pair. The path must be empty on entry, or older shapes are painted along with the
// eyes.
void bothOpenings(cairo_t* cr, double grow = 0) {
    pathEyeOpening(cr, kEyeLeftX, kEyeY, -1, grow);
    pathEyeOpening(cr, kEyeRightX, kEyeY, 1, grow);
}

// The upper lid line of one eye, as a path from the inner to the outer corner.
void upperLid(cairo_t* cr, double ex, double ey, int side, double closed) {
    // closed 0: the open lid; 1: the lid down to the lower lid line.
    const double hw = kEyeHalfWidth, up = kEyeUp * (1 - closed) - kEyeDown * 0.9 * closed;
    // Both corners stay put while the lid closes; just the middle moves. At closed 0.5 the height
    // is 0.5 * kEyeUp - 0.45 * kEyeDown, and at 1 it is negative, so the curve hangs below the
    // corners.
    const double ox = ex + side * hw, ix = ex - side * hw;
    cairo_move_to(cr, ix, ey);
    // The factors and the 5 units of outer lift repeat those of pathEyeOpening, so at closed 0
    // this line lies exactly on the upper edge of an ungrown opening. Change them in both places.
    cairo_curve_to(cr, ix + side * hw * 0.35, ey + up * 1.3, ox - side * hw * 0.45, ey + up * 1.3, ox, ey + 5);
}

// Starts at the top centre and runs down the right side and up the left. The old path is cleared
// first, so the shape can be built again for the fill and then for the clip.
void faceShape(cairo_t* cr) {
    const double cx = kCapX, hw = kFaceHalfWidth, top = kFaceTop, wide = kFaceWideY, chin = kFaceChin;
    cairo_new_path(cr);
    cairo_move_to(cr, cx, top);
    // The control points beside the widest level sit straight above and below it, at cx + hw,
    // which keeps the cheek line smooth where the two curves meet. Moving one of them sideways
    // puts a corner there.
    cairo_curve_to(cr, cx + hw * 0.62, top, cx + hw, top - 70, cx + hw, wide);
    cairo_curve_to(cr, cx + hw, wide - 95, cx + hw * 0.55, chin + 10, cx, chin);
    cairo_curve_to(cr, cx - hw * 0.55, chin + 10, cx - hw, wide - 95, cx - hw, wide);
    cairo_curve_to(cr, cx - hw, top - 70, cx - hw * 0.62, top, cx, top);
    cairo_close_path(cr);
}

// Paints from back to front: neck, sleeves, dress, trimmings, hair cap, face. The eye holes come
// last because they erase everything painted below them in this picture.
void body(Canvas& c, const Item& item) {
    const Princess& p = princess(item.index);
    cairo_t* cr = c.cr();
    partView(c, "Character_Body");
    // Neck.
    pathRoundRect(cr, 350, 380, 68, 130, 20);
    fillVertical(cr, 510, p.skinShade, 380, p.skin);
    // Dress: shoulders and bodice, with puffed sleeves.
    for (int side = -1; side <= 1; side += 2) {
        // Here and at the cheeks, side mirrors the shape about x = 384, the middle line of the
        // figure.
        pathEllipse(cr, 384 + side * 168, 338, 52, 44);
        fillRadial(cr, 384 + side * 175, 352, 60, p.dressLight, p.dress, true);
        strokeWith(cr, outline, 3);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 176, 240);
    cairo_curve_to(cr, 180, 300, 190, 345, 240, 372);
    cairo_curve_to(cr, 280, 392, 320, 396, 342, 402);
    cairo_curve_to(cr, 356, 372, 412, 372, 426, 402);
    cairo_curve_to(cr, 448, 396, 488, 392, 528, 372);
    cairo_curve_to(cr, 578, 345, 588, 300, 592, 240);
    cairo_close_path(cr);
    fillVertical(cr, 400, p.dress, 240, p.dressShade, true);
    strokeWith(cr, outline, 3);
    // Lace along the neckline and pearls.
    for (int i = 0; i < 9; ++i) {
        // t runs from 0 to 1 and the sine makes the row sag in the middle: the ends lie at y = 392
        // and the fifth piece, t = 0.5, at x = 384, y = 378.
        double t = i / 8.0, x = 300 + 168 * t, y = 392 - 14 * std::sin(M_PI * t);
        pathEllipse(cr, x, y, 11, 8);
    }
    setColour(cr, white);
    cairo_fill(cr);
    for (int i = 0; i < 9; ++i) {
        double t = i / 8.0, x = 344 + 80 * t, y = 384 - 16 * std::sin(M_PI * t);
        pathEllipse(cr, x, y, 5, 5);
        // Pearls are filled one at a time because the gradient is centred on each pearl, shifted
        // up and to the left for a highlight.
        fillRadial(cr, x - 1.5, y + 1.5, 6, white, Rgb::hex("e8dcef"));
    }
    // Hair cap: the scalp under the strands, in the shade of the character's hair.
    pathEllipse(cr, kCapX, kCapY, kCapRx, kCapRy);
    fillRadial(cr, kCapX - 40, kCapY + 60, kCapRx * 1.2, p.hair, p.hairShade);
    // Face with the eyes cut out, so that the whites and irises beneath show through.
    faceShape(cr);
    fillRadial(cr, kCapX, 650, 190, p.skin.lighter(0.25), p.skin.mix(p.skinShade, 0.4), true);
    strokeWith(cr, p.skinShade.darker(0.15), 2.5);
    // Shade under the hairline.
    cairo_save(cr);
    faceShape(cr);
    // The clip keeps the shade from spilling over the hair cap beside the forehead. cairo_clip
    // also empties the path, so the rectangle that follows is filled alone. A clip can be widened
    // again just by the restore.
    cairo_clip(cr);
    cairo_rectangle(cr, 200, 740, 370, 80);
    fillVertical(cr, 810, p.hairShade.alpha(0.35), 740, p.hairShade.alpha(0.0));
    cairo_restore(cr);
    // Cheeks and nose.
    for (int side = -1; side <= 1; side += 2) {
        pathEllipse(cr, 384 + side * 92, 570, 30, 17);
        fillRadial(cr, 384 + side * 92, 570, 30, Rgb::hex("ff8fa8", 0.55), Rgb::hex("ff8fa8", 0.0));
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 376, 584);
    cairo_curve_to(cr, 380, 578, 388, 578, 392, 584);
    strokeWith(cr, p.skinShade.darker(0.2), 3);
    // DEST_OUT removes what is already on the canvas in proportion to the source's alpha. The
    // opaque white below thus cuts clean holes; its colour never shows.
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    bothOpenings(cr);
    setColour(cr, white);
    cairo_fill(cr);
    // Without this the rim stroke would erase as well. The openings are built again because
    // cairo_fill used up the path.
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    bothOpenings(cr);
    strokeWith(cr, p.skinShade.darker(0.3), 2);
}

void eyeWhite(Canvas& c, const Item&) {
    cairo_t* cr = c.cr();
    partView(c, "Character_EyeWhitePart");
    // The whites are 3 units larger than the holes in the face, so no gap shows along the soft
    // edge of the cut.
    bothOpenings(cr, 3);
    fillVertical(cr, kEyeY + kEyeUp + 3, Rgb::hex("d9d2e6"), kEyeY, white);
}

void eyeLens(Canvas& c, const Item& item) {
    const Princess& p = princess(item.index);
    cairo_t* cr = c.cr();
    partView(c, "Character_EyeLance1");
    // One iris is painted, at the left eye's place; nothing is drawn here for the right eye.
    const double x = kEyeLeftX, y = kIrisY;
    pathEllipse(cr, x, y, kIrisRx, kIrisRy);
    fillRadial(cr, x, y - 10, kIrisRy * 1.2, p.eyes.lighter(0.45), p.eyes.darker(0.35), true);
    strokeWith(cr, p.eyes.darker(0.6), 2.5);
    pathEllipse(cr, x, y - 1, 11, 13);
    setColour(cr, Rgb::hex("1a1020"));
    cairo_fill(cr);
    pathEllipse(cr, x - 8, y + 10, 8, 8);
    setColour(cr, white);
    cairo_fill(cr);
    // The second, smaller highlight takes its white from the source colour set for the first one,
    // so keep the two together.
    pathEllipse(cr, x + 9, y - 10, 3.5, 3.5);
    cairo_fill(cr);
}

void lashLines(cairo_t* cr, double closedFraction) {
    for (int side = -1; side <= 1; side += 2) {
        const double ex = side < 0 ? kEyeLeftX : kEyeRightX;
        cairo_new_path(cr);
        upperLid(cr, ex, kEyeY, side, closedFraction);
        strokeWith(cr, kLash, 6);
        // Three flicks at the outer corner.
        const double ox = ex + side * kEyeHalfWidth, oy = kEyeY + 5 + (kEyeUp * 0.3) * (1 - closedFraction);
        for (int k = 0; k < 3; ++k) {
            cairo_new_path(cr);
            // Each flick starts 9 units further in and 5 higher than the one before: with open
            // lids the third begins 18 units inside the corner at oy + 16. Closing lowers them
            // all, by 7 units at 0.5, on top of the drop already in oy.
            double bx = ox - side * k * 9, by = oy + 6 + k * 5 - closedFraction * 14;
            cairo_move_to(cr, bx, by - 3);
            cairo_curve_to(cr, bx + side * 6, by + 6, bx + side * 12, by + 9, bx + side * 16, by + 10 - k * 2);
            strokeWith(cr, kLash, 3.2);
        }
        // Lower lashes at the outer third.
        cairo_new_path(cr);
        // The lower lashes ignore closedFraction, since the lower lid does not move.
        cairo_move_to(cr, ex + side * 8, kEyeY - kEyeDown + 1);
        cairo_curve_to(cr, ex + side * 20, kEyeY - kEyeDown + 2, ex + side * 30, kEyeY - 10, ox, kEyeY + 4);
        strokeWith(cr, kLash.alpha(0.8), 2);
    }
}

void eyeLash(Canvas& c, const Item&) {
    partView(c, "Character_EyeLash");
    lashLines(c.cr(), 0);
}

// The dryer squint: lids half down over the eyes, with the lashes on their edge.
void squint(Canvas& c, const Item& item) {
    const Princess& p = princess(item.index);
    cairo_t* cr = c.cr();
    // Uses the same face part as the open lashes, so both pictures share one placement and can be
    // exchanged without a jump.
    partView(c, "Character_EyeLash");
    const double closed = item.row->number("closed", 0.5);
    for (int side = -1; side <= 1; side += 2) {
        const double ex = side < 0 ? kEyeLeftX : kEyeRightX;
        // Save and restore must enclose each eye separately. Clips intersect, so with the first
        // eye's clip still active the second eye would have almost nothing left to paint in.
        cairo_save(cr);
        pathEyeOpening(cr, ex, kEyeY, side, 2.5);
        cairo_clip(cr);
        cairo_new_path(cr);
        upperLid(cr, ex, kEyeY, side, closed);
        // Closes the lid line into an area reaching 60 units up and to both sides. It is
        // deliberately larger than the eye; the clip trims it to the opening.
        cairo_line_to(cr, ex + side * 60, kEyeY + 60);
        cairo_line_to(cr, ex - side * 60, kEyeY + 60);
        cairo_close_path(cr);
        fillVertical(cr, kEyeY + 40, p.skin.lighter(0.1), kEyeY, p.skin.mix(p.skinShade, 0.5));
        cairo_restore(cr);
    }
    // Drawn after the clips are gone, because the flicks stick out beyond the eye opening.
    lashLines(cr, closed);
}

void eyeLid(Canvas& c, const Item& item) {
    const Princess& p = princess(item.index);
    cairo_t* cr = c.cr();
    partView(c, "Character_EyeAnimation");
    // Any state other than "closed" gives a picture with the creases alone.
    const bool closed = item.row->param("state") == "closed";
    if (closed) {
        // Grown by 3.5, slightly more than the 3 of the eye whites, so that no white peeps out
        // around a shut lid.
        bothOpenings(cr, 3.5);
        fillVertical(cr, kEyeY + kEyeUp, p.skin.lighter(0.1), kEyeY - kEyeDown, p.skin.mix(p.skinShade, 0.45));
        for (int side = -1; side <= 1; side += 2) {
            const double ex = side < 0 ? kEyeLeftX : kEyeRightX;
            cairo_new_path(cr);
            cairo_move_to(cr, ex - kEyeHalfWidth, kEyeY + 2);
            // The shut lash line sags: its ends are at kEyeY + 2 and its middle at kEyeY - 10. The
            // short lashes below start near this curve, so move both together.
            cairo_curve_to(cr, ex - 14, kEyeY - 14, ex + 14, kEyeY - 14, ex + kEyeHalfWidth, kEyeY + 2);
            strokeWith(cr, kLash, 5.5);
            for (int k = 0; k < 3; ++k) {
                double bx = ex + side * (10 + k * 9), by = kEyeY - 8 + k * 2.5;
                cairo_new_path(cr);
                cairo_move_to(cr, bx, by);
                cairo_line_to(cr, bx + side * 4, by - 9);
                strokeWith(cr, kLash, 2.6);
            }
        }
    }
    // The crease above each eye shows open and closed.
    for (int side = -1; side <= 1; side += 2) {
        const double ex = side < 0 ? kEyeLeftX : kEyeRightX;
        cairo_new_path(cr);
        cairo_move_to(cr, ex - side * 22, kEyeY + kEyeUp + 8);
        cairo_curve_to(cr, ex - side * 6, kEyeY + kEyeUp + 15, ex + side * 14, kEyeY + kEyeUp + 14, ex + side * 30,
                       kEyeY + kEyeUp + 4);
        strokeWith(cr, p.skinShade.darker(0.25), 2.2);
    }
}

void eyeBrow(Canvas& c, const Item& item) {
    const Princess& p = princess(item.index);
    cairo_t* cr = c.cr();
    partView(c, "Character_EyeBrow");
    const std::string mood = item.row->param("mood", "normal");
    // These are the values of the normal brow, and a mood not listed below keeps them too.
    double lift = 0, tilt = 0, arch = 7, wave = 0;
    if (mood == "happy") {
        lift = 7;
        arch = 11;
    } else if (mood == "angry") {
        lift = -2;
        tilt = -11;
        arch = 2;
    } else if (mood == "sad") {
        lift = 2;
        tilt = 11;
        arch = 3;
    } else if (mood == "blow1") {
        lift = 11;
        tilt = 4;
        arch = 12;
        wave = 3;
    } else if (mood == "blow2") {
        lift = 13;
        tilt = 1;
        arch = 9;
        wave = -3;
    }
    for (int side = -1; side <= 1; side += 2) {
        const double ex = side < 0 ? kEyeLeftX : kEyeRightX, by = 690 + lift;
        const double innerX = ex - side * 30, outerX = ex + side * 32;
        // A positive tilt raises the inner end and lowers the outer one. Angry, with by = 688 and
        // tilt -11, gives 682.5 inside and 691.5 outside; sad, with by = 692 and tilt 11, gives
        // 697.5 and 684.5.
        const double innerY = by + tilt * 0.5, outerY = by - tilt * 0.5 - 2;
        cairo_new_path(cr);
        cairo_move_to(cr, innerX, innerY - 4);
        // wave lifts the inner half of the brow while lowering the outer half. The two blow moods
        // use opposite signs, so the brows ripple when these pictures alternate.
        cairo_curve_to(cr, ex - side * 12, by + arch + wave, ex + side * 12, by + arch - wave, outerX, outerY);
        cairo_curve_to(cr, ex + side * 12, by + arch - 6 - wave, ex - side * 12, by + arch - 7 + wave, innerX,
                       innerY + 5);
        cairo_close_path(cr);
        setColour(cr, p.brow);
        cairo_fill_preserve(cr);
        strokeWith(cr, p.brow.darker(0.3), 1.5);
    }
}

void lips(Canvas& c, const Item& item) {
    const Princess& p = princess(item.index);
    cairo_t* cr = c.cr();
    partView(c, "Character_Lips");
    // A missing mood counts as normal, but an unknown one, "sad" included, ends in the last branch
    // and gets the blowing lips.
    const std::string mood = item.row->param("mood", "normal");
    const double cx = 384, cy = 536;
    const Rgb lip = p.lips, lipDark = p.lips.darker(0.3);
    if (mood == "normal") {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - 28, cy + 4);
        // The two upper curves meet at cy + 7, lower than their humps, which forms the dip in the
        // middle of the upper lip.
        cairo_curve_to(cr, cx - 18, cy + 12, cx - 8, cy + 12, cx, cy + 7);
        cairo_curve_to(cr, cx + 8, cy + 12, cx + 18, cy + 12, cx + 28, cy + 4);
        cairo_curve_to(cr, cx + 16, cy - 14, cx - 16, cy - 14, cx - 28, cy + 4);
        cairo_close_path(cr);
        fillVertical(cr, cy + 12, lip, cy - 12, lip.lighter(0.25), true);
        strokeWith(cr, lipDark, 2);
        cairo_new_path(cr);
        cairo_move_to(cr, cx - 27, cy + 4);
        cairo_curve_to(cr, cx - 10, cy - 2, cx + 10, cy - 2, cx + 27, cy + 4);
        strokeWith(cr, lipDark, 2.2);
        pathEllipse(cr, cx + 6, cy - 6, 7, 2.5);
        setColour(cr, Rgb{1, 1, 1, 0.55});
        cairo_fill(cr);
    } else if (mood == "happy") {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - 32, cy + 8);
        cairo_curve_to(cr, cx - 12, cy + 4, cx + 12, cy + 4, cx + 32, cy + 8);
        cairo_curve_to(cr, cx + 26, cy - 22, cx - 26, cy - 22, cx - 32, cy + 8);
        cairo_close_path(cr);
        setColour(cr, Rgb::hex("8e2444"));
        cairo_fill_preserve(cr);
        cairo_save(cr);
        cairo_clip_preserve(cr);
        cairo_rectangle(cr, cx - 30, cy - 2, 60, 12);
        setColour(cr, white);
        cairo_fill(cr);
        pathEllipse(cr, cx, cy - 16, 16, 8);
        setColour(cr, Rgb::hex("ff7a9c"));
        cairo_fill(cr);
        cairo_restore(cr);
        strokeWith(cr, lipDark, 3.5);
    } else if (mood == "angry") {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - 22, cy - 4);
        cairo_curve_to(cr, cx - 12, cy + 8, cx + 12, cy + 8, cx + 22, cy - 4);
        cairo_curve_to(cr, cx + 12, cy - 8, cx - 12, cy - 8, cx - 22, cy - 4);
        cairo_close_path(cr);
        fillOutline(cr, lip, lipDark, 2);
        cairo_new_path(cr);
        cairo_move_to(cr, cx - 21, cy - 4);
        // The corners at cy - 4 lie below the middle, which reaches about cy - 0.25, so the mouth
        // turns down.
        cairo_curve_to(cr, cx - 8, cy + 1, cx + 8, cy + 1, cx + 21, cy - 4);
        strokeWith(cr, lipDark, 2.2);
    } else {  // blowing: round lips around a small dark hole
        // The second blowing picture is a quarter larger: the lips grow from 16 by 19 to 20 by
        // 23.75. The highlight moves outwards with them but keeps its size.
        const double s = mood == "blow2" ? 1.25 : 1.0;
        pathEllipse(cr, cx, cy, 16 * s, 19 * s);
        fillOutline(cr, lip, lipDark, 2);
        pathEllipse(cr, cx, cy, 7 * s, 9 * s);
        setColour(cr, Rgb::hex("7a1f3a"));
        cairo_fill(cr);
        pathEllipse(cr, cx + 6 * s, cy + 10 * s, 4, 2);
        setColour(cr, Rgb{1, 1, 1, 0.6});
        cairo_fill(cr);
    }
}

// A strand of hair pointing up from its root near the bottom edge. It is drawn in light greys so
// that the colour the scene multiplies into it shows, with darker grooves and a highlight so that
// it reads as a lock of hair.
void strand(Canvas& c, const Item& item) {
    // There is no partView here: the strand uses the canvas's own coordinates with y down, so the
    // tip at y = 4 is at the top.
    cairo_t* cr = c.cr();
    const std::string style = item.row->param("style", "straight");
    const int frame = static_cast<int>(item.row->number("frame", 1));
    const double W = c.width(), H = c.height();
    const double rootY = H * 0.97, tipY = 4, cx = W / 2;
    const int n = 240;
    // Frame 2 shifts the wave by a quarter turn so that the lock seems to move; other frame
    // numbers draw the resting shape.
    double amplitude = 0, cycles = 0, phase = frame == 2 ? M_PI / 2 : 0, width = 26;
    if (style == "soft") {
        amplitude = 5.5;
        cycles = 2.3;
        width = 26;
    } else if (style == "curl") {
        amplitude = 8.5;
        cycles = 5.5;
        width = 22;
    }
    // Gives the x of the centre line for t from 0 at the root to 1 at the tip.
    auto centre = [&](double t) {
        double bend = 0;
        if (style == "straight")
            bend = frame == 2 ? 6 * std::sin(M_PI * t) * t : 1.5 * std::sin(M_PI * t);
        else
            bend = amplitude * std::sin(2 * M_PI * cycles * t + phase) * (0.25 + 0.75 * t) + (frame == 2 ? 3 * t : 0);
        // The ramp pins the root at cx and lets the full bend act from t = 0.125. Without it,
        // frame 2 of a soft lock would start 5.5 * 0.25 = 1.375 units off, and the root would jump
        // between frames.
        return cx + bend * std::min(1.0, t * 8);
    };
    const double taper = style == "curl" ? 0.55 : 0.8;
    // Half the lock's width at t. It starts at 0.8, the radius factor of the root ellipse, and
    // reaches 1 at t = 0.02 without a step. At the tip a width of 26 leaves 13 * 0.2 = 2.6, while
    // a curl keeps 11 * 0.45 = 4.95.
    auto half = [&](double t) { return width / 2 * (1 - std::pow(t, 2.6) * taper) * (t < 0.02 ? 0.8 + t * 10 : 1); };
    std::vector<double> lx(n + 1), rx(n + 1), ys(n + 1);
    for (int i = 0; i <= n; ++i) {
        double t = static_cast<double>(i) / n;
        double y = rootY + (tipY - rootY) * t;
        // The slope of the centre line comes from its neighbours on both sides, clamped so that t
        // stays within 0 to 1. It serves to set the edges off at a right angle to the lock.
        double dt = 1.0 / n, dx = (centre(std::min(1.0, t + dt)) - centre(std::max(0.0, t - dt))) / (2 * dt);
        double dy = tipY - rootY;
        // dy is negative because the tip is above the root, so nx is positive and rx is the right
        // edge.
        double len = std::sqrt(dx * dx + dy * dy), nx = -dy / len, ny = dx / len;
        double h = half(t);
        lx[i] = centre(t) - nx * h;
        rx[i] = centre(t) + nx * h;
        ys[i] = y - ny * h;
        ys[i] = y;
    }
    // Goes up the left edge and back down the right one. It is called twice, since the clip uses
    // up the first path before the final outline is stroked.
    auto outlinePath = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, lx[0], ys[0]);
        for (int i = 1; i <= n; ++i) cairo_line_to(cr, lx[i], ys[i]);
        for (int i = n; i >= 0; --i) cairo_line_to(cr, rx[i], ys[i]);
        cairo_close_path(cr);
    };
    // Rounded root end.
    pathEllipse(cr, centre(0), rootY, width / 2 * 0.8, 6);
    setColour(cr, Rgb::hex("d6d6d6"));
    cairo_fill(cr);
    outlinePath();
    setColour(cr, Rgb::hex("dcdcdc"));
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    // Grooves and shine: thin lines along the lock at fixed offsets from its centre line.
    const double offsets[] = {-0.75, -0.45, -0.15, 0.2, 0.5, 0.8};
    const double shades[] = {0.72, 0.9, 1.0, 0.84, 0.97, 0.7};
    for (int k = 0; k < 6; ++k) {
        cairo_new_path(cr);
        for (int i = 0; i <= n; ++i) {
            double t = static_cast<double>(i) / n;
            double x = centre(t) + offsets[k] * half(t);
            if (i == 0)
                cairo_move_to(cr, x, ys[i]);
            else
                cairo_line_to(cr, x, ys[i]);
        }
        double s = shades[k];
        // The third line, the white one, is drawn wider as the highlight.
        strokeWith(cr, Rgb{s, s, s, 1}, k == 2 ? 4.0 : 2.6);
    }
    if (style == "curl") {
        // Shade the far side of every turn so that the ringlet looks round.
        for (int i = 0; i < n; ++i) {
            double t = static_cast<double>(i) / n;
            // The cosine has the same angle as the sine in the centre line, so its sign tells
            // which way the lock is swinging. Bands darken with the swing: alpha is about 0.07 at
            // d = -0.2 and 0.35 at d = -1.
            double d = std::cos(2 * M_PI * cycles * t + phase);
            if (d < -0.2) {
                // ys falls as i grows, so ys[i + 1] is the upper edge of the band; this is also
                // why the loop stops before n. The extra 0.5 overlaps the next band and hides
                // seams.
                cairo_rectangle(cr, 0, ys[i + 1], W, ys[i] - ys[i + 1] + 0.5);
                setColour(cr, Rgb{0.55, 0.55, 0.55, 0.35 * (-d)});
                cairo_fill(cr);
            }
        }
    }
    // The clip has to go before the outline is stroked, or the outer half of the line would be cut
    // off.
    cairo_restore(cr);
    outlinePath();
    strokeWith(cr, Rgb::hex("a8a8a8"), 1.2);
}

// These objects do their work in their constructors, when static objects are initialised; nothing
// here refers to them again. Each ties a name to a drawing function, and all of these take a
// Canvas and an Item.
const Registrar r1("salon.body", body);
const Registrar r2("salon.eyewhite", eyeWhite);
const Registrar r3("salon.lens", eyeLens);
const Registrar r4("salon.lash", eyeLash);
const Registrar r5("salon.squint", squint);
const Registrar r6("salon.lid", eyeLid);
const Registrar r7("salon.brow", eyeBrow);
const Registrar r8("salon.lips", lips);
const Registrar r9("strand", strand);

}  // namespace

}  // namespace assetgen
