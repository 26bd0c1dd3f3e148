#pragma once

#include "Art.h"

namespace assetgen {

// The items the face close-up (make-up) and the full figure (dress-up, photo booth) both hold:
// one description each, which every picture of the item is drawn from (the close-up's layer,
// the figure's layer and both scenes' thumbnails), so that item k is the same item wherever a
// child sees it. Numbers run from 1, as the scenes number the items.
namespace looks {

// Hair: the colour and the cut. Lengths are in head radii (`Head::ry`) below the head's centre.
enum class HairExtra { None, Ponytail, TopBun, TwoBuns, Curls, Pigtails };
struct Hair {
    Rgb colour;
    double length;     // where the side locks end: 0.55 a bob, 1.1 the shoulders, 1.75 long
    bool sideParting;  // the fringe sweeps to one side instead of running straight across
    HairExtra extra;
};
const Hair& hair(int k);                 // 1..9
const Hair& defaultHair(int character);  // a character's own hair, 1..3

Rgb iris(int k);  // 1..10

struct Brow {
    Rgb colour;
    int arch;   // 0..3, how high the brow arches
    int thick;  // 0..2
};
Brow brow(int k);  // 1..9

struct Liner {
    Rgb colour;
    int wing;  // 0..4, the flick at the outer corner
};
Liner liner(int k);  // 1..10

Rgb shadow(int k);  // 1..10
Rgb blush(int k);   // 1..10

struct Lips {
    Rgb colour;
    int width, upper, lower;  // 0..2, 0..1, 0..3: fuller or slimmer lips
};
Lips lips(int k);  // 1..10

// Lash styles have no colour of their own: they are drawn light and take the lash tint.
struct Lash {
    int count;
    int length;  // 0..4
    int curl;    // 0..2
};
// The light the lash styles are drawn in, for the tint to multiply.
inline const Rgb kLashLight = Rgb::hex("f4f4f8");
Lash lash(int k);  // 1..10

enum class EarringShape { Hoop, Drop, Star, Heart, Pearls };
struct Earring {
    EarringShape shape;
    Rgb gem, metal;
};
Earring earring(int k);  // 1..10

struct Crown {
    Rgb metal, metalLight, metalDark;
    Rgb gem;
    int points;  // 3..5
    bool tall;
};
Crown crown(int k);  // 1..10

// Where a head is drawn: its centre and radii in the drawing's units (y up), and the width of
// the cartoon outline there. Hair is drawn in head units, so that it keeps its cut at any scale.
struct Head {
    double cx, cy, rx, ry;
    double line;
};

// The hair on a head: the cap, the locks and whatever the cut adds, with the face below the
// fringe left clear (drawn apart and laid on, so it may go over a picture already drawn).
void drawHair(cairo_t* cr, const Hair& h, const Head& head);

// One earring hanging from a lobe at (x, y), y up. `size` is drawing units to the figure's unit,
// so the close-up and the figure draw the same shape; `line` weighs the outline, which a small
// picture needs heavier to read.
void drawEarring(cairo_t* cr, const Earring& e, double x, double y, double size, double line);

// The crown standing on its band, centred at (cx, base), y up; `size` and `line` as for an
// earring (the outline is `line` wide in the figure's units).
void drawCrown(cairo_t* cr, const Crown& k, double cx, double base, double size, double line);

}  // namespace looks

}  // namespace assetgen
