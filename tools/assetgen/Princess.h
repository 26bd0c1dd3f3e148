#pragma once

#include "Art.h"

namespace assetgen {

// The princess of the menus, drawn in parts so that the main menu's figure can move them.
// Units: r is the head's radius; (0, 0) is the head's centre; y grows downwards (cairo's
// direction). The whole figure spans y -1.45 r (crown) to 4.55 r (shoes).
struct PrincessPose {
    bool eyesOpen = true;
    bool mouthOpen = false;
};

void princessBackHair(cairo_t* cr, const Princess& p, int style, double r);
void princessSkirt(cairo_t* cr, const Princess& p, double r);
void princessBodice(cairo_t* cr, const Princess& p, double r);
void princessArm(cairo_t* cr, const Princess& p, double r, int side);    // from the shoulder down
void princessHead(cairo_t* cr, const Princess& p, int style, double r);  // face and front hair
void princessEyes(cairo_t* cr, const Princess& p, double r, bool open);
void princessMouth(cairo_t* cr, const Princess& p, double r, bool open);
void princessCrown(cairo_t* cr, double r);

// The whole figure.
void princessFigure(cairo_t* cr, const Princess& p, int style, double r, const PrincessPose& pose);

}  // namespace assetgen
