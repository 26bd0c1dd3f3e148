#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "support/ProgramRun.h"
#include "support/ScratchDir.h"

#ifndef LUMETTA_TEST_FIXTURES
#error "the script runs need the fixtures' folder (LUMETTA_TEST_FIXTURES)"
#endif

namespace testsupport {

// Plays a fixture script (a path under tests/fixtures) in the built program: headless, with the
// trace on standard output and a fresh data folder inside `dir`. A negative seed leaves the
// program's random source as it starts.
inline ProgramRun runScript(const ScratchDir& dir, const std::string& fixture, int seed = -1) {
    std::vector<std::string> args = {"--headless", "--trace"};
    if (seed >= 0) args.insert(args.end(), {"--seed", std::to_string(seed)});
    args.insert(args.end(),
                {"--data", dir.path() + "data", "--script", std::string(LUMETTA_TEST_FIXTURES) + "/" + fixture});
    return runProgram(dir, args);
}

inline bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Whether a trace line is the pattern, where one "*" in it stands for any text (none included).
inline bool matchesLine(const std::string& line, const std::string& pattern) {
    const std::size_t star = pattern.find('*');
    if (star == std::string::npos) return line == pattern;
    const std::string head = pattern.substr(0, star), tail = pattern.substr(star + 1);
    return line.size() >= head.size() + tail.size() && line.rfind(head, 0) == 0 && endsWith(line, tail);
}

// The first line at or after `from` that matches the pattern; lines.size() when there is none.
inline std::size_t findLine(const std::vector<std::string>& lines, const std::string& pattern, std::size_t from = 0) {
    for (std::size_t i = from; i < lines.size(); ++i)
        if (matchesLine(lines[i], pattern)) return i;
    return lines.size();
}

}  // namespace testsupport

// In a test body, after runScript: the program must have exited by itself with status 0; on a
// machine without a GL context (status 3) the test is skipped instead.
#define ASSERT_SCRIPT_RAN(run)                                                                 \
    do {                                                                                       \
        ASSERT_GE((run).status, 0) << "the program did not exit normally";                     \
        if ((run).status == 3) GTEST_SKIP() << "no GL context on this machine: " << (run).err; \
        ASSERT_EQ((run).status, 0) << (run).err;                                               \
    } while (0)
