// The sanitizer build's own settings let through only the leak of a library under SDL: a block
// of ours that nothing points to any more still fails the run at exit.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/base/AddressSanitizer.h"

namespace {

void* volatile g_block = nullptr;

__attribute__((noinline)) void loseABlock() {
    g_block = std::malloc(4096);
    g_block = nullptr;
}

TEST(SanitizerDefaultsTest, ALeakOfOursStillFailsTheRun) {
#if !defined(LUMETTA_ADDRESS_SANITIZER)
    GTEST_SKIP() << "only the sanitizer build checks for leaks";
#endif
    // A process of its own (run afresh, not forked from this one with its threads) ends normally.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            loseABlock();
            std::exit(0);
        },
        testing::ExitedWithCode(1), "detected memory leaks");
}

}  // namespace
