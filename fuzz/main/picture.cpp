#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/base/Crc32.h"
#include "fuzz/main/FuzzMain.h"

namespace {

uint32_t bigEndian32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// Rewrites the CRC of every whole chunk of a PNG.
void fixPngCrcs(uint8_t* data, std::size_t size) {
    if (size < 8 || std::memcmp(data, "\x89PNG\r\n\x1a\n", 8) != 0) return;
    for (std::size_t at = 8; at + 12 <= size;) {
        const uint32_t length = bigEndian32(data + at);
        if (length > size - at - 12) return;
        const uint32_t crc = engine::crc32(data + at + 4, length + 4);
        for (int i = 0; i < 4; ++i) data[at + 8 + length + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
        at += 12 + length;
    }
}

}  // namespace

LUMETTA_FUZZ_MAIN(fuzzPicture)

// The check refuses a PNG with any chunk failing its CRC, so byte mutations would hardly ever reach
// the decoder: most mutated PNGs get their CRCs made right again (the rest keep the check busy).
extern "C" std::size_t LLVMFuzzerCustomMutator(uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed) {
    size = LLVMFuzzerMutate(data, size, maxSize);
    if (seed % 8 != 0) fixPngCrcs(data, size);
    return size;
}
