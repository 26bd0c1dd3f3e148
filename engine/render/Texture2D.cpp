#include "engine/render/Texture2D.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/GL.h"
#include "engine/render/GLContext.h"

namespace engine {

Texture2D* Texture2D::createWithImage(const Image& image) { return autoreleased(newWithImage(image)); }

Texture2D* Texture2D::createPlaceholder() { return autoreleased(newPlaceholder()); }

Texture2D* Texture2D::newWithImage(const Image& image) { return newWithImage(Image(image)); }

Texture2D* Texture2D::newWithImage(Image&& image) {
    auto* texture = new Texture2D();
    texture->width_ = image.getWidth();
    texture->height_ = image.getHeight();
    image.premultiplyAlpha();
    texture->pixels_ = std::move(image.getData());
    image = Image();
    texture->notePixels();
    return texture;
}

namespace {

// The most rows one band of the outline spans, and the most its straight sides may leave beside
// the rows' own bounds (pixels a row, both sides together): longer bands keep the triangles few,
// which a GPU pays for as much as for the pixels they fill; tighter ones fill fewer pixels.
constexpr int kMaxBandRows = 128;
constexpr float kWastePerRow = 8.f;

// Joins a band to the one above when together they make one straight-sided band.
void appendBand(std::vector<Texture2D::Band>& bands, const Texture2D::Band& band) {
    if (!bands.empty()) {
        Texture2D::Band& above = bands.back();
        auto straight = [&](float top, float middle, float bottom) {
            return (middle - top) * (band.bottom - above.top) == (bottom - top) * (above.bottom - above.top);
        };
        if (above.bottom == band.top && above.bottomLeft == band.topLeft && above.bottomRight == band.topRight &&
            straight(above.topLeft, band.topLeft, band.bottomLeft) &&
            straight(above.topRight, band.topRight, band.bottomRight)) {
            above.bottom = band.bottom;
            above.bottomLeft = band.bottomLeft;
            above.bottomRight = band.bottomRight;
            return;
        }
    }
    bands.push_back(band);
}

// One outline of a run of rows that show (`lo`, `hi` as for plannedRun): each band, from the
// top, the longest that wastes little beside its rows.
void greedyRun(int y0, int y1, const std::vector<float>& lo, const std::vector<float>& hi, float width,
               std::vector<Texture2D::Band>& out) {
    // A corner's bound where two rows meet; rows outside the run are free.
    auto rowLo = [&](int y) { return y >= y0 && y < y1 ? lo[y] : width; };
    auto rowHi = [&](int y) { return y >= y0 && y < y1 ? hi[y] : 0.f; };
    float left = rowLo(y0), right = rowHi(y0);
    int top = y0;
    while (top < y1) {
        // The longest band, up to kMaxBandRows, whose straight sides stay outside its rows and
        // waste little beside them.
        int best = 1;
        float bestLeft = 0.f, bestRight = width;
        for (int n = 1; n <= std::min(kMaxBandRows, y1 - top); ++n) {
            const int bottom = top + n;
            const auto span = static_cast<float>(n);
            // The corner at `bottom` as far in as every row edge the side passes allows.
            float nextLeft = std::min(rowLo(bottom - 1), rowLo(bottom));
            float nextRight = std::max(rowHi(bottom - 1), rowHi(bottom));
            for (int y = top; y < bottom; ++y) {
                for (int edge : {y, y + 1}) {
                    if (edge == top) continue;
                    const float k = span / static_cast<float>(edge - top);
                    nextLeft = std::min(nextLeft, left + (lo[y] - left) * k);
                    nextRight = std::max(nextRight, right + (hi[y] - right) * k);
                }
            }
            if (n > 1 && (nextLeft < 0.f || nextRight > width)) break;
            float waste = 0.f;
            for (int y = top; y < bottom; ++y) {
                const float t = (static_cast<float>(y - top) + 0.5f) / span;
                waste += lo[y] - (left + (nextLeft - left) * t) + (right + (nextRight - right) * t) - hi[y];
            }
            if (n > 1 && waste > kWastePerRow * span) continue;
            best = n;
            bestLeft = std::max(0.f, nextLeft);
            bestRight = std::min(width, nextRight);
        }
        const int bottom = top + best;
        appendBand(out, {static_cast<float>(top), static_cast<float>(bottom), left, right, bestLeft, bestRight});
        top = bottom;
        left = bestLeft;
        right = bestRight;
    }
}

// What one more band costs, in pixels filled: on a software rasterizer, setting up a band's two
// triangles on the thread that submits them costs about what filling this many pixels does on
// the threads that fill them. Neighbouring bands whose join fills fewer extra pixels are joined.
constexpr float kBandWorth = 256.f;
// What one more band costs when a run's bands are planned, in pixels filled: more than the
// joins are allowed, as measured on the salon's frame against fewer pixels filled.
constexpr double kPlannedBandWorth = 1024.0;

float bandArea(const Texture2D::Band& b) {
    return (b.bottom - b.top) * ((b.topRight - b.topLeft) + (b.bottomRight - b.bottomLeft)) * 0.5f;
}

// One outline of a run of rows that show: bands whose sides are straight lines that stay
// outside each row's bounds (`lo`: the side may be at most this, `hi`: at least this). A band
// starting at a corner ends with each new corner as far in as the rows it passes allow; which
// rows the bands end at is chosen for the run as a whole, so that the pixels filled plus
// kPlannedBandWorth for each band are fewest. Each row keeps only its cheapest way there, so a band
// costs O(1) to try and a run O(rows x kMaxBandRows).
void plannedRun(int y0, int y1, const std::vector<float>& lo, const std::vector<float>& hi, float width,
                std::vector<Texture2D::Band>& out) {
    // A corner's bound where two rows meet; rows outside the run are free.
    auto rowLo = [&](int y) { return y >= y0 && y < y1 ? lo[y] : width; };
    auto rowHi = [&](int y) { return y >= y0 && y < y1 ? hi[y] : 0.f; };
    const int rows = y1 - y0;
    // spread[i]: the rows y0..y0+i-1's own widths together, for the waste beside a band.
    std::vector<double> spread(static_cast<std::size_t>(rows) + 1, 0.0);
    for (int i = 0; i < rows; ++i) spread[i + 1] = spread[i] + (hi[y0 + i] - lo[y0 + i]);
    // The cheapest way to the row boundary y0 + i: its cost, the band's top row, and its corners.
    struct Way {
        double cost;
        int from;
        float left, right;
    };
    std::vector<Way> ways(static_cast<std::size_t>(rows) + 1, {-1.0, -1, 0.f, 0.f});
    ways[0] = {0.0, -1, rowLo(y0), rowHi(y0)};
    for (int i = 0; i < rows; ++i) {
        const Way start = ways[i];
        const int top = y0 + i;
        const float left = start.left, right = start.right;
        // The steepest the sides may lean in per row so far, set by every row edge they pass.
        float leanLeft = width, leanRight = -width;
        for (int n = 1; n <= std::min(kMaxBandRows, y1 - top); ++n) {
            const int bottom = top + n;
            const auto span = static_cast<float>(n);
            const float rowL = lo[bottom - 1], rowR = hi[bottom - 1];
            for (int edge : {bottom - 1, bottom}) {
                if (edge == top) continue;
                const auto rise = static_cast<float>(edge - top);
                leanLeft = std::min(leanLeft, (rowL - left) / rise);
                leanRight = std::max(leanRight, (rowR - right) / rise);
            }
            float nextLeft = std::min(std::min(rowLo(bottom - 1), rowLo(bottom)), left + leanLeft * span);
            float nextRight = std::max(std::max(rowHi(bottom - 1), rowHi(bottom)), right + leanRight * span);
            if (n > 1 && (nextLeft < 0.f || nextRight > width)) break;
            // Pixels a band's sides leave beside its rows: a straight side's mean is its middle.
            const double waste = static_cast<double>(span) * ((right - left) + (nextRight - nextLeft)) * 0.5 -
                                 (spread[i + n] - spread[i]);
            if (n > 1 && waste > kWastePerRow * span) continue;
            nextLeft = std::max(0.f, nextLeft);
            nextRight = std::min(width, nextRight);
            const double cost = start.cost + kPlannedBandWorth + span * ((right - left) + (nextRight - nextLeft)) * 0.5;
            Way& end = ways[i + n];
            if (end.from < 0 || cost < end.cost) end = {cost, i, nextLeft, nextRight};
        }
    }
    std::vector<int> ends;
    for (int i = rows; i > 0; i = ways[i].from) ends.push_back(i);
    for (auto it = ends.rbegin(); it != ends.rend(); ++it) {
        const Way& band = ways[*it];
        const Way& above = ways[band.from];
        appendBand(out, {static_cast<float>(y0 + band.from), static_cast<float>(y0 + *it), above.left, above.right,
                         band.left, band.right});
    }
}

// Joins neighbouring bands of one run into one straight-sided band wherever its sides still stay
// outside every row's bounds (`lo`, `hi` as for plannedRun) and it fills fewer extra pixels than
// kBandWorth: the cheapest join first, until none is worth it. The joined band keeps the outer
// edges of the two, so it meets its neighbours as they did.
void joinCheapBands(std::vector<Texture2D::Band>& bands, const std::vector<float>& lo, const std::vector<float>& hi) {
    auto join = [&](const Texture2D::Band& a, const Texture2D::Band& b, Texture2D::Band& out) {
        if (a.bottom != b.top) return false;
        out = {a.top, b.bottom, a.topLeft, a.topRight, b.bottomLeft, b.bottomRight};
        const float span = out.bottom - out.top;
        for (int y = static_cast<int>(out.top); y < static_cast<int>(out.bottom); ++y) {
            for (int edge : {y, y + 1}) {
                const float t = (static_cast<float>(edge) - out.top) / span;
                const float left = out.topLeft + (out.bottomLeft - out.topLeft) * t;
                const float right = out.topRight + (out.bottomRight - out.topRight) * t;
                if (left > lo[y] || right < hi[y]) return false;
            }
        }
        return true;
    };
    while (bands.size() > 1) {
        float cheapest = kBandWorth;
        std::size_t at = 0;
        Texture2D::Band best{};
        for (std::size_t i = 0; i + 1 < bands.size(); ++i) {
            Texture2D::Band joined{};
            if (!join(bands[i], bands[i + 1], joined)) continue;
            const float extra = bandArea(joined) - bandArea(bands[i]) - bandArea(bands[i + 1]);
            if (extra < cheapest) {
                cheapest = extra;
                at = i;
                best = joined;
            }
        }
        if (cheapest >= kBandWorth) return;
        bands[at] = best;
        bands.erase(bands.begin() + static_cast<std::ptrdiff_t>(at) + 1);
    }
}

// The outline of one run of rows that show: of the planned bands and the greedy ones, each with
// its cheap joins made, whichever costs less in pixels filled plus kPlannedBandWorth a band. Planning
// fills fewest pixels per band, but its tight corners sometimes leave fewer joins to make.
void outlineRun(int y0, int y1, const std::vector<float>& lo, const std::vector<float>& hi, float width,
                std::vector<Texture2D::Band>& out) {
    auto cost = [](const std::vector<Texture2D::Band>& bands) {
        double sum = 0.0;
        for (const Texture2D::Band& b : bands) sum += kPlannedBandWorth + bandArea(b);
        return sum;
    };
    std::vector<Texture2D::Band> planned, greedy;
    plannedRun(y0, y1, lo, hi, width, planned);
    joinCheapBands(planned, lo, hi);
    greedyRun(y0, y1, lo, hi, width, greedy);
    joinCheapBands(greedy, lo, hi);
    const std::vector<Texture2D::Band>& best = cost(planned) < cost(greedy) ? planned : greedy;
    out.insert(out.end(), best.begin(), best.end());
}

// The largest rectangle of fully opaque pixels: row by row, each column's run of opaque pixels
// ending there is a bar, and the largest rectangle under the bars is found with a stack.
Rect largestOpaqueRect(const std::vector<uint8_t>& pixels, int width, int height) {
    std::vector<int> run(static_cast<std::size_t>(width) + 1, 0);  // one more, a zero bar, ends each row
    std::vector<int> stack;
    long best = 0;
    Rect found;
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = &pixels[static_cast<std::size_t>(y) * width * 4];
        for (int x = 0; x < width; ++x) run[x] = row[x * 4 + 3] == 255 ? run[x] + 1 : 0;
        stack.clear();
        for (int x = 0; x <= width; ++x) {
            while (!stack.empty() && run[stack.back()] >= run[x]) {
                const int h = run[stack.back()];
                stack.pop_back();
                const int left = stack.empty() ? 0 : stack.back() + 1;
                const long area = static_cast<long>(h) * (x - left);
                if (area > best) {
                    best = area;
                    found = Rect(static_cast<float>(left), static_cast<float>(y - h + 1), static_cast<float>(x - left),
                                 static_cast<float>(h));
                }
            }
            stack.push_back(x);
        }
    }
    return found;
}

}  // namespace

