#pragma once

#include <cstdint>

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

namespace engine {

class Renderer;

// An offscreen picture to draw into: a GL framebuffer object with an RGBA texture for colour and a
// depth/stencil renderbuffer. A render texture node builds on it.
//
// Drawing: begin(renderer) makes it the renderer's target (world units = its pixels, world origin
// at its bottom left, so a target of the design size captures the design space one to one);
// quads drawn until end(renderer) land in it, and end draws them at once. Targets nest.
//
// The colour texture holds premultiplied colour with its rows bottom first, as GL draws them: a
// sprite that shows it must flip it vertically. readImage gives the content upright.
//
// Without GL, a target keeps its size and the colour it was last cleared to, and reads back as
// a picture of that colour; nothing drawn into it shows.
//
// A new target is cleared to transparent. When the GL context is replaced, the framebuffer is
// made again in the new context and its content starts transparent.
//
// The target keeps its texture's painted box (Texture2D::getPaintedRect) up to date: the
// renderer reports each clear and the pixels each batch drawn into it may reach, so a sprite
// showing it can leave out what is still transparent.
//
// Ownership: reference counted; the node that uses it retains it; it owns its texture (which a
// sprite may retain as well) and its GL objects.
class RenderTarget : public Ref {
public:
    // Autoreleased; null (with a log line) for a size that is not positive.
    static RenderTarget* create(int width, int height);

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    Texture2D* getTexture() const { return texture_.get(); }

    void begin(Renderer& renderer);
    void end(Renderer& renderer);
    // Sets every pixel to the colour (components 0..1, taken as premultiplied), depth to 1 and
    // stencil to 0, after drawing what was queued for it. Works inside or outside begin/end.
    void clear(Renderer& renderer, const Color4F& color);
    // The content, upright (row 0 is the top), premultiplied. Draws anything still queued for it
    // first.
    Image readImage();

    // The GL framebuffer in the current context, made on first use; 0 without GL or when the
    // driver refuses it (logged once per context).
    unsigned getFramebuffer();

private:
    friend class Renderer;
    RenderTarget() = default;
    ~RenderTarget() override;
    // From the renderer: cleared to the colour; drawn into within the box (pixels).
    void noteCleared(const Color4F& color);
    void notePainted(const Rect& pixels);

    int width_ = 0;
    int height_ = 0;
    RefPtr<Texture2D> texture_;
    Color4F clearColor_ = Color4F(0, 0, 0, 0);
    unsigned framebuffer_ = 0;
    unsigned depthStencil_ = 0;
    uint32_t generation_ = 0;
    uint32_t failedGeneration_ = 0;
    Renderer* renderer_ = nullptr;  // the renderer it is pushed on, while it is
};

}  // namespace engine
