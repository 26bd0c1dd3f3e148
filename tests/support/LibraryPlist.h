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

// An XML list in the binary form the reader library writes; "" when the library cannot read it.
inline std::string libraryBinaryOfXml(const std::string& xml) {
    plist_t root = nullptr;
    plist_from_xml(xml.data(), static_cast<uint32_t>(xml.size()), &root);
    if (!root) return "";
    std::string out = libraryBinary(root);
    plist_free(root);
    return out;
}

}  // namespace testsupport
