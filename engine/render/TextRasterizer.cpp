/*
 * Turns text into line sizes and white coverage pictures through SDL_ttf. Both measure and
 * rasterize get a font from font() and their lines from layoutLines(), so a measured size matches
 * what is drawn for the same box width. SDL_ttf starts with the first font asked for, and opened
 * fonts stay in a shared map until clearCache closes them and stops the library.
 */
#include "engine/render/TextRasterizer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/FontResolver.h"

namespace engine {

namespace {

// Rounds to the nearest whole size, halves upwards: 23.5 gives 24 and 0.4 gives 1. The cap of 4096
// keeps huge or infinite sizes within what an int holds.
int wholeSize(float fontSize) {
    if (!(fontSize >= 1.f)) return 1;  // also catches NaN
    return static_cast<int>(std::lround(std::min(fontSize, 4096.f)));
}

// Begins with one empty string, so there is always a paragraph to append to. "a\n\nb" gives "a",
// "" and "b", and a trailing newline gives a last empty line that still counts in the height.
std::vector<std::string> splitParagraphs(const std::string& text) {
    std::vector<std::string> out(1);
    for (char c : text) {
        if (c == '\n')
            out.emplace_back();
        else
            out.back().push_back(c);
    }
    return out;
}

}  // namespace

TextRasterizer& TextRasterizer::getInstance() {
    static TextRasterizer instance;
    return instance;
}

TextRasterizer::~TextRasterizer() { clearCache(); }

// Fonts must be closed before TTF_Quit, and pointers obtained from font() are dead afterwards. The
// next font() call starts SDL_ttf again, but a start that failed earlier is remembered and not
// retried.
void TextRasterizer::clearCache() {
    for (auto& entry : fonts_)
        if (entry.second) TTF_CloseFont(entry.second);
    fonts_.clear();
    if (ttfStarted_) {
        TTF_Quit();
        ttfStarted_ = false;
    }
}

// The returned font belongs to the cache, so callers must not close it. Null means that text
// cannot be drawn with this name and size.
TTF_Font* TextRasterizer::font(const std::string& fontName, int size) {
    if (!ttfStarted_) {
        if (ttfFailed_) return nullptr;
        if (TTF_Init() != 0) {
            ttfFailed_ = true;
            ENGINE_LOGE("TextRasterizer", "SDL_ttf does not start: %s; text shows nothing", TTF_GetError());
            return nullptr;
        }
        ttfStarted_ = true;
    }
    FontResolver& resolver = FontResolver::getInstance();
    std::string path = resolver.resolve(fontName);
    if (path.empty()) return nullptr;
    auto key = std::make_pair(path, size);
    auto found = fonts_.find(key);
    if (found != fonts_.end()) return found->second;

    TTF_Font* opened = TTF_OpenFont(path.c_str(), size);
    if (!opened) {
        // insert reports true only the first time, so a bad file is logged once, whatever sizes
        // are asked for later.
        if (reportedFiles_.insert(path).second)
            ENGINE_LOGE("TextRasterizer", "cannot open font file %s (%s); using the fallback font", path.c_str(),
                        TTF_GetError());
        std::string fallback = resolver.fallbackFont();
        if (!fallback.empty() && fallback != path) opened = TTF_OpenFont(fallback.c_str(), size);
    }
    // Stored under the requested path even when the fallback was opened or nothing was. Later
    // calls then skip the failed open, and each non-null entry is a handle of its own that
    // clearCache closes once.
    fonts_[key] = opened;
    return opened;
}

int TextRasterizer::lineWidth(TTF_Font* f, const std::string& line) const {
    if (line.empty()) return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, line.c_str(), &w, &h) != 0) return 0;
    return w;
}

