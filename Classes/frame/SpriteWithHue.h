#pragma once

#include <string>

#include "engine/render/Sprite.h"

namespace engine {
class GLProgram;
struct Uniform;
}  // namespace engine

// A sprite drawn with its colours turned about the grey axis of the RGB cube by `hue` radians
// (0 = unchanged; the result repeats every 2 pi), through the fragment program "hue_program"
// that every hue sprite shares (built once, kept in the engine's program cache).
//
// - Each sprite keeps its own program state, its hue and a 3 x 3 colour matrix: the hue rotation
//   with every element times the displayed opacity / 255. The matrix is rebuilt only when the hue
//   or the displayed opacity (or colour) changes, and uploaded to `u_hue` at every draw by a
//   uniform callback; `u_alpha` holds the opacity factor. The vertex colour is not used, so a
//   tint set on the sprite does not show; opacity acts through the matrix and `u_alpha`.
// - Every initialisation ends in initWithTexture(texture, rect, rotated), which sets the hue to 0
//   and gives the sprite its program state. Changing the picture afterwards (setTexture, a sprite
//   frame, an animation) keeps the program state and so the hue.
// - Without a GL context everything but the drawing works: the program compiles at its first use.
// - Ownership: create functions return autoreleased sprites (null when initialisation fails);
//   the parent that adds one keeps it alive.
class SpriteWithHue : public engine::Sprite {
public:
    // The picture file; a missing picture shows the engine's placeholder.
    static SpriteWithHue* create(const std::string& file);
    // A rectangle (texture pixels, origin top left) of the file's picture.
    static SpriteWithHue* create(const std::string& file, const engine::Rect& rect);
    static SpriteWithHue* createWithTexture(engine::Texture2D* texture);
    static SpriteWithHue* createWithTexture(engine::Texture2D* texture, const engine::Rect& rect, bool rotated = false);
    // Null when the frame is null.
    static SpriteWithHue* createWithSpriteFrame(engine::SpriteFrame* frame);
    // The frame held under that name in the sprite-frame cache; null, with the log line
    // "Invalid spriteFrameName: NAME", when the cache has none.
    static SpriteWithHue* createWithSpriteFrameName(const std::string& name);

    // Any real value; stores it and rebuilds the colour matrix (u_alpha stays as it is).
    void setHue(float radians);
    float getHue() const { return hue_; }
    // The colour matrix, row by row.
    const float* getColorMatrix() const { return &matrix_[0][0]; }

    bool initWithTexture(engine::Texture2D* texture) override;
    bool initWithTexture(engine::Texture2D* texture, const engine::Rect& rect) override;
    bool initWithTexture(engine::Texture2D* texture, const engine::Rect& rect, bool rotated) override;
    bool initWithSpriteFrame(engine::SpriteFrame* frame) override;

    // The cache key of the shared program.
    static constexpr const char* kProgramKey = "hue_program";

protected:
    SpriteWithHue() = default;

    // Called by the engine when the displayed colour or opacity changes, and once at init.
    void updateColor() override;

    void setupDefaultSettings();
    void initShader();
    const char* shaderBody() const;
    void updateColorMatrix();
    void updateAlpha();
    // Displayed opacity (cascaded from the parents) / 255.
    float getAlpha() const;
    // Uploads the colour matrix as it is kept (row by row), untransposed.
    void hueUniformCallback(engine::GLProgram* program, engine::Uniform* uniform);

private:
    float hue_ = 0.f;
    float matrix_[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
};

// The fragment stage of the hue program: rgb = u_hue x texel.rgb, alpha = texel.a x u_alpha.
const char* colorRotationShaderBody();

// The rotation by `hue` radians about the grey axis (1, 1, 1), built as the product
// X . Y . Z(hue) . Y^-1 . X^-1 in single precision; row by row. Uploaded untransposed, it turns a
// colour taken as a row vector: out[i] = sum_j in[j] x m[j][i].
void hueMatrix(float m[3][3], float hue);
// m = m . X(s, c) with X = (1, 0, 0), (0, c, s), (0, -s, c).
void xRotateMat(float m[3][3], float s, float c);
// m = m . Y(s, c) with Y = (c, 0, -s), (0, 1, 0), (s, 0, c).
void yRotateMat(float m[3][3], float s, float c);
// m = m . Z(s, c) with Z = (c, s, 0), (-s, c, 0), (0, 0, 1).
void zRotateMat(float m[3][3], float s, float c);
// c = b . a, through a temporary, so c may be a or b.
void matrixMult(const float a[3][3], const float b[3][3], float c[3][3]);
// Every element times alpha.
void premultiplyAlpha(float m[3][3], float alpha);
