#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/base/Size.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/DrawSavings.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Image.h"
#include "engine/render/Mat4.h"
#include "engine/render/Quad.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture2D.h"

namespace engine {

// Draws textured quads, batched: consecutive quads that share the texture, the program state
// (with the settings it had when they were queued) and the blend function go to GL in one draw
// call. Batches are drawn when the target changes, on flush(), on readPixels and at the end of
// the frame; the order of quads is kept throughout. Until then, parts of quads that opaque
// pictures queued later hide (addOccluder) can still be left out.
//
// Space: quads come in world units, already transformed. On the screen, world units are design
// units: the design size (768 x 1024, origin bottom left, y up) is stretched over the viewport
// with exact fit. In a render target, world units are its pixels (see RenderTarget).
//
// Without GL the renderer keeps all its bookkeeping (batches, draw calls, targets) and draws
// nothing, so logic-only tests can count draw calls.
//
// On a driver that draws on the CPU, the frame's first half screen of pixels is handed to the driver
// as soon as it is sent (see DrawSavings::handOffFirstPartEarly).
//
// GL state it relies on and sets for itself: blending on (off for a batch whose blend function is
// (ONE, ZERO), which blending would only reproduce), depth test and face culling off (a mirrored
// node turns its quads over), texture unit 0 active.
//
// Ownership: owned by its creator (the director); queued quads keep their texture and program
// state alive until drawn. Render targets pushed on it are retained until popped.
class Renderer {
public:
    explicit Renderer(Size designSize = Size(768.f, 1024.f));
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void setDesignSize(Size size);
    Size getDesignSize() const { return designSize_; }
    // The screen's viewport in framebuffer pixels. Until set, the whole drawable of the current
    // GL context (the design size without GL), read at each beginFrame.
    void setViewport(int x, int y, int width, int height);

    void setClearColor(const Color4F& color) { clearColor_ = color; }
    const Color4F& getClearColor() const { return clearColor_; }

    // What the renderer and the nodes drawing through it leave out (see DrawSavings).
    void setSavings(const DrawSavings& savings) { savings_ = savings; }
    const DrawSavings& getSavings() const { return savings_; }

    // Starts a frame on the screen: resets the draw-call count and clears colour (depth and
    // stencil too when the savings say nothing may be left out).
    void beginFrame();
    // Draws what is queued; a render target still pushed is popped with a log line.
    void endFrame();

    // Clears the current target (screen or render target) after drawing what was queued.
    void clear(const Color4F& color);

    // Queues quads. A null texture draws plain vertex colour (a white texel); a null state uses
    // the default sprite program. Quads that cannot change the picture are left out (see
    // DrawSavings::leaveOutQuadsThatChangeNothing). `unfiltered`: the texture may be sampled at the nearest texel
    // instead of linearly, for quads whose texels land on pixel centres, where both give the same
    // (a batch that also holds other quads is filtered: the hint never costs a draw call).
    void drawQuad(const Quad& quad, Texture2D* texture, GLProgramState* state = nullptr, BlendFunc blend = BlendFunc(),
                  bool unfiltered = false);
    void drawQuads(const Quad* quads, std::size_t count, Texture2D* texture, GLProgramState* state = nullptr,
                   BlendFunc blend = BlendFunc(), bool unfiltered = false);
    // True when one world unit is one pixel of the current target, edges on pixel edges.
    bool drawsUnitsAsPixels() const { return stack_.back().unitPixels; }
    // Draws what is queued now ("render at once").
    void flush();

    // Says that the rectangle (world units), from the quads queued so far on, is covered by fully
    // opaque pixels that replace what is under them: the parts of the quads queued before it that
    // it hides across their whole width or height are left out when they are drawn (with the
    // saving leaveOutHiddenParts). Forgotten once what is queued is drawn.
    void addOccluder(const Rect& rect);

    // True when the quad lies wholly outside the current target's view (all four corners beyond
    // one edge of clip space), so drawing it would fill nothing.
    bool isOutsideView(const Quad& quad) const;

