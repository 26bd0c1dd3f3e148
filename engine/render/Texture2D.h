#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/base/Size.h"
#include "engine/render/Image.h"

namespace engine {

// A picture ready to draw: its size, its premultiplied RGBA pixels, and a GL texture name made
// from them the first time it is asked for while a GL context lives.
//
// Pixels on the CPU: without GL they stay, so a logic-only test can read what a node shows. A
// picture loaded from a file may give them up once uploaded (releaseUploadedPixels, which the
// renderer calls after drawing with it): the GPU holds the one copy. Reading pixels (getPixels,
// getPixel) brings them back (read back from the GPU, or decoded from the file again when the
// context that held them is gone) and keeps them from then on. A texture survives the GL context
// being replaced: a name made in an earlier context is forgotten (never deleted: it died with
// that context) and the pixels are uploaded again.
//
// When it is made, the texture notes the bounds of its pixels that are not fully transparent and
// whether every pixel is fully opaque, so sprites can leave out transparent margins and draw
// opaque pictures without blending.
//
// A texture made for a render target has no CPU pixels: its content lives on the GPU only, with
// its rows bottom first, as GL draws them.
//
// Sizes: one design unit is one texture pixel (the engine has no content scale), so the content
// size equals the pixel size.
//
// Ownership: reference counted; the texture cache and every sprite showing it retain it.
class Texture2D : public Ref {
public:
    // Autoreleased. Takes a copy of the pixels and premultiplies them when they are straight.
    static Texture2D* createWithImage(const Image& image);
    // Autoreleased. The visible stand-in for a missing picture: 64 x 64, a magenta and white
    // checker of 8-pixel squares, opaque.
    static Texture2D* createPlaceholder();
    // Autoreleased. GPU-only storage of the given size for a render target's colour.
    static Texture2D* createRenderable(int width, int height);
    // The same as createWithImage and createPlaceholder, but the caller gets the first reference
    // (nothing goes to the autorelease pool): for owners such as the cache, whose "held by no one
    // else" test must not be fooled by a pool that has not drained yet.
    static Texture2D* newWithImage(const Image& image);
    // Takes the image's pixels without copying them (the image is left empty).
    static Texture2D* newWithImage(Image&& image);
    static Texture2D* newPlaceholder();

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }

    // Premultiplied RGBA, rows top first; empty for a render target's texture.
    const std::vector<uint8_t>& getPixels() const;
    // Whether the texture has CPU pixels to give (false for a render target's texture).
    bool hasPixels() const { return !pixels_.empty() || released_; }
    // x from the left, y from the top; transparent black outside or without CPU pixels.
    Color4B getPixel(int x, int y) const;
    bool hasPremultipliedAlpha() const { return true; }
    bool isPlaceholder() const { return placeholder_; }

    // The smallest rectangle (texture pixels, origin top left) holding every pixel that is not
    // fully transparent; empty when all are. The whole texture for a render target's texture.
    const Rect& getVisibleRect() const { return visibleRect_; }
    // A slice of the outline below: the rows [top, bottom) between two slanted sides, in texture
    // pixels (origin top left). Slices that meet share their edge exactly.
    struct Band {
        float top, bottom;
        float topLeft, topRight, bottomLeft, bottomRight;
    };
    // Slices, top to bottom, that together hold every pixel that is not fully transparent with a
    // pixel of margin all round (linear filtering reaches half a pixel out), and overlap nowhere:
    // drawing the picture over them draws what drawing it whole does. Empty when all pixels are
    // transparent; one band over the whole texture for a render target's texture.
    const std::vector<Band>& getVisibleOutline() const { return outline_; }
    // The largest rectangle (texture pixels, origin top left) of fully opaque pixels; empty when
    // there is none (always for a render target's texture).
    const Rect& getOpaqueRect() const { return opaqueRect_; }
    // True when every pixel is fully opaque (never for a render target's texture).
    bool isOpaque() const { return opaque_; }

    // True for a texture made for a render target (createRenderable).
    bool isRenderable() const { return renderable_; }
    // The box (texture pixels, rows as stored: bottom first) outside which every pixel is fully
    // transparent. For a render target's texture, kept by its target: empty after a clear to
    // transparent, grown by what is drawn into it, the whole texture after a clear to any other
    // colour. The whole texture for any other texture.
    const Rect& getPaintedRect() const { return paintedRect_; }
    // Clipped to the texture.
    void setPaintedRect(const Rect& rect);

    // Frees the CPU pixels of a picture loaded from a file once its GL texture holds them, unless
    // they were read (getPixels, getPixel) since it was made. Does nothing otherwise.
    void releaseUploadedPixels();
    // True while the pixels live only on the GPU.
    bool arePixelsReleased() const { return released_; }

    // The resolved file it was loaded from (set by the texture cache); "" otherwise.
    const std::string& getPath() const { return path_; }
    void setPath(const std::string& path) { path_ = path; }

    // The GL texture name, made and filled on first use in the current context (linear filtering,
    // edges clamped); 0 while no GL context lives. Leaves the texture bound to GL_TEXTURE_2D of
    // the active unit when it had to make it.
    unsigned getName();

private:
    Texture2D() = default;
    ~Texture2D() override;
    void notePixels();
    // Brings released pixels back; `keep`: they stay from then on.
    void restorePixels(bool keep) const;

    int width_ = 0;
    int height_ = 0;
    mutable std::vector<uint8_t> pixels_;
    mutable bool released_ = false;
    mutable bool read_ = false;
    Rect visibleRect_;
    std::vector<Band> outline_;
    Rect opaqueRect_;
    bool opaque_ = false;
    bool placeholder_ = false;
    bool renderable_ = false;
    Rect paintedRect_;
    std::string path_;
    unsigned name_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
