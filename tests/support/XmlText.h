/*
 * Decodes a string byte by byte into code points and returns false at the first malformed sequence
 * or character that XML 1.0 forbids; an empty string passes.
 */
#pragma once

#include <cstdint>
#include <string>

namespace testsupport {

// What a strict XML reader checks first: the whole file is UTF-8 and holds only XML characters.
inline bool isXmlText(const std::string& xml) {
    for (std::size_t i = 0; i < xml.size();) {
        const auto c = static_cast<unsigned char>(xml[i]);
        std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > xml.size()) return false;
        // Drops the length marker from the lead byte: for C3 A9, n is 2, the mask 0x1F leaves 3,
        // and the loop makes 0xE9.
        uint32_t code = n == 1 ? c : c & (0x7F >> n);
        for (std::size_t k = 1; k < n; ++k) {
            const auto d = static_cast<unsigned char>(xml[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            code = (code << 6) | (d & 0x3F);
        }
        // Smallest code each length may carry, indexed by n, so overlong forms fail: C0 80 decodes
        // to 0.
        const uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < least[n] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) || code == 0xFFFE ||
            code == 0xFFFF || (code < 0x20 && code != '\t' && code != '\n' && code != '\r'))
            return false;
        i += n;
    }
    return true;
}

}  // namespace testsupport
