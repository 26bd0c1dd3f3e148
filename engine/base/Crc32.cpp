/*
 * Computes the checksum a byte at a time from a 256-entry table built on the first call.
 */
#include "engine/base/Crc32.h"

#include <array>

namespace engine {

uint32_t crc32(const uint8_t* bytes, std::size_t n) {
    static const auto table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) c = table[(c ^ bytes[i]) & 0xFF] ^ (c >> 8);
    // With n equal to 0 the two inversions cancel and the result is 0.
    return c ^ 0xFFFFFFFFu;
}

}  // namespace engine
