/*
 * Draws the princess as a stack of cairo shapes whose sizes are multiples of the head radius r, so
 * the same curves serve any scale. princessFigure paints the parts from back to front, so later
 * parts cover the seams of earlier ones. The arm and the crown draw around their own origin and
 * need a translate from the caller; the other parts place themselves in the head-centred frame.
 * Back hair and head must get the same style, because the ponytails and their ties are drawn by
 * different functions.
 */
#include "Princess.h"

#include <cmath>

namespace assetgen {

using namespace palette;

// Style 2 gives ponytails and style 3 shorter hair with a bun; any other number gives the long
// loose hair. It has to be drawn before the head, which hides its inner edges.
void princessBackHair(cairo_t* cr, const Princess& p, int style, double r) {
    cairo_new_path(cr);
    if (style == 2) {
        // Two long ponytails.
        for (int side = -1; side <= 1; side += 2) {
            // A sub-path for each tail lets both share the one fill and outline after the
            // branches.
            cairo_new_sub_path(cr);
            cairo_move_to(cr, side * 0.75 * r, -0.5 * r);
            cairo_curve_to(cr, side * 1.7 * r, -0.3 * r, side * 1.6 * r, 1.6 * r, side * 1.25 * r, 2.4 * r);
            cairo_curve_to(cr, side * 1.05 * r, 1.6 * r, side * 0.9 * r, 0.6 * r, side * 0.6 * r, 0.0);
            cairo_close_path(cr);
        }
    } else {
        // The lower edge sags below len: the middle of its curve lies at len + 0.75 * 0.15, so 2.5
        // reaches about 2.61 r.
        const double len = style == 3 ? 1.9 : 2.5;
        cairo_move_to(cr, -1.0 * r, -0.2 * r);
        cairo_curve_to(cr, -1.25 * r, 0.8 * r, -1.35 * r, 1.6 * r, -1.2 * r, len * r);
        cairo_curve_to(cr, -0.6 * r, (len + 0.15) * r, 0.6 * r, (len + 0.15) * r, 1.2 * r, len * r);
        cairo_curve_to(cr, 1.35 * r, 1.6 * r, 1.25 * r, 0.8 * r, 1.0 * r, -0.2 * r);
        cairo_close_path(cr);
    }
    // The final true keeps the path after filling, so that the stroke can outline the same shape.
    fillVertical(cr, -r, p.hair.lighter(0.1), 2.5 * r, p.hairShade, true);
    strokeWith(cr, outline, r * 0.035);
    if (style == 3) {
        // The bun spans -1.43 r to -0.67 r; the front hair, drawn later, covers its lower part.
        pathEllipse(cr, 0, -1.05 * r, 0.45 * r, 0.38 * r);  // a bun on top
        fillRadial(cr, -0.1 * r, -1.15 * r, 0.5 * r, p.hair.lighter(0.2), p.hairShade, true);
        strokeWith(cr, outline, r * 0.035);
    }
}

// The waist starts at 2.15 r while the bodice reaches down to 2.25 r. This overlap of 0.1 r hides
// the seam once the bodice is drawn on top.
void princessSkirt(cairo_t* cr, const Princess& p, double r) {
    cairo_new_path(cr);
    cairo_move_to(cr, -0.38 * r, 2.15 * r);
    cairo_curve_to(cr, -0.8 * r, 2.9 * r, -1.4 * r, 3.6 * r, -1.6 * r, 4.3 * r);
    cairo_curve_to(cr, -0.8 * r, 4.5 * r, 0.8 * r, 4.5 * r, 1.6 * r, 4.3 * r);
    cairo_curve_to(cr, 1.4 * r, 3.6 * r, 0.8 * r, 2.9 * r, 0.38 * r, 2.15 * r);
    cairo_close_path(cr);
    fillVertical(cr, 2.1 * r, p.dressLight, 4.4 * r, p.dress, true);
    strokeWith(cr, outline, r * 0.035);
    // Frills and sparkles on the hem.
    for (int i = 0; i < 8; ++i) {
        // Frill centres run from -1.4 r to 1.4 r. The half width of 0.22 r is more than half the
        // 0.4 r step, so neighbours overlap by 0.04 r and leave no gaps.
        double x = -1.4 * r + i * 0.4 * r;
        pathEllipse(cr, x, 4.33 * r, 0.22 * r, 0.1 * r);
    }
    setColour(cr, white);
    cairo_fill(cr);
    for (int i = 0; i < 5; ++i) {
        // The remainder makes a zigzag: stars 0, 2 and 4 sit at 3.1 r, stars 1 and 3 at 3.6 r.
        double x = -0.8 * r + i * 0.4 * r, y = (3.1 + (i % 2) * 0.5) * r;
        pathStar(cr, x, y, 0.1 * r, 0.04 * r, 5);
    }
    setColour(cr, white.alpha(0.9));
    cairo_fill(cr);
    // Shoes peeping out.
    for (int side = -1; side <= 1; side += 2) {
        // The shoes reach 4.56 r, but the hem's lowest point is 4.45 r, so they show below it.
        pathEllipse(cr, side * 0.35 * r, 4.47 * r, 0.22 * r, 0.09 * r);
        fillOutline(cr, p.dressShade, outline, r * 0.03);
    }
}

void princessBodice(cairo_t* cr, const Princess& p, double r) {
    // The neck goes first: the bodice covers its lower end, and the face, drawn later, covers its
    // top.
    pathRoundRect(cr, -0.15 * r, 0.8 * r, 0.3 * r, 0.5 * r, 0.1 * r);  // neck
    setColour(cr, p.skin);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, -0.55 * r, 1.25 * r);
    cairo_curve_to(cr, -0.3 * r, 1.15 * r, 0.3 * r, 1.15 * r, 0.55 * r, 1.25 * r);
    cairo_curve_to(cr, 0.5 * r, 1.7 * r, 0.4 * r, 2.0 * r, 0.38 * r, 2.25 * r);
    cairo_line_to(cr, -0.38 * r, 2.25 * r);
    cairo_curve_to(cr, -0.4 * r, 2.0 * r, -0.5 * r, 1.7 * r, -0.55 * r, 1.25 * r);
    cairo_close_path(cr);
    fillVertical(cr, 1.1 * r, p.dress, 2.3 * r, p.dressShade, true);
    strokeWith(cr, outline, r * 0.035);
    // A bow at the waist and a pendant.
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        // Both triangles start at the same point, which forms the knot of the bow on the waist
        // seam.
        cairo_move_to(cr, 0, 2.2 * r);
        cairo_line_to(cr, side * 0.3 * r, 2.05 * r);
        cairo_line_to(cr, side * 0.3 * r, 2.35 * r);
        cairo_close_path(cr);
        fillOutline(cr, white, outline, r * 0.025);
    }
    pathHeart(cr, 0, 1.45 * r, 0.18 * r);
    fillOutline(cr, gold, outline, r * 0.02);
    for (int side = -1; side <= 1; side += 2) {  // puffed sleeves
        // The sleeves sit almost on the shoulder joints at 0.6 r, 1.35 r, which the callers of
        // princessArm use; move them together.
        pathEllipse(cr, side * 0.58 * r, 1.35 * r, 0.24 * r, 0.2 * r);
        fillRadial(cr, side * 0.6 * r, 1.3 * r, 0.3 * r, p.dressLight, p.dress, true);
        strokeWith(cr, outline, r * 0.03);
    }
}

