// The built program, run as a user runs it: its command line, script, trace and exit status.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "support/ProgramRun.h"
#include "support/ScratchDir.h"

namespace {

using testsupport::ProgramRun;
using testsupport::runProgram;

// A headless run with its own data folder and the trace on.
ProgramRun headless(const testsupport::ScratchDir& dir, const std::string& script, std::vector<std::string> more = {}) {
    // The script travels on standard input, which "--script -" reads, so messages about it name
    // the file <stdin>. The options in `more` come after the fixed ones.
    std::vector<std::string> args{"--headless", "--trace", "--data", dir.path() + "data", "--script", "-"};
    args.insert(args.end(), more.begin(), more.end());
    return runProgram(dir, args, script);
}

// This is a macro because GTEST_SKIP returns from the function it stands in; inside a helper
// function it would leave only the helper and the test would run on. Put it before the first check
// of the status, or a machine without GL fails the test instead of skipping it.
#define SKIP_WITHOUT_GL(run) \
    if ((run).status == 3) GTEST_SKIP() << "no offscreen GL context on this machine: " << (run).err

TEST(ProgramTest, ABadOptionOrScriptGivesOneMessageAndStatusTwoWithNothingOnStandardOutput) {
    testsupport::ScratchDir dir;
    struct Case {
        std::vector<std::string> args;
        std::string script;
        std::string mentions;
    };
    const Case cases[] = {
        {{"--bogus"}, "", "--bogus"},
        {{"--headless", "--frames", "x"}, "", "--frames x"},
        {{"--headless", "--script", dir.file("absent.txt")}, "", dir.file("absent.txt") + ": cannot read"},
        {{"--headless", "--script", "-"}, "frames 1\n# two\nhop 3\n", "<stdin>:3: unknown command 'hop'"},
        {{"--headless", "--script", "-"}, "frames 1\nnative NoSuchNative\n", "<stdin>:2: native"},
    };
    // Each case gets the data folder appended last, so that even a run that gets past its options
    // keeps its store in the scratch folder.
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.push_back("--data");
        args.push_back(dir.path() + "data");
        ProgramRun run = runProgram(dir, args, c.script);
        SKIP_WITHOUT_GL(run);
        EXPECT_EQ(run.status, 2) << c.mentions << "\n" << run.err;
        // No case asks for --trace, so a message that strayed to standard output would be the only
        // thing there.
        EXPECT_TRUE(run.out.empty()) << run.out;
        EXPECT_NE(run.err.find(c.mentions), std::string::npos) << run.err;
    }
}

