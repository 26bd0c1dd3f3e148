#include <cstddef>
#include <cstdint>

#include "engine/base/Log.h"
#include "fuzz/BinaryPlistMutator.h"
#include "fuzz/FuzzTargets.h"

extern "C" std::size_t LLVMFuzzerMutate(uint8_t* data, std::size_t size, std::size_t maxSize);

// Bad inputs log a line each; at thousands of runs a second that would be all the fuzzer does.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setStderrEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    return lumetta::fuzz::fuzzPropertyList(data, size);
}

// Plain byte mutation hardly ever keeps a binary file's offset table, trailer and counts in
// agreement, so most inputs are changed at the level of the object table instead; every fourth
// is left to libFuzzer's own mutations, which also keep the XML reader covered.
extern "C" std::size_t LLVMFuzzerCustomMutator(uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed) {
    if (seed % 4 == 0) return LLVMFuzzerMutate(data, size, maxSize);
    const std::size_t made = lumetta::fuzz::mutateBinaryPlist(data, size, maxSize, seed / 4, LLVMFuzzerMutate);
    return made ? made : LLVMFuzzerMutate(data, size, maxSize);
}