// The side is -1 or 1 and only mirrors the lean. The caller moves the origin to the shoulder.
void princessArm(cairo_t* cr, const Princess& p, double r, int side) {
    // Shoulder at (0, 0); the arm hangs down and a little outwards; the hand at its end.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, side * 0.12 * r, 0.5 * r, side * 0.2 * r, 0.9 * r, side * 0.22 * r, 1.25 * r);
    // The limb is one curve stroked twice. The wide dark stroke keeps the path, and the narrower
    // skin stroke leaves (0.26 - 0.19) / 2 = 0.035 r of outline on each side.
    strokeWith(cr, outline, 0.26 * r, true);
    strokeWith(cr, p.skin, 0.19 * r);
    pathEllipse(cr, side * 0.22 * r, 1.32 * r, 0.13 * r, 0.14 * r);
    fillOutline(cr, p.skin, outline, r * 0.03);
}

void princessHead(cairo_t* cr, const Princess& p, int style, double r) {
    // Face.
    pathEllipse(cr, 0, 0.05 * r, 0.88 * r, 0.92 * r);
    fillRadial(cr, -0.2 * r, -0.1 * r, 1.2 * r, p.skin.lighter(0.3), p.skin.mix(p.skinShade, 0.5), true);
    strokeWith(cr, outline, r * 0.035);
    for (int side = -1; side <= 1; side += 2) {
        pathEllipse(cr, side * 0.5 * r, 0.38 * r, 0.2 * r, 0.11 * r);
        // The blush fades to alpha 0 at 0.2 r, the ellipse's half width, so its left and right
        // ends show no edge.
        fillRadial(cr, side * 0.5 * r, 0.38 * r, 0.2 * r, Rgb::hex("ff8fa8", 0.6), Rgb::hex("ff8fa8", 0.0));
    }
    cairo_new_path(cr);
    cairo_move_to(cr, -0.05 * r, 0.28 * r);
    cairo_curve_to(cr, -0.02 * r, 0.32 * r, 0.02 * r, 0.32 * r, 0.05 * r, 0.28 * r);
    strokeWith(cr, p.skinShade.darker(0.2), r * 0.03);
    // Front hair: a cap with a swept fringe.
    cairo_new_path(cr);
    // The path goes over the crown of the head from left to right, then returns along the fringe
    // in three scallops. It must follow the face to cover the forehead.
    cairo_move_to(cr, -0.95 * r, 0.3 * r);
    cairo_curve_to(cr, -1.1 * r, -0.6 * r, -0.6 * r, -1.08 * r, 0.0, -1.05 * r);
    cairo_curve_to(cr, 0.6 * r, -1.08 * r, 1.1 * r, -0.6 * r, 0.95 * r, 0.3 * r);
    cairo_curve_to(cr, 0.85 * r, -0.1 * r, 0.75 * r, -0.35 * r, 0.55 * r, -0.45 * r);
    cairo_curve_to(cr, 0.35 * r, -0.2 * r, 0.1 * r, -0.3 * r, -0.05 * r, -0.5 * r);
    cairo_curve_to(cr, -0.25 * r, -0.25 * r, -0.55 * r, -0.3 * r, -0.72 * r, -0.4 * r);
    cairo_curve_to(cr, -0.85 * r, -0.2 * r, -0.9 * r, 0.0, -0.95 * r, 0.3 * r);
    cairo_close_path(cr);
    fillVertical(cr, -1.05 * r, p.hair.lighter(0.15), 0.3 * r, p.hairShade, true);
    strokeWith(cr, outline, r * 0.035);
    cairo_new_path(cr);
    cairo_move_to(cr, -0.5 * r, -0.85 * r);
    cairo_curve_to(cr, -0.2 * r, -0.98 * r, 0.2 * r, -0.98 * r, 0.45 * r, -0.85 * r);
    strokeWith(cr, Rgb{1, 1, 1, 0.45}, r * 0.06);
    if (style == 2) {  // hair ties of the ponytails
        for (int side = -1; side <= 1; side += 2) {
            // The ties cover the upper ends of the ponytails that princessBackHair starts at 0.75
            // r, -0.5 r.
            pathEllipse(cr, side * 0.86 * r, -0.42 * r, 0.12 * r, 0.12 * r);
            fillOutline(cr, pink, outline, r * 0.025);
        }
    }
}

