#include "frame/SpriteWithHue.h"

#include <cmath>

SpriteWithHue* SpriteWithHue::create(const std::string& file) {
    auto* sprite = new SpriteWithHue();
    if (!sprite->initWithFile(file)) {
        sprite->release();
        return nullptr;
    }
    sprite->updateColorMatrix();
    return engine::autoreleased(sprite);
}

void SpriteWithHue::setHue(float radians) {
    hue_ = radians;
    updateColorMatrix();
}

void SpriteWithHue::updateColor() {
    engine::Sprite::updateColor();
    updateColorMatrix();
}

// Rotation about the grey axis (1, 1, 1) / sqrt(3), scaled by the displayed opacity.
void SpriteWithHue::updateColorMatrix() {
    const float c = std::cos(hue_), s = std::sin(hue_);
    const float third = 1.f / 3.f, root = std::sqrt(third);
    const float a = c + (1 - c) * third;
    const float b = third * (1 - c) - root * s;
    const float d = third * (1 - c) + root * s;
    const float k = getDisplayedOpacity() / 255.f;
    const float m[9] = {a, b, d, d, a, b, b, d, a};
    for (int i = 0; i < 9; ++i) matrix_[i] = m[i] * k;
}
