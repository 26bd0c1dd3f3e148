/*
 * Draws shapes, gradients, soft shadows and text onto an in-memory cairo image, and moves images
 * to and from PNG files. Canvas owns the surface and its drawing context; the path helpers only
 * add outlines to a context, and the fill and stroke helpers then paint whatever path is current.
 * Pixels are 32-bit words with alpha in the top byte and colour premultiplied by alpha, so saving
 * divides alpha out, loading multiplies it in, and blurring works on the stored values. Direct
 * pixel access has to be bracketed by cairo's flush and mark-dirty calls.
 */
#include "Canvas.h"

#include <pango/pangocairo.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace assetgen {

// Takes six hex digits with or without a leading '#': "#ff8000" gives 1.0, 128/255 and 0. Text of
// another length yields black with the given alpha, while six characters that don't start with a
// number make stoul throw.
Rgb Rgb::hex(const std::string& text, double alpha) {
    std::string t = text;
    if (!t.empty() && t[0] == '#') t = t.substr(1);
    unsigned v = 0;
    if (t.size() == 6) v = static_cast<unsigned>(std::stoul(t, nullptr, 16));
    return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0, alpha};
}

// Linear blend of all four components, alpha included: t = 0 gives this colour and t = 1 gives o.
// t isn't clamped, so values outside 0..1 extrapolate.
Rgb Rgb::mix(const Rgb& o, double t) const {
    return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
}

Canvas::Canvas(int width, int height) : w_(width), h_(height) {
    // A new image surface starts out fully transparent.
    s_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w_, h_);
    cr_ = cairo_create(s_);
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(s_);
}

bool Canvas::savePng(const std::string& path) const {
    // Completes pending drawing, so that the bytes read below are current.
    cairo_surface_flush(s_);
    const unsigned char* data = cairo_image_surface_get_data(s_);
    const int stride = cairo_image_surface_get_stride(s_);
    // A single pixel with alpha below 255 is enough to switch the file from RGB to RGBA.
    bool opaque = true;
    for (int y = 0; y < h_ && opaque; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < w_; ++x)
            if ((row[x] >> 24) != 255) {
                opaque = false;
                break;
            }
    }
    const int channels = opaque ? 3 : 4;
    std::vector<unsigned char> rows(static_cast<size_t>(w_) * h_ * channels);
    for (int y = 0; y < h_; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        unsigned char* out = rows.data() + static_cast<size_t>(y) * w_ * channels;
        for (int x = 0; x < w_; ++x) {
            uint32_t p = row[x];
            unsigned a = p >> 24, r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            // Undoes the premultiplication with rounding: a stored red of 64 at alpha 128 becomes
            // (64 * 255 + 64) / 128 = 128. Alpha 255 needs no change, and alpha 0 would divide by
            // zero.
            if (a != 0 && a != 255) {
                r = std::min(255u, (r * 255 + a / 2) / a);
                g = std::min(255u, (g * 255 + a / 2) / a);
                b = std::min(255u, (b * 255 + a / 2) / a);
            }
            if (a == 0) r = g = b = 0;  // keeps fully transparent areas uniform, so they pack well
            out[x * channels + 0] = static_cast<unsigned char>(r);
            out[x * channels + 1] = static_cast<unsigned char>(g);
            out[x * channels + 2] = static_cast<unsigned char>(b);
            if (channels == 4) out[x * channels + 3] = static_cast<unsigned char>(a);
        }
    }
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back here. The pixel rows are built before this point, so
    // the jump skips no destructor.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, w_, h_, 8, opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < h_; ++y) png_write_row(png, rows.data() + static_cast<size_t>(y) * w_ * channels);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing writes out buffered data, so a failure here also means the file wasn't saved.
    return std::fclose(f) == 0;
}

