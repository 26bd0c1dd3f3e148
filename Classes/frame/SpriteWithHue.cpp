/*
 * Draws a sprite through a shared fragment program that multiplies each texel's rgb by a 3 x 3
 * matrix. The create forms allocate, run one initialisation and finish in adopt. Initialisation
 * resets the hue before it installs the program state, because the last step of the shader setup
 * already builds the matrix from the hue. Later changes of hue or colour rebuild matrix_ from
 * scratch, and a callback on the state reads it when the uniform is uploaded. The free functions
 * at the end do the arithmetic in place on the caller's array.
 */
#include "frame/SpriteWithHue.h"

#include <cmath>
#include <cstring>
#include <new>

#include "engine/base/Log.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace {

constexpr const char* kTag = "SpriteWithHue";

// The end of every creation form: the initialised sprite autoreleased, or null (the failed one
// freed).
SpriteWithHue* adopt(SpriteWithHue* sprite, bool initialised) {
    if (!sprite) return nullptr;
    if (!initialised) {
        sprite->release();
        return nullptr;
    }
    return engine::autoreleased(sprite);
}

}  // namespace

// --- creation ---

SpriteWithHue* SpriteWithHue::create(const std::string& file) {
    auto* s = new (std::nothrow) SpriteWithHue();
    // When the allocation yields null, the && skips the initialisation and adopt returns at its
    // first test.
    return adopt(s, s && s->initWithFile(file));
}

SpriteWithHue* SpriteWithHue::create(const std::string& file, const engine::Rect& rect) {
    auto* s = new (std::nothrow) SpriteWithHue();
    return adopt(s, s && s->initWithTexture(engine::TextureCache::getInstance().addImage(file), rect));
}

SpriteWithHue* SpriteWithHue::createWithTexture(engine::Texture2D* texture) {
    auto* s = new (std::nothrow) SpriteWithHue();
    return adopt(s, s && s->initWithTexture(texture));
}

SpriteWithHue* SpriteWithHue::createWithTexture(engine::Texture2D* texture, const engine::Rect& rect, bool rotated) {
    auto* s = new (std::nothrow) SpriteWithHue();
    return adopt(s, s && s->initWithTexture(texture, rect, rotated));
}

SpriteWithHue* SpriteWithHue::createWithSpriteFrame(engine::SpriteFrame* frame) {
    if (!frame) return nullptr;
    auto* s = new (std::nothrow) SpriteWithHue();
    return adopt(s, s && s->initWithSpriteFrame(frame));
}

SpriteWithHue* SpriteWithHue::createWithSpriteFrameName(const std::string& name) {
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    if (!frame) {
        ENGINE_LOGE(kTag, "Invalid spriteFrameName: %s", name.c_str());
        return nullptr;
    }
    return createWithSpriteFrame(frame);
}

// --- initialisation: every path ends in the three-argument form ---

bool SpriteWithHue::initWithTexture(engine::Texture2D* texture) {
    if (!texture) {
        ENGINE_LOGE(kTag, "Invalid texture for sprite");
        texture = engine::TextureCache::getInstance().getPlaceholder();
    }
    // The rectangle starts at (0, 0) and spans the texture's content size, so the placeholder must
    // be in place before this line reads that size.
    return initWithTexture(texture, engine::Rect(engine::Vec2(), texture->getContentSize()));
}

bool SpriteWithHue::initWithTexture(engine::Texture2D* texture, const engine::Rect& rect) {
    return initWithTexture(texture, rect, false);
}

bool SpriteWithHue::initWithTexture(engine::Texture2D* texture, const engine::Rect& rect, bool rotated) {
    if (!engine::Sprite::initWithTexture(texture, rect, rotated)) return false;
    // Must precede initShader, whose closing updateColor computes the matrix from hue_.
    setupDefaultSettings();
    initShader();
    return true;
}

bool SpriteWithHue::initWithSpriteFrame(engine::SpriteFrame* frame) {
    // The sprite's own form reaches the three-argument texture initialisation above, then takes
    // the frame.
    return engine::Sprite::initWithSpriteFrame(frame);
}

void SpriteWithHue::setupDefaultSettings() { hue_ = 0.f; }

void SpriteWithHue::initShader() {
    engine::GLProgramCache& cache = engine::GLProgramCache::getInstance();
    // The first sprite finds nothing under the key, builds the program and adds it; later ones
    // take the cached program.
    engine::GLProgram* program = cache.getGLProgram(kProgramKey);
    if (!program) {
        program = engine::GLProgram::createWithSources(engine::GLProgram::POSITION_TEXTURE_COLOR_VERTEX, shaderBody(),
                                                       kProgramKey);
        cache.addGLProgram(program, kProgramKey);
    }
    // The state belongs to this sprite alone, since the callback registered on it captures this; a
    // state shared between sprites would upload one sprite's matrix for the others.
    setGLProgramState(engine::GLProgramState::create(program));
    // Has to follow the line above: both uniform setters skip their work while there is no program
    // state.
    updateColor();
}

const char* SpriteWithHue::shaderBody() const { return colorRotationShaderBody(); }

