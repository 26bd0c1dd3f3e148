/*
 * Keeps an offscreen picture as a texture with a GL framebuffer that is made on demand and made
 * again when the context generation changes. Drawing goes through the renderer's stack of targets;
 * the renderer reports clears and painted boxes back, and they are kept here as the last clear
 * colour and the texture's painted rectangle. Reading back flushes the renderer the target is
 * pushed on, then takes the pixels from GL, or fills a picture with the clear colour when there is
 * no GL.
 */
#include "engine/render/RenderTarget.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/GL.h"
#include "engine/render/GLContext.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

// Clamping first keeps the cast within a byte; 0.5 becomes 127.5 and rounds away from zero to 128.
uint8_t toByte(float c) { return static_cast<uint8_t>(std::round(std::clamp(c, 0.f, 1.f) * 255.f)); }

// Binds a framebuffer for a moment and puts the previous binding back when it goes.
class FramebufferScope {
public:
    explicit FramebufferScope(GLuint framebuffer) {
        // Read before the new binding is made, so that a read-back in the middle of drawing leaves
        // the renderer's own framebuffer bound afterwards.
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous_);
        CHECK_GL(glBindFramebuffer(GL_FRAMEBUFFER, framebuffer));
    }
    ~FramebufferScope() { glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous_)); }
    FramebufferScope(const FramebufferScope&) = delete;
    FramebufferScope& operator=(const FramebufferScope&) = delete;

private:
    GLint previous_ = 0;
};

}  // namespace

RenderTarget* RenderTarget::create(int width, int height) {
    if (width <= 0 || height <= 0) {
        ENGINE_LOGE("RenderTarget", "cannot make a render target of %d x %d pixels; give a positive size", width,
                    height);
        return nullptr;
    }
    auto* target = new RenderTarget();
    target->width_ = width;
    target->height_ = height;
    target->texture_ = RefPtr<Texture2D>(Texture2D::createRenderable(width, height));
    // The result is not checked: a target whose framebuffer is refused is still returned, with its
    // size and texture.
    if (GLContext::isGLAvailable()) target->getFramebuffer();
    return autoreleased(target);
}

RenderTarget::~RenderTarget() {
    // GL names hold only in the context that made them; in a later one the same numbers may belong
    // to other objects.
    if (generation_ == GLContext::generation() && GLContext::isGLAvailable()) {
        if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
        if (depthStencil_) glDeleteRenderbuffers(1, &depthStencil_);
    }
}

unsigned RenderTarget::getFramebuffer() {
    if (!GLContext::isGLAvailable()) return 0;
    const uint32_t generation = GLContext::generation();
    if (framebuffer_ && generation_ == generation) return framebuffer_;
    // A refusal is remembered for the generation, so later calls neither ask the driver nor log
    // again; a new context gets a new try.
    if (failedGeneration_ == generation) return 0;
    framebuffer_ = 0;  // names of an earlier context died with it
    depthStencil_ = 0;

    GLint previous = 0;
    // This can run while something else is being drawn, so both ways out below put this binding
    // back.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint colour = texture_->getName();
    GLuint framebuffer = 0, depthStencil = 0;
    CHECK_GL(glGenFramebuffers(1, &framebuffer));
    CHECK_GL(glBindFramebuffer(GL_FRAMEBUFFER, framebuffer));
    CHECK_GL(glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0));
    CHECK_GL(glGenRenderbuffers(1, &depthStencil));
    CHECK_GL(glBindRenderbuffer(GL_RENDERBUFFER, depthStencil));
    CHECK_GL(glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width_, height_));
    CHECK_GL(glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil));
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        ENGINE_LOGE("RenderTarget",
                    "the GL driver refuses a %d x %d framebuffer (status 0x%04x); nothing will be "
                    "drawn into it",
                    width_, height_, status);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteRenderbuffers(1, &depthStencil);
        failedGeneration_ = generation;
        return 0;
    }
    // Stored only after the completeness check, so a failed try leaves both names at 0 and the
    // destructor has nothing to delete.
    framebuffer_ = framebuffer;
    depthStencil_ = depthStencil;
    generation_ = generation;
    // Keeps the noted colour and painted box in step with the glClear below, whatever the target
    // held in an earlier context.
    noteCleared(Color4F(0, 0, 0, 0));
    CHECK_GL(glClearColor(0, 0, 0, 0));
    CHECK_GL(glClearDepth(1.0));
    CHECK_GL(glClearStencil(0));
    CHECK_GL(glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT));
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return framebuffer_;
}

// Exactly (0, 0, 0, 0) empties the painted box; any other colour paints all of it, so a 200 x 100
// target cleared to red gets the box (0, 0, 200, 100).
void RenderTarget::noteCleared(const Color4F& color) {
    clearColor_ = color;
    const bool transparent = color == Color4F(0, 0, 0, 0);
    texture_->setPaintedRect(transparent ? Rect()
                                         : Rect(0, 0, static_cast<float>(width_), static_cast<float>(height_)));
}

// The box only grows between clears and may take in pixels nothing reached: (0, 0, 10, 10) joined
// with (20, 20, 10, 10) is (0, 0, 30, 30).
void RenderTarget::notePainted(const Rect& pixels) {
    texture_->setPaintedRect(texture_->getPaintedRect().unionWithRect(pixels));
}

void RenderTarget::begin(Renderer& renderer) { renderer.pushRenderTarget(this); }

void RenderTarget::end(Renderer& renderer) {
    // Only the target on top of the stack can be ended; otherwise the pop would remove another
    // target's level.
    if (renderer.getCurrentRenderTarget() != this) {
        ENGINE_LOGE("RenderTarget", "end() on a render target that is not being drawn into; call begin() first");
        return;
    }
    renderer.popRenderTarget();
}

void RenderTarget::clear(Renderer& renderer, const Color4F& color) {
    // The push is right even when the target is already on the stack: the pop then returns to that
    // same target.
    renderer.pushRenderTarget(this);
    renderer.clear(color);
    renderer.popRenderTarget();
}

Image RenderTarget::readImage() {
    // The pointer is set only while the target is pushed; a pop flushes, so after it nothing is
    // left queued here.
    if (renderer_) renderer_->flush();
    if (!GLContext::isGLAvailable()) {
        return Image(
            width_, height_,
            Color4B(toByte(clearColor_.r), toByte(clearColor_.g), toByte(clearColor_.b), toByte(clearColor_.a)), true);
    }
    Image image(width_, height_, Color4B(0, 0, 0, 0), true);
    GLuint framebuffer = getFramebuffer();
    if (!framebuffer) return image;
    FramebufferScope scope(framebuffer);
    // A row of four-byte pixels is always a multiple of four long, so this alignment adds no
    // padding.
    CHECK_GL(glPixelStorei(GL_PACK_ALIGNMENT, 4));
    CHECK_GL(glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.getData().data()));
    image.flipVertically();
    return image;
}

}  // namespace engine
