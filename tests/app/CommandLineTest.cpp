/*
 * Drives the command line's parser with argument lists as a user would type them, without the
 * program's name, and checks the result it returns. A result is either ok with its options filled
 * in, or refused with one line of error text. The default data folder depends on environment
 * variables, so the tests that look at it set those first; the rest pass plain lists.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/DesktopHost.h"
#include "support/ScopedEnv.h"
#include "support/ScratchDir.h"

namespace {

using lumetta::CommandLine;
using lumetta::DesktopOptions;
using testsupport::ScopedEnv;

TEST(CommandLineTest, NoArgumentsPlaysInADefaultWindowWithDefaultFolders) {
    ScopedEnv xdg("XDG_DATA_HOME", "/home/kid/.data");
    CommandLine::Result r = CommandLine::parse({});
    ASSERT_TRUE(r.ok) << r.error;
    const DesktopOptions& o = r.options;
    EXPECT_FALSE(o.headless);
    EXPECT_FALSE(o.trace);
    EXPECT_FALSE(o.traceFrames);
    EXPECT_FALSE(o.demo);
    EXPECT_EQ(o.windowWidth, 576);
    EXPECT_EQ(o.windowHeight, 768);
    EXPECT_EQ(o.dataDir, "/home/kid/.data/lumetta");
    // Compared with the function itself, so this shows that parse uses the default, not where that
    // folder is.
    EXPECT_EQ(o.resourcesDir, CommandLine::defaultResourcesDir());
    // An empty optional keeps "not given" apart from a given number, 0 included.
    EXPECT_FALSE(o.frames.has_value());
    EXPECT_FALSE(o.seed.has_value());
    EXPECT_TRUE(o.scriptPath.empty());
    EXPECT_TRUE(o.screenshotPath.empty());
}

TEST(CommandLineTest, TheDataFolderFallsBackToHomeWhenXdgIsUnset) {
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    ScopedEnv home("HOME", "/home/kid");
    EXPECT_EQ(CommandLine::defaultDataDir(), "/home/kid/.local/share/lumetta");
}

TEST(CommandLineTest, EveryOptionTakesEffect) {
    // A folder that exists, because --resources refuses one that does not, as the mistakes test
    // shows with /no/such/folder/anywhere.
    testsupport::ScratchDir resources;
    // The seed is 2^64 - 1, the largest value 64 unsigned bits hold, so a parser going through a
    // signed or narrower type would fail here.
    CommandLine::Result r = CommandLine::parse({"--headless", "--script", "-", "--screenshot", "out.png",
                                                "--trace-frames", "--data", "/tmp/d", "--resources", resources.path(),
                                                "--seed", "18446744073709551615", "--frames", "60", "--demo"});
    ASSERT_TRUE(r.ok) << r.error;
    const DesktopOptions& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.scriptPath, "-");
    EXPECT_EQ(o.screenshotPath, "out.png");
    EXPECT_TRUE(o.trace) << "frame lines are part of the trace";
    EXPECT_TRUE(o.traceFrames);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.resourcesDir, resources.path());
    EXPECT_EQ(o.seed, 18446744073709551615ull);
    EXPECT_EQ(o.frames, 60u);
    EXPECT_TRUE(o.demo);

    // A second parse, since --window together with --headless is refused. It also shows that the
    // implication runs one way: --trace alone leaves traceFrames off.
    CommandLine::Result w = CommandLine::parse({"--window", "300x400", "--trace", "--window", "600x800"});
    ASSERT_TRUE(w.ok) << w.error;
    EXPECT_EQ(w.options.windowWidth, 600) << "the later option wins";
    EXPECT_EQ(w.options.windowHeight, 800);
    EXPECT_TRUE(w.options.trace);
    EXPECT_FALSE(w.options.traceFrames);
}

TEST(CommandLineTest, HelpWinsOverEverythingElseAndNamesEveryOptionAndCommand) {
    // Without --help this line would be refused, as --headless and --window exclude each other;
    // asking for help has to win over that check.
    CommandLine::Result r = CommandLine::parse({"--headless", "--window", "10x10", "--help"});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.options.help);
    const std::string help = CommandLine::helpText();
    for (const char* word : {"--headless",
                             "--script",
                             "--screenshot",
                             "--trace",
                             "--trace-frames",
                             "--data",
                             "--resources",
                             "--seed",
                             "--frames",
                             "--window",
                             "--demo",
                             "--help",
                             "wait S",
                             "frames N",
                             "down X Y",
                             "cancel X Y",
                             "tap X Y",
                             "drag X1 Y1 X2 Y2 S",
                             "key CODE",
                             "shot FILE",
                             "background",
                             "native NAME [ARG]",
                             "store-string K V",
                             "expect-scene NAME",
                             "file write PATH ok|failed"})
        EXPECT_NE(help.find(word), std::string::npos) << word;
    EXPECT_NE(help.find("saved photos go to " + lumetta::DesktopHost::defaultPicturesDir()), std::string::npos) << help;
}

TEST(CommandLineTest, MistakesAreRefusedWithAMessageNamingTheArgument) {
    struct Case {
        std::vector<std::string> args;
        std::string mentions;
    };
    // Where a value is missing or empty the message must name the option, otherwise the offending
    // argument as typed. The numbers aim at what strtoull lets through: it skips the space in "
    // 5", wraps "-1" to 2^64 - 1 and stops quietly at the letters of "12abc"; 99999999999999999999
    // is above the 64-bit limit.
    const Case cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"-x"}, "-x"},
        {{"game.lua"}, "game.lua"},
        {{"--script"}, "--script"},
        {{"--screenshot"}, "--screenshot"},
        {{"--data", ""}, "--data"},
        {{"--resources", "/no/such/folder/anywhere"}, "/no/such/folder/anywhere"},
        {{"--seed", "-1"}, "-1"},
        {{"--seed", "99999999999999999999"}, "99999999999999999999"},
        {{"--seed", "12abc"}, "12abc"},
        {{"--frames", "ten"}, "ten"},
        {{"--frames", " 5"}, " 5"},
        {{"--frames"}, "--frames"},
        {{"--window", "576"}, "576"},
        {{"--window", "0x768"}, "0x768"},
        {{"--window", "576x"}, "576x"},
        {{"--window", "576x768x2"}, "576x768x2"},
        {{"--window", "-576x768"}, "-576x768"},
        {{"--window", "99999x768"}, "99999x768"},
        {{"--headless", "--window", "576x768"}, "--headless"},
    };
    for (const Case& c : cases) {
        CommandLine::Result r = CommandLine::parse(c.args);
        // Brackets keep empty arguments and spaces visible in a failure: {"--data", ""} prints as
        // [--data][].
        std::string joined;
        for (const auto& a : c.args) joined += "[" + a + "]";
        EXPECT_FALSE(r.ok) << joined;
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << joined << " gave: " << r.error;
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << "one line: " << r.error;
    }
}

}  // namespace