std::vector<std::string> TextRasterizer::layoutLines(TTF_Font* f, const std::string& text, float boxWidth) const {
    std::vector<std::string> lines;
    if (text.empty()) return lines;
    for (const auto& paragraph : splitParagraphs(text)) {
        // Written as a negated comparison so that a NaN width means no wrapping, as zero does.
        if (!(boxWidth > 0.f) || static_cast<float>(lineWidth(f, paragraph)) <= boxWidth) {
            lines.push_back(paragraph);
            continue;
        }
        std::string current;
        std::size_t start = 0;
        // The bound is inclusive so that a trailing space yields a final empty word; start then
        // becomes size + 1 and ends the loop. If five letters fit, "aa bb cc" becomes "aa bb" and
        // "cc".
        while (start <= paragraph.size()) {
            std::size_t end = paragraph.find(' ', start);
            if (end == std::string::npos) end = paragraph.size();
            std::string word = paragraph.substr(start, end - start);
            std::string joined = current.empty() ? word : current + " " + word;
            // An empty current takes any word, however wide, which also means that leading spaces
            // vanish from a paragraph being wrapped.
            if (current.empty() || static_cast<float>(lineWidth(f, joined)) <= boxWidth) {
                current = joined;
            } else {
                lines.push_back(current);
                current = word;
            }
            start = end + 1;
        }
        lines.push_back(current);
    }
    return lines;
}

Size TextRasterizer::measure(const std::string& text, const std::string& fontName, float fontSize, float boxWidth) {
    if (text.empty()) return Size();
    TTF_Font* f = font(fontName, wholeSize(fontSize));
    if (!f) return Size();
    std::vector<std::string> lines = layoutLines(f, text, boxWidth);
    int widest = 0;
    for (const auto& line : lines) widest = std::max(widest, lineWidth(f, line));
    return Size(static_cast<float>(widest), static_cast<float>(TTF_FontLineSkip(f) * static_cast<int>(lines.size())));
}

Image TextRasterizer::rasterize(const std::string& text, const std::string& fontName, float fontSize, Size dimensions,
                                TextHAlignment hAlign, TextVAlignment vAlign) {
    Size measured = measure(text, fontName, fontSize, dimensions.width);
    // A positive box side wins over the measured one, and fractions round up so that no partial
    // pixel is lost: 100.2 gives 101. Sides are capped at 16384.
    auto side = [](float box, float fallback) {
        float v = box > 0.f ? box : fallback;
        return static_cast<int>(std::ceil(std::min(v, 16384.f)));
    };
    Image image(side(dimensions.width, measured.width), side(dimensions.height, measured.height), Color4B(0, 0, 0, 0),
                true);
    if (text.empty() || image.isEmpty()) return image;
    TTF_Font* f = font(fontName, wholeSize(fontSize));
    // Without a font the caller still gets a transparent picture of the requested box size.
    if (!f) return image;

    std::vector<std::string> lines = layoutLines(f, text, dimensions.width);
    const int skip = TTF_FontLineSkip(f);
    const int block = skip * static_cast<int>(lines.size());
    // A block taller than the picture gives a negative top when centred or at the bottom: three
    // lines of 20 in a height of 50 start at -5 when centred.
    int top = vAlign == TextVAlignment::Top      ? 0
              : vAlign == TextVAlignment::Bottom ? image.getHeight() - block
                                                 : (image.getHeight() - block) / 2;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        // Skipped lines keep their index, so the lines below stay in place.
        if (line.empty()) continue;
        SDL_Surface* rendered = TTF_RenderUTF8_Blended(f, line.c_str(), SDL_Color{255, 255, 255, 255});
        if (!rendered) continue;
        // RGBA32 means bytes in the order R, G, B, A on any machine, which is why coverage is read
        // at offset 3 below.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(rendered);
        if (!rgba) continue;
        int width = lineWidth(f, line);
        int left = hAlign == TextHAlignment::Left    ? 0
                   : hAlign == TextHAlignment::Right ? image.getWidth() - width
                                                     : (image.getWidth() - width) / 2;
        int lineTop = top + static_cast<int>(i) * skip;
        SDL_LockSurface(rgba);
        for (int y = 0; y < rgba->h; ++y) {
            // Rows are stepped by pitch, since a surface may pad them beyond four bytes a pixel.
            const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch;
            for (int x = 0; x < rgba->w; ++x) {
                uint8_t a = row[x * 4 + 3];
                if (a == 0) continue;
                int px = left + x, py = lineTop + y;
                // A line's surface can be taller than the line skip and overlap its neighbour. The
                // larger coverage wins, so 40 over an existing 200 leaves 200. The loop tests no
                // bounds itself and relies on Image for pixels outside the picture.
                uint8_t c = std::max(a, image.getPixel(px, py).a);
                image.setPixel(px, py, Color4B(c, c, c, c));
            }
        }
        SDL_UnlockSurface(rgba);
        SDL_FreeSurface(rgba);
    }
    return image;
}

}  // namespace engine
