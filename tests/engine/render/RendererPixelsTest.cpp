/*
 * Draws quads of known colour through a Renderer and compares the pixels read back with colours
 * worked out by hand; a few tests count batches, hand-offs or log lines as well. Quads are queued
 * by drawQuad and the screen is read before endFrame, while a RenderTarget is read after its own
 * end. Quad coordinates have y pointing up in a 768 x 1024 design space, but images count rows
 * from the top, so design y 10 lies near row 1013. The GLPixelTest cases rely on the fixture's
 * context, whereas the last three manage their own.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/DrawSavings.h"
#include "engine/render/GL.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Quad.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "support/GLPixelTest.h"

using namespace engine;

namespace {

// A one-pixel texture of a straight (not premultiplied) colour.
Texture2D* solid(Color4B straight) { return Texture2D::createWithImage(Image(1, 1, straight)); }

// Neutral as a vertex colour: multiplying a texel by it changes nothing, so a textured quad shows
// its texture's own colour. With a null texture it gives plain white.
const Color4B kOpaqueWhite(255, 255, 255, 255);

}  // namespace

// Both halves must end up the same, whether the transparency comes from the texture or from the
// vertex colour. Either way the source reaches the blend as (128, 0, 0, 128).
TEST_F(GLPixelTest, HalfTransparentQuadBlendsPremultipliedOverOpaqueOne) {
    Renderer renderer;
    renderer.setClearColor(Color4F(0, 0, 0, 1));
    renderer.beginFrame();
    // Blue everywhere, from plain vertex colour.
    renderer.drawQuad(Quad::fromRect(Rect(0, 0, 768, 1024), Color4B(0, 0, 255, 255)), nullptr);
    // Left: a half-transparent red texture (premultiplied on load), white vertex colour.
    renderer.drawQuad(Quad::fromRect(Rect(0, 0, 384, 1024), kOpaqueWhite), solid(Color4B(255, 0, 0, 128)));
    // Right: a white texture tinted by a half-transparent red vertex colour.
    renderer.drawQuad(Quad::fromRect(Rect(384, 0, 384, 1024), QuadVertex::premultipliedColor(Color3B(255, 0, 0), 128)),
                      nullptr);
    // The quads may still be waiting in the queue here, so reading has to draw them first;
    // otherwise the last batch would be absent from the image.
    Image frame = renderer.readPixels();
    renderer.endFrame();

    ASSERT_EQ(frame.getWidth(), 768);
    ASSERT_EQ(frame.getHeight(), 1024);
    // src + dst * (1 - 128/255): red 128, blue 255 * 127/255.
    EXPECT_TRUE(colorNear(frame.getPixel(100, 500), Color4B(128, 0, 127, 255)));
    // Alpha follows the same sum as the colours, 128 + 255 * 127/255 = 255, so the frame stays
    // opaque.
    EXPECT_TRUE(colorNear(frame.getPixel(600, 500), Color4B(128, 0, 127, 255)));
    EXPECT_EQ(renderer.getDrawCallCount(), 3u);  // white, red texture, white again: three batches
}

TEST_F(GLPixelTest, DesignSpaceIsStretchedOverTheViewportFromTheBottomLeft) {
    Renderer renderer;
    renderer.beginFrame();
    renderer.drawQuad(Quad::fromRect(Rect(0, 0, 384, 512), Color4B(255, 0, 0, 255)), nullptr);
    Image full = renderer.readPixels();
    // Row 1013 is about 10 units above the bottom edge, inside the quad's lower 512 units. A
    // vertical mix-up would put red at row 10 instead.
    EXPECT_TRUE(colorNear(full.getPixel(10, 1013), Color4B(255, 0, 0, 255)));  // bottom left quarter
    EXPECT_TRUE(colorNear(full.getPixel(10, 10), Color4B(0, 0, 0, 255)));      // top left stays clear
    EXPECT_TRUE(colorNear(full.getPixel(500, 1013), Color4B(0, 0, 0, 255)));
    renderer.endFrame();

    // A window a quarter of the size: the whole design space still fills it (exact fit).
    renderer.setViewport(0, 0, 384, 512);
    renderer.beginFrame();
    renderer.drawQuad(Quad::fromRect(Rect(0, 0, 768, 512), Color4B(0, 255, 0, 255)), nullptr);
    Image small = renderer.readPixels();
    renderer.endFrame();
    // The image has the size of the viewport in pixels, not that of the design space.
    ASSERT_EQ(small.getWidth(), 384);
    ASSERT_EQ(small.getHeight(), 512);
    EXPECT_TRUE(colorNear(small.getPixel(383, 511), Color4B(0, 255, 0, 255)));
    // The quad's 512 design units shrink to 256 pixel rows, filling rows 256 to 511. Row 260 is
    // just inside that edge and row 250 just outside it.
    EXPECT_TRUE(colorNear(small.getPixel(383, 260), Color4B(0, 255, 0, 255)));
    EXPECT_TRUE(colorNear(small.getPixel(0, 250), Color4B(0, 0, 0, 255)));
}

// Erasing keeps dst * (1 - source alpha) and adds nothing of the source, so a white stamp leaves
// no white behind. The last quarter gets no stamp and must keep its full green.
TEST_F(GLPixelTest, EraseBlendCutsRenderTargetAlphaWhereAQuadStamps) {
    Renderer renderer;
    RefPtr<RenderTarget> target(RenderTarget::create(100, 100));
    target->clear(renderer, Color4F(0, 1, 0, 1));
    // Between begin and end, quad coordinates are in the target's own 100 x 100 units: the second
    // stamp, x 50 to 75, covers columns 50 to 74.
    target->begin(renderer);
    // An opaque stamp on the left half, a half-transparent one on the next quarter.
    renderer.drawQuad(Quad::fromRect(Rect(0, 0, 50, 100), kOpaqueWhite), nullptr, nullptr, BlendFunc::erase());
    renderer.drawQuad(Quad::fromRect(Rect(50, 0, 25, 100), QuadVertex::premultipliedColor(Color3B::white(), 128)),
                      nullptr, nullptr, BlendFunc::erase());
    target->end(renderer);
    Image image = target->readImage();
    EXPECT_TRUE(colorNear(image.getPixel(10, 50), Color4B(0, 0, 0, 0)));
    EXPECT_TRUE(colorNear(image.getPixel(60, 50), Color4B(0, 127, 0, 127)));  // both scaled by 1 - 128/255
    EXPECT_TRUE(colorNear(image.getPixel(90, 50), Color4B(0, 255, 0, 255)));
}

TEST_F(GLPixelTest, RenderTargetReadsBackAtDesignSizeTopRowFirstAndSavesAsRgb) {
    Renderer renderer;
    renderer.beginFrame();
    renderer.drawQuad(Quad::fromRect(Rect(0, 0, 768, 1024), Color4B(0, 0, 255, 255)), nullptr);  // screen: blue

    RefPtr<RenderTarget> target(RenderTarget::create(768, 1024));
    // The blue quad was queued for the screen, so switching targets must not carry it along. If it
    // were drawn after the switch, the target's middle would be blue instead of transparent.
    target->begin(renderer);
    renderer.drawQuad(Quad::fromRect(Rect(0, 1014, 768, 10), Color4B(255, 0, 0, 255)), nullptr);  // top strip
    renderer.drawQuad(Quad::fromRect(Rect(0, 0, 768, 10), Color4B(0, 255, 0, 255)), solid(kOpaqueWhite));
    target->end(renderer);

    // Back on the screen after the target: a white square at the bottom left.
    renderer.drawQuad(Quad::fromRect(Rect(0, 0, 100, 100), kOpaqueWhite), nullptr);
    // Reading after the target's end also checks that the screen is current again, with its own
    // viewport, in the middle of the same frame.
    Image screen = renderer.readPixels();
    renderer.endFrame();

    Image image = target->readImage();
    ASSERT_EQ(image.getWidth(), 768);
    ASSERT_EQ(image.getHeight(), 1024);
    EXPECT_TRUE(colorNear(image.getPixel(5, 0), Color4B(255, 0, 0, 255)));     // first row: the top
    EXPECT_TRUE(colorNear(image.getPixel(5, 1023), Color4B(0, 255, 0, 255)));  // last row: the bottom
    // Nothing here clears the target explicitly, so this also shows that a new one starts out
    // fully transparent.
    EXPECT_TRUE(colorNear(image.getPixel(400, 512), Color4B(0, 0, 0, 0)));     // untouched: transparent

    EXPECT_TRUE(colorNear(screen.getPixel(50, 1000), kOpaqueWhite));
    EXPECT_TRUE(colorNear(screen.getPixel(400, 512), Color4B(0, 0, 255, 255)));  // target drawing stayed off it

    std::string path = ::testing::TempDir() + "render_target_capture.png";
    ASSERT_TRUE(image.saveToFile(path, false));
    Image reloaded;
    ASSERT_TRUE(reloaded.initWithImageFile(path));
    EXPECT_EQ(reloaded.getWidth(), 768);
    EXPECT_EQ(reloaded.getHeight(), 1024);
    // The red strip is still in row 0 after the round trip, so saving and loading agree on the row
    // order.
    EXPECT_TRUE(colorNear(reloaded.getPixel(5, 0), Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(colorNear(reloaded.getPixel(400, 512), Color4B(0, 0, 0, 255)));  // no alpha in the file
    std::remove(path.c_str());
}

TEST_F(GLPixelTest, CustomProgramTakesMat3ThroughCallbackAndKeepsEachQuadsSettings) {
    const char* fragment = R"(
#ifdef GL_ES
precision mediump float;
#endif
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform mat3 u_swap;
uniform float u_alpha;
void main()
{
    vec4 texel = texture2D(u_texture, v_texCoord);
    gl_FragColor = vec4(u_swap * texel.rgb * u_alpha, texel.a * u_alpha);
}
)";
    GLProgram* program = GLProgram::createWithSources(GLProgram::POSITION_TEXTURE_COLOR_VERTEX, fragment, "swap");
    ASSERT_TRUE(program->isLinked());
    GLProgramCache::getInstance().addGLProgram(program, "swap_program");
    RefPtr<GLProgramState> state(GLProgramState::createWithProgramName("swap_program"));
    // Looking the program up by name must give the very object put in the cache, not a second
    // copy.
    ASSERT_EQ(state->getGLProgram(), program);

    // Kept row by row and uploaded untransposed: out[i] = sum_j in[j] * m[j][i].
    // Row 0 (red) goes to green, row 1 (green) to blue, row 2 (blue) to red.
    const float rows[9] = {0, 1, 0, 0, 0, 1, 1, 0, 0};
    int calls = 0;
    // The callback runs when a batch is drawn, not when it is set, and it captures by reference,
    // so rows and calls must outlive the drawing. GLSL takes each three floats as a column: red
    // (1, 0, 0) picks the first three, (0, 1, 0), which is green, and blue picks the last three,
    // (1, 0, 0).
    state->setUniformCallback("u_swap", [&](GLProgram* p, Uniform* u) {
        ++calls;
        EXPECT_EQ(u->type, static_cast<unsigned>(GL_FLOAT_MAT3));
        p->setUniformMatrix3fv(u->location, rows, 1);
    });

    Renderer renderer;
    renderer.beginFrame();
    Texture2D* red = solid(Color4B(255, 0, 0, 255));
    Texture2D* blue = solid(Color4B(0, 0, 255, 255));
    // A quad keeps the uniform values in force when it is queued. The first two quads share
    // texture, state and value, so they can go out in one batch.
    state->setUniformFloat("u_alpha", 1.f);
    renderer.drawQuad(Quad::fromRect(Rect(0, 0, 256, 1024), kOpaqueWhite), red, state.get());
    renderer.drawQuad(Quad::fromRect(Rect(256, 0, 256, 1024), kOpaqueWhite), red, state.get());  // same batch
    state->setUniformFloat("u_alpha", 0.5f);  // only for the quads queued from now on
    renderer.drawQuad(Quad::fromRect(Rect(512, 0, 256, 1024), kOpaqueWhite), blue, state.get());
    Image frame = renderer.readPixels();
    renderer.endFrame();

    EXPECT_TRUE(colorNear(frame.getPixel(100, 500), Color4B(0, 255, 0, 255)));
    EXPECT_TRUE(colorNear(frame.getPixel(300, 500), Color4B(0, 255, 0, 255)));
    // The shader yields half red with half alpha. Over opaque black the alpha adds up to 0.5 + 1 *
    // 0.5 = 1, which is why 255 is expected and not 128.
    EXPECT_TRUE(colorNear(frame.getPixel(600, 500), Color4B(128, 0, 0, 255)));  // blue -> red, halved, over black
    EXPECT_EQ(calls, 2);                                                        // once per batch drawn
    EXPECT_EQ(renderer.getDrawCallCount(), 2u);
    // The cache is shared by the whole process, so the entry is taken out to keep it from reaching
    // later tests.
    GLProgramCache::getInstance().removeGLProgram("swap_program");
}

TEST_F(GLPixelTest, TextureUniformIsSampledFromItsOwnUnit) {
    const char* fragment = R"(
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform sampler2D u_mask;
void main()
{
    gl_FragColor = texture2D(u_texture, v_texCoord) * texture2D(u_mask, v_texCoord).g;
}
)";
    RefPtr<GLProgramState> state(GLProgramState::create(
        GLProgram::createWithSources(GLProgram::POSITION_TEXTURE_COLOR_VERTEX, fragment, "mask")));
    state->setUniformTexture("u_mask", solid(Color4B(0, 128, 0, 255)));
    Renderer renderer;
    renderer.beginFrame();
    // Opaque blending writes the shader's result as it is. Ordinary blending over the opaque
    // background would bring alpha back to 255 and hide the mask's effect on it.
    renderer.drawQuad(Quad::fromRect(Rect(0, 0, 768, 1024), kOpaqueWhite), solid(Color4B(255, 255, 0, 255)),
                      state.get(), BlendFunc::opaque());
    Image frame = renderer.readPixels();
    renderer.endFrame();
    // The mask's green, 128/255, scales all four channels of yellow: 255 becomes 128 and 0 stays
    // 0. Were both samplers reading the yellow texture, the factor would be 1 and the colour would
    // stay at full strength.
    EXPECT_TRUE(colorNear(frame.getPixel(300, 300), Color4B(128, 128, 0, 128)));
}

TEST_F(GLPixelTest, BrokenShaderIsLoggedOnceWithItsNameAndDrawsNothing) {
    // Capturing starts before the program is built, so a line logged while compiling is counted
    // too.
    LogCapture capture;
    GLProgram* broken = GLProgram::createWithSources(GLProgram::POSITION_TEXTURE_COLOR_VERTEX,
                                                     "void main() { gl_FragColor = undefinedThing; }", "broken_one");
    EXPECT_FALSE(broken->isLinked());
    RefPtr<GLProgramState> state(GLProgramState::create(broken));
    Renderer renderer;
    renderer.beginFrame();
    renderer.drawQuad(Quad::fromRect(Rect(0, 0, 768, 1024), kOpaqueWhite), nullptr, state.get());
    // The different blend function forces a second batch, giving the broken program another chance
    // to log. The count of one below shows that it does not repeat itself.
    renderer.drawQuad(Quad::fromRect(Rect(0, 0, 768, 1024), kOpaqueWhite), nullptr, state.get(), BlendFunc::opaque());
    Image frame = renderer.readPixels();
    renderer.endFrame();
    EXPECT_EQ(capture.count("broken_one"), 1u);
    EXPECT_TRUE(capture.contains("fragment"));
    // The quads would cover the whole screen, so the black here is the clear colour showing
    // through.
    EXPECT_TRUE(colorNear(frame.getPixel(300, 300), Color4B(0, 0, 0, 255)));
}

// A driver that draws on the CPU gets the frame's first half screen of pixels as soon as it is
// sent, once a frame; pixels are those of the viewport, whatever the design size.
TEST_F(GLPixelTest, FirstHalfScreenGoesToACpuDriverOnceAFrame) {
    if (!context()->drawsOnCpu()) GTEST_SKIP() << "the driver draws on a GPU, which gets whole frames";
    struct Case {
        const char* name;
        std::vector<float> heights;  // full-width quads, each its own batch, in design units
        int viewportWidth, viewportHeight;
        bool saving;
        unsigned handOffs;
    };
    // Half of the 1024 units is 512: 409.6 stays below it and 768 passes it. Three quads of 300
    // pass it at 600, and the third must not cause another hand-off. In the small viewport 409.6
    // units cover 384 x 204.8 = 78643 pixels, under half of its 196608; counting design units
    // against viewport pixels would wrongly hand off.
    const Case cases[] = {
        {"two fifths of the screen", {409.6f}, 768, 1024, true, 0},
        {"three quarters", {768.f}, 768, 1024, true, 1},
        {"small batches that add up", {300.f, 300.f, 300.f}, 768, 1024, true, 1},
        {"two fifths in a quarter-size viewport", {409.6f}, 384, 512, true, 0},
        {"three quarters in a quarter-size viewport", {768.f}, 384, 512, true, 1},
        {"the saving off", {768.f}, 768, 1024, false, 0},
    };
    RefPtr<Texture2D> red(solid(Color4B(255, 0, 0, 255))), blue(solid(Color4B(0, 0, 255, 255)));
    for (const Case& c : cases) {
        Renderer renderer;
        renderer.setViewport(0, 0, c.viewportWidth, c.viewportHeight);
        DrawSavings savings;
        savings.handOffFirstPartEarly = c.saving;
        renderer.setSavings(savings);
        // The second frame expects the same count as the first, so both the pixel total and the
        // hand-off count have to start afresh at each frame.
        for (int frame = 0; frame < 2; ++frame) {
            renderer.beginFrame();
            for (std::size_t i = 0; i < c.heights.size(); ++i)
                renderer.drawQuad(Quad::fromRect(Rect(0, 0, 768, c.heights[i]), kOpaqueWhite),
                                  i % 2 ? blue.get() : red.get());
            // Alternating red and blue textures keeps neighbouring quads out of one batch, so the
            // third case really adds up separate batches. The count is read after this call, once
            // the whole frame has been sent.
            renderer.endFrame();
            EXPECT_EQ(renderer.getHandOffCount(), c.handOffs) << c.name << ", frame " << frame;
        }
    }
}

// Separate from the fixture: these make and destroy contexts themselves.
TEST(GLContextPixelsTest, CachedTexturesAndProgramsDrawAgainInANewContext) {
    // Made before any context exists, so its pixels have to be kept and uploaded later. The
    // reference held here also keeps it alive through the pool drain in each round.
    RefPtr<Texture2D> texture(Texture2D::createWithImage(Image(2, 2, Color4B(255, 0, 255, 255))));
    // The context dies at the end of each round and takes its GL objects with it. The second round
    // therefore fails if a texture or cached program still uses a name from the first.
    for (int round = 0; round < 2; ++round) {
        auto context = GLContext::create(GLContextMode::Offscreen, 64, 64);
        if (!context) GTEST_SKIP() << "no offscreen GL context on this machine";
        Renderer renderer;
        renderer.beginFrame();
        renderer.drawQuad(Quad::fromRect(Rect(0, 0, 768, 1024), kOpaqueWhite), texture.get());
        Image frame = renderer.readPixels();
        renderer.endFrame();
        EXPECT_TRUE(colorNear(frame.getPixel(32, 32), Color4B(255, 0, 255, 255))) << "round " << round;
        // Drained while the context is still alive, so that objects released here go before it
        // does.
        AutoreleasePool::current().drain();
    }
}

TEST(GLContextPixelsTest, EglPbufferFallbackDraws) {
    ::setenv("LUMETTA_GL_OFFSCREEN", "egl", 1);
    auto context = GLContext::create(GLContextMode::Offscreen, 32, 32);
    ::unsetenv("LUMETTA_GL_OFFSCREEN");
    // The variable is set just around the creation, so later contexts choose their backend as
    // usual. A machine without this backend skips the test instead of failing it.
    if (!context) GTEST_SKIP() << "libEGL gives no pbuffer context on this machine";
    EXPECT_EQ(context->getBackendName(), "egl-pbuffer");
    EXPECT_EQ(context->getDrawableWidth(), 32);
    Renderer renderer;
    renderer.setClearColor(Color4F(0, 0, 1, 1));
    renderer.beginFrame();
    renderer.drawQuad(Quad::fromRect(Rect(0, 0, 384, 1024), Color4B(255, 255, 0, 255)), nullptr);
    Image frame = renderer.readPixels();
    renderer.endFrame();
    // Half the design width, 384 of 768, becomes 16 of the 32 columns: column 4 is in the yellow
    // quad and column 28 shows the blue clear colour.
    EXPECT_TRUE(colorNear(frame.getPixel(4, 16), Color4B(255, 255, 0, 255)));
    EXPECT_TRUE(colorNear(frame.getPixel(28, 16), Color4B(0, 0, 255, 255)));
    AutoreleasePool::current().drain();
}

TEST(GLContextPixelsTest, OnlyOneContextLivesAtATimeAndModeNoneMakesNoGLObjects) {
    auto first = GLContext::create(GLContextMode::None, 10, 10);
    ASSERT_TRUE(first);
    EXPECT_FALSE(GLContext::isGLAvailable());
    RefPtr<Texture2D> texture(Texture2D::createWithImage(Image(3, 2, Color4B(9, 9, 9, 255))));
    // Name 0 means that no GL texture was made. Size and pixels must still be answered, from the
    // image data kept in memory; (2, 1) is the last pixel of the 3 x 2 image.
    EXPECT_EQ(texture->getName(), 0u);
    EXPECT_EQ(texture->getPixelsWide(), 3);
    EXPECT_EQ(texture->getPixel(2, 1), Color4B(9, 9, 9, 255));
    LogCapture capture;
    // Even a context without GL takes the single place, so a second creation returns null and logs
    // a line until the first is reset.
    EXPECT_FALSE(GLContext::create(GLContextMode::Offscreen, 10, 10));
    EXPECT_TRUE(capture.contains("already exists"));
    first.reset();
    EXPECT_EQ(GLContext::current(), nullptr);
}
