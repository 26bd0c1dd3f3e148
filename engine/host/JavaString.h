#pragma once

#include <cstdint>

namespace engine {

// A host string made by JavaHost::newString, standing for a Java string the caller must release
// with JavaHost::releaseString once the call is made. A plain handle: copying it copies the name,
// not the string. The zero handle is no string.
struct JavaString {
    uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const JavaString& other) const { return id == other.id; }
    bool operator!=(const JavaString& other) const { return id != other.id; }
};

}  // namespace engine