void Texture2D::notePixels() {
    paintedRect_ = Rect(0, 0, static_cast<float>(width_), static_cast<float>(height_));
    // Each row's first and last pixel that is not fully transparent (-1: none).
    std::vector<int> first(static_cast<std::size_t>(height_), -1), last(static_cast<std::size_t>(height_), -1);
    int top = -1, bottom = -1;
    bool opaque = !pixels_.empty();
    for (int y = 0; y < height_; ++y) {
        const uint8_t* row = &pixels_[static_cast<std::size_t>(y) * width_ * 4];
        for (int x = 0; x < width_; ++x) {
            const uint8_t a = row[x * 4 + 3];
            opaque = opaque && a == 255;
            if (a == 0) continue;
            if (first[y] < 0) first[y] = x;
            last[y] = x;
        }
        if (first[y] < 0) continue;
        if (top < 0) top = y;
        bottom = y;
    }
    opaque_ = opaque;
    opaqueRect_ = opaque ? Rect(0, 0, static_cast<float>(width_), static_cast<float>(height_))
                         : largestOpaqueRect(pixels_, width_, height_);
    outline_.clear();
    visibleRect_ = Rect();
    if (top < 0) return;
    int left = width_, right = -1;
    for (int y = top; y <= bottom; ++y) {
        if (first[y] < 0) continue;
        left = std::min(left, first[y]);
        right = std::max(right, last[y]);
    }
    visibleRect_ = Rect(static_cast<float>(left), static_cast<float>(top), static_cast<float>(right - left + 1),
                        static_cast<float>(bottom - top + 1));

    // Each row's bounds with a pixel of margin: filtering reaches into the rows either side and
    // half a pixel across. Rows that show, so bounded, form runs; each run is outlined alone.
    std::vector<float> lo(static_cast<std::size_t>(height_)), hi(static_cast<std::size_t>(height_));
    std::vector<bool> shows(static_cast<std::size_t>(height_), false);
    for (int y = 0; y < height_; ++y) {
        int l = width_, r = -1;
        for (int n = std::max(0, y - 1); n <= std::min(height_ - 1, y + 1); ++n) {
            if (first[n] < 0) continue;
            l = std::min(l, first[n]);
            r = std::max(r, last[n]);
        }
        if (r < 0) continue;
        shows[y] = true;
        lo[y] = static_cast<float>(std::max(0, l - 1));
        hi[y] = static_cast<float>(std::min(width_, r + 2));
    }
    for (int y = 0; y < height_;) {
        if (!shows[y]) {
            ++y;
            continue;
        }
        int end = y;
        while (end < height_ && shows[end]) ++end;
        outlineRun(y, end, lo, hi, static_cast<float>(width_), outline_);
        y = end;
    }
}

