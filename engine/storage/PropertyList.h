#pragma once

#include <string>

#include "engine/base/Value.h"

namespace engine {

// Reads property lists (XML or binary, told apart by their first bytes) into Value trees, and
// writes Value trees as XML property lists. XML is read by the reader library; binary lists by
// BinaryPropertyList, which is bounded whatever the bytes.
//
// Mapping: dict -> Dictionary (keys in file order), array -> Array, string -> String, integer ->
// Int (64-bit; an unsigned value beyond the signed range wraps, as the reader library stores it;
// a binary 16-byte integer is read when it fits 64 bits that way and refused otherwise),
// real -> Double, true/false -> Bool, data -> Data, date -> Double (seconds since 2001-01-01, the
// format's own epoch), uid -> Int. Binary UTF-16 text becomes UTF-8, an unpaired surrogate U+FFFD.
//
// A tree nested deeper than kMaxDepth containers is refused as broken: such a file is never ours,
// and refusing it keeps both the reader library and the tree's teardown off deep recursion. So is
// text holding a NUL byte or character, in a key or a string: no text the game writes has one. So
// is a binary list whose shared objects would make a tree far larger than the file when walked.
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
