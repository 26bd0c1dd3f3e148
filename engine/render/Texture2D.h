#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/base/Size.h"
#include "engine/render/Image.h"

namespace engine {

// A picture ready to draw: its size, its premultiplied RGBA pixels kept on the CPU, and a GL
// texture name made from them the first time it is asked for while a GL context lives.
//
// Keeping the pixels means a logic-only test (no GL) can read what a node shows, and a texture
// survives the GL context being replaced: a name made in an earlier context is forgotten (never
// deleted: it died with that context) and the pixels are uploaded again.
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
    static Texture2D* newPlaceholder();

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }

    // Premultiplied RGBA, rows top first; empty for a render target's texture.
    const std::vector<uint8_t>& getPixels() const { return pixels_; }
    bool hasPixels() const { return !pixels_.empty(); }
    // x from the left, y from the top; transparent black outside or without CPU pixels.
    Color4B getPixel(int x, int y) const;
    bool hasPremultipliedAlpha() const { return true; }
    bool isPlaceholder() const { return placeholder_; }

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

    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
    bool placeholder_ = false;
    std::string path_;
    unsigned name_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
