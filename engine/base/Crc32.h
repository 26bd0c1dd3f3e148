#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// The CRC-32 that PNG chunks and zip files carry (polynomial 0xEDB88320, reflected, inverted).
uint32_t crc32(const uint8_t* bytes, std::size_t n);

}  // namespace engine