// Returns a new surface that the caller must destroy, or nullptr when the file can't be opened or
// libpng reports an error.
cairo_surface_t* loadPng(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return nullptr;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    cairo_surface_t* surface = nullptr;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(f);
        if (surface) cairo_surface_destroy(surface);
        return nullptr;
    }
    png_init_io(png, f);
    png_read_info(png, info);
    // These four conversions bring every PNG colour type and bit depth to 8-bit RGBA, with alpha
    // 255 where the image has none. The row size of w * 4 bytes below depends on all of them, and
    // they must be set before png_read_update_info.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    const int w = static_cast<int>(png_get_image_width(png, info));
    const int h = static_cast<int>(png_get_image_height(png, info));
    std::vector<unsigned char> pixels(static_cast<size_t>(w) * h * 4);
    std::vector<png_bytep> rows(h);
    for (int y = 0; y < h; ++y) rows[y] = pixels.data() + static_cast<size_t>(y) * w * 4;
    png_read_image(png, rows.data());
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < h; ++y) {
        uint32_t* out = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = rows[y] + x * 4;
            unsigned a = p[3];
            // Premultiplies with rounding: a component of 200 at alpha 128 becomes (25600 + 127) /
            // 255 = 100.
            unsigned r = (p[0] * a + 127) / 255, g = (p[1] * a + 127) / 255, b = (p[2] * a + 127) / 255;
            out[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

// Approximates a Gaussian blur in place by repeating a box average three times, along rows and
// then columns. A radius of zero or less leaves the image untouched. Averaging premultiplied
// values keeps transparent pixels from bleeding colour into their neighbours.
void Canvas::blur(int radius) {
    if (radius <= 0) return;
    cairo_surface_flush(s_);
    unsigned char* data = cairo_image_surface_get_data(s_);
    const int stride = cairo_image_surface_get_stride(s_);
    std::vector<float> buf(static_cast<size_t>(w_) * h_ * 4), tmp(buf.size());
    for (int y = 0; y < h_; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < w_; ++x)
            for (int c = 0; c < 4; ++c)
                buf[(static_cast<size_t>(y) * w_ + x) * 4 + c] = static_cast<float>((row[x] >> (8 * c)) & 255);
    }
    // Half-width of one box: a radius of 8 gives 4, a window of 9 samples, and the three passes
    // together spread a pixel by up to 12.
    const int r = std::max(1, radius / 2);
    // One running-sum pass along `lines` lines of `length` samples; at(line, i) is where sample i
    // of a line starts. Edges count as transparent.
    auto boxPass = [r](const std::vector<float>& from, std::vector<float>& to, int lines, int length, auto at) {
        for (int line = 0; line < lines; ++line)
            for (int c = 0; c < 4; ++c) {
                float sum = 0;
                // Sum of the window around sample 0, leaving out positions before the line's start
                // or past its end.
                for (int i = -r; i <= r; ++i)
                    if (i >= 0 && i < length) sum += from[at(line, i) + c];
                for (int i = 0; i < length; ++i) {
                    // Divides by the full window even near an edge. With r = 1, a line of 255s
                    // starts with (255 + 255) / 3 = 170.
                    to[at(line, i) + c] = sum / (2 * r + 1);
                    // Moves the window from i to i + 1 by dropping one sample and adding one, so
                    // the cost doesn't grow with the radius.
                    int out = i - r, in = i + r + 1;
                    if (out >= 0) sum -= from[at(line, out) + c];
                    if (in < length) sum += from[at(line, in) + c];
                }
            }
    };
    const int w = w_;
    // Both lambdas take the line number first and the position along it second, hence the swapped
    // x and y.
    auto alongRow = [w](int y, int x) { return (static_cast<size_t>(y) * w + x) * 4; };
    auto alongColumn = [w](int x, int y) { return (static_cast<size_t>(y) * w + x) * 4; };
    // Each round goes from buf to tmp and back, so the result always ends up in buf.
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(buf, tmp, h_, w_, alongRow);
        boxPass(tmp, buf, w_, h_, alongColumn);
    }
    for (int y = 0; y < h_; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < w_; ++x) {
            uint32_t v = 0;
            for (int c = 0; c < 4; ++c) {
                float f = buf[(static_cast<size_t>(y) * w_ + x) * 4 + c];
                // The running float sums can drift slightly outside 0..255, and an unclamped value
                // would spill into the neighbouring channel's bits.
                unsigned u = static_cast<unsigned>(std::lround(std::clamp(f, 0.f, 255.f)));
                v |= u << (8 * c);
            }
            // Keep premultiplied colour below alpha after rounding.
            unsigned a = v >> 24;
            unsigned rr = std::min((v >> 16) & 255, a), gg = std::min((v >> 8) & 255, a), bb = std::min(v & 255, a);
            row[x] = (a << 24) | (rr << 16) | (gg << 8) | bb;
        }
    }
    cairo_surface_mark_dirty(s_);
}

void pathRoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Caps the radius at half the shorter side: a 10 by 40 box with r = 8 uses 5, giving rounded
    // ends instead of overlapping corners.
    r = std::min({r, w / 2, h / 2});
    // Starts afresh, so cairo_arc doesn't draw a line from an earlier current point. The arcs
    // below are joined to each other by straight lines, which form the sides.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void pathEllipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // A zero scale can't be inverted and would put the context into an error state, so an empty
    // ellipse adds nothing.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    // Restoring brings back the old matrix but keeps the path, so a later stroke has even width
    // and isn't stretched with the ellipse.
    cairo_restore(cr);
}

// Alternates outer and inner corners around the centre; turn is the first tip's angle in degrees.
// Five points give ten corners 36 degrees apart. As y grows downward, turn = -90 points the first
// tip up.
void pathStar(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        double a = (turn + i * 180.0 / points) * M_PI / 180.0;
        double rr = (i % 2 == 0) ? outer : inner;
        double x = cx + rr * std::cos(a), y = cy + rr * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

// Runs from the bottom tip up the left side to the notch, then mirrors that down the right. The
// heart is s wide, from 0.35 * s below cy at the tip to the notch 0.25 * s above it.
void pathHeart(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + 0.35 * s);
    cairo_curve_to(cr, cx - 0.1 * s, cy + 0.25 * s, cx - 0.5 * s, cy + 0.05 * s, cx - 0.5 * s, cy - 0.18 * s);
    cairo_curve_to(cr, cx - 0.5 * s, cy - 0.42 * s, cx - 0.2 * s, cy - 0.5 * s, cx, cy - 0.25 * s);
    cairo_curve_to(cr, cx + 0.2 * s, cy - 0.5 * s, cx + 0.5 * s, cy - 0.42 * s, cx + 0.5 * s, cy - 0.18 * s);
    cairo_curve_to(cr, cx + 0.5 * s, cy + 0.05 * s, cx + 0.1 * s, cy + 0.25 * s, cx, cy + 0.35 * s);
    cairo_close_path(cr);
}

void setColour(cairo_t* cr, const Rgb& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// Fills the current path, blending from top at y0 to bottom at y1; beyond those the end colours
// continue. With preserve the path stays for a following stroke.
void fillVertical(cairo_t* cr, double y0, const Rgb& top, double y1, const Rgb& bottom, bool preserve) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, p);
    if (preserve)
        cairo_fill_preserve(cr);
    else
        cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void fillRadial(cairo_t* cr, double cx, double cy, double r, const Rgb& in, const Rgb& out, bool preserve) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, in.r, in.g, in.b, in.a);
    cairo_pattern_add_color_stop_rgba(p, 1, out.r, out.g, out.b, out.a);
    cairo_set_source(cr, p);
    if (preserve)
        cairo_fill_preserve(cr);
    else
        cairo_fill(cr);
    // The context holds its own reference to the pattern, so only ours is dropped here.
    cairo_pattern_destroy(p);
}

// Colour, line width, join and cap stay set on the context afterwards.
void strokeWith(cairo_t* cr, const Rgb& c, double width, bool preserve) {
    setColour(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (preserve)
        cairo_stroke_preserve(cr);
    else
        cairo_stroke(cr);
}

void fillOutline(cairo_t* cr, const Rgb& fill, const Rgb& line, double width) {
    setColour(cr, fill);
    cairo_fill_preserve(cr);
    // Stroked after the fill, so the inner half of the line lies over the fill's edge.
    strokeWith(cr, line, width);
}

// Call this before drawing the shape itself, or the shadow lands on top. The callback should only
// build a path, since filling happens here. radius, dx and dy are in surface pixels, whatever the
// canvas's current scale.
void softShadow(Canvas& canvas, const std::function<void(cairo_t*)>& shape, const Rgb& c, int radius, double dx,
                double dy) {
    Canvas layer(canvas.width(), canvas.height());
    cairo_matrix_t m;
    cairo_get_matrix(canvas.cr(), &m);
    // The layer shares the canvas's size and matrix, so the shape falls on the same pixels in
    // both.
    cairo_set_matrix(layer.cr(), &m);
    shape(layer.cr());
    setColour(layer.cr(), c);
    cairo_fill(layer.cr());
    layer.blur(radius);
    cairo_t* cr = canvas.cr();
    cairo_save(cr);
    // The layer is already in surface pixels; keeping the matrix would apply the canvas's
    // transform a second time.
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, layer.surface(), dx, dy);
    cairo_paint(cr);
    cairo_restore(cr);
}

