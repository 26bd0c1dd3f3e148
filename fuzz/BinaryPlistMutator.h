#pragma once

#include <cstddef>
#include <cstdint>

namespace lumetta::fuzz {

// Mutates a binary property list at the level of its structure, which byte mutation hardly
// reaches: it decodes the file loosely into its object table (whatever the trailer's sizes, as
// long as the table lies inside the file), changes a few things and writes a whole "bplist00"
// file again, with its offset table and trailer. The changes: an object's marker (every type
// nibble and every info nibble), the width a count is written in (an integer of 1, 2, 4, 8, 16
// or more bytes, or a width that cannot hold it), a count that lies, offset sizes 1..255 and
// reference sizes 1..255, references to shared objects (also ones that fan out to the same
// object at every level, and cycles), deep nesting, NUL characters in text, offsets that point
// into other objects or outside the file, a trailer that lies, and plain byte mutation of one
// object's bytes through `mutateBytes` (libFuzzer's LLVMFuzzerMutate).
//
// Writes at most `maxSize` bytes into `data` (which holds `size` bytes) and returns the new size;
// 0 when it made nothing that fits, leaving `data` untouched. Input that is no binary property
// list is replaced by a small one made from scratch, then mutated.
using ByteMutator = std::size_t (*)(uint8_t* data, std::size_t size, std::size_t maxSize);
std::size_t mutateBinaryPlist(uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed,
                              ByteMutator mutateBytes);

}  // namespace lumetta::fuzz
