#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// Big-endian `v` in `size` bytes, zero-padded in front when `size` is wider than 8.
inline std::string bigEndianBytes(uint64_t v, std::size_t size) {
    std::string out(size, '\0');
    for (std::size_t i = 0; i < size && i < 8; ++i) out[size - 1 - i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    return out;
}

// An object's marker byte for `kind` (the high four bits) and a count, the count written as a
// following integer object when it does not fit the low four bits.
inline std::string binaryPlistMarker(unsigned kind, uint64_t count) {
    std::string out(1, static_cast<char>((kind << 4) | (count < 15 ? count : 15)));
    if (count < 15) return out;
    const unsigned power = count <= 0xFF ? 0 : count <= 0xFFFF ? 1 : count <= 0xFFFFFFFF ? 2 : 3;
    out.push_back(static_cast<char>(0x10 | power));
    return out + bigEndianBytes(count, std::size_t(1) << power);
}

// A binary property list of the encoded objects (their references already written in `refSize`
// bytes) with an offset table of `offsetSize`-byte entries, one for each offset given, whatever
// they point at; `root` is an index into that table.
inline std::string binaryPlistWithOffsets(const std::string& objectBytes, const std::vector<uint64_t>& offsets,
                                          std::size_t offsetSize, std::size_t refSize, uint64_t root = 0) {
    std::string out = "bplist00" + objectBytes;
    const std::size_t table = out.size();
    for (uint64_t offset : offsets) out += bigEndianBytes(offset, offsetSize);
    out += std::string(6, '\0');
    out.push_back(static_cast<char>(offsetSize));
    out.push_back(static_cast<char>(refSize));
    out += bigEndianBytes(offsets.size(), 8);
    out += bigEndianBytes(root, 8);
    out += bigEndianBytes(table, 8);
    return out;
}

// A binary property list of `objects` in order, object 0 the root.
inline std::string binaryPlist(const std::vector<std::string>& objects, std::size_t refSize = 1,
                               std::size_t offsetSize = 4) {
    std::string bytes;
    std::vector<uint64_t> offsets;
    for (const auto& object : objects) {
        offsets.push_back(8 + bytes.size());
        bytes += object;
    }
    return binaryPlistWithOffsets(bytes, offsets, offsetSize, refSize);
}

// A binary property list holding one dictionary of one entry, the key given as its encoded text
// object (marker byte and characters) and the value true: the smallest file that carries a key
// exactly as a tool wrote it. Offsets take `offsetSize` bytes.
inline std::string binaryPlistWithKey(const std::string& keyObject, std::size_t offsetSize = 1) {
    return binaryPlist({std::string("\xD1\x01\x02", 3), keyObject, std::string("\x09", 1)}, 1, offsetSize);
}

// The 50-byte file whose only key is the UTF-16 text U+0000.
inline std::string binaryPlistWithNulKey() { return binaryPlistWithKey(std::string("\x61\x00\x00", 3)); }

// Files built to the format to take a reader's time, memory or stack.

// `levels` arrays, each holding the next one twice, the last empty: 2^levels values when each
// reference is copied.
inline std::string binaryPlistOfSharedArrays(int levels) {
    std::vector<std::string> objects;
    for (int i = 0; i < levels; ++i) objects.push_back("\xA2" + bigEndianBytes(i + 1, 1) + bigEndianBytes(i + 1, 1));
    objects.push_back("\xA0");
    return binaryPlist(objects, 1, 1);
}

// An array referencing one ASCII string of `size` bytes `references` times.
inline std::string binaryPlistOfSharedString(std::size_t size, std::size_t references) {
    std::string array = binaryPlistMarker(0xA, references);
    for (std::size_t i = 0; i < references; ++i) array += bigEndianBytes(1, 4);
    return binaryPlist({array, binaryPlistMarker(0x5, size) + std::string(size, 'x')}, 4, 4);
}

// A flat array of `count` distinct integers.
inline std::string binaryPlistOfFlatArray(std::size_t count) {
    std::vector<std::string> objects(1, binaryPlistMarker(0xA, count));
    for (std::size_t i = 0; i < count; ++i) {
        objects[0] += bigEndianBytes(i + 1, 4);
        objects.push_back("\x12" + bigEndianBytes(i, 4));
    }
    return binaryPlist(objects, 4, 4);
}

// `depth` arrays, each holding the next, the last empty.
inline std::string binaryPlistOfNestedArrays(std::size_t depth) {
    std::vector<std::string> objects;
    for (std::size_t i = 1; i < depth; ++i) objects.push_back("\xA1" + bigEndianBytes(i, 4));
    objects.push_back("\xA0");
    return binaryPlist(objects, 4, 4);
}

// An empty dictionary at the root and an unreferenced ASCII string of `size` bytes that every
// other of `size` offset-table entries points at.
inline std::string binaryPlistOfOffsetsAtOneString(std::size_t size) {
    const std::string objects = "\xD0" + binaryPlistMarker(0x5, size) + std::string(size, 'x');
    std::vector<uint64_t> offsets(size + 1, 9);
    offsets[0] = 8;
    return binaryPlistWithOffsets(objects, offsets, 1, 1);
}

}  // namespace testsupport
