/*
 * Gathers textured quads into batches and draws them at a flush in the order they were queued.
 * Neighbouring quads that share texture, state, uniform snapshot and blend join one open batch;
 * once closed it waits in a pending list, which flush() trims by the noted occluders and then
 * draws. A stack of levels says where drawing goes, the screen at the bottom and pushed targets
 * above. Batches do not record their level, so anything that changes the level, its projection or
 * its viewport must flush first.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/base/Log.h"
#include "engine/render/GL.h"
#include "engine/render/GLContext.h"
#include "engine/render/GLProgramCache.h"

namespace engine {

namespace {

// 16-bit indices reach 65536 vertices: 16384 quads; one fewer keeps the arithmetic clear of the edge.
constexpr std::size_t kMaxQuadsPerBatch = 16383;

// Reads from whichever framebuffer is bound, so the caller must have bound the right one. GL gives
// the bottom row first, hence the flip.
Image readFramebuffer(int x, int y, int width, int height) {
    Image image(width, height, Color4B(0, 0, 0, 0), true);
    if (width <= 0 || height <= 0) return image;
    CHECK_GL(glPixelStorei(GL_PACK_ALIGNMENT, 4));
    CHECK_GL(glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.getData().data()));
    image.flipVertically();
    return image;
}

}  // namespace

Renderer::Renderer(Size designSize) : designSize_(designSize) {
    // The white pixel and the default state take the place of a null texture and a null state in
    // drawQuads.
    white_ = adoptRef(Texture2D::newWithImage(Image(1, 1, Color4B(255, 255, 255, 255), true)));
    defaultState_ = RefPtr<GLProgramState>(GLProgramState::create(GLProgramCache::getInstance().getDefaultProgram()));
    // The screen's level has to exist before updateScreenLevel(), which writes into the front of
    // the stack. It is never popped.
    stack_.emplace_back();
    updateScreenLevel();
}

Renderer::~Renderer() {
    // A target can outlive its renderer; without this its readImage() would flush a renderer that
    // is gone.
    for (auto& level : stack_)
        if (level.target) level.target->renderer_ = nullptr;
    if (buffersGeneration_ == GLContext::generation() && GLContext::isGLAvailable()) {
        if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
        if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
        if (nearestSampler_) glDeleteSamplers(1, &nearestSampler_);
    }
}

void Renderer::setDesignSize(Size size) {
    // Written as a negated comparison so that NaN is refused as well, since NaN > 0 is false.
    if (!(size.width > 0.f) || !(size.height > 0.f)) {
        ENGINE_LOGE("Renderer", "design size %g x %g ignored: give a positive size", size.width, size.height);
        return;
    }
    if (size == designSize_) return;
    // Quads already queued were placed in the old design space and need the old projection.
    flush();
    designSize_ = size;
    updateScreenLevel();
}

void Renderer::setViewport(int x, int y, int width, int height) {
    flush();
    viewportSet_ = true;
    viewport_[0] = x;
    viewport_[1] = y;
    viewport_[2] = width;
    viewport_[3] = height;
    updateScreenLevel();
    // While a target is pushed, GL's viewport is the target's; the screen's new one is bound when
    // the stack comes back down to it.
    if (stack_.size() == 1) bindLevel(stack_.back());
}

// A viewport set by hand wins, then the drawable's size, and without GL the design size. Only the
// stored level changes here; GL learns of it through bindLevel().
void Renderer::updateScreenLevel() {
    Level& screen = stack_.front();
    if (viewportSet_) {
        std::copy(viewport_, viewport_ + 4, screen.viewport);
    } else {
        GLContext* context = GLContext::current();
        bool drawable = context && context->hasGL();
        screen.viewport[0] = 0;
        screen.viewport[1] = 0;
        screen.viewport[2] = drawable ? context->getDrawableWidth() : static_cast<int>(designSize_.width);
        screen.viewport[3] = drawable ? context->getDrawableHeight() : static_cast<int>(designSize_.height);
    }
    screen.projection = Mat4::orthographic(0.f, designSize_.width, 0.f, designSize_.height);
    // True when one world unit is one pixel: a 960 x 640 design in a 960 x 640 viewport, but not
    // in a 1920 x 1280 one.
    screen.unitPixels = static_cast<float>(screen.viewport[2]) == designSize_.width &&
                        static_cast<float>(screen.viewport[3]) == designSize_.height;
}

void Renderer::bindLevel(const Level& level) {
    if (!GLContext::isGLAvailable()) return;
    // Asked for before the bind below, because it may make the framebuffer on the spot and then
    // puts the earlier binding back.
    GLuint framebuffer = level.target ? level.target->getFramebuffer() : 0;
    CHECK_GL(glBindFramebuffer(GL_FRAMEBUFFER, framebuffer));
    CHECK_GL(glViewport(level.viewport[0], level.viewport[1], level.viewport[2], level.viewport[3]));
}

void Renderer::beginFrame() {
    // Flushed before the counters are reset, so that leftover quads do not count towards the new
    // frame.
    flush();
    drawCalls_ = 0;
    quadsDrawn_ = 0;
    handOffs_ = 0;
    sentPixels_ = 0;
    GLContext* context = GLContext::current();
    cpuDriver_ = context && context->drawsOnCpu();
    // The drawable's size may have changed since the last frame.
    updateScreenLevel();
    if (GLContext::isGLAvailable()) {
        // The batches rely on this state. Culling must be off because the corners of a mirrored
        // quad run the other way round, and GL would take it for a back face.
        CHECK_GL(glDisable(GL_DEPTH_TEST));
        CHECK_GL(glDisable(GL_CULL_FACE));
        CHECK_GL(glEnable(GL_BLEND));
        CHECK_GL(glActiveTexture(GL_TEXTURE0));
    }
    bindLevel(stack_.back());
    clear(clearColor_);
}

void Renderer::endFrame() {
    flush();
    // Each pop flushes and rebinds the level below, so the next frame starts with the screen alone
    // on the stack.
    while (stack_.size() > 1) {
        ENGINE_LOGE("Renderer",
                    "a render target was still being drawn into at the end of the frame; "
                    "call end() for each begin()");
        popRenderTarget();
    }
}

void Renderer::clear(const Color4F& color) {
    // Quads queued before the clear must be drawn before it, or they would appear on top of the
    // cleared picture.
    flush();
    Level& level = stack_.back();
    // Reported before the GL check, because without GL this colour is all the target has to answer
    // readImage() with.
    if (level.target) level.target->noteCleared(color);
    if (!GLContext::isGLAvailable()) return;
    CHECK_GL(glClearColor(color.r, color.g, color.b, color.a));
    if (savings_.clearColourOnly) {
        // Depth and stencil keep their old values on this path, so drawing that tests them cannot
        // count on this clear.
        CHECK_GL(glClear(GL_COLOR_BUFFER_BIT));
        return;
    }
    CHECK_GL(glClearDepth(1.0));
    CHECK_GL(glClearStencil(0));
    CHECK_GL(glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT));
}

void Renderer::drawQuad(const Quad& quad, Texture2D* texture, GLProgramState* state, BlendFunc blend, bool unfiltered) {
    drawQuads(&quad, 1, texture, state, blend, unfiltered);
}

namespace {

// All four corners must be zero, as a single coloured corner would spread over the triangles it
// belongs to.
bool isClear(const Quad& q) {
    const Color4B none(0, 0, 0, 0);
    return q.bottomLeft.color == none && q.bottomRight.color == none && q.topLeft.color == none &&
           q.topRight.color == none;
}

}  // namespace

void Renderer::drawQuads(const Quad* quads, std::size_t count, Texture2D* texture, GLProgramState* state,
                         BlendFunc blend, bool unfiltered) {
    if (!quads || count == 0) return;
    if (!texture) texture = white_.get();
    if (!state) state = defaultState_.get();
    // Under the default program a quad of colour zero gives a source of zero, which these blend
    // functions add nothing to and take nothing from: such quads are left out, runs of the others
    // queued as they come.
    if (savings_.leaveOutQuadsThatChangeNothing && blend.zeroSourceKeepsDestination() &&
        state->getGLProgram() == defaultState_->getGLProgram()) {
        const Quad* end = quads + count;
        // Of five quads where 0 and 3 are clear, the first turn queues 1 and 2 and the second
        // queues 4. Clear quads at the end give an empty run with last at end, which stops the
        // loop.
        while (quads != end) {
            const Quad* first = std::find_if_not(quads, end, isClear);
            const Quad* last = std::find_if(first, end, isClear);
            if (last != first)
                queueQuads(first, static_cast<std::size_t>(last - first), texture, state, blend, unfiltered);
            quads = last;
        }
        return;
    }
    queueQuads(quads, count, texture, state, blend, unfiltered);
}

void Renderer::queueQuads(const Quad* quads, std::size_t count, Texture2D* texture, GLProgramState* state,
                          BlendFunc blend, bool unfiltered) {
    // The batch keeps this snapshot, so later changes to the state do not reach quads already
    // queued. Tables are compared by pointer, and a different one starts a new batch.
    std::shared_ptr<const UniformTable> table = state->snapshot();
    bool same = batch_.texture.get() == texture && batch_.state.get() == state && batch_.table == table &&
                batch_.blend == blend;
    // Later quads lie on top of earlier ones, so a mismatch closes the batch; joining an older
    // batch that matches would change the order.
    if (!batch_.quads.empty() && !same) closeBatch();
    // Sampling unfiltered is only a saving: a batch of mixed quads is filtered, never split for it.
    if (!batch_.quads.empty()) batch_.unfiltered = batch_.unfiltered && unfiltered;
    // Long runs are split at the limit: 20000 quads into an empty batch make one of 16383, closed
    // at once, and an open one of 3617.
    while (count > 0) {
        if (batch_.quads.empty()) {
            batch_.texture = RefPtr<Texture2D>(texture);
            batch_.state = RefPtr<GLProgramState>(state);
            batch_.table = table;
            batch_.blend = blend;
            batch_.unfiltered = unfiltered;
        }
        std::size_t room = kMaxQuadsPerBatch - batch_.quads.size();
        std::size_t n = std::min(room, count);
        // Copied, so the caller's array need not outlive the call.
        batch_.quads.insert(batch_.quads.end(), quads, quads + n);
        quads += n;
        count -= n;
        if (batch_.quads.size() >= kMaxQuadsPerBatch) closeBatch();
    }
}

void Renderer::closeBatch() {
    if (batch_.quads.empty()) return;
    // Counts the quads of closed batches only; addOccluder adds those of the open one.
    queuedQuads_ += batch_.quads.size();
    pending_.push_back(std::move(batch_));
    // A moved-from batch is only promised to be valid, not empty, and the next quads need an empty
    // one.
    batch_ = Batch();
}

// Notes a rectangle, in world units, that something opaque is about to cover. The number stored
// with it is how many quads came before: with 10 in closed batches and 3 in the open one it is 13,
// and quads 0 to 12 may be cut. Call it before queueing the covering quad, or that quad would be
// cut by its own cover.
void Renderer::addOccluder(const Rect& rect) {
    if (!savings_.leaveOutHiddenParts || rect.isEmpty()) return;
    occluders_.push_back({rect, queuedQuads_ + batch_.quads.size()});
}

namespace {

// Covers smaller than this (world units squared) are not worth more quads.
constexpr float kLeastCover = 4096.f;

// The pieces of a quad the rectangle does not hide, into `out`. Only an upright quad (sides and
// texture coordinates along the axes, one colour) is cut: into the rows below and above the
// cover and the pieces beside it, which meet along shared straight edges, so no pixel is drawn
// twice or lost. Any other quad goes out whole.
void cutAround(const Quad& q, const Rect& cover, std::vector<Quad>& out) {
    const Vec2 lo = q.bottomLeft.position, hi = q.topRight.position;
    // The comparisons are exact, and lo must lie below and left of hi, so a quad whose positions
    // are mirrored goes out whole.
    const bool upright =
        q.bottomLeft.position.y == q.bottomRight.position.y && q.topLeft.position.y == q.topRight.position.y &&
        q.bottomLeft.position.x == q.topLeft.position.x && q.bottomRight.position.x == q.topRight.position.x &&
        lo.x < hi.x && lo.y < hi.y && q.bottomLeft.texCoord.y == q.bottomRight.texCoord.y &&
        q.topLeft.texCoord.y == q.topRight.texCoord.y && q.bottomLeft.texCoord.x == q.topLeft.texCoord.x &&
        q.bottomRight.texCoord.x == q.topRight.texCoord.x && q.bottomLeft.color == q.bottomRight.color &&
        q.bottomLeft.color == q.topLeft.color && q.bottomLeft.color == q.topRight.color;
    const float x0 = std::max(lo.x, cover.getMinX()), x1 = std::min(hi.x, cover.getMaxX());
    const float y0 = std::max(lo.y, cover.getMinY()), y1 = std::min(hi.y, cover.getMaxY());
    // The overlap has to reach kLeastCover: 64 x 64 units make 4096 and are cut, 64 x 63 make 4032
    // and are not.
    if (!upright || x1 <= x0 || y1 <= y0 || (x1 - x0) * (y1 - y0) < kLeastCover) {
        out.push_back(q);
        return;
    }
    auto piece = [&](float left, float bottom, float right, float top) {
        // Where the cover reaches or passes a side of the quad, the strip on that side has no
        // width or height and is dropped.
        if (right <= left || top <= bottom) return;
        // Texture coordinates run evenly along the side: if x from 0 to 200 shows u from 0 to 1, x
        // = 50 gets 0.25.
        auto u = [&](float x) {
            return q.bottomLeft.texCoord.x +
                   (q.bottomRight.texCoord.x - q.bottomLeft.texCoord.x) * ((x - lo.x) / (hi.x - lo.x));
        };
        auto v = [&](float y) {
            return q.bottomLeft.texCoord.y +
                   (q.topLeft.texCoord.y - q.bottomLeft.texCoord.y) * ((y - lo.y) / (hi.y - lo.y));
        };
        // The quad's own edges keep their own coordinates exactly.
        const float u0 = left == lo.x ? q.bottomLeft.texCoord.x : u(left);
        const float u1 = right == hi.x ? q.bottomRight.texCoord.x : u(right);
        // Here v0 belongs to the bottom edge, unlike in Quad::fromRect, where it is the top.
        const float v0 = bottom == lo.y ? q.bottomLeft.texCoord.y : v(bottom);
        const float v1 = top == hi.y ? q.topLeft.texCoord.y : v(top);
        const Color4B c = q.bottomLeft.color;
        Quad p;
        p.bottomLeft = {Vec2(left, bottom), c, Vec2(u0, v0)};
        p.bottomRight = {Vec2(right, bottom), c, Vec2(u1, v0)};
        p.topLeft = {Vec2(left, top), c, Vec2(u0, v1)};
        p.topRight = {Vec2(right, top), c, Vec2(u1, v1)};
        out.push_back(p);
    };
    // A quad from (0, 0) to (300, 200) under a cover from (100, 50) to (200, 150) leaves
    // full-width rows at y 0 to 50 and 150 to 200, and between them pieces at x 0 to 100 and 200
    // to 300. A cover over the whole quad leaves nothing.
    piece(lo.x, lo.y, hi.x, y0);  // below
    piece(lo.x, y1, hi.x, hi.y);  // above
    piece(lo.x, y0, x0, y1);      // left of it
    piece(x1, y0, hi.x, y1);      // right of it
}

}  // namespace

void Renderer::leaveOutHiddenParts() {
    if (occluders_.empty()) return;
    // Numbers the quads across all pending batches in the order they were queued, as addOccluder
    // counted them. It has to step once for each original quad, never for the pieces.
    std::size_t index = 0;
    std::vector<Quad> pieces, next, kept;
    for (Batch& batch : pending_) {
        bool rebuilt = false;
        for (std::size_t i = 0; i < batch.quads.size(); ++i, ++index) {
            const Quad& quad = batch.quads[i];
            const float left = std::min({quad.bottomLeft.position.x, quad.bottomRight.position.x,
                                         quad.topLeft.position.x, quad.topRight.position.x});
            const float right = std::max({quad.bottomLeft.position.x, quad.bottomRight.position.x,
                                          quad.topLeft.position.x, quad.topRight.position.x});
            const float bottom = std::min({quad.bottomLeft.position.y, quad.bottomRight.position.y,
                                           quad.topLeft.position.y, quad.topRight.position.y});
            const float top = std::max({quad.bottomLeft.position.y, quad.bottomRight.position.y,
                                        quad.topLeft.position.y, quad.topRight.position.y});
            // Starts as the whole quad; each occluder then cuts what the ones before it left.
            pieces.assign(1, quad);
            bool cut = false;
            for (const Occluder& o : occluders_) {
                // Most quads meet no cover worth cutting for: a glance at the bounds first.
                const float w = std::min(right, o.rect.getMaxX()) - std::max(left, o.rect.getMinX());
                const float h = std::min(top, o.rect.getMaxY()) - std::max(bottom, o.rect.getMinY());
                // A quad whose index is not below the occluder's count was queued after it and
                // lies on top, so it stays whole.
                if (o.after <= index || w <= 0.f || h <= 0.f || w * h < kLeastCover) continue;
                next.clear();
                for (const Quad& p : pieces) cutAround(p, o.rect, next);
                pieces.swap(next);
                cut = true;
            }
            // Batches without a cut are not copied. At the first one, say at i = 5, quads 0 to 4
            // are taken over unchanged, and from there on every quad's pieces are appended.
            if (cut && !rebuilt) {
                kept.assign(batch.quads.begin(), batch.quads.begin() + static_cast<std::ptrdiff_t>(i));
                rebuilt = true;
            }
            if (rebuilt) kept.insert(kept.end(), pieces.begin(), pieces.end());
        }
        if (rebuilt) batch.quads.swap(kept);
    }
    // Quad numbers start again at zero after a flush, so an occluder kept longer would cut the
    // wrong quads.
    occluders_.clear();
}

bool Renderer::prepareBuffers() {
    // Buffer names from an earlier context are no use in this one, so a new generation makes
    // everything here again.
    if (vertexBuffer_ && buffersGeneration_ == GLContext::generation()) return true;
    CHECK_GL(glGenBuffers(1, &vertexBuffer_));
    CHECK_GL(glGenBuffers(1, &indexBuffer_));
    std::vector<GLushort> indices(kMaxQuadsPerBatch * 6);
    for (std::size_t i = 0; i < kMaxQuadsPerBatch; ++i) {
        // Each quad has four vertices in the order of Quad's members. Quad 2 starts at 8 and gives
        // the triangles (8, 9, 10) and (10, 9, 11); the last quad's highest index is 65531, which
        // still fits 16 bits.
        auto base = static_cast<GLushort>(i * 4);
        GLushort* out = &indices[i * 6];
        out[0] = base;      // bottom left
        out[1] = base + 1;  // bottom right
        out[2] = base + 2;  // top left
        out[3] = base + 2;
        out[4] = base + 1;
        out[5] = base + 3;  // top right
    }
    CHECK_GL(glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_));
    CHECK_GL(glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)),
                          indices.data(), GL_STATIC_DRAW));
    // A sampler object bound to a texture unit overrides the texture's own filter and wrap
    // settings without changing them.
    CHECK_GL(glGenSamplers(1, &nearestSampler_));
    CHECK_GL(glSamplerParameteri(nearestSampler_, GL_TEXTURE_MIN_FILTER, GL_NEAREST));
    CHECK_GL(glSamplerParameteri(nearestSampler_, GL_TEXTURE_MAG_FILTER, GL_NEAREST));
    CHECK_GL(glSamplerParameteri(nearestSampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE));
    CHECK_GL(glSamplerParameteri(nearestSampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE));
    buffersGeneration_ = GLContext::generation();
    return true;
}

void Renderer::flush() {
    // Closed first, so that the open batch is also trimmed and drawn.
    closeBatch();
    leaveOutHiddenParts();
    for (Batch& batch : pending_) {
        drawBatch(batch);
        if (handOffDue(batch)) {
            // glFlush makes GL start on the commands given so far without waiting for them to
            // finish.
            CHECK_GL(glFlush());
            ++handOffs_;
        }
    }
    pending_.clear();
    queuedQuads_ = 0;
}

void Renderer::drawBatch(const Batch& batch) {
    // Trimming can leave a batch with no quads; it then counts as no draw call and the observer
    // does not hear of it.
    if (batch.quads.empty()) return;
    ++drawCalls_;
    quadsDrawn_ += static_cast<unsigned>(batch.quads.size());
    // The counters, the painted box and the observer come before the GL check, so they work
    // without GL too.
    notePaint(batch);
    if (observer_) observer_(batch.quads.data(), batch.quads.size(), batch.texture.get(), batch.blend);
    if (GLContext::isGLAvailable() && prepareBuffers()) {
        GLProgram* program = batch.state->getGLProgram();
        // Uses the uniforms as they were when the quads were queued, not the state's present ones,
        // with the projection of the current level. If the program cannot be applied, the batch is
        // not drawn.
        if (GLProgramState::apply(program, *batch.table, getProjection())) {
            CHECK_GL(glActiveTexture(GL_TEXTURE0));
            GLuint texture = batch.texture->getName();
            CHECK_GL(glBindTexture(GL_TEXTURE_2D, texture));
            const bool unblended = batch.blend == BlendFunc::opaque();
            if (unblended) {
                CHECK_GL(glDisable(GL_BLEND));
            } else {
                CHECK_GL(glEnable(GL_BLEND));
                CHECK_GL(glBlendFunc(batch.blend.src, batch.blend.dst));
            }
            CHECK_GL(glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_));
            // Giving the buffer a whole new store for each batch lets the driver set the old one
            // aside while an earlier draw still reads it.
            CHECK_GL(glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.quads.size() * sizeof(Quad)),
                                  batch.quads.data(), GL_STREAM_DRAW));
            const auto stride = static_cast<GLsizei>(sizeof(QuadVertex));
            CHECK_GL(glEnableVertexAttribArray(GLProgram::kPositionLocation));
            CHECK_GL(glEnableVertexAttribArray(GLProgram::kColorLocation));
            CHECK_GL(glEnableVertexAttribArray(GLProgram::kTexCoordLocation));
            CHECK_GL(glVertexAttribPointer(GLProgram::kPositionLocation, 2, GL_FLOAT, GL_FALSE, stride,
                                           reinterpret_cast<const void*>(offsetof(QuadVertex, position))));
            // GL_TRUE scales the colour bytes from 0..255 to 0..1 on their way to the shader.
            CHECK_GL(glVertexAttribPointer(GLProgram::kColorLocation, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                                           reinterpret_cast<const void*>(offsetof(QuadVertex, color))));
            CHECK_GL(glVertexAttribPointer(GLProgram::kTexCoordLocation, 2, GL_FLOAT, GL_FALSE, stride,
                                           reinterpret_cast<const void*>(offsetof(QuadVertex, texCoord))));
            CHECK_GL(glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_));
            if (batch.unfiltered) CHECK_GL(glBindSampler(0, nearestSampler_));
            CHECK_GL(
                glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.quads.size() * 6), GL_UNSIGNED_SHORT, nullptr));
            // A sampler stays bound after the draw and would make the next batches unfiltered as
            // well.
            if (batch.unfiltered) CHECK_GL(glBindSampler(0, 0));
            if (unblended) CHECK_GL(glEnable(GL_BLEND));  // blending is on between batches
            if (savings_.releaseUploadedPixels) batch.texture->releaseUploadedPixels();
        }
    }
}

void Renderer::notePaint(const Batch& batch) {
    const Level& level = stack_.back();
    // A blend whose source factor is zero only scales what is there: transparent stays so.
    if (!level.target || batch.blend.src == GL_ZERO) return;
    // Starts inside out, so the first corner sets all four sides.
    float left = INFINITY, right = -INFINITY, bottom = INFINITY, top = -INFINITY;
    for (const Quad& q : batch.quads) {
        for (const QuadVertex* v : {&q.bottomLeft, &q.bottomRight, &q.topLeft, &q.topRight}) {
            const Vec2 clip = level.projection.transformPoint(v->position);
            left = std::min(left, clip.x);
            right = std::max(right, clip.x);
            bottom = std::min(bottom, clip.y);
            top = std::max(top, clip.y);
        }
    }
    // Clip space to whole pixels of the viewport, outwards: every pixel whose centre the quads
    // may cover. An edge a rounding error past a pixel boundary covers no centre beyond it.
    constexpr float kSlack = 1.f / 256.f;
    const auto w = static_cast<float>(level.viewport[2]), h = static_cast<float>(level.viewport[3]);
    // Takes clip -1..1 to 0..size, holding what lies beyond: across 200 pixels, clip 0 gives 100
    // and clip 3 gives 200.
    auto pixel = [](float c, float size) { return (std::clamp(c, -1.f, 1.f) + 1.f) * 0.5f * size; };
    // With the slack a left edge at 9.999 gives 10 instead of 9, and a right edge at 20.001 gives
    // 20 instead of 21.
    const float x0 = std::floor(pixel(left, w) + kSlack), x1 = std::ceil(pixel(right, w) - kSlack);
    const float y0 = std::floor(pixel(bottom, h) + kSlack), y1 = std::ceil(pixel(top, h) - kSlack);
    // Quads wholly beyond one side are clamped to a box without width or height, and nothing is
    // noted.
    if (x1 > x0 && y1 > y0) level.target->notePainted(Rect(x0, y0, x1 - x0, y1 - y0));
}

bool Renderer::handOffDue(const Batch& batch) {
    // beginFrame() sets handOffs_ back to zero, so at most one hand-off falls between two frame
    // starts.
    if (handOffs_ > 0 || !cpuDriver_ || !savings_.handOffFirstPartEarly || !GLContext::isGLAvailable()) return false;
    // Pixels per world unit squared on the current target: clip space spans 2 x 2 over the viewport.
    const Level& level = stack_.back();
    const float* m = level.projection.m;
    // The determinant is the clip area of one square unit. For a 200 x 100 target with its own
    // projection it is 0.01 * 0.02 = 0.0002; times 200 * 100 / 4 that makes one pixel.
    const float pixelsPerUnit = std::abs(m[0] * m[5] - m[1] * m[4]) * static_cast<float>(level.viewport[2]) *
                                static_cast<float>(level.viewport[3]) / 4.f;
    float area = 0;
    for (const Quad& q : batch.quads) {
        // Half the cross product of the diagonals is the area, turned or not: a 10 x 4 quad has
        // diagonals (10, 4) and (-10, 4), a cross product of 80 and an area of 40.
        const Vec2 a = q.topRight.position - q.bottomLeft.position, b = q.topLeft.position - q.bottomRight.position;
        area += std::abs(a.x * b.y - a.y * b.x) * 0.5f;
    }
    // Overlapping quads and parts outside the view count in full, so this measures work sent
    // rather than screen covered.
    sentPixels_ += area * pixelsPerUnit;
    const Level& screen = stack_.front();
    // Due at half the screen's pixels, even when they went into a target: 1036800 for a 1920 x
    // 1080 viewport.
    return sentPixels_ >= 0.5f * static_cast<float>(screen.viewport[2]) * static_cast<float>(screen.viewport[3]);
}

// Outside means that all four corners lie beyond the same side. A large quad with corners beyond
// different sides may still cross the view, so it counts as inside; so does one that just misses a
// corner of the view, which costs a draw but loses no picture.
bool Renderer::isOutsideView(const Quad& quad) const {
    const Mat4& m = getProjection();
    bool left = true, right = true, below = true, above = true;
    for (const QuadVertex* v : {&quad.bottomLeft, &quad.bottomRight, &quad.topLeft, &quad.topRight}) {
        const Vec2 clip = m.transformPoint(v->position);
        left = left && clip.x < -1.f;
        right = right && clip.x > 1.f;
        below = below && clip.y < -1.f;
        above = above && clip.y > 1.f;
    }
    return left || right || below || above;
}

void Renderer::pushRenderTarget(RenderTarget* target) {
    if (!target) {
        // The other overload logs the null and ignores this projection.
        pushRenderTarget(nullptr, Mat4());
        return;
    }
    pushRenderTarget(target, Mat4::orthographic(0.f, static_cast<float>(target->getWidth()), 0.f,
                                                static_cast<float>(target->getHeight())));
}

void Renderer::pushRenderTarget(RenderTarget* target, const Mat4& projection) {
    // What is queued belongs to the level below and has to be drawn while that one is still bound.
    flush();
    if (!target) {
        // Keep push and pop paired: draw on where we are.
        ENGINE_LOGE("Renderer", "pushRenderTarget(null): pass a render target; drawing stays where it was");
        // The copy gives the matching popRenderTarget() a level to remove, so it does not end the
        // one underneath.
        stack_.push_back(stack_.back());
        return;
    }
    Level level;
    level.target = RefPtr<RenderTarget>(target);
    level.projection = projection;
    level.unitPixels = projection == Mat4::orthographic(0.f, static_cast<float>(target->getWidth()), 0.f,
                                                        static_cast<float>(target->getHeight()));
    level.viewport[2] = target->getWidth();
    level.viewport[3] = target->getHeight();
    // Lets the target's readImage() flush this renderer while it is pushed.
    target->renderer_ = this;
    stack_.push_back(level);
    bindLevel(stack_.back());
}

void Renderer::popRenderTarget() {
    if (stack_.size() <= 1) {
        ENGINE_LOGE("Renderer", "popRenderTarget() without a pushed target; pair each pop with a push");
        return;
    }
    flush();
    // Held past the pop, which may drop the last other reference to the target.
    RefPtr<RenderTarget> leaving = stack_.back().target;
    stack_.pop_back();
    if (leaving) {
        bool stillPushed = false;
        // A target can be on the stack twice, as when it is cleared between begin() and end(). Its
        // link to the renderer has to last until the last of its levels is gone.
        for (const auto& level : stack_) stillPushed = stillPushed || level.target == leaving;
        if (!stillPushed) leaving->renderer_ = nullptr;
    }
    bindLevel(stack_.back());
}

RenderTarget* Renderer::getCurrentRenderTarget() const { return stack_.back().target.get(); }

Image Renderer::readPixels() {
    flush();
    const Level& level = stack_.back();
    // A target knows its own pixels, with GL or without.
    if (level.target) return level.target->readImage();
    if (!GLContext::isGLAvailable()) {
        // Without GL the screen has no pixels to read, so the answer is a transparent picture of
        // the design size.
        return Image(static_cast<int>(designSize_.width), static_cast<int>(designSize_.height), Color4B(0, 0, 0, 0),
                     true);
    }
    return readFramebuffer(level.viewport[0], level.viewport[1], level.viewport[2], level.viewport[3]);
}

}  // namespace engine