TEST(ProgramTest, HelpGoesToStandardOutputAndSucceeds) {
    testsupport::ScratchDir dir;
    ProgramRun run = runProgram(dir, {"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("--headless"), std::string::npos);
    EXPECT_NE(run.out.find("expect-scene NAME"), std::string::npos);
}

TEST(ProgramTest, StartUpIsTracedAndOnlyTraceLinesReachStandardOutput) {
    testsupport::ScratchDir dir;
    ProgramRun run = headless(dir, "frames 1\nexpect-scene SplashActivity\n");
    SKIP_WITHOUT_GL(run);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto lines = run.lines();
    // These are the first words a trace line may start with. A line is cut at its first space, so
    // "store flush" is looked up as "store"; a line without a space is looked up whole.
    const std::set<std::string> words{"frame", "scene", "transition", "effect", "music",
                                      "host",  "store", "log",        "file",   "nodes"};
    for (const std::string& line : lines)
        EXPECT_TRUE(words.count(line.substr(0, line.find(' ')))) << "not a trace line: " << line;

    // Gives the index of the first line that equals the text exactly, or lines.size() when there
    // is none. The chain of strict comparisons below therefore proves presence as well as order: a
    // missing line gets the largest index and cannot be less than the next. The last comparison
    // with `end` does the same for the splash scene, which has no later line to be compared with.
    auto at = [&lines](const std::string& line) {
        return static_cast<std::size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
    };
    const std::size_t hook = at("log debug main nativeAppInit");
    const std::size_t language = at("host com/lumetta/game/AppActivity call_multilang (Ljava/lang/String;)V 13");
    const std::size_t gravity = at("store set Ad_Gravity_Bottom bool true");
    const std::size_t splash = at("scene SplashActivity");
    const std::size_t end = lines.size();
    EXPECT_LT(hook, language);
    EXPECT_LT(language, gravity);
    EXPECT_LT(gravity, splash);
    EXPECT_LT(splash, end);
}

TEST(ProgramTest, StoreCommandsSeedWhatTheStartUpReads) {
    testsupport::ScratchDir dir;
    // Store commands run before the launch, so the start-up already finds these keys. The string
    // value is the rest of its line, spaces included: key 1001 holds "strand pack", and that whole
    // text turns up in the name of the flag key the start-up sets.
    ProgramRun run = headless(dir, "store-int SpineResetData 1001\nstore-string 1001 strand pack\nframes 1\n");
    SKIP_WITHOUT_GL(run);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.has("store set 1001 string strand pack"));
    EXPECT_TRUE(run.has("store set SpineDataFlag_strand pack bool false")) << run.out;
}

TEST(ProgramTest, ANativeFromTheScriptSqueezesTheRunningScene) {
    testsupport::ScratchDir dir;
    ProgramRun run = headless(dir, "frames 1\nnative ScaleMyView 80\nframes 1\n");
    SKIP_WITHOUT_GL(run);
    ASSERT_EQ(run.status, 0) << run.err;
    // The argument 80 comes out as the ratio 0.81. The log prints it with six decimals and the
    // store trace in its short form, so the two expected texts differ for the same value.
    EXPECT_TRUE(run.has("log debug demoClass Scale : 0.810000")) << run.out;
    EXPECT_TRUE(run.has("store set Scale_Ratio float 0.81")) << run.out;
    EXPECT_TRUE(run.has("log debug demoClass 80 View Scale")) << run.out;
}

TEST(ProgramTest, BackgroundAndForegroundFollowTheAppsLifeCycle) {
    testsupport::ScratchDir dir;
    ProgramRun run = headless(dir, "frames 1\nbackground\nforeground\n");
    SKIP_WITHOUT_GL(run);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto lines = run.lines();
    // Everything traced before this line belongs to the start-up and is left out. The ASSERT
    // matters because the loop below would otherwise collect nothing and hide which line was
    // absent.
    const auto from = std::find(lines.begin(), lines.end(), "store set isResumeOnLangChange bool false");
    ASSERT_NE(from, lines.end()) << run.out;
    std::vector<std::string> events;
    for (auto it = from; it != lines.end(); ++it)
        if (it->rfind("log ", 0) != 0) events.push_back(*it);
    // Log lines are dropped, so their wording can change freely, but all other events to the end
    // of the run must match exactly, and an extra one fails too. Both directions store the flag
    // and flush before the sound changes, so the store is already written when the music pauses.
    EXPECT_EQ(events,
              (std::vector<std::string>{"store set isResumeOnLangChange bool false", "store flush", "effect pauseall",
                                        "music pause", "store set isResumeOnLangChange bool true", "store flush",
                                        "effect resumeall", "music resume", "nodes live 0"}));
}

TEST(ProgramTest, AFailedExpectationNamesItsLineAndGivesStatusOne) {
    testsupport::ScratchDir dir;
    ProgramRun run = headless(dir, "frames 1\n\nexpect-scene MainScreen\nframes 1\n");
    SKIP_WITHOUT_GL(run);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("<stdin>:3: expect-scene MainScreen failed: the running scene is SplashActivity"),
              std::string::npos)
        << run.err;
}

TEST(ProgramTest, FramesAreCountedOnlyWithTraceFramesAndTheLimitEndsTheRun) {
    testsupport::ScratchDir dir;
    ProgramRun plain = runProgram(dir, {"--headless", "--trace", "--frames", "3", "--data", dir.path() + "data"});
    SKIP_WITHOUT_GL(plain);
    EXPECT_EQ(plain.status, 0);
    EXPECT_EQ(plain.out.find("frame "), std::string::npos);

    // Here --trace-frames is given without --trace, and it must bring out the frame lines by
    // itself, numbered from 1.
    ProgramRun counted =
        runProgram(dir, {"--headless", "--trace-frames", "--frames", "3", "--data", dir.path() + "data"});
    std::vector<std::string> frames;
    for (const auto& line : counted.lines())
        if (line.rfind("frame ", 0) == 0) frames.push_back(line);
    EXPECT_EQ(frames, (std::vector<std::string>{"frame 1", "frame 2", "frame 3"}));

    ProgramRun capped =
        headless(dir, "frames 2\nframes 5\nexpect-scene Nothing\n", {"--frames", "4", "--trace-frames"});
    EXPECT_EQ(capped.status, 0) << "the limit ends the run before the failing line: " << capped.err;
    // Standard error names the line where the limit struck, although the run counts as a success.
    EXPECT_NE(capped.err.find("<stdin>:2:"), std::string::npos) << capped.err;
    EXPECT_TRUE(capped.has("frame 4"));
    EXPECT_FALSE(capped.has("frame 5"));
}