Texture2D* Texture2D::newPlaceholder() {
    constexpr int kSize = 64;
    constexpr int kSquare = 8;
    Image checker(kSize, kSize, Color4B(255, 255, 255, 255), true);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (((x / kSquare) + (y / kSquare)) % 2 == 0) checker.setPixel(x, y, Color4B(255, 0, 255, 255));
    Texture2D* texture = newWithImage(checker);
    texture->placeholder_ = true;
    return texture;
}

Texture2D* Texture2D::createRenderable(int width, int height) {
    auto* texture = new Texture2D();
    texture->width_ = width > 0 ? width : 0;
    texture->height_ = height > 0 ? height : 0;
    const auto w = static_cast<float>(texture->width_), h = static_cast<float>(texture->height_);
    texture->visibleRect_ = Rect(0, 0, w, h);
    if (w > 0.f && h > 0.f) texture->outline_.push_back({0.f, h, 0.f, w, 0.f, w});
    texture->renderable_ = true;
    texture->paintedRect_ = Rect();  // a new target starts transparent
    return autoreleased(texture);
}

void Texture2D::setPaintedRect(const Rect& rect) {
    const float left = std::max(rect.getMinX(), 0.f), bottom = std::max(rect.getMinY(), 0.f);
    const float right = std::min(rect.getMaxX(), static_cast<float>(width_));
    const float top = std::min(rect.getMaxY(), static_cast<float>(height_));
    paintedRect_ = right > left && top > bottom ? Rect(left, bottom, right - left, top - bottom) : Rect();
}

