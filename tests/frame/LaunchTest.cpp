/*
 * Tests what the application does at start-up, on going to the background and on coming back. The
 * harness records host calls, store writes and scene changes in one timeline of text lines, and
 * most tests compare that timeline to fix both content and order. Start-up runs the housekeeping
 * pass twice; the first run leaves its upper bound in the store for the second. Pausing and
 * resuming are linked by one stored flag, which decides whether the host is told about a language
 * change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/platform/Application.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "frame/GameApplication.h"
#include "frame/Globals.h"
#include "frame/HostClasses.h"
#include "support/GameHarness.h"

using lumetta::test::GameTest;

namespace {

std::vector<std::string> linesContaining(const std::vector<std::string>& lines, const std::string& fragment) {
    std::vector<std::string> found;
    for (const auto& l : lines)
        if (l.find(fragment) != std::string::npos) found.push_back(l);
    return found;
}

// Gives the size of the list when the line is absent, which is larger than the index of any line
// that is present.
std::size_t indexOf(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<std::size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
}

// An empty argument adds no trailing space, matching the line of a call without arguments.
std::string hostLine(const char* cls, const char* method, const char* signature, const std::string& arg = "") {
    std::string line = std::string("host ") + cls + " " + method + " " + signature;
    return arg.empty() ? line : line + " " + arg;
}

// The writes that end a housekeeping pass, each with its own flush. The bound goes back to 1000,
// so a pass that follows directly visits the number 1000 alone.
std::vector<std::string> closingWrites() {
    return {"store set SpineIndex int 1",
            "store flush",
            "store set IsAppOpenFirsTime_Spine bool false",
            "store flush",
            "store set SpineResetData int 1000",
            "store flush"};
}

}  // namespace

// On an empty store, launching makes exactly these host calls and store writes, in this order, and
// only then takes up the splash as its first scene.
TEST_F(GameTest, LaunchOnAnEmptyStoreFollowsTheStartUpSequenceInOrder) {
    game.launch();

    std::vector<std::string> expected = {hostLine(host::kHostActivity, "call_multilang", host::kTakesString, "13")};
    // First housekeeping pass: the bound reads 0, nothing is visited.
    for (const auto& l : closingWrites()) expected.push_back(l);
    // Second pass: 1000 once, whose string is empty.
    expected.push_back("store set SpineDataFlag_ bool false");
    expected.push_back("store flush");
    for (const auto& l : closingWrites()) expected.push_back(l);
    for (const char* l : {"store set AdScaleRatio float 1", "store flush", "store set Scale_Ratio float 1",
                          "store flush", "store set Ad_Gravity_Bottom bool true", "store flush"})
        expected.push_back(l);
    expected.push_back(hostLine(host::kAnalytics, "setTrackerWithTrackingId", host::kTakesString, "UA-00000000-1"));

    const std::vector<std::string>& timeline = game.timeline();
    // Guards the range below: with fewer recorded lines, begin() + expected.size() would run past
    // the end.
    ASSERT_GE(timeline.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(timeline.begin(), timeline.begin() + expected.size()), expected);

    // The tracker call is made once, before the first scene, and that scene is the splash.
    const auto scenes = linesContaining(timeline, "scene ");
    ASSERT_FALSE(scenes.empty());
    EXPECT_EQ(scenes.front(), "scene SplashActivity");
    // If the tracker line were missing, its index would be the size of the timeline and this check
    // would fail.
    EXPECT_LT(indexOf(timeline, expected.back()), indexOf(timeline, "scene SplashActivity"));
    EXPECT_EQ(linesContaining(timeline, "setTrackerWithTrackingId").size(), 1u);
    EXPECT_TRUE(linesContaining(timeline, "transition ").empty());
    ASSERT_NE(game.runningScene(), nullptr);
    EXPECT_EQ(game.runningScene()->getLayerClassName(), "SplashActivity");

    EXPECT_EQ(LanguageID, 13);
    EXPECT_EQ(game.store().getIntegerForKey("SpineResetData"), 1000);
    EXPECT_EQ(game.store().getIntegerForKey("SpineIndex"), 1);
    // The default is the opposite of the expected value, so an absent key fails the check instead
    // of passing unnoticed.
    EXPECT_FALSE(game.store().getBoolForKey("IsAppOpenFirsTime_Spine", true));
    EXPECT_TRUE(game.store().getBoolForKey("Ad_Gravity_Bottom"));
}

TEST_F(GameTest, LaunchSetsTheFrameRateTheDesignSpaceTheViewAndTheSearchPath) {
    // Both settings start at values that launching has to overwrite; otherwise the checks below
    // could pass without it.
    game.director().setAnimationInterval(0.5);
    game.director().setDisplayStats(true);
    game.launch();

    // The interval is computed in float and then widened. The double 1.0 / 60 differs from it by
    // more than EXPECT_DOUBLE_EQ allows.
    EXPECT_DOUBLE_EQ(game.director().getAnimationInterval(), static_cast<double>(1.0f / 60));
    EXPECT_FALSE(game.director().isDisplayStats());
    EXPECT_EQ(game.director().getWinSize().width, 768.f);
    EXPECT_EQ(game.director().getWinSize().height, 1024.f);
    ASSERT_NE(game.director().getOpenGLView(), nullptr);
    EXPECT_EQ(game.director().getOpenGLView()->getViewName(), "AndroidSampleProject");
    const auto& paths = engine::FileUtils::getInstance().getSearchPaths();
    ASSERT_FALSE(paths.empty());
    EXPECT_NE(paths.back().find("Resources"), std::string::npos);
    EXPECT_GT(paths.size(), 1u);  // appended after the resource root, not in its place
}

TEST_F(GameTest, GLContextAsksForEightBitColourAndAlphaDepth24Stencil8) {
    game.app().initGLContextAttrs();
    const engine::GLContextAttributes& attrs = engine::Application::getGLContextAttrs();
    EXPECT_EQ(attrs.redBits, 8);
    EXPECT_EQ(attrs.greenBits, 8);
    EXPECT_EQ(attrs.blueBits, 8);
    EXPECT_EQ(attrs.alphaBits, 8);
    EXPECT_EQ(attrs.depthBits, 24);
    EXPECT_EQ(attrs.stencilBits, 8);
}

TEST_F(GameTest, SavedLanguageChoiceDoesNotTakePartInLaunch) {
    // A complete saved choice of language 19, which text lookups would follow. Launching must
    // still report 13 to the host and keep it in LanguageID.
    game.store().setBoolForKey("IsLocalAppLanguage", true);
    game.store().setIntegerForKey("MyMultiLanguageID", 19);
    game.launch();
    EXPECT_EQ(LanguageID, 13);
    EXPECT_EQ(game.hostCallArgs("call_multilang"), std::vector<std::string>{"13"});
}

// The second pass visits what the first left behind: 1000 only.
TEST_F(GameTest, LaunchOnASeededStoreClearsEveryListedFlagThenTheFirstOnceMore) {
    // The bound is inclusive: 1003 makes the first pass visit 1000, 1001, 1002 and 1003, one for
    // each name below.
    game.store().setIntegerForKey("SpineResetData", 1003);
    const std::vector<std::string> names = {"alpha", "beta", "gamma", "delta"};
    for (int i = 0; i < 4; ++i) game.store().setStringForKey(std::to_string(1000 + i), names[i]);
    // Drops the writes made by the seeding, so the timeline starts with the launch.
    game.forgetRecords();

    game.launch();
    EXPECT_EQ(linesContaining(game.timeline(), "SpineDataFlag_"),
              (std::vector<std::string>{
                  "store set SpineDataFlag_alpha bool false", "store set SpineDataFlag_beta bool false",
                  "store set SpineDataFlag_gamma bool false", "store set SpineDataFlag_delta bool false",
                  "store set SpineDataFlag_alpha bool false"}));
    EXPECT_EQ(game.store().getIntegerForKey("SpineResetData"), 1000);
}

// One state of the store and the flags a pass must clear in it. In `flagsCleared` an empty text
// stands for a run of numbers with nothing stored.
struct PassCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> strings;  // key -> stored text
    // Tells an absent bound, which reads as 0, from one that is stored.
    bool seedBound;
    int bound;
    std::vector<std::string> flagsCleared;  // the text after "SpineDataFlag_", in order
};

// Names the case in test listings.
void PrintTo(const PassCase& c, std::ostream* os) { *os << c.name; }

class HousekeepingPassTest : public GameTest, public ::testing::WithParamInterface<PassCase> {};

// One pass clears the flag named by each number's string from 1000 up to the stored bound, every
// write flushed, then stores the three closing keys. A run of absent numbers all name the same
// flag "SpineDataFlag_", which is written once for the run.
TEST_P(HousekeepingPassTest, ClearsTheFlagsNamedUpToTheBoundThenClosesTheStore) {
    const PassCase& c = GetParam();
    if (c.seedBound) game.store().setIntegerForKey("SpineResetData", c.bound);
    for (const auto& [key, text] : c.strings) game.store().setStringForKey(key, text);
    game.forgetRecords();

    SpineHousekeepingPass();

    std::vector<std::string> expected;
    for (const auto& flag : c.flagsCleared) {
        expected.push_back("store set SpineDataFlag_" + flag + " bool false");
        expected.push_back("store flush");
    }
    for (const auto& l : closingWrites()) expected.push_back(l);
    // The timeline is compared as a whole, so a missing flush, an extra write or a different order
    // fails.
    EXPECT_EQ(game.timeline(), expected);
    EXPECT_EQ(game.store().getIntegerForKey("SpineResetData"), 1000);
    for (const auto& flag : c.flagsCleared) {
        // An absent key would read as true here, so this proves that false was really stored.
        EXPECT_TRUE(game.store().getBoolForKey("SpineDataFlag_" + flag, true) == false) << flag;
    }
}

// A bound below 1000 visits nothing. In GapsBetweenStrings the numbers 1000 to 1005 give "", x,
// "", y, "": 1002 and 1003 are both absent and share one write, while the gap after each found
// string is written anew. With INT_MAX the numbers 1001 to 2147483646 form a single run, so three
// writes remain, and the loop must stop at the last number without incrementing past it.
INSTANTIATE_TEST_SUITE_P(
    Stores, HousekeepingPassTest,
    ::testing::Values(
        PassCase{"Empty", {}, false, 0, {}}, PassCase{"BoundBelowTheFirstNumber", {{"999", "x"}}, true, 999, {}},
        PassCase{"NegativeBound", {}, true, -5, {}},
        PassCase{"BoundAtTheFirstNumberWithNothingStored", {}, true, 1000, {""}},
        PassCase{"FourStrings",
                 {{"1000", "a"}, {"1001", "b"}, {"1002", "c"}, {"1003", "d"}},
                 true,
                 1003,
                 {"a", "b", "c", "d"}},
        PassCase{"GapsBetweenStrings", {{"1001", "x"}, {"1004", "y"}}, true, 1005, {"", "x", "", "y", ""}},
        // Only the decimal text of a number is its key.
        PassCase{
            "KeysThatAreNotDecimalTextOfANumber", {{"01000", "z"}, {"+1001", "z"}, {"1001 ", "z"}}, true, 1001, {""}},
        // Stored text is part of the key as it is, never read as a format.
        PassCase{"FormatCharactersInStoredText", {{"1000", "%s%n%x%d"}}, true, 1000, {"%s%n%x%d"}},
        // The counter does not wrap at the largest int: the pass ends.
        PassCase{"LargestIntBound", {{"1000", "first"}, {"2147483647", "last"}}, true, INT_MAX, {"first", "", "last"}}),
    [](const ::testing::TestParamInfo<PassCase>& info) { return std::string(info.param.name); });

// One way of returning to the game, with the flag's value and the number of host notices expected
// after it.
struct ForegroundCase {
    const char* name;
    bool storeTrueWhileInBackground;  // something outside the game stored true after the pause
    bool keyAfter;
    std::size_t notices;
};

// Names the case in test listings.
void PrintTo(const ForegroundCase& c, std::ostream* os) { *os << c.name; }

class PauseResumeTest : public GameTest, public ::testing::WithParamInterface<ForegroundCase> {};

TEST_P(PauseResumeTest, ResumeFlipsTheKeyAndNotifiesOnlyAfterALanguageChange) {
    const ForegroundCase& c = GetParam();
    game.launch();
    game.clearSounds();

    game.app().applicationDidEnterBackground();
    // Going to the background stores false; the default of true makes sure that the key was really
    // written.
    EXPECT_FALSE(game.store().getBoolForKey("isResumeOnLangChange", true));
    EXPECT_TRUE(game.director().isPaused());
    // Effects are paused before the music, and resuming below keeps the same order.
    ASSERT_EQ(game.sounds().size(), 2u);
    EXPECT_EQ(game.sounds()[0].kind, engine::AudioEvent::Kind::EffectPauseAll);
    EXPECT_EQ(game.sounds()[1].kind, engine::AudioEvent::Kind::MusicPause);
    game.frames(3);
    // Stands for a language change made while the game was paused; it turns the stored false into
    // true.
    if (c.storeTrueWhileInBackground) game.store().setBoolForKey("isResumeOnLangChange", true);

    game.clearSounds();
    // From here on the timeline holds the resume alone, so its single flush can be counted.
    game.forgetRecords();
    game.app().applicationWillEnterForeground();
    // The default is the opposite of the expected value, so a key that was never written cannot
    // pass.
    EXPECT_EQ(game.store().getBoolForKey("isResumeOnLangChange", !c.keyAfter), c.keyAfter);
    EXPECT_EQ(game.host().callCount(host::kResumeMethod), c.notices);
    EXPECT_EQ(linesContaining(game.timeline(), "store flush").size(), 1u);
    EXPECT_FALSE(game.director().isPaused());
    ASSERT_EQ(game.sounds().size(), 2u);
    EXPECT_EQ(game.sounds()[0].kind, engine::AudioEvent::Kind::EffectResumeAll);
    EXPECT_EQ(game.sounds()[1].kind, engine::AudioEvent::Kind::MusicResume);
}

// After an ordinary pause the key is false, becomes true and the host hears nothing. If true was
// stored in the meantime, it becomes false and the host gets one notice.
INSTANTIATE_TEST_SUITE_P(Returns, PauseResumeTest,
                         ::testing::Values(ForegroundCase{"OrdinaryPause", false, true, 0},
                                           ForegroundCase{"AfterALanguageChange", true, false, 1}),
                         [](const ::testing::TestParamInfo<ForegroundCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so the names of the cases hold no spaces.
                             return std::string(info.param.name);
                         });

TEST_F(GameTest, ResumeWithoutAPauseBeforeStoresTrueWhenTheKeyIsAbsent) {
    game.launch();
    // No pause has written the key, so it reads as false and is flipped to true, as after an
    // ordinary pause and likewise without a notice.
    game.app().applicationWillEnterForeground();
    EXPECT_TRUE(game.store().getBoolForKey("isResumeOnLangChange"));
    EXPECT_EQ(game.host().callCount(host::kResumeMethod), 0u);
}
