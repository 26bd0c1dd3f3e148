// The play command as a new player runs it: it builds what it runs, and nothing more, first.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/ScratchDir.h"

namespace {

const std::string kSource = std::string(LUMETTA_TEST_FIXTURES) + "/../..";
// The build these tests belong to, wherever it is: not necessarily the checkout's build/.
const std::string kBuild = std::filesystem::path(LUMETTA_PROGRAM).parent_path().string();

// The play script run from `dir` with the arguments, a stand-in cmake on the PATH (so nothing is
// built) and this build's program; its exit status.
int playFrom(const testsupport::ScratchDir& dir, const std::string& arguments, const std::string& cmake) {
    dir.write("cmake", cmake);
    const std::string command = "cd '" + dir.path() + "' && chmod +x cmake && PATH='" + dir.path() +
                                "':\"$PATH\" LUMETTA_BUILD_DIR='" + kBuild + "' SDL_AUDIODRIVER=dummy '" + kSource +
                                "/scripts/play' " + arguments + " >stdout.txt 2>stderr.txt";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(PlayScriptTest, PlayBuildsOnlyTheProgramBeforeItOpensTheWindow) {
    testsupport::ScratchDir dir;
    // A stand-in cmake on the PATH notes each call; the real build folder is left alone.
    (void)playFrom(dir, "--help", "#!/bin/sh\necho \"$*\" >> \"" + dir.file("calls.txt") + "\"\n");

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

TEST(PlayScriptTest, RelativePathsGivenToPlayMeanTheCallersFolder) {
    testsupport::ScratchDir dir;
    dir.write("caller-script.txt", "store-int WrittenByTheCallersScript 7\nframes 1\n");
    std::filesystem::create_directory_symlink(kSource + "/Resources", dir.file("caller-resources"));
    const int status =
        playFrom(dir, "--headless --data caller-data --resources caller-resources --script caller-script.txt",
                 "#!/bin/sh\nexit 0\n");
    const std::string err = dir.read("stderr.txt");
    if (status == 3) GTEST_SKIP() << "no GL context on this machine: " << err;
    ASSERT_EQ(status, 0) << err;
    EXPECT_NE(dir.read("caller-data/UserDefault.plist").find("<key>WrittenByTheCallersScript</key>"), std::string::npos)
        << "the store is not in the caller's folder";
    EXPECT_FALSE(std::filesystem::exists(kSource + "/caller-data")) << "the store landed in the checkout";
    EXPECT_EQ(err.find("does not exist"), std::string::npos) << "the resources were not found: " << err;
}

}  // namespace
