#include <cstddef>
#include <cstdint>

#include "fuzz/BinaryPlistMutator.h"
#include "fuzz/main/FuzzMain.h"

LUMETTA_FUZZ_MAIN(fuzzPropertyList)

// Plain byte mutation hardly ever keeps a binary file's offset table, trailer and counts in
// agreement, so most inputs are changed at the level of the object table instead; every fourth
// is left to libFuzzer's own mutations, which also keep the XML reader covered.
extern "C" std::size_t LLVMFuzzerCustomMutator(uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed) {
    if (seed % 4 == 0) return LLVMFuzzerMutate(data, size, maxSize);
    const std::size_t made = lumetta::fuzz::mutateBinaryPlist(data, size, maxSize, seed / 4, LLVMFuzzerMutate);
    return made ? made : LLVMFuzzerMutate(data, size, maxSize);
}
