#pragma once

#include <cstdint>
#include <string>

namespace testsupport {

// A binary property list holding one dictionary of one entry, the key given as its encoded text
// object (marker byte and characters) and the value true: the smallest file that carries a key
// exactly as a tool wrote it.
inline std::string binaryPlistWithKey(const std::string& keyObject) {
    std::string out = "bplist00";
    const std::string objects[] = {std::string("\xD1\x01\x02", 3), keyObject, std::string("\x09", 1)};
    std::string offsets;
    for (const auto& object : objects) {
        offsets.push_back(static_cast<char>(out.size()));
        out += object;
    }
    const std::size_t table = out.size();
    out += offsets;
    out += std::string(6, '\0');
    out += std::string("\x01\x01", 2);  // one-byte offsets and references
    auto bigEndian64 = [&out](uint64_t v) {
        for (int shift = 56; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
    };
    bigEndian64(3);      // objects
    bigEndian64(0);      // the root
    bigEndian64(table);  // where the offsets are
    return out;
}

// The 50-byte file whose only key is the UTF-16 text U+0000.
inline std::string binaryPlistWithNulKey() { return binaryPlistWithKey(std::string("\x61\x00\x00", 3)); }

}  // namespace testsupport
