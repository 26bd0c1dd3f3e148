// The play command as a new player runs it: it builds what it runs, and nothing more, first.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "support/ScratchDir.h"

namespace {

TEST(PlayScriptTest, PlayBuildsOnlyTheProgramBeforeItOpensTheWindow) {
    testsupport::ScratchDir dir;
    // A stand-in cmake on the PATH notes each call; the real build folder is left alone.
    dir.write("cmake", "#!/bin/sh\necho \"$*\" >> \"" + dir.file("calls.txt") + "\"\n");
    const std::string source = std::string(LUMETTA_TEST_FIXTURES) + "/../..";
    const std::string command = "chmod +x '" + dir.file("cmake") + "' && PATH='" + dir.path() + "':\"$PATH\" '" +
                                source + "/scripts/play' --help >/dev/null 2>&1";
    (void)std::system(command.c_str());  // the program's own status is not what is looked at

    std::vector<std::string> builds;
    std::istringstream calls(dir.read("calls.txt"));
    for (std::string line; std::getline(calls, line);)
        if (line.rfind("--build", 0) == 0) builds.push_back(line);
    ASSERT_FALSE(builds.empty()) << "play built nothing:\n" << dir.read("calls.txt");
    for (const std::string& build : builds) {
        std::istringstream words(build);
        std::vector<std::string> targets;
        for (std::string word, last; words >> word; last = word)
            if (last == "--target") targets.push_back(word);
        EXPECT_EQ(targets, std::vector<std::string>{"lumetta"}) << build;
    }
}

}  // namespace
