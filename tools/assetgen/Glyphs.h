#pragma once

#include <string>

#include "Canvas.h"

namespace assetgen {

// Small pictograms drawn centred on (cx, cy) within a square of side s, in the current colour
// scheme (fill and outline given).
void glyph(cairo_t* cr, const std::string& name, double cx, double cy, double s, const Rgb& fill, const Rgb& line);

// A round glossy button with a glyph: the look of every round button of the game.
void roundButton(Canvas& canvas, double cx, double cy, double r, const Rgb& base, const std::string& glyphName);

// A round medallion (the level map's activity icons): ring, gradient face and soft shadow.
void medallion(Canvas& canvas, double cx, double cy, double r, const Rgb& face, const Rgb& ring);

// A sparkle: a four-pointed star with a glow.
void sparkle(cairo_t* cr, double cx, double cy, double r, const Rgb& c);

}  // namespace assetgen
