#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/base/Log.h"
#include "fuzz/FuzzTargets.h"

// The libFuzzer entry points of a fuzz_<target> program, around the target's function. Bad inputs
// log a line each; at thousands of runs a second that would be all the fuzzer does, so the log
// keeps off standard error.
#define LUMETTA_FUZZ_MAIN(target)                                                  \
    extern "C" int LLVMFuzzerInitialize(int*, char***) {                           \
        engine::Log::setStderrEnabled(false);                                      \
        return 0;                                                                  \
    }                                                                              \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) { \
        return lumetta::fuzz::target(data, size);                                  \
    }

extern "C" std::size_t LLVMFuzzerMutate(uint8_t* data, std::size_t size, std::size_t maxSize);
