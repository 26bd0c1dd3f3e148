#pragma once

#include <string>

#include "engine/render/Sprite.h"

// A sprite drawn with its colours turned about the grey axis by `hue` radians (0 = unchanged),
// through a hue-rotation shader shared by every hue sprite.
class SpriteWithHue : public engine::Sprite {
public:
    static SpriteWithHue* create(const std::string& file);

    void setHue(float radians);
    float getHue() const { return hue_; }
    // The colour matrix, row by row: the hue rotation times displayed opacity / 255.
    const float* getColorMatrix() const { return matrix_; }

protected:
    SpriteWithHue() = default;
    void updateColor() override;
    void updateColorMatrix();

private:
    float hue_ = 0.f;
    float matrix_[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
};
