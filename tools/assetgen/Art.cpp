/*
 * Holds what the asset painters share: a table from kind name to painter, a view set-up for
 * squeezed pictures, and fixed colours. Painters are stored under a kind and later looked up by
 * the same string.
 */
#include "Art.h"

#include <map>

namespace assetgen {

namespace {
// Built on the first call, so registration works even from another file's static initialiser.
std::map<std::string, Painter>& registry() {
    static std::map<std::string, Painter> r;
    return r;
}
}  // namespace

// Registering a kind again replaces its painter.
void registerPainter(const std::string& kind, Painter painter) { registry()[kind] = std::move(painter); }

// Null for an unknown kind. The pointer goes into the map's own entry, so adding other kinds
// leaves it valid.
const Painter* findPainter(const std::string& kind) {
    auto it = registry().find(kind);
    return it == registry().end() ? nullptr : &it->second;
}

// Returns the height to draw in. With height 1000 and squeeze 0.8, y is scaled by 1.25 and 800
// comes back, so 800 units fill the canvas. Any earlier transform is dropped, so call this before
// adding others.
double squeezeView(Canvas& canvas, double squeeze) {
    if (squeeze <= 0) squeeze = 1;
    cairo_identity_matrix(canvas.cr());
    cairo_scale(canvas.cr(), 1.0, 1.0 / squeeze);
    return canvas.height() * squeeze;
}

namespace palette {
const Rgb outline = Rgb::hex("5b2e5f");
const Rgb pink = Rgb::hex("ff8fc7"), pinkDark = Rgb::hex("d94f9a"), pinkLight = Rgb::hex("ffd6ea");
const Rgb purple = Rgb::hex("b57edc"), purpleDark = Rgb::hex("7e4fb0"), purpleLight = Rgb::hex("e8d6f7");
const Rgb mint = Rgb::hex("5ccfc0"), mintDark = Rgb::hex("2e9c8f"), mintLight = Rgb::hex("cdf3ee");
const Rgb gold = Rgb::hex("ffd45c"), goldDark = Rgb::hex("e0a526"), goldLight = Rgb::hex("fff0b8");
const Rgb sky = Rgb::hex("8fd3ff"), skyDark = Rgb::hex("3e9bd6"), skyLight = Rgb::hex("d9f1ff");
const Rgb cream = Rgb::hex("fff6e5"), white = Rgb::hex("ffffff"), grey = Rgb::hex("c9c3d1"),
          greyDark = Rgb::hex("8a8296"), wood = Rgb::hex("e8b985"), woodDark = Rgb::hex("b07a4a");
}  // namespace palette

// Counts from 1; any n outside 1 to 3 gives the first entry.
const Princess& princess(int n) {
    // Hair colours are those the salon's default hair tints each character with.
    static const Princess p[3] = {
        {Rgb::hex("ffe0cc"), Rgb::hex("f4bfa4"), Rgb::hex("704033"), Rgb::hex("4a2a22"), Rgb::hex("ff7fbf"),
         Rgb::hex("d9539a"), Rgb::hex("ffc2e2"), Rgb::hex("3f8fe0"), Rgb::hex("ef5f8f"), Rgb::hex("5a3026")},
        {Rgb::hex("fbe2c8"), Rgb::hex("eebf98"), Rgb::hex("b8866f"), Rgb::hex("8c5f4c"), Rgb::hex("b27be0"),
         Rgb::hex("8351b8"), Rgb::hex("e3cdf7"), Rgb::hex("3fae6a"), Rgb::hex("e8607a"), Rgb::hex("7a5040")},
        {Rgb::hex("e3b08e"), Rgb::hex("c98f6c"), Rgb::hex("1e1e1e"), Rgb::hex("0c0c0c"), Rgb::hex("45c3c0"),
         Rgb::hex("23908e"), Rgb::hex("bdf0ee"), Rgb::hex("7a4a26"), Rgb::hex("c9485e"), Rgb::hex("1a1410")},
    };
    return p[(n >= 1 && n <= 3) ? n - 1 : 0];
}

}  // namespace assetgen
