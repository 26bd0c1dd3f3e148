/*
 * Drives a Renderer with no GL context and checks its bookkeeping: draw calls, quads, the current
 * render target and the projection. Quads are queued between beginFrame() and endFrame() and
 * counted as calls only once their batch is closed, so most counts are read after endFrame().
 * Render targets nest like a stack on the same renderer, and each end() gives back what was
 * current before the matching begin(). Misuse is judged by the log line it leaves and by the
 * screen being current again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"

using namespace engine;

// These run without any GL context: the renderer keeps its bookkeeping and draws nothing.
class RendererTest : public ::testing::Test {
protected:
    // Runs after the test body, when its RefPtr locals have already let go, so references still
    // waiting in the pool don't carry over into the next test.
    void TearDown() override { AutoreleasePool::current().drain(); }
    // The same rectangle and colour every time, so geometry can't be what splits a batch.
    Quad quad() const { return Quad::fromRect(Rect(0, 0, 10, 10), Color4B(255, 255, 255, 255)); }
};

TEST_F(RendererTest, BatchesWhileTextureStateAndBlendStayTheSame) {
    RefPtr<Texture2D> a(Texture2D::createWithImage(Image(1, 1, Color4B(255, 0, 0, 255))));
    RefPtr<Texture2D> b(Texture2D::createWithImage(Image(1, 1, Color4B(0, 255, 0, 255))));
    RefPtr<GLProgramState> s1(GLProgramState::create(GLProgramCache::getInstance().getDefaultProgram()));
    // Both states come from the same default program, so the "state changes" case shows that a
    // different state object is enough to break a batch.
    RefPtr<GLProgramState> s2(GLProgramState::create(GLProgramCache::getInstance().getDefaultProgram()));
    struct Draw {
        Texture2D* texture;
        GLProgramState* state;
        BlendFunc blend;
    };
    struct Case {
        const char* what;
        std::vector<Draw> draws;
        unsigned calls;
    };
    const BlendFunc normal;
    const Case cases[] = {
        {"one texture", {{a.get(), s1.get(), normal}, {a.get(), s1.get(), normal}, {a.get(), s1.get(), normal}}, 1},
        {"texture changes", {{a.get(), s1.get(), normal}, {b.get(), s1.get(), normal}, {a.get(), s1.get(), normal}}, 3},
        {"state changes", {{a.get(), s1.get(), normal}, {a.get(), s2.get(), normal}}, 2},
        {"blend changes", {{a.get(), s1.get(), normal}, {a.get(), s1.get(), BlendFunc::erase()}}, 2},
        {"null texture and state batch together", {{nullptr, nullptr, normal}, {nullptr, nullptr, normal}}, 1},
    };
    for (const auto& c : cases) {
        // A new renderer for each case, so no count or open batch is left from the one before.
        Renderer renderer;
        renderer.beginFrame();
        for (const auto& d : c.draws) renderer.drawQuad(quad(), d.texture, d.state, d.blend);
        renderer.endFrame();
        EXPECT_EQ(renderer.getDrawCallCount(), c.calls) << c.what;
        // The quad count follows what was submitted, however it was batched: three quads stay
        // three whether they take one call or three.
        EXPECT_EQ(renderer.getQuadCount(), c.draws.size()) << c.what;
    }
}

// The state pointer never changes here, so only the uniform's value can split the batch. The first
// two quads share 1.0 and make one call; the third, at 0.5, makes the second.
TEST_F(RendererTest, ChangedUniformBreaksTheBatchButAnEqualValueDoesNot) {
    RefPtr<GLProgramState> state(GLProgramState::create(GLProgramCache::getInstance().getDefaultProgram()));
    Renderer renderer;
    renderer.beginFrame();
    state->setUniformFloat("u_alpha", 1.f);
    renderer.drawQuad(quad(), nullptr, state.get());
    state->setUniformFloat("u_alpha", 1.f);
    renderer.drawQuad(quad(), nullptr, state.get());
    EXPECT_EQ(renderer.getDrawCallCount(), 0u);  // still queued
    state->setUniformFloat("u_alpha", 0.5f);
    renderer.drawQuad(quad(), nullptr, state.get());
    renderer.endFrame();
    EXPECT_EQ(renderer.getDrawCallCount(), 2u);
}

TEST_F(RendererTest, BigBatchesSplitAndFrameStartsCountingAgain) {
    Renderer renderer;
    renderer.beginFrame();
    // 40000 quads split as 16383 + 16383 + 7234, which is why three calls are expected below.
    std::vector<Quad> many(40000, quad());
    renderer.drawQuads(many.data(), many.size(), nullptr);
    renderer.endFrame();
    EXPECT_EQ(renderer.getDrawCallCount(), 3u);  // 16-bit indices: at most 16383 quads a call
    EXPECT_EQ(renderer.getQuadCount(), 40000u);
    renderer.beginFrame();
    EXPECT_EQ(renderer.getDrawCallCount(), 0u);
    renderer.endFrame();
}

TEST_F(RendererTest, RenderTargetsStackAndReadBackTheirClearColourWithoutGL) {
    Renderer renderer;
    RefPtr<RenderTarget> outer(RenderTarget::create(40, 30));
    RefPtr<RenderTarget> inner(RenderTarget::create(8, 8));
    ASSERT_TRUE(outer && inner);
    EXPECT_EQ(outer->getTexture()->getPixelsWide(), 40);
    EXPECT_FALSE(outer->getTexture()->hasPixels());

    // Clearing comes before begin(): it needs no current target, and the blue is still there when
    // the image is read back after end().
    outer->clear(renderer, Color4F(0, 0, 1, 1));
    outer->begin(renderer);
    EXPECT_EQ(renderer.getCurrentRenderTarget(), outer.get());
    // While a target is current, the projection spans its own size, here 40 x 30, instead of the
    // screen's.
    EXPECT_EQ(renderer.getProjection(), Mat4::orthographic(0, 40, 0, 30));
    inner->begin(renderer);
    EXPECT_EQ(renderer.getCurrentRenderTarget(), inner.get());
    // Ends go in the reverse order of begins. Closing the inner target returns to the outer one,
    // and only closing that returns to the screen, whose target is null.
    inner->end(renderer);
    EXPECT_EQ(renderer.getCurrentRenderTarget(), outer.get());
    outer->end(renderer);
    EXPECT_EQ(renderer.getCurrentRenderTarget(), nullptr);
    EXPECT_EQ(renderer.getProjection(), Mat4::orthographic(0, 768, 0, 1024));

    Image image = outer->readImage();
    EXPECT_EQ(image.getWidth(), 40);
    EXPECT_EQ(image.getHeight(), 30);
    // (39, 29) is the last pixel of a 40 x 30 image, so the clear must have covered the whole
    // target.
    EXPECT_EQ(image.getPixel(39, 29), Color4B(0, 0, 255, 255));
    EXPECT_EQ(inner->readImage().getPixel(0, 0), Color4B(0, 0, 0, 0));  // new targets start transparent
}

// All cases share one renderer and one target, so each must leave the screen current for the next
// to start cleanly. In the "begin left open" case it is endFrame() that has to drop the forgotten
// target.
TEST_F(RendererTest, MisusedTargetsAreLoggedAndLeaveTheScreenCurrent) {
    Renderer renderer;
    RefPtr<RenderTarget> target(RenderTarget::create(4, 4));
    struct Case {
        const char* what;
        std::function<void()> misuse;
        const char* line;
    };
    const Case cases[] = {
        {"pop without push", [&] { renderer.popRenderTarget(); }, "without a pushed target"},
        {"end without begin", [&] { target->end(renderer); }, "call begin() first"},
        {"begin left open",
         [&] {
             renderer.beginFrame();
             target->begin(renderer);
             renderer.endFrame();
         },
         "end()"},
        {"empty size", [&] { EXPECT_EQ(RenderTarget::create(0, 10), nullptr); }, "0 x 10"},
    };
    for (const auto& c : cases) {
        // Captures for one case only, so a line logged by an earlier misuse can't satisfy a later
        // one.
        LogCapture capture;
        c.misuse();
        EXPECT_TRUE(capture.contains(c.line)) << c.what;
        EXPECT_EQ(renderer.getCurrentRenderTarget(), nullptr) << c.what;
    }
}
