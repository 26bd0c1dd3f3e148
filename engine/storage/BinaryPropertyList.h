#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Value.h"

namespace engine {

// Reads a binary property list ("bplist00") into a Value tree, mapped as PropertyList documents.
// The bytes may come from anywhere, so the reader is bounded by construction:
// - every offset, reference and length is checked against the file before it is followed;
// - the nesting limit is applied while reading, and nothing recurses: an explicit stack as deep as
//   that limit walks the objects;
// - each object is read once and shared by every reference to it (Values are immutable), a
//   reference back into the object being read is refused, and the size the tree would have when
//   walked in full, counted per reference, is held to a budget proportional to the file's size,
//   so shared references cannot make a small file a huge tree;
// - a key or string holding a NUL character is refused: no text the game writes has one.
// Work and memory stay linear in the file's size.
class BinaryPropertyList {
public:
    // Whether `bytes` start as a binary property list does.
    static bool isBinary(const std::string& bytes);

    // Parses a whole file's bytes. Returns null when they are not a readable binary property
    // list; `error`, when given, then says why. Logs nothing.
    static Value parse(const std::string& bytes, std::string* error = nullptr);

    // The walked size a file of `fileSize` bytes may produce: one unit per value reached plus one
    // per byte of text or data, counted again at every reference to a shared object.
    static uint64_t budgetFor(std::size_t fileSize);
};

}  // namespace engine
