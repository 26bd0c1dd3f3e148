/*
 * Checks the hue sprite from its arithmetic up to the pixels it draws. The matrix functions are
 * compared with an independently written closed form and with colours turned by hand. The sprite
 * is then examined without drawing: how the ways of creating it lead to one shared program, and
 * how hue and displayed opacity feed its matrix and its u_alpha uniform. Last, solid textures are
 * drawn and the middle pixel read back, which ties the matrix to what the shader puts on screen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/FadeTo.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "frame/SpriteWithHue.h"
#include "support/GLPixelTest.h"
#include "support/GameHarness.h"

using lumetta::test::GameTest;

namespace {

constexpr float kPi = 3.14159265358979f;

// The closed form of the rotation about the grey axis, row by row.
void expectedRotation(float h, float m[3][3]) {
    // Worked out in double and narrowed at the end, so the reference adds hardly any rounding of
    // its own to the comparison.
    const double c = std::cos(static_cast<double>(h)), s = std::sin(static_cast<double>(h));
    // At h = 2 pi / 3, c is -0.5 and k and q are both 0.5, so c + k = 0, k + q = 1 and k - q = 0.
    // The rows become (0, 1, 0), (0, 0, 1) and (1, 0, 0): red goes to green, green to blue and
    // blue to red.
    const double k = (1 - c) / 3, q = s / std::sqrt(3.0);
    const double rows[3][3] = {{c + k, k + q, k - q}, {k - q, c + k, k + q}, {k + q, k - q, c + k}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) m[i][j] = static_cast<float>(rows[i][j]);
}

// The colour as the shader turns it: a row vector times the matrix kept row by row.
void turn(const float* m, const float in[3], float out[3]) {
    // Pure red picks out the first row of the matrix, pure green the second and pure blue the
    // third, which is why the tests can read a turn straight from the result.
    for (int i = 0; i < 3; ++i) out[i] = in[0] * m[0 * 3 + i] + in[1] * m[1 * 3 + i] + in[2] * m[2 * 3 + i];
}

float uAlpha(SpriteWithHue* sprite) {
    const engine::UniformValue* v = sprite->getGLProgramState()->getUniformValue("u_alpha");
    // -1 lies outside the range of an opacity, so a missing uniform fails the comparison instead
    // of dereferencing null.
    return v ? v->floats[0] : -1.f;
}

engine::Texture2D* solid(engine::Color4B straight) {
    return engine::Texture2D::createWithImage(engine::Image(8, 8, straight));
}

}  // namespace

TEST(HueMatrix, ProductOfElementaryTurnsEqualsTheRotationAboutTheGreyAxis) {
    // The angles include one past a full turn (6.5 is more than 2 pi, about 6.28) and a negative
    // one, as the hue is not limited to the first turn.
    for (float h : {0.f, 0.2f, 1.0f, 2 * kPi / 3, kPi, 4.0f, 6.5f, -2.5f}) {
        float m[3][3], expected[3][3];
        hueMatrix(m, h);
        expectedRotation(h, expected);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                EXPECT_NEAR(m[i][j], expected[i][j], 2e-6f) << h << " [" << i << "][" << j << "]";
    }
}

TEST(HueMatrix, TurnsRedToGreenToBlueAtATwoThirdTurnAndHalvesAtHalfOpacity) {
    struct Case {
        float hue;
        float alpha;
        float in[3];
        float out[3];
    };
    // At pi, c = -1 and k = 2/3 with q practically 0, so red becomes (-1/3, 2/3, 2/3). The
    // negative channel is kept here, as clamping happens when a pixel is written. In the last case
    // white lies on the grey axis, so no turn moves it and the opacity of 0.2 shows by itself.
    for (const Case& c :
         {Case{0.f, 1.f, {1, 0.5f, 0.25f}, {1, 0.5f, 0.25f}}, Case{2 * kPi / 3, 1.f, {1, 0, 0}, {0, 1, 0}},
          Case{2 * kPi / 3, 1.f, {0, 1, 0}, {0, 0, 1}}, Case{2 * kPi / 3, 1.f, {0, 0, 1}, {1, 0, 0}},
          Case{kPi, 1.f, {1, 0, 0}, {-1.f / 3, 2.f / 3, 2.f / 3}}, Case{0.f, 0.2f, {1, 1, 1}, {0.2f, 0.2f, 0.2f}}}) {
        float m[3][3], out[3];
        // This has to come first: it fills the uninitialised matrix, which premultiplyAlpha then
        // scales in place.
        hueMatrix(m, c.hue);
        premultiplyAlpha(m, c.alpha);
        turn(&m[0][0], c.in, out);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(out[i], c.out[i], 1e-5f) << c.hue << " channel " << i;
    }
}

TEST(HueMatrix, ProductTakesItsFactorsInTheStatedOrderAndMayWriteOverThem) {
    float a[3][3] = {{1, 2, 0}, {0, 1, 0}, {0, 0, 1}};
    float b[3][3] = {{1, 0, 0}, {3, 1, 0}, {0, 0, 1}};
    float c[3][3];
    // Row 1 of b is (3, 1, 0), so row 1 of the product is 3 * (1, 2, 0) + (0, 1, 0) = (3, 7, 0).
    // The other order would put (7, 2, 0) in row 0, so swapped factors cannot pass.
    matrixMult(a, b, c);  // c = b . a
    const float expected[3][3] = {{1, 2, 0}, {3, 7, 0}, {0, 0, 1}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_EQ(c[i][j], expected[i][j]);
    // The product must not read entries of b that it has already replaced with results.
    matrixMult(a, b, b);  // into one of its factors
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_EQ(b[i][j], expected[i][j]);
}

// --- the sprite, without GL ---

TEST_F(GameTest, NewHueSpriteIsUntintedAndSharesOneCachedProgram) {
    SpriteWithHue* a = SpriteWithHue::create("CS_home.png");
    SpriteWithHue* b = SpriteWithHue::create("Blow_11.png");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->getHue(), 0.f);
    const float identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    // Compared with a tolerance because the matrix is a product of turns and may carry rounding
    // even at hue 0.
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(a->getColorMatrix()[i], identity[i], 1e-6f) << i;
    EXPECT_EQ(uAlpha(a), 1.0f);

    engine::GLProgram* program = engine::GLProgramCache::getInstance().getGLProgram("hue_program");
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(a->getGLProgramState()->getGLProgram(), program);
    EXPECT_EQ(b->getGLProgramState()->getGLProgram(), program);
    // The program is shared but the state is not: the uniforms live in the state, and two sprites
    // may differ in hue and opacity.
    EXPECT_NE(a->getGLProgramState(), b->getGLProgramState());
    EXPECT_STREQ(program->getVertexSource().c_str(), engine::GLProgram::POSITION_TEXTURE_COLOR_VERTEX);
    EXPECT_EQ(program->getFragmentSource(), colorRotationShaderBody());
    const engine::UniformValue* hue = a->getGLProgramState()->getUniformValue("u_hue");
    ASSERT_NE(hue, nullptr);
    // The matrix is bound through a callback, unlike u_alpha, whose value is stored in the state
    // and can be read back by uAlpha.
    EXPECT_EQ(hue->type, engine::UniformValue::Type::Callback);
}

TEST_F(GameTest, EveryCreationFormEndsInTheHueSetUp) {
    engine::Texture2D* texture = solid(engine::Color4B(255, 0, 0, 255));
    // The checks below pick entries by index: 1 is the form with a rectangle and 4 the one made
    // from a frame. The last has no texture and must still yield a sprite with its program set.
    SpriteWithHue* forms[] = {
        SpriteWithHue::create("CS_home.png"),
        SpriteWithHue::create("CS_home.png", engine::Rect(0, 0, 10, 20)),
        SpriteWithHue::createWithTexture(texture),
        SpriteWithHue::createWithTexture(texture, engine::Rect(0, 0, 4, 4), false),
        SpriteWithHue::createWithSpriteFrame(engine::SpriteFrame::create("CS_home.png")),
        SpriteWithHue::createWithTexture(nullptr),
    };
    for (SpriteWithHue* s : forms) {
        ASSERT_NE(s, nullptr);
        ASSERT_NE(s->getGLProgramState(), nullptr);
        EXPECT_EQ(s->getGLProgramState()->getGLProgram()->getName(), "hue_program");
        EXPECT_EQ(uAlpha(s), 1.0f);
    }
    EXPECT_EQ(forms[1]->getContentSize(), engine::Size(10, 20));
    EXPECT_NE(forms[4]->getSpriteFrame(), nullptr);
    // A null frame gives no sprite, whereas a null texture above does.
    EXPECT_EQ(SpriteWithHue::createWithSpriteFrame(nullptr), nullptr);
    EXPECT_EQ(game.log().count("Invalid texture for sprite"), 1u);
}

// A frame's name reaches the sprite through the frame cache; a name it lacks is logged and gives
// no sprite. The cache holds the frame it was given, so the picture stays while the name does.
TEST_F(GameTest, AHueSpriteMadeFromAFramesNameShowsThatFrame) {
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::getInstance();
    engine::SpriteFrame* frame = engine::SpriteFrame::create("CS_home.png", engine::Rect(2, 4, 12, 18));
    cache.addSpriteFrame(frame, "home_corner");

    SpriteWithHue* sprite = SpriteWithHue::createWithSpriteFrameName("home_corner");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getSpriteFrame(), frame);
    // The size comes from the rectangle's width and height, 12 by 18, not from the whole picture.
    EXPECT_EQ(sprite->getContentSize(), engine::Size(12, 18));
    EXPECT_EQ(sprite->getGLProgramState()->getGLProgram()->getName(), "hue_program");
    EXPECT_EQ(sprite->getHue(), 0.f);

    for (const char* absent : {"home_Corner", "", "no_such_frame"}) {
        // Cleared on each pass so that the count below concerns this name alone.
        game.log().clear();
        EXPECT_EQ(SpriteWithHue::createWithSpriteFrameName(absent), nullptr) << absent;
        EXPECT_EQ(game.log().count(std::string("Invalid spriteFrameName: ") + absent), 1u) << absent;
    }
    cache.removeSpriteFrameByName("home_corner");
    EXPECT_EQ(SpriteWithHue::createWithSpriteFrameName("home_corner"), nullptr);
    // The cache is a single shared instance, so it is emptied to keep this test's frames out of
    // later ones.
    cache.removeSpriteFrames();
}

// Opacity rebuilds the matrix and u_alpha at each change of the displayed opacity (a cascading
// parent included); the hue alone leaves u_alpha.
TEST_F(GameTest, DisplayedOpacityRebuildsMatrixAndAlphaAndHueLeavesAlpha) {
    engine::RefPtr<engine::Layer> parent(engine::Layer::create());
    // Without cascading, the parent's opacity set further down would not reach the sprite.
    parent->setCascadeOpacityEnabled(true);
    SpriteWithHue* s = SpriteWithHue::create("CS_home.png");
    parent->addChild(s);

    s->setHue(2 * kPi / 3);
    EXPECT_EQ(uAlpha(s), 1.0f);
    const float red[3] = {1, 0, 0};
    float out[3];
    // At this hue red lands in green, so out[1] carries the opacity in the checks that follow.
    turn(s->getColorMatrix(), red, out);
    EXPECT_NEAR(out[1], 1.0f, 1e-5f);

    // 51 / 255 = 0.2, expected both in the uniform and as a factor of the matrix.
    s->setOpacity(51);
    EXPECT_FLOAT_EQ(uAlpha(s), 0.2f);
    turn(s->getColorMatrix(), red, out);
    EXPECT_NEAR(out[1], 0.2f, 1e-5f);
    EXPECT_NEAR(out[0], 0.0f, 1e-5f);

    // Back to full, so the 102 / 255 = 0.4 seen next comes from the parent alone.
    s->setOpacity(255);
    parent->setOpacity(102);
    EXPECT_FLOAT_EQ(uAlpha(s), 0.4f);
    turn(s->getColorMatrix(), red, out);
    EXPECT_NEAR(out[1], 0.4f, 1e-5f);

    // The rebuild for a new hue has to apply the current displayed opacity again: red returns to
    // its own channel at 0.4, not at 1.
    s->setHue(0.f);
    EXPECT_FLOAT_EQ(uAlpha(s), 0.4f);
    turn(s->getColorMatrix(), red, out);
    EXPECT_NEAR(out[0], 0.4f, 1e-5f);

    // A tint is not part of the matrix.
    s->setColor(engine::Color3B(0, 0, 255));
    // If the blue tint were multiplied in, red would drop to 0.
    turn(s->getColorMatrix(), red, out);
    EXPECT_NEAR(out[0], 0.4f, 1e-5f);
    EXPECT_NEAR(out[2], 0.0f, 1e-5f);
}

TEST_F(GameTest, ChangingThePictureKeepsTheHue) {
    engine::Scene* scene = engine::Scene::create();
    SpriteWithHue* s = SpriteWithHue::create("CS_home.png");
    scene->addChild(s);
    game.director().runWithScene(scene);
    game.frames(1);
    s->setHue(1.5f);
    // Kept to show later that the same state object survives the picture changes, and with it the
    // uniforms.
    engine::GLProgramState* state = s->getGLProgramState();

    s->setTexture("Blow_11.png");
    s->setSpriteFrame("Blow_21.png");
    s->runAction(engine::Animate::create(engine::Animation::create({"CS_home.png", "Blow_11.png"}, 0.1f)));
    // Two pictures of 0.1 s end after 0.2 s, so by 0.3 s the animation is over and its last
    // picture remains.
    game.seconds(0.3);
    EXPECT_EQ(s->getFileName(), "Blow_11.png");
    EXPECT_EQ(s->getHue(), 1.5f);
    EXPECT_EQ(s->getGLProgramState(), state);
    float expected[3][3];
    expectedRotation(1.5f, expected);
    // The opacity was left at full, so the matrix must equal the bare rotation, compared here row
    // by row as nine consecutive floats.
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(s->getColorMatrix()[i], (&expected[0][0])[i], 2e-6f) << i;
}

// --- the sprite, drawn ---

namespace {

engine::Color4B drawnCentre(SpriteWithHue* sprite) {
    engine::Renderer renderer;
    // Cleared to transparent black so that the pixel read back holds the sprite's own
    // premultiplied colour, with no background mixed in.
    renderer.setClearColor(engine::Color4F(0, 0, 0, 0));
    renderer.beginFrame();
    sprite->visit(&renderer, engine::AffineTransform::identity());
    engine::Image frame = renderer.readPixels();
    renderer.endFrame();
    // The middle of a 768 x 1024 frame, the point where the test places its sprite.
    return frame.getPixel(384, 512);
}

}  // namespace

TEST_F(GLPixelTest, HueSpriteTurnsRedToGreenAtATwoThirdTurnInReadBackPixels) {
    struct Case {
        const char* name;
        engine::Color4B picture;  // straight colour of the texture
        float hue;
        uint8_t opacity;
        engine::Color3B tint;
        engine::Color4B expected;  // premultiplied, over transparent black
    };
    const engine::Color3B white = engine::Color3B::white();
    for (const Case& c : {
             // 6.5 is 0.217 past a full turn: c is about 0.977, k 0.008 and q 0.124. Red becomes
             // (0.984, 0.132, -0.116), written as 251, 34 and 0. For the opacity case, 51 / 255 =
             // 0.2 turns 255, 128 and alpha 255 into 51, 26 and 51.
             Case{"HueZeroLeavesRed", {255, 0, 0, 255}, 0.f, 255, white, {255, 0, 0, 255}},
             Case{"HueZeroLeavesAMixedColour", {200, 100, 50, 255}, 0.f, 255, white, {200, 100, 50, 255}},
             Case{"TwoThirdTurnRedToGreen", {255, 0, 0, 255}, 2 * kPi / 3, 255, white, {0, 255, 0, 255}},
             Case{"TwoThirdTurnGreenToBlue", {0, 255, 0, 255}, 2 * kPi / 3, 255, white, {0, 0, 255, 255}},
             // Beyond a full turn the picture repeats; negative channels are clamped by the write.
             Case{"BeyondAFullTurn", {255, 0, 0, 255}, 6.5f, 255, white, {251, 34, 0, 255}},
             Case{"TheSameWithinTheFirstTurn", {255, 0, 0, 255}, 6.5f - 2 * kPi, 255, white, {251, 34, 0, 255}},
             Case{"OpacityScalesColourAndAlpha", {255, 128, 0, 255}, 0.f, 51, white, {51, 26, 0, 51}},
             Case{"TintDoesNotShow", {255, 0, 0, 255}, 0.f, 255, engine::Color3B(0, 0, 255), {255, 0, 0, 255}},
         }) {
        SpriteWithHue* sprite = SpriteWithHue::createWithTexture(solid(c.picture));
        ASSERT_NE(sprite, nullptr) << c.name;
        sprite->setPosition(384, 512);
        // Enlarges the 8 x 8 texture to 160 pixels a side, so the pixel read lies well inside the
        // sprite, away from its edges.
        sprite->setScale(20.f);
        sprite->setHue(c.hue);
        sprite->setOpacity(c.opacity);
        sprite->setColor(c.tint);
        // The allowance of 2 covers rounding in the shader and in the 8-bit write.
        EXPECT_TRUE(colorNear(drawnCentre(sprite), c.expected, 2)) << c.name;
    }
}
