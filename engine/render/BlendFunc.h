#pragma once

#include <cstdint>

namespace engine {

// The source and destination factors of GL blending (GL enum values: GL_ONE is 1, GL_ZERO 0,
// GL_SRC_ALPHA 0x0302, GL_ONE_MINUS_SRC_ALPHA 0x0303, ...). Applied to colour and alpha alike.
// Textures and vertex colours are premultiplied, so the default is (ONE, ONE_MINUS_SRC_ALPHA).
struct BlendFunc {
    uint32_t src = 1;
    uint32_t dst = 0x0303;

    constexpr BlendFunc() = default;
    constexpr BlendFunc(uint32_t source, uint32_t destination) : src(source), dst(destination) {}
    constexpr bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    constexpr bool operator!=(const BlendFunc& o) const { return !(*this == o); }
    // Whether a source of zero (a fully transparent premultiplied colour) leaves the destination
    // as it was: the destination factor is ONE, ONE_MINUS_SRC_ALPHA or ONE_MINUS_SRC_COLOR. Only
    // then may what is fully transparent go undrawn.
    constexpr bool zeroSourceKeepsDestination() const { return dst == 1 || dst == 0x0303 || dst == 0x0301; }

    // (ONE, ONE_MINUS_SRC_ALPHA): premultiplied "over", the engine's default.
    static constexpr BlendFunc premultipliedAlpha() { return {1, 0x0303}; }
    // (SRC_ALPHA, ONE_MINUS_SRC_ALPHA): "over" for straight colours.
    static constexpr BlendFunc straightAlpha() { return {0x0302, 0x0303}; }
    // (SRC_ALPHA, ONE): adds light (particle files often ask for it).
    static constexpr BlendFunc additive() { return {0x0302, 1}; }
    // (ONE, ZERO): replaces what is there.
    static constexpr BlendFunc opaque() { return {1, 0}; }
    // (ZERO, ONE_MINUS_SRC_ALPHA): erases the destination, colour and alpha, by the source's
    // alpha without adding colour; the spa's brushes cut their render textures with it.
    static constexpr BlendFunc erase() { return {0, 0x0303}; }
};

}  // namespace engine