void princessEyes(cairo_t* cr, const Princess& p, double r, bool open) {
    for (int side = -1; side <= 1; side += 2) {
        const double ex = side * 0.36 * r, ey = 0.06 * r;
        if (open) {
            // The open eye is built up in layers, white, iris, pupil and glint, each partly
            // covering the one before.
            pathEllipse(cr, ex, ey, 0.2 * r, 0.24 * r);
            fillOutline(cr, white, outline, r * 0.025);
            pathEllipse(cr, ex, ey + 0.03 * r, 0.14 * r, 0.18 * r);
            fillRadial(cr, ex, ey + 0.1 * r, 0.2 * r, p.eyes.lighter(0.4), p.eyes.darker(0.3));
            pathEllipse(cr, ex, ey + 0.04 * r, 0.07 * r, 0.09 * r);
            setColour(cr, Rgb::hex("1a1020"));
            cairo_fill(cr);
            // The glint is shifted left in both eyes instead of being mirrored, so the light seems
            // to come from one side.
            pathEllipse(cr, ex - 0.05 * r, ey - 0.06 * r, 0.05 * r, 0.05 * r);
            setColour(cr, white);
            cairo_fill(cr);
            cairo_new_path(cr);
            // With y downwards, angles from 1.1 to 1.9 pi pass through the top of the circle,
            // giving the upper lid.
            cairo_arc(cr, ex, ey + 0.02 * r, 0.22 * r, M_PI * 1.1, M_PI * 1.9);
            strokeWith(cr, Rgb::hex("2b1b2e"), r * 0.05);
            cairo_new_path(cr);
            cairo_move_to(cr, ex + side * 0.18 * r, ey - 0.12 * r);
            cairo_line_to(cr, ex + side * 0.27 * r, ey - 0.2 * r);
            strokeWith(cr, Rgb::hex("2b1b2e"), r * 0.035);
        } else {
            cairo_new_path(cr);
            // The negative direction runs from 0.9 down to 0.1 pi through the bottom of the
            // circle, so the closed lid curves downwards.
            cairo_arc_negative(cr, ex, ey - 0.05 * r, 0.19 * r, M_PI * 0.9, M_PI * 0.1);
            strokeWith(cr, Rgb::hex("2b1b2e"), r * 0.05);
        }
        // Eyebrows.
        cairo_new_path(cr);
        // The brows belong to both eye states, so swapping the open and closed pictures never
        // loses them.
        cairo_move_to(cr, ex - 0.16 * r, ey - 0.36 * r);
        cairo_curve_to(cr, ex - 0.05 * r, ey - 0.42 * r, ex + 0.07 * r, ey - 0.42 * r, ex + 0.17 * r, ey - 0.37 * r);
        strokeWith(cr, p.brow, r * 0.04);
    }
}