Texture2D::~Texture2D() {
    if (name_ && generation_ == GLContext::generation() && GLContext::isGLAvailable()) {
        GLuint name = name_;
        glDeleteTextures(1, &name);
    }
}

const std::vector<uint8_t>& Texture2D::getPixels() const {
    restorePixels(true);
    return pixels_;
}

void Texture2D::releaseUploadedPixels() {
    if (released_ || read_ || placeholder_ || path_.empty() || pixels_.empty()) return;
    if (!name_ || generation_ != GLContext::generation() || !GLContext::isGLAvailable()) return;
    std::vector<uint8_t>().swap(pixels_);
    released_ = true;
}

void Texture2D::restorePixels(bool keep) const {
    read_ = read_ || keep;
    if (!released_) return;
    pixels_.assign(static_cast<std::size_t>(width_) * height_ * 4, 0);
    released_ = false;
    if (name_ && generation_ == GLContext::generation() && GLContext::isGLAvailable()) {
        // The GPU holds exactly what was uploaded.
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        CHECK_GL(glBindTexture(GL_TEXTURE_2D, name_));
        CHECK_GL(glPixelStorei(GL_PACK_ALIGNMENT, 4));
        CHECK_GL(glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data()));
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
        return;
    }
    Image image;
    std::string reason;
    if (!image.initWithImageFile(path_, &reason) || image.getWidth() != width_ || image.getHeight() != height_) {
        ENGINE_LOGE("Texture2D", "cannot load picture %s again (%s); it shows transparent", path_.c_str(),
                    reason.empty() ? "its size changed" : reason.c_str());
        return;
    }
    image.premultiplyAlpha();
    pixels_ = std::move(image.getData());
}

Color4B Texture2D::getPixel(int x, int y) const {
    restorePixels(true);
    if (pixels_.empty() || x < 0 || y < 0 || x >= width_ || y >= height_) return Color4B(0, 0, 0, 0);
    const uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return Color4B(p[0], p[1], p[2], p[3]);
}

unsigned Texture2D::getName() {
    if (!GLContext::isGLAvailable()) return 0;
    if (name_ && generation_ == GLContext::generation()) return name_;
    restorePixels(false);  // a new context: upload again, from the file when only the old GPU had them
    GLuint name = 0;
    CHECK_GL(glGenTextures(1, &name));
    CHECK_GL(glBindTexture(GL_TEXTURE_2D, name));
    CHECK_GL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR));
    CHECK_GL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR));
    CHECK_GL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE));
    CHECK_GL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE));
    CHECK_GL(glPixelStorei(GL_UNPACK_ALIGNMENT, 4));
    CHECK_GL(glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                          pixels_.empty() ? nullptr : pixels_.data()));
    name_ = name;
    generation_ = GLContext::generation();
    return name_;
}

}  // namespace engine
