#pragma once

#include <plist/plist.h>

#include <cstdlib>
#include <string>

namespace testsupport {

// `root` in the binary form the reader library writes: what a tool would leave.
inline std::string libraryBinary(plist_t root) {
    char* bin = nullptr;
    uint32_t length = 0;
    plist_to_bin(root, &bin, &length);
    std::string out(bin ? bin : "", length);
    std::free(bin);
    return out;
}

}  // namespace testsupport