void princessMouth(cairo_t* cr, const Princess& p, double r, bool open) {
    if (open) {
        cairo_new_path(cr);
        cairo_move_to(cr, -0.2 * r, 0.5 * r);
        cairo_curve_to(cr, -0.1 * r, 0.52 * r, 0.1 * r, 0.52 * r, 0.2 * r, 0.5 * r);
        cairo_curve_to(cr, 0.15 * r, 0.72 * r, -0.15 * r, 0.72 * r, -0.2 * r, 0.5 * r);
        cairo_close_path(cr);
        fillOutline(cr, Rgb::hex("a3304f"), outline, r * 0.025);
        pathEllipse(cr, 0, 0.64 * r, 0.09 * r, 0.04 * r);
        setColour(cr, Rgb::hex("ff8aa8"));
        cairo_fill(cr);
    } else {
        cairo_new_path(cr);
        cairo_move_to(cr, -0.17 * r, 0.52 * r);
        cairo_curve_to(cr, -0.08 * r, 0.62 * r, 0.08 * r, 0.62 * r, 0.17 * r, 0.52 * r);
        strokeWith(cr, p.lips.darker(0.2), r * 0.045);
    }
}

// The base line is y = 0 and the middle point rises to -0.44 r, so the caller's shift sets where
// the crown rests.
void princessCrown(cairo_t* cr, double r) {
    cairo_new_path(cr);
    cairo_move_to(cr, -0.42 * r, 0);
    cairo_line_to(cr, -0.48 * r, -0.36 * r);
    cairo_line_to(cr, -0.22 * r, -0.16 * r);
    cairo_line_to(cr, 0, -0.44 * r);
    cairo_line_to(cr, 0.22 * r, -0.16 * r);
    cairo_line_to(cr, 0.48 * r, -0.36 * r);
    cairo_line_to(cr, 0.42 * r, 0);
    cairo_close_path(cr);
    fillVertical(cr, -0.44 * r, goldLight, 0, goldDark, true);
    strokeWith(cr, outline, r * 0.03);
    pathEllipse(cr, 0, -0.12 * r, 0.07 * r, 0.07 * r);
    fillOutline(cr, pink, outline, r * 0.02);
    for (int s = -1; s <= 1; s += 2) {
        pathEllipse(cr, s * 0.26 * r, -0.06 * r, 0.05 * r, 0.05 * r);
        fillOutline(cr, sky, outline, r * 0.02);
    }
}

// The order of calls is the stacking order. Only the eyes and mouth depend on the pose.
void princessFigure(cairo_t* cr, const Princess& p, int style, double r, const PrincessPose& pose) {
    princessBackHair(cr, p, style, r);
    princessSkirt(cr, p, r);
    princessBodice(cr, p, r);
    for (int side = -1; side <= 1; side += 2) {
        // Without the save and restore, the first shoulder's translate would also shift the second
        // arm and the head.
        cairo_save(cr);
        cairo_translate(cr, side * 0.6 * r, 1.35 * r);
        princessArm(cr, p, r, side);
        cairo_restore(cr);
    }
    princessHead(cr, p, style, r);
    princessEyes(cr, p, r, pose.eyesOpen);
    princessMouth(cr, p, r, pose.mouthOpen);
    cairo_save(cr);
    // This puts the crown's base inside the front hair, whose top is near -1.05 r, and its tip at
    // -1.32 r.
    cairo_translate(cr, 0, -0.88 * r);
    princessCrown(cr, r);
    cairo_restore(cr);
}

}  // namespace assetgen
