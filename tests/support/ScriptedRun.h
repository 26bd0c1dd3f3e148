#pragma once

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "support/ScratchDir.h"

#ifndef LUMETTA_PROGRAM
#error "the tests need the program's path (LUMETTA_PROGRAM)"
#endif

namespace testsupport {

// Runs the built program headless and traced, driven by the script, with its data in the scratch
// directory and its output in the scratch directory's "out.txt" and "err.txt". `options` go
// before the data directory (for instance "--seed 3"). Returns std::system's status.
inline int runScripted(const ScratchDir& dir, const std::string& script, const std::string& options = "") {
    const std::string command = "SDL_AUDIODRIVER=dummy '" + std::string(LUMETTA_PROGRAM) + "' --headless --trace " +
                                (options.empty() ? "" : options + " ") + "--data '" + dir.path() + "data' --script '" +
                                script + "' > '" + dir.file("out.txt") + "' 2> '" + dir.file("err.txt") + "'";
    return std::system(command.c_str());
}

// The text's lines, without their line ends.
inline std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace testsupport
