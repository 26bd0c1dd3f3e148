#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Size.h"
#include "engine/render/Image.h"
#include "engine/render/TextAlignment.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

// Measures and draws system-font text with SDL2_ttf, for labels.
//
// Units: one design unit is one pixel; a font size is the em size in those units (SDL_ttf at
// 72 dpi), rounded to a whole size, at least 1. Fonts are named as FontResolver takes them.
//
// Layout: the text is cut into lines at each '\n'. With a box width (dimensions.width > 0) a
// line longer than the box also breaks between words (a single word wider than the box stays
// whole and is clipped). Every line is the font's line skip high; the text's size is the widest
// line by the number of lines (0 x 0 for empty text). The picture has the box's size, a zero
// component of the box taking the text's size, and the lines are placed by the alignments.
//
// Pictures are white, premultiplied: each pixel is (c, c, c, c) with c the glyph coverage, so a
// label's colour and opacity tint it through the vertex colour.
//
// Ownership: a process-wide instance keeps the opened fonts (by file and size) until clearCache.
class TextRasterizer {
public:
    static TextRasterizer& getInstance();

    // The size of the text as laid out (see above); only the box width matters here.
    Size measure(const std::string& text, const std::string& fontName, float fontSize, float boxWidth = 0.f);
    Image rasterize(const std::string& text, const std::string& fontName, float fontSize, Size dimensions = Size(),
                    TextHAlignment hAlign = TextHAlignment::Left, TextVAlignment vAlign = TextVAlignment::Top);

    // Closes every opened font.
    void clearCache();

private:
    TextRasterizer() = default;
    ~TextRasterizer();
    TTF_Font* font(const std::string& fontName, int size);
    std::vector<std::string> layoutLines(TTF_Font* font, const std::string& text, float boxWidth) const;
    int lineWidth(TTF_Font* font, const std::string& line) const;

    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::set<std::string> reportedFiles_;
    bool ttfStarted_ = false;
    bool ttfFailed_ = false;
};

}  // namespace engine
