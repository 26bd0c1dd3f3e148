#pragma once

#include <string>

#include "engine/base/Value.h"

namespace engine {

// Reads property lists (XML or binary, told apart by their first bytes) into Value trees, and
// writes Value trees as XML property lists.
//
// Mapping: dict -> Dictionary (keys in file order), array -> Array, string -> String, integer ->
// Int (64-bit; an unsigned value beyond the signed range wraps, as the reader library stores it),
// real -> Double, true/false -> Bool, data -> Data, date -> Double (seconds since 2001-01-01, the
// format's own epoch), uid -> Int.
//
// A tree nested deeper than kMaxDepth containers is refused as broken: such a file is never ours,
// and refusing it keeps both the reader library and the tree's teardown off deep recursion. So is
// XML text holding a NUL byte, and a string holding one: no text the game writes has one. So is a
// binary file with a key or string holding a NUL character: the reader library hands keys out
// only through a getter that asserts on one, so the file's text objects are checked in its bytes
// before the library reads them.
class PropertyList {
public:
    static constexpr int kMaxDepth = 512;

    // Parses a whole file's bytes. Returns null when they are not a property list; `error`, when
    // given, then says why. Logs nothing: callers know what the bytes are and say so.
    static Value parse(const std::string& bytes, std::string* error = nullptr);

    // Finds `name` through FileUtils and parses it. A missing or broken file logs one line naming
    // the file and yields null, which reads as an empty tree.
    static Value load(const std::string& name);

    // The XML form of `root`, tab-indented like the usual tools write it, that `parse` reads back
    // to an equal tree. Text is escaped so that any UTF-8 text survives: markup characters and
    // control characters other than tab and newline are written as character references. Valid
    // UTF-8 is kept byte for byte; each byte that starts no valid character (or a character XML
    // cannot hold: a surrogate, U+FFFE, U+FFFF) is written as U+FFFD, so the file stays UTF-8 for
    // any XML reader. A NUL byte ends a string (the format's strings are C strings). Property lists have no null:
    // a null inside a container is left out and a null root writes an empty dictionary.
    static std::string toXml(const Value& root);
};

}  // namespace engine