TEST(ProgramTest, ShotsAndTheScreenshotArePicturesOfTheWindowButNotTracedAsTheGamesFiles_GLPixels) {
    testsupport::ScratchDir dir;
    // Two ways to take a picture are covered: the script's `shot` after 30 frames, and the
    // --screenshot option, which must leave its own file.
    ProgramRun run = headless(dir, "frames 30\nshot " + dir.file("mid.png") + "\nframes 30\n",
                              {"--demo", "--screenshot", dir.file("end.png")});
    SKIP_WITHOUT_GL(run);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.has("scene DemoLayer")) << run.out;
    // The trace reports files the game writes. Pictures taken for the user are not the game's, so
    // neither of the two may appear as a "file write" line.
    EXPECT_EQ(run.out.find("file write"), std::string::npos) << run.out;
    for (const char* name : {"mid.png", "end.png"}) {
        engine::Image picture;
        ASSERT_TRUE(picture.initWithImageFile(dir.file(name))) << name;
        EXPECT_EQ(picture.getWidth(), 768) << name;
        EXPECT_EQ(picture.getHeight(), 1024) << name;
        // Every 16th pixel in both directions gives 48 by 64 samples, 3072 in all. Red, green and
        // blue are packed into one number, without alpha, so the set's size is the number of
        // different colours seen; a blank picture would give 1.
        std::set<uint32_t> colours;
        for (int y = 0; y < picture.getHeight(); y += 16)
            for (int x = 0; x < picture.getWidth(); x += 16) {
                const engine::Color4B c = picture.getPixel(x, y);
                colours.insert(uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
            }
        EXPECT_GT(colours.size(), 50u) << name << " should show the demo, not one colour";
    }
}

TEST(ProgramTest, AStoreKeptInARelativeDataFolderIsReadBackByTheNextRun) {
    testsupport::ScratchDir dir;
    testsupport::ProgramPlace inScratch;
    // The relative folder "runs/d/" is taken from the working directory, so both runs must start
    // in the same one to meet the same store.
    inScratch.workingDir = dir.path();
    const std::vector<std::string> args{"--headless", "--trace", "--data", "runs/d/", "--script", "-"};
    ProgramRun first = runProgram(dir, args, "store-int KeptAcrossRuns 7\nframes 1\n", inScratch);
    SKIP_WITHOUT_GL(first);
    ASSERT_EQ(first.status, 0) << first.err;
    // The test makes neither `runs` nor `runs/d`, so the program has to create both levels before
    // it can write the store.
    ASSERT_TRUE(dir.exists("runs/d/UserDefault.plist"));

    // The second start reads the file and writes it again: an unread store would lose the key.
    ProgramRun second = runProgram(dir, args, "frames 1\n", inScratch);
    ASSERT_EQ(second.status, 0) << second.err;
    // The key alone does not tell how the file was received, so a complaint about it or a copy set
    // aside as .corrupt fails the test as well.
    EXPECT_EQ(second.err.find("unreadable"), std::string::npos) << second.err;
    EXPECT_FALSE(dir.exists("runs/d/UserDefault.plist.corrupt"));
    EXPECT_NE(dir.read("runs/d/UserDefault.plist").find("<key>KeptAcrossRuns</key>"), std::string::npos)
        << dir.read("runs/d/UserDefault.plist");
}

TEST(ProgramTest, TheStartClearsWhatAnInterruptedSaveLeftInTheDataFolder) {
    testsupport::ScratchDir dir;
    std::filesystem::create_directories(dir.file("data"));
    // Both leftovers have a whole file's name followed by ".tmp-" and a suffix. The finished photo
    // shares its name with one of them and has to survive the clearing with its content unchanged.
    dir.write("data/UserDefault.plist.tmp-Ab12Cd", "a store cut short");
    dir.write("data/Image_Save.png.tmp-Ef34Gh", "a photo cut short");
    dir.write("data/Image_Save.png", "the last whole photo");
    ProgramRun run = headless(dir, "frames 1\n");
    SKIP_WITHOUT_GL(run);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(dir.exists("data/UserDefault.plist.tmp-Ab12Cd"));
    EXPECT_FALSE(dir.exists("data/Image_Save.png.tmp-Ef34Gh"));
    EXPECT_EQ(dir.read("data/Image_Save.png"), "the last whole photo");
}

