#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/base/Color.h"
#include "engine/base/Vec2.h"

namespace engine {

// One corner of a drawn quad, as the renderer sends it to GL (20 bytes, tightly packed):
// position already in world (design) units, premultiplied colour, texture coordinate with (0, 0)
// at the first pixel of the texture's data (the top left of a picture loaded from a file).
struct QuadVertex {
    Vec2 position;
    Color4B color;
    Vec2 texCoord;

    // The vertex colour of a node: its colour times its displayed opacity, premultiplied.
    static Color4B premultipliedColor(Color3B color, uint8_t opacity) {
        auto mul = [opacity](uint8_t c) { return static_cast<uint8_t>((c * opacity + 127) / 255); };
        return Color4B(mul(color.r), mul(color.g), mul(color.b), opacity);
    }

    // The vertex colour of a part that carries its own float colour (a particle, a skeleton
    // slot), tinted by its node's displayed colour; `alpha` (0..1) already holds the node's
    // opacity. Channels outside 0..1 are held to it.
    static Color4B premultipliedColor(const Color4F& color, float alpha, Color3B tint) {
        auto channel = [alpha](float c, uint8_t t) {
            const float held = std::min(1.f, std::max(0.f, c));
            return static_cast<uint8_t>(std::lround(held * (t / 255.f) * alpha * 255.f));
        };
        return Color4B(channel(color.r, tint.r), channel(color.g, tint.g), channel(color.b, tint.b),
                       static_cast<uint8_t>(std::lround(alpha * 255.f)));
    }
};

static_assert(sizeof(QuadVertex) == 20, "QuadVertex is sent to GL as it is laid out");

}  // namespace engine