    // Called with every batch as it goes to GL (or would, without GL): for tools that need the
    // very quads a frame draws, such as a benchmark drawing them again through another renderer.
    using BatchObserver =
        std::function<void(const Quad* quads, std::size_t count, Texture2D* texture, BlendFunc blend)>;
    void setBatchObserver(BatchObserver observer) { observer_ = std::move(observer); }

    // Draw calls (batches) and quads since beginFrame; counted with or without GL.
    unsigned getDrawCallCount() const { return drawCalls_; }
    unsigned getQuadCount() const { return quadsDrawn_; }
    // Times since beginFrame that the part of the frame sent so far went to the driver early
    // (DrawSavings::handOffFirstPartEarly): 0 or 1.
    unsigned getHandOffCount() const { return handOffs_; }

    // Makes a render target the place quads go, saving the current one with its viewport and
    // projection. The default projection maps the target's pixels one to one. Clears of a target
    // and the pixels each batch drawn into it may reach are reported to it (its painted box).
    void pushRenderTarget(RenderTarget* target);
    void pushRenderTarget(RenderTarget* target, const Mat4& projection);
    // Back to the target before; a pop with nothing pushed logs a line and does nothing.
    void popRenderTarget();
    // The innermost pushed target, or null for the screen.
    RenderTarget* getCurrentRenderTarget() const;

    // world units -> clip space for the current target.
    const Mat4& getProjection() const { return stack_.back().projection; }

    // The current target's pixels (the screen's viewport), upright and premultiplied, after
    // drawing what is queued. Without GL: a render target gives its clear colour, the screen a
    // transparent picture of the design size.
    Image readPixels();

    // A 1 x 1 white texture, for quads of plain colour.
    Texture2D* getWhiteTexture() const { return white_.get(); }

private:
    struct Level {
        RefPtr<RenderTarget> target;  // null: the screen
        Mat4 projection;
        int viewport[4] = {0, 0, 0, 0};
        bool unitPixels = false;
    };
    struct Batch {
        RefPtr<Texture2D> texture;
        RefPtr<GLProgramState> state;
        std::shared_ptr<const UniformTable> table;
        BlendFunc blend;
        bool unfiltered = false;
        std::vector<Quad> quads;
    };

    struct Occluder {
        Rect rect;
        std::size_t after;  // quads queued before it, counted from the last draw
    };

    // Queues quads that are all to be drawn, into the batch being filled or new ones.
    void queueQuads(const Quad* quads, std::size_t count, Texture2D* texture, GLProgramState* state, BlendFunc blend,
                    bool unfiltered);
    void updateScreenLevel();
    void bindLevel(const Level& level);
    bool prepareBuffers();
    // Ends the batch being filled; it waits in pending_ for the next flush.
    void closeBatch();
    void leaveOutHiddenParts();
    void drawBatch(const Batch& batch);
    // Tells the current render target (if any) which of its pixels the batch may reach.
    void notePaint(const Batch& batch);
    // Counts the batch just sent; true when the frame's first part is now big enough to hand off.
    bool handOffDue(const Batch& batch);

    Size designSize_;
    DrawSavings savings_;
    BatchObserver observer_;
    bool viewportSet_ = false;
    int viewport_[4] = {0, 0, 0, 0};
    Color4F clearColor_ = Color4F(0, 0, 0, 1);
    std::vector<Level> stack_;
    Batch batch_;                  // being filled
    std::vector<Batch> pending_;   // closed, in order, drawn at the next flush
    std::size_t queuedQuads_ = 0;  // quads in pending_
    std::vector<Occluder> occluders_;
    RefPtr<Texture2D> white_;
    RefPtr<GLProgramState> defaultState_;
    unsigned drawCalls_ = 0;
    unsigned quadsDrawn_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    unsigned nearestSampler_ = 0;
    uint32_t buffersGeneration_ = 0;
    bool cpuDriver_ = false;  // read at beginFrame
    unsigned handOffs_ = 0;
    float sentPixels_ = 0;  // this frame's, until the hand-off
};

}  // namespace engine