namespace {

// A layout of the text in the style's font, with hinting and subpixel metrics off: the same text
// then lays out identically at any offset.
PangoLayout* textLayout(cairo_t* cr, const std::string& text, const PangoFontDescription* desc) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoContext* ctx = pango_layout_get_context(layout);
    cairo_font_options_t* fo = cairo_font_options_create();
    cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(ctx, fo);
    cairo_font_options_destroy(fo);
    // Makes the layout drop anything computed with the previous font options.
    pango_layout_context_changed(layout);
    pango_layout_set_font_description(layout, desc);
    pango_layout_set_text(layout, text.c_str(), -1);
    pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
    // The caller owns the layout and releases it with g_object_unref.
    return layout;
}

}  // namespace

// Centres the text on (cx, cy), vertically by its visible ink and not by the font's line height.
// Text wider than a positive maxWidth is shrunk to fit; it is never enlarged.
void drawText(cairo_t* cr, const std::string& text, double cx, double cy, const TextStyle& st, double maxWidth) {
    PangoFontDescription* desc = pango_font_description_from_string(st.font.c_str());
    PangoLayout* layout = textLayout(cr, text, desc);
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    // Evenly set letters: each letter's own layout (one baseline for all), placed by its ink.
    std::vector<PangoLayout*> letters;
    std::vector<PangoRectangle> letterInk;
    double width = logical.width;
    // A negative letterGap keeps the font's own spacing; zero or more is the gap between the ink
    // of neighbouring letters.
    if (st.letterGap >= 0 && text.size() > 1) {
        width = 0;
        for (char letter : text) {
            letters.push_back(textLayout(cr, std::string(1, letter), desc));
            PangoRectangle li, ll;
            pango_layout_get_pixel_extents(letters.back(), &li, &ll);
            letterInk.push_back(li);
            width += li.width;
        }
        // Ink widths of 10, 12 and 8 with a gap of 2 make 30 + 2 * 2 = 34.
        width += st.letterGap * static_cast<double>(text.size() - 1);
    }
    double scale = 1.0;
    if (maxWidth > 0 && width > maxWidth) scale = maxWidth / width;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, scale, scale);
    if (letters.empty()) {
        cairo_translate(cr, -logical.width / 2.0 - logical.x, -(ink.y + ink.height / 2.0));
        pango_cairo_layout_path(cr, layout);
    } else {
        double x = -width / 2.0;
        for (std::size_t i = 0; i < letters.size(); ++i) {
            cairo_save(cr);
            // Subtracting the letter's own ink offset puts its visible left edge exactly at x. The
            // vertical shift comes from the whole text, so letters of different heights aren't
            // centred one by one.
            cairo_translate(cr, x - letterInk[i].x, -(ink.y + ink.height / 2.0));
            pango_cairo_layout_path(cr, letters[i]);
            cairo_restore(cr);
            x += letterInk[i].width + st.letterGap;
            g_object_unref(letters[i]);
        }
    }
    if (st.outlineWidth > 0 && st.outline.a > 0) {
        setColour(cr, st.outline);
        // The stroke straddles the letter edge and the fill then covers its inner half, so the
        // width is doubled; dividing by scale cancels the shrinking. An outline of 3 at scale 0.5
        // is set as 12, drawn 6 wide, with 3 outside the letter.
        cairo_set_line_width(cr, st.outlineWidth * 2 / scale);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    setColour(cr, st.fill);
    cairo_fill(cr);
    cairo_restore(cr);
    pango_font_description_free(desc);
    g_object_unref(layout);
}

}  // namespace assetgen
