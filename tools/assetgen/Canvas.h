#pragma once

#include <cairo.h>

#include <functional>
#include <string>

namespace assetgen {

// A colour with components from 0 to 1, not premultiplied.
struct Rgb {
    double r = 0, g = 0, b = 0, a = 1;
    static Rgb hex(const std::string& text, double alpha = 1.0);  // "rrggbb" or "#rrggbb"
    Rgb mix(const Rgb& other, double t) const;                    // t = 0 gives *this
    Rgb lighter(double t) const { return mix({1, 1, 1, a}, t); }
    Rgb darker(double t) const { return mix({0, 0, 0, a}, t); }
    Rgb alpha(double na) const { return {r, g, b, na}; }
};

// One picture being drawn: a cairo image surface with its drawing context. Pixel coordinates are
// cairo's (origin top left, y down); callers that think in design units (y up) set a matrix first.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int width() const { return w_; }
    int height() const { return h_; }
    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return s_; }

    // Writes the picture as PNG with the strongest compression and no time or text chunks, so
    // that the same drawing always gives the same bytes. A picture without any transparent
    // pixel is written as RGB.
    bool savePng(const std::string& path) const;

    // Blurs the whole picture with three box passes (about a Gaussian of the given radius).
    void blur(int radius);

private:
    int w_, h_;
    cairo_surface_t* s_;
    cairo_t* cr_;
};

// Reads a PNG written by savePng (or any 8-bit RGB/RGBA PNG) into a new premultiplied surface;
// null when the file cannot be read. The caller destroys the surface.
cairo_surface_t* loadPng(const std::string& path);

// Shape paths (they only build the path; the caller fills or strokes it).
void pathRoundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void pathEllipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void pathStar(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turnDegrees = -90);
void pathHeart(cairo_t* cr, double cx, double cy, double size);

// Paint helpers.
void setColour(cairo_t* cr, const Rgb& c);
void fillVertical(cairo_t* cr, double y0, const Rgb& top, double y1, const Rgb& bottom, bool preserve = false);
void fillRadial(cairo_t* cr, double cx, double cy, double r, const Rgb& inner, const Rgb& outer, bool preserve = false);
void strokeWith(cairo_t* cr, const Rgb& c, double width, bool preserve = false);

// Fills the current path, then outlines it: the usual look of a cartoon shape.
void fillOutline(cairo_t* cr, const Rgb& fill, const Rgb& line, double width);

// Draws a soft shadow of a path built by `shape`: the path filled with `c` into a scratch
// layer, blurred, then painted offset by (dx, dy).
void softShadow(Canvas& canvas, const std::function<void(cairo_t*)>& shape, const Rgb& c, int radius, double dx,
                double dy);

// Text with pango. `font` is a pango font description such as "Comic Neue Bold 30".
// The text is centred on (cx, cy) in the current user space.
struct TextStyle {
    std::string font = "DejaVu Sans Bold 20";
    Rgb fill{1, 1, 1, 1};
    Rgb outline{0, 0, 0, 0};
    double outlineWidth = 0;
    // When 0 or more: the letters (single bytes, for Latin words) are set this many units apart,
    // ink to ink, instead of by the font's own advances, which leave a heavy outline merging
    // some pairs and others far apart.
    double letterGap = -1;
};
void drawText(cairo_t* cr, const std::string& text, double cx, double cy, const TextStyle& style, double maxWidth = 0);

}  // namespace assetgen
