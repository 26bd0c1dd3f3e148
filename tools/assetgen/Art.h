#pragma once

#include <functional>
#include <string>

#include "Canvas.h"
#include "Manifest.h"

namespace assetgen {

// A painter draws one picture of a manifest row's kind on a canvas of the row's size.
using Painter = std::function<void(Canvas&, const Item&)>;

void registerPainter(const std::string& kind, Painter painter);
const Painter* findPainter(const std::string& kind);

// Registers a painter when the program starts: `static Registrar r("kind", fn);`.
struct Registrar {
    Registrar(const char* kind, Painter painter) { registerPainter(kind, std::move(painter)); }
};

// Scenes squeeze some layers vertically (0.8 in the hair salon, 0.85 on the menus). A picture
// that the scene squeezes by s is drawn stretched by 1 / s, so that it looks right on screen.
// This sets the canvas up so that the painter draws in screen units, y down, on a virtual
// canvas of width x (height * s); it returns that virtual height.
double squeezeView(Canvas& canvas, double squeeze);

// The palette every picture shares.
namespace palette {
extern const Rgb outline;  // dark plum, the cartoon outline
extern const Rgb pink, pinkDark, pinkLight;
extern const Rgb purple, purpleDark, purpleLight;
extern const Rgb mint, mintDark, mintLight;
extern const Rgb gold, goldDark, goldLight;
extern const Rgb sky, skyDark, skyLight;
extern const Rgb cream, white, grey, greyDark, wood, woodDark;
}  // namespace palette

// The three princesses.
struct Princess {
    Rgb skin, skinShade, hair, hairShade, dress, dressShade, dressLight, eyes, lips, brow;
};
const Princess& princess(int n);  // n = 1, 2, 3; anything else gives the first

}  // namespace assetgen
