// The built program, headless, played at random from launch with a fixed seed: it must end
// cleanly, leave a whole store and leave no node alive.
//
// LUMETTA_RANDOM_PLAY_SEED and LUMETTA_RANDOM_PLAY_EVENTS make a longer or another run of the
// same test (with the sanitizer build, a search for faults); it prints what the run reached.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "engine/storage/PropertyList.h"
#include "support/ProgramRun.h"
#include "support/RandomPlay.h"
#include "support/ScratchDir.h"

namespace {

long fromEnvironment(const char* name, long fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtol(text, nullptr, 10) : fallback;
}

std::string joined(const std::set<std::string>& words) {
    std::string out;
    for (const auto& w : words) out += (out.empty() ? "" : " ") + w;
    return out;
}

TEST(RandomPlayTest, ARandomRunFromLaunchEndsCleanlyWithAWholeStoreAndNoNodeLeft) {
    const auto seed = static_cast<uint32_t>(fromEnvironment("LUMETTA_RANDOM_PLAY_SEED", 1));
    const int events = static_cast<int>(fromEnvironment("LUMETTA_RANDOM_PLAY_EVENTS", 200));
    testsupport::ScratchDir dir;
    dir.write("play.txt", testsupport::randomPlayScript(seed, events));
    const std::string data = dir.path() + "data";
    const testsupport::ProgramRun run = testsupport::runProgram(
        dir,
        {"--headless", "--trace", "--seed", std::to_string(seed), "--data", data, "--script", dir.file("play.txt")});
    ASSERT_GE(run.status, 0) << "the program did not exit normally:\n"
                             << run.err.substr(run.err.size() > 4000 ? run.err.size() - 4000 : 0);
    if (run.status == 3) GTEST_SKIP() << "no GL context on this machine: " << run.err;
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.find("runtime error:"), std::string::npos) << "an undefined-behaviour report";
    EXPECT_EQ(run.err.find("ERROR: AddressSanitizer"), std::string::npos) << "an address-sanitizer report";

    const std::vector<std::string> lines = run.lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "nodes live 0");

    // The scenes it went through, and the keys set before the last flush.
    std::set<std::string> scenes, flushedKeys, pendingKeys;
    for (const std::string& line : lines) {
        if (line.rfind("scene ", 0) == 0) scenes.insert(line.substr(6));
        if (line.rfind("store set ", 0) == 0) pendingKeys.insert(line.substr(10, line.find(' ', 10) - 10));
        if (line == "store flush") flushedKeys.insert(pendingKeys.begin(), pendingKeys.end());
    }
    EXPECT_TRUE(scenes.count("LevelScreen")) << joined(scenes);
    EXPECT_GE(scenes.size(), 5u) << joined(scenes);

    // The store is one whole property list holding every key flushed, with nothing beside it.
    ASSERT_FALSE(flushedKeys.empty());
    std::string why;
    const engine::Value store = engine::PropertyList::parse(dir.read("data/UserDefault.plist"), &why);
    ASSERT_TRUE(store.isDictionary()) << why;
    for (const std::string& key : flushedKeys) EXPECT_TRUE(store.contains(key)) << key;
    for (const auto& entry : std::filesystem::directory_iterator(data)) {
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
        EXPECT_EQ(name.find(".corrupt"), std::string::npos) << name;
    }
    std::cout << "random play, seed " << seed << ": " << events << " events, " << lines.size()
              << " trace lines, scenes " << joined(scenes) << ", " << flushedKeys.size() << " keys flushed, "
              << lines.back() << "\n";
}

}  // namespace
