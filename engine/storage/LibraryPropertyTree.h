#pragma once

#include <plist/plist.h>

#include <string>

#include "engine/base/Value.h"

namespace engine {

// Converts a tree the reader library built into a Value tree, mapped as PropertyList documents.
// The game reads only XML through the library (binary lists have BinaryPropertyList, bounded
// whatever the bytes). The library's tree stays the caller's. The conversion recurses, so the
// tree must come from text whose nesting was checked first; a tree deeper than
// PropertyList::kMaxDepth is refused all the same.
class LibraryPropertyTree {
public:
    // Returns null when the tree is nested too deeply or holds a string with a NUL byte;
    // `error`, when given, then says why, and is cleared otherwise.
    static Value toValue(plist_t root, std::string* error = nullptr);
};

}  // namespace engine