TEST(ProgramTest, ADataFolderThatCannotBeUsedIsSaidOnceAtStartAndTheGamePlaysOn) {
    testsupport::ScratchDir dir;
    dir.write("taken", "a file where the data folder should be");
    struct Case {
        const char* what;
        std::string folder;
        const char* why;
    };
    // The second path runs through a plain file, so no folder can be made there whatever rights
    // the user has; a folder closed by its permissions would not stop a privileged user.
    const Case cases[] = {
        {"a file", dir.file("taken"), "it is a file, not a folder"},
        {"a folder that cannot be made", dir.file("taken") + "/data", "it cannot be made"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Long enough for the start-up's saves of the store.
        ProgramRun run = runProgram(dir, {"--headless", "--trace", "--data", c.folder, "--frames", "120"});
        SKIP_WITHOUT_GL(run);
        EXPECT_EQ(run.status, 0) << run.err;
        // The program shows the folder with a slash at its end even when the option had none,
        // hence the added "/".
        const std::string said = "the data folder " + c.folder + "/ is not usable: " + c.why;
        std::istringstream err(run.err);
        std::vector<std::string> lines;
        for (std::string line; std::getline(err, line);) lines.push_back(line);
        ASSERT_FALSE(lines.empty());
        // The complaint must be the first line on standard error, and the count below allows it
        // just once, although saves of the store go on during the 120 frames.
        EXPECT_NE(lines.front().find(said), std::string::npos) << run.err;
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [&](const std::string& l) { return l.find("data folder") != std::string::npos; }),
                  1)
            << run.err;
        EXPECT_TRUE(run.has("scene SplashActivity")) << run.out;
        // The file in the way belongs to the user and must not be replaced or written over.
        EXPECT_EQ(dir.read("taken"), "a file where the data folder should be");
    }
}

TEST(ProgramTest, MemoryHoldsSteadyThroughALongHeadlessStayOnTheLevelMap) {
    testsupport::ScratchDir dir;
    // The taps and waits lead from the splash scene to the level map. The closing expect-scene
    // ends the run with status 1 if the route goes elsewhere, so memory is never compared for the
    // wrong scene.
    const std::string toLevelMap =
        "frames 1\ntap 398 236\nwait 3.6\ntap 349 589\nwait 1.05\n"
        "tap 130 354\ntap 130 354\nwait 1.6\nexpect-scene LevelScreen\n";
    // Both runs take the same route and differ only in the final wait, so loading costs cancel out
    // and the difference is what 28 more seconds on the map add.
    ProgramRun brief = headless(dir, toLevelMap + "wait 2\n");
    SKIP_WITHOUT_GL(brief);
    ASSERT_EQ(brief.status, 0) << brief.err;
    ProgramRun stay = headless(dir, toLevelMap + "wait 30\n");
    ASSERT_EQ(stay.status, 0) << stay.err;
    // A peak of 0 would mean nothing was measured. The margin below is 64 MB; growth of even 10 MB
    // a second would add about 280 MB and go well past it.
    ASSERT_GT(brief.peakKilobytes, 0);
    // Offscreen frames left queued in the driver grow the process by tens of megabytes a second.
    EXPECT_LT(stay.peakKilobytes, brief.peakKilobytes + 64 * 1024)
        << "peak " << brief.peakKilobytes << " kB after 2 s on the map, " << stay.peakKilobytes << " kB after 30 s";
}

TEST(ProgramTest, AWindowWithoutADisplaySaysSoInOneLineAndGivesStatusTwo) {
    testsupport::ScratchDir dir;
    testsupport::ProgramPlace noDisplay;
    // SDL_VIDEODRIVER has to go as well: a value such as "offscreen" inherited from the
    // environment would let a window open without a display.
    noDisplay.unset = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    // A frame limit, so that a program that opens an invisible window instead still ends.
    ProgramRun run = runProgram(dir, {"--frames", "30", "--data", dir.path() + "data"}, "", noDisplay);
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
    // The whole of standard error is compared, so a second line or a library's own message fails
    // the test too.
    EXPECT_EQ(run.err, "lumetta: no display found to open a window on; --headless runs without one\n");
}

}  // namespace