// --- colour ---

void SpriteWithHue::setHue(float radians) {
    hue_ = radians;
    updateColorMatrix();
}

void SpriteWithHue::updateColor() {
    engine::Sprite::updateColor();
    updateColorMatrix();
    updateAlpha();
}

// Opacity 255 gives 1, 51 gives 0.2 and 0 gives 0.
float SpriteWithHue::getAlpha() const { return getDisplayedOpacity() / 255.0f; }

void SpriteWithHue::updateColorMatrix() {
    // Restarting from the pure rotation keeps opacity from piling up: scaling the old matrix at
    // alpha 0.5 twice would leave 0.25.
    hueMatrix(matrix_, hue_);
    premultiplyAlpha(matrix_, getAlpha());
    // The engine reports colour changes from the start (adding to a parent, say), before the
    // sprite has its program state; the matrix is kept and registered once the state exists.
    if (engine::GLProgramState* state = getGLProgramState())
        state->setUniformCallback("u_hue", [this](engine::GLProgram* program, engine::Uniform* uniform) {
            // Reads matrix_ at upload time, not at registration, so it sees the latest values. The
            // captured pointer is valid only while the sprite lives.
            hueUniformCallback(program, uniform);
        });
}

void SpriteWithHue::updateAlpha() {
    if (engine::GLProgramState* state = getGLProgramState()) state->setUniformFloat("u_alpha", getAlpha());
}

void SpriteWithHue::hueUniformCallback(engine::GLProgram* program, engine::Uniform* uniform) {
    // GL takes the nine floats column by column, so red comes out as m[0][0] r + m[1][0] g +
    // m[2][0] b.
    program->setUniformMatrix3fv(uniform->location, &matrix_[0][0], 1);
}

// --- shader and matrix arithmetic ---

const char* colorRotationShaderBody() {
    // The rgb result is not multiplied by u_alpha because u_hue already carries the opacity. At
    // opacity 51 the matrix scales rgb by 0.2 and u_alpha scales the alpha by 0.2.
    return R"(
#ifdef GL_ES
precision mediump float;
#endif
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform mat3 u_hue;
uniform float u_alpha;

void main()
{
    vec4 texel = texture2D(u_texture, v_texCoord);
    vec3 rgb = u_hue * texel.rgb;
    gl_FragColor = vec4(rgb, texel.a * u_alpha);
}
)";
}

void matrixMult(const float a[3][3], const float b[3][3], float c[3][3]) {
    float product[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            float sum = 0.f;
            // Rows of b meet columns of a, so matrixMult(x, m, m) appends x on the right of m.
            for (int k = 0; k < 3; ++k) sum += b[i][k] * a[k][j];
            product[i][j] = sum;
        }
    // Copied only after all nine sums, since the callers pass m as both input and output. The size
    // comes from product because c is a pointer here.
    std::memcpy(c, product, sizeof product);
}

void xRotateMat(float m[3][3], float s, float c) {
    const float x[3][3] = {{1, 0, 0}, {0, c, s}, {0, -s, c}};
    matrixMult(x, m, m);
}

void yRotateMat(float m[3][3], float s, float c) {
    const float y[3][3] = {{c, 0, -s}, {0, 1, 0}, {s, 0, c}};
    matrixMult(y, m, m);
}

void zRotateMat(float m[3][3], float s, float c) {
    const float z[3][3] = {{c, s, 0}, {-s, c, 0}, {0, 0, 1}};
    matrixMult(z, m, m);
}

void hueMatrix(float m[3][3], float hue) {
    const float identity[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    std::memcpy(m, identity, sizeof identity);

    // Turn the grey axis onto z ...
    const float r2 = std::sqrt(2.0f);
    // A turn of 45 degrees: as a row vector, grey (1, 1, 1) becomes (1, 0, sqrt 2), which lies in
    // the xz plane.
    const float xrs = 1.0f / r2, xrc = 1.0f / r2;
    xRotateMat(m, xrs, xrc);
    const float r3 = std::sqrt(3.0f);
    // This sine and the cosine sqrt(2/3) take (1, 0, sqrt 2) on to (0, 0, sqrt 3), exactly along
    // z.
    const float yrs = -1.0f / r3;
    const float yrc = static_cast<float>(std::sqrt(2.0) / r3);
    yRotateMat(m, yrs, yrc);

    // ... turn about it ...
    const float zrs = static_cast<float>(std::sin(static_cast<double>(hue)));
    // Hue 0 gives sine 0 and cosine 1, so the outer turns cancel and the identity remains, up to
    // rounding. Hue 2 pi / 3 turns pure red into pure green.
    const float zrc = static_cast<float>(std::cos(static_cast<double>(hue)));
    zRotateMat(m, zrs, zrc);

    // ... and back.
    yRotateMat(m, -yrs, yrc);
    // Negating only the sine inverts a turn, and the inverses run in reverse order, Y before X.
    xRotateMat(m, -xrs, xrc);
}

void premultiplyAlpha(float m[3][3], float alpha) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) m[i][j] *= alpha;
}
