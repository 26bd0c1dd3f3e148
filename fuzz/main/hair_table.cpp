#include <cstddef>
#include <cstdint>

#include "engine/base/Log.h"
#include "fuzz/FuzzTargets.h"

// Bad inputs log a line each; at thousands of runs a second that would be all the fuzzer does.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setStderrEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    return lumetta::fuzz::fuzzHairTable(data, size);
}
