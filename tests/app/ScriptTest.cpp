/*
 * Checks how a text of commands turns into a list of ScriptCommand values or into a single error
 * message. The accepting tests mostly pass one line at a time through only(), which parses it and
 * hands back the resulting command. The rejecting tests build texts of several lines, so that the
 * line number in the message is tested along with its wording. After a rejected line both ok and
 * commands are checked. The last test goes through Script::load, which takes its text from a path,
 * and so needs a scratch directory.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/Script.h"
#include "support/ScratchDir.h"

namespace {

using lumetta::Script;
using lumetta::ScriptCommand;
using Kind = ScriptCommand::Kind;

// Both checks are EXPECT, so a bad line is reported with its text and the test goes on. A default
// ScriptCommand is returned in that case, because front() on an empty vector is undefined.
ScriptCommand only(const std::string& line) {
    Script::ParseResult r = Script::parse(line + "\n", "s");
    EXPECT_TRUE(r.ok) << line << ": " << r.error;
    EXPECT_EQ(r.commands.size(), 1u) << line;
    return r.commands.empty() ? ScriptCommand() : r.commands.front();
}

TEST(ScriptParseTest, EachCommandReadsItsArguments) {
    ScriptCommand c = only("wait 0.5");
    EXPECT_EQ(c.kind, Kind::Wait);
    EXPECT_DOUBLE_EQ(c.seconds, 0.5);

    c = only("frames 120");
    EXPECT_EQ(c.kind, Kind::Frames);
    EXPECT_EQ(c.frames, 120u);

    // These five words share one argument form, so one loop covers them. The fraction in x and the
    // negative y show that coordinates need be neither whole nor positive.
    const std::pair<const char*, Kind> points[] = {
        {"down", Kind::Down}, {"move", Kind::Move}, {"up", Kind::Up}, {"cancel", Kind::Cancel}, {"tap", Kind::Tap}};
    for (const auto& [word, kind] : points) {
        c = only(std::string(word) + " 384.5 -12");
        EXPECT_EQ(c.kind, kind) << word;
        EXPECT_FLOAT_EQ(c.x, 384.5f) << word;
        EXPECT_FLOAT_EQ(c.y, -12.f) << word;
    }

    c = only("drag 10 20 700 900 1.5");
    EXPECT_EQ(c.kind, Kind::Drag);
    EXPECT_FLOAT_EQ(c.x, 10.f);
    EXPECT_FLOAT_EQ(c.y, 20.f);
    EXPECT_FLOAT_EQ(c.x2, 700.f);
    EXPECT_FLOAT_EQ(c.y2, 900.f);
    EXPECT_DOUBLE_EQ(c.seconds, 1.5);

    c = only("key 6");
    EXPECT_EQ(c.kind, Kind::Key);
    EXPECT_EQ(c.code, 6);

    EXPECT_EQ(only("background").kind, Kind::Background);
    EXPECT_EQ(only("foreground").kind, Kind::Foreground);

    c = only("expect-scene MainScreen");
    EXPECT_EQ(c.kind, Kind::ExpectScene);
    EXPECT_EQ(c.name, "MainScreen");
}

TEST(ScriptParseTest, ValuesThatEndTheLineKeepTheirSpacesUntilAComment) {
    // The blanks before the path and before the # are dropped, while the single spaces inside the
    // name stay.
    ScriptCommand c = only("shot  shots/the first one.png   # after the comment");
    EXPECT_EQ(c.kind, Kind::Shot);
    EXPECT_EQ(c.name, "shots/the first one.png");

    c = only("native ScaleMyView 80");
    EXPECT_EQ(c.kind, Kind::Native);
    EXPECT_EQ(c.name, "ScaleMyView");
    EXPECT_TRUE(c.hasArgument);
    EXPECT_EQ(c.text, "80");

    // Leaving out the argument is no error; hasArgument records that none was given.
    c = only("native CamaraCallback");
    EXPECT_FALSE(c.hasArgument);

    // The key stays text even when it looks like a number, and the value keeps its inner space but
    // loses the trailing tab.
    c = only("store-string 1000 two words\t");
    EXPECT_EQ(c.kind, Kind::StoreString);
    EXPECT_EQ(c.name, "1000");
    EXPECT_EQ(c.text, "two words");
}

TEST(ScriptParseTest, StoreValuesAreTyped) {
    struct Case {
        const char* line;
        Kind kind;
        bool b;
        int i;
        float f;
    };
    // The smallest int is spelled -2147483647 - 1 because C++ has no negative literals, and
    // 2147483648 alone does not fit a 32-bit int.
    const Case cases[] = {
        {"store-bool IsLocalAppLanguage true", Kind::StoreBool, true, 0, 0},
        {"store-bool k 1", Kind::StoreBool, true, 0, 0},
        {"store-bool k false", Kind::StoreBool, false, 0, 0},
        {"store-bool k 0", Kind::StoreBool, false, 0, 0},
        {"store-int MyMultiLanguageID 54", Kind::StoreInt, false, 54, 0},
        {"store-int k -2147483648", Kind::StoreInt, false, -2147483647 - 1, 0},
        {"store-float Scale_Ratio 0.81", Kind::StoreFloat, false, 0, 0.81f},
    };
    // All three value fields are compared in each row, so a store-int must also leave boolValue
    // false and floatValue 0.
    for (const Case& t : cases) {
        ScriptCommand c = only(t.line);
        EXPECT_EQ(c.kind, t.kind) << t.line;
        EXPECT_EQ(c.boolValue, t.b) << t.line;
        EXPECT_EQ(c.intValue, t.i) << t.line;
        EXPECT_FLOAT_EQ(c.floatValue, t.f) << t.line;
    }
}

TEST(ScriptParseTest, CommentsAndBlankLinesAreSkippedButCountedAsLines) {
    Script::ParseResult r = Script::parse("# a script\n\n   \nframes 2 # two\r\n\t#\ntap 1 2", "s");
    ASSERT_TRUE(r.ok) << r.error;
    // Fatal, because the checks below index the vector.
    ASSERT_EQ(r.commands.size(), 2u);
    EXPECT_EQ(r.commands[0].line, 4);
    EXPECT_EQ(r.commands[0].frames, 2u);
    EXPECT_EQ(r.commands[1].line, 6) << "a last line without a line break still counts";
    EXPECT_TRUE(Script::parse("", "s").ok);
}

TEST(ScriptParseTest, AMistakeNamesTheSourceAndLineAndNothingRuns) {
    struct Case {
        const char* line;
        const char* mentions;
    };
    // Each row pairs a bad line with text the message must contain: the usage when the number of
    // arguments is wrong, or the offending word in quotes. The ranges are tested too: 2147483648
    // is one above the largest int, and 1e39 exceeds the largest float, about 3.4e38.
    const Case cases[] = {
        {"jump 1 2", "unknown command 'jump'"},
        {"Tap 1 2", "unknown command 'Tap'"},
        {"wait", "wait S"},
        {"wait -1", "'-1'"},
        {"wait soon", "'soon'"},
        {"wait nan", "'nan'"},
        {"wait inf", "'inf'"},
        {"wait 1 2", "wait S"},
        {"frames 1.5", "'1.5'"},
        {"frames -3", "'-3'"},
        {"tap 1", "tap X Y"},
        {"tap 1 2 3", "tap X Y"},
        {"down x 2", "'x'"},
        {"move 1 2y", "'2y'"},
        {"drag 1 2 3 4", "drag X1 Y1 X2 Y2 S"},
        {"drag 1 2 3 4 -1", "'-1'"},
        {"key", "key CODE"},
        {"key back", "'back'"},
        {"key 99999999999", "'99999999999'"},
        {"shot", "shot FILE"},
        {"background now", "background"},
        {"native", "native NAME"},
        {"expect-scene", "expect-scene NAME"},
        {"expect-scene A B", "expect-scene NAME"},
        {"store-int k", "store-int K V"},
        {"store-int k 1.5", "'1.5'"},
        {"store-int k 2147483648", "'2147483648'"},
        {"store-bool k yes", "'yes'"},
        {"store-float k many", "'many'"},
        {"store-float k 1e39", "'1e39'"},
        {"store-int k 1 2", "store-int K V"},
        {"store-string k", "store-string K V"},
    };
    for (const Case& c : cases) {
        // Two good lines first, so the line number has to be counted.
        Script::ParseResult r =
            Script::parse(std::string("# seeded\nstore-int a 1\n") + c.line + "\nframes 1\n", "play.txt");
        EXPECT_FALSE(r.ok) << c.line;
        // The valid store-int before the mistake must not be handed back either.
        EXPECT_TRUE(r.commands.empty()) << c.line;
        // Searching backwards from position 0 can match only at the start, so this is a
        // starts-with test.
        EXPECT_EQ(r.error.rfind("play.txt:3: ", 0), 0u) << c.line << " gave: " << r.error;
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << c.line << " gave: " << r.error;
    }
}

TEST(ScriptParseTest, StoreCommandsMustComeBeforeTheFirstFrame) {
    // Commands that run no frame may come between.
    EXPECT_TRUE(Script::parse("store-int a 1\nnative ScaleMyView 80\nbackground\nforeground\nshot a.png\n"
                              "expect-scene X\nstore-bool b true\nframes 1\n",
                              "s")
                    .ok);
    // What counts is the kind of command, not how long it lasts: wait 0 and frames 0 also end the
    // part where stores are allowed.
    const char* framed[] = {"wait 0",     "frames 0", "down 1 1",       "move 1 1", "up 1 1",
                            "cancel 1 1", "tap 1 1",  "drag 1 1 2 2 0", "key 6"};
    for (const char* first : framed) {
        Script::ParseResult r = Script::parse(std::string("store-int a 1\n") + first + "\n\nstore-float b 2\n", "s");
        EXPECT_FALSE(r.ok) << first;
        EXPECT_EQ(r.error, "s:4: store-float must come before the first frame (line 2 already runs frames)") << first;
    }
}

TEST(ScriptParseTest, LoadReportsAScriptThatCannotBeRead) {
    testsupport::ScratchDir dir;
    Script::ParseResult missing = Script::load(dir.file("none.txt"));
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.error.rfind(dir.file("none.txt") + ": cannot read the script", 0), 0u) << missing.error;

    // A folder is tried apart from a missing file because on Linux opening one for reading can
    // succeed, with only the read failing.
    Script::ParseResult folder = Script::load(dir.path());
    EXPECT_FALSE(folder.ok);
    EXPECT_NE(folder.error.find("directory"), std::string::npos) << folder.error;

    // The temporary stream closes at the end of this statement, so the text is in the file before
    // load opens it.
    std::ofstream(dir.file("ok.txt")) << "frames 3\nkey 6\n";
    Script::ParseResult ok = Script::load(dir.file("ok.txt"));
    ASSERT_TRUE(ok.ok) << ok.error;
    EXPECT_EQ(ok.commands.size(), 2u);
    // Only the mapping of the name is checked; nothing is read from standard input.
    EXPECT_EQ(Script::sourceNameFor("-"), "<stdin>");
}

}  // namespace
