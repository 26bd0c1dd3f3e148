/*
 * Runs the level map on a stepped game clock and checks what shows from outside: sounds, host
 * calls, globals, started transitions and sprite state. The fixture walks to the map from launch,
 * so its tests begin about 0.6 s after entry with empty sound and host logs, while the transition
 * list still holds the road there. Many checks come in pairs, one shortly before a deadline and
 * one shortly after, so an added wait or tap shifts the checks that follow it. The entry test
 * builds its own harness because it has to see the first frame.
 */
#include <gtest/gtest.h>

#include "engine/base/Random.h"
#include "engine/input/EventListenerKeyboard.h"
#include "frame/Globals.h"
#include "menus/LanguageSelection.h"
#include "menus/LevelScreen.h"
#include "menus/MenuTestSupport.h"

namespace lumetta::test {
namespace {

class LevelScreenTest : public MenuTest {
protected:
    void SetUp() override {
        // The base SetUp installs the observers that fill transitions, so it must run before the
        // walk. lastTransition() then names LevelScreen until the map starts a transition itself.
        MenuTest::SetUp();
        toLevelMap();  // entered about 0.6 s ago; the iris has ended
        map = layer<LevelScreen>();
        // A failed ASSERT inside toLevelMap leaves that helper but not SetUp, so map can be null
        // here. The fatal failure makes googletest skip the test body.
        ASSERT_NE(map, nullptr);
        game.clearSounds();
        game.host().clear();
    }
    // Until 3.0 s after entry the background is busy.
    void waitForTaps() { game.seconds(2.5); }
    // The pointer goes into the vector, and the next recorded transition may move its storage;
    // call this again after a step instead of keeping the result.
    const Transition* lastTransition() const { return transitions.empty() ? nullptr : &transitions.back(); }

    LevelScreen* map = nullptr;
};

// --- entry ---

TEST(LevelScreenEntryTest, EntryRestartsTheMapMusicAndAsksForAnAdAtPointEightSeconds) {
    // The scene is replaced directly, without an iris, so the clock starts at entry. One frame
    // plus 0.75 s is about 0.77 s, before the ad is due at 0.8 s; another 0.1 s passes it.
    GameHarness game;
    game.launch();
    game.clearSounds();
    game.host().clear();
    game.director().replaceScene(LevelScreen::createScene());
    game.frames(1);
    EXPECT_TRUE(isLevelScreen);
    EXPECT_FALSE(isMainScreen);
    EXPECT_EQ(game.hostCallArgs("sendScreen"), std::vector<std::string>{"lumetta : LevelScreen"});
    EXPECT_EQ(game.host().callCount("mainScreenFalse"), 1u);
    EXPECT_EQ(game.host().callCount("hideMore"), 1u);
    ASSERT_GE(game.sounds().size(), 2u);
    EXPECT_EQ(game.sounds()[0].kind, engine::AudioEvent::Kind::MusicStop);
    EXPECT_EQ(game.sounds()[1].kind, engine::AudioEvent::Kind::MusicPlay);
    EXPECT_EQ(game.sounds()[1].file, "level screen.mp3");
    EXPECT_TRUE(game.sounds()[1].loop);
    game.seconds(0.75);
    EXPECT_EQ(game.host().callCount("showInterstitialAd"), 0u);
    game.seconds(0.1);
    EXPECT_EQ(game.host().callCount("showMore"), 1u);
    EXPECT_EQ(game.host().callCount("showInterstitialAd"), 1u);
}

// --- activities ---

struct ActivityCase {
    const char* icon;
    int level;
    const char* screen;
};

class LevelScreenActivityTest : public LevelScreenTest, public ::testing::WithParamInterface<ActivityCase> {};

TEST_P(LevelScreenActivityTest, IconOpensItsActivityOneSecondAfterTheTap) {
    const ActivityCase c = GetParam();
    engine::Sprite* icon = picture(c.icon);
    game.seconds(2.2);  // 2.8 s after entry: the busy marker still runs
    tapOn(icon);
    EXPECT_EQ(whichLevel, 0);
    // An idle icon runs no actions, so a count of zero proves the tap was dropped and a count of
    // one, further down, is the bounce.
    EXPECT_EQ(icon->getNumberOfRunningActions(), 0u);
    game.seconds(0.3);
    tapOn(icon);
    EXPECT_EQ(whichLevel, c.level);
    EXPECT_FALSE(inputOn());
    EXPECT_EQ(game.host().callCount("hideMore"), 1u);
    EXPECT_EQ(icon->getNumberOfRunningActions(), 1u) << "the icon bounces";
    game.seconds(0.1);
    EXPECT_EQ(effectCount("particle 1.mp3"), 1u);
    // The walk has already recorded transitions, so the test compares with the count before. The
    // tap's two frames, 0.1 s and 0.8 s make about 0.93 s, still short of the 1.0 s delay; the
    // next 0.1 s crosses it.
    const std::size_t before = transitions.size();
    game.seconds(0.8);
    EXPECT_EQ(transitions.size(), before);
    game.seconds(0.1);
    ASSERT_EQ(transitions.size(), before + 1);
    EXPECT_EQ(lastTransition()->to, c.screen);
    EXPECT_FLOAT_EQ(lastTransition()->seconds, 1.0f);
    game.seconds(1.05);
    EXPECT_EQ(screen(), c.screen);
    EXPECT_EQ(whichLevel, c.level);
    // The map's music plays on into the activity.
    EXPECT_EQ(musicPlayed().size(), 0u);
}

// The generator turns the screen name into the test's suffix, so the names must stay unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    EachActivity, LevelScreenActivityTest,
    ::testing::Values(ActivityCase{"LS_spa.png", 1, "Spaview"}, ActivityCase{"LS_hair_salon.png", 2, "HairSalon"},
                      ActivityCase{"LS_Makeup.png", 3, "MakeUp"}, ActivityCase{"LS_dressup.png", 4, "Dressup"},
                      ActivityCase{"LS_camera.png", 5, "CameraView"}),
    [](const ::testing::TestParamInfo<ActivityCase>& info) { return std::string(info.param.screen); });

// --- home, previous, keys ---

struct ButtonCase {
    const char* button;
    const char* screen;
};

class LevelScreenButtonTest : public LevelScreenTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(LevelScreenButtonTest, SpinsOnceWhileTheIrisTakesThePlayerBack) {
    const ButtonCase c = GetParam();
    engine::Sprite* button = picture(c.button);
    // The walk's own transition is still the last one, which shows that this tap started nothing.
    // The single button sound counted below shows that it was silent too.
    tapOn(button);  // busy: nothing
    EXPECT_EQ(lastTransition()->to, "LevelScreen");
    waitForTaps();
    tapOn(button);
    EXPECT_EQ(lastTransition()->to, c.screen);
    EXPECT_FLOAT_EQ(lastTransition()->seconds, 1.0f);
    EXPECT_EQ(effectCount("Other button.mp3"), 1u);
    EXPECT_EQ(game.host().callCount("hideMore"), 1u);
    // One turn in 1.0 s is 6 degrees a frame at 60 frames a second. The tap's two frames can
    // therefore add 12 degrees to the 180, just inside the tolerance of 13.
    game.seconds(0.5);
    // Half way round (a full turn takes 1.0 s, the length of the iris).
    EXPECT_NEAR(button->getRotation(), 180.f, 13.f);  // within the two frames of the tap
    tapOn(button);                                    // input is off during the iris
    EXPECT_EQ(effectCount("Other button.mp3"), 1u);
    game.seconds(0.5);
    game.frames(2);
    EXPECT_EQ(screen(), c.screen);
}

INSTANTIATE_TEST_SUITE_P(HomeAndPrevious, LevelScreenButtonTest,
                         ::testing::Values(ButtonCase{"LevelScreen_home.png", "MainScreen"},
                                           ButtonCase{"setting_previous.png", "SelectCharecter"}),
                         [](const ::testing::TestParamInfo<ButtonCase>& info) {
                             return std::string(info.param.screen);
                         });

class LevelScreenKeyTest : public LevelScreenTest, public ::testing::WithParamInterface<int> {};

TEST_P(LevelScreenKeyTest, AnyKeyLeadsToTheMainMenuOnceTheListenerIsBound) {
    game.keyRelease(GetParam());  // 0.6 s after entry: no listener yet
    EXPECT_EQ(lastTransition()->to, "LevelScreen");
    // This brings the clock a little past 1.0 s after entry, so the same key that was ignored at
    // 0.6 s now finds a listener.
    game.seconds(0.45);
    game.keyRelease(GetParam());
    EXPECT_EQ(lastTransition()->to, "MainScreen");
    EXPECT_FLOAT_EQ(lastTransition()->seconds, 1.0f);
    ASSERT_FALSE(game.sounds().empty());
    EXPECT_EQ(game.sounds().back().kind, engine::AudioEvent::Kind::EffectStopAll);
    EXPECT_EQ(game.host().callCount("hideMore"), 0u) << "the map leaves the more-games button as it is";
}

// Key 30 does nothing on the main menu but leaves the map, so the list mixes the back key with two
// others.
INSTANTIATE_TEST_SUITE_P(BackAndOthers, LevelScreenKeyTest, ::testing::Values(engine::kKeyBack, 30, 0));

// --- clouds and trees ---

TEST_F(LevelScreenTest, ACloudEveryFiveSecondsEachGoneWhenItsJourneyEnds) {
    // Searches afresh on each call, because clouds are added and removed as time passes. The
    // pointer kept in first must not be used once its 30 s are over.
    auto clouds = [this] { return pictures("LevelScreen_cloud.png"); };
    game.seconds(4.3);  // 4.9 s after entry
    EXPECT_TRUE(clouds().empty());
    game.seconds(0.2);
    ASSERT_EQ(clouds().size(), 1u);
    engine::Sprite* first = clouds()[0];
    EXPECT_NEAR(first->getPositionX(), -80, 10) << "it starts just off the left edge";
    EXPECT_GE(first->getPositionY(), 70);
    EXPECT_LE(first->getPositionY(), 950);
    EXPECT_FLOAT_EQ(first->getScaleY(), 0.85f);
    EXPECT_EQ(first->getLocalZOrder(), 15);
    // Clouds came at 5, 10, 15, 20, 25 and 30 s, which makes six. The first started at 5 s and
    // lasts until 35 s.
    game.seconds(29.8);  // 34.9 s: the first is still crossing, beyond the right edge
    EXPECT_EQ(clouds().size(), 6u);
    game.seconds(0.3);  // 35.2 s: its 30 s are over
    EXPECT_EQ(clouds().size(), 6u) << "one more came at 35 s, the first went";
    for (engine::Sprite* c : clouds()) EXPECT_LT(c->getPositionX(), 1420.f);
    // An idle map holds at most the clouds of the last 30 s.
    game.seconds(120);
    // A life of 30 s and a gap of 5 s give six clouds; the seventh is allowed for the moment when
    // a new one arrives as the oldest ends.
    EXPECT_LE(clouds().size(), 7u);
    EXPECT_GE(clouds().size(), 6u);
}

TEST_F(LevelScreenTest, TreesStartSwayingGroupByGroupAndASwayingPickEndsTheRound) {
    std::vector<engine::Sprite*> group1 = pictures("level_screen_tree_1.png");
    std::vector<engine::Sprite*> group2 = pictures("level_screen_tree_2.png");
    std::vector<engine::Sprite*> group3 = pictures("level_screen_tree_3.png");
    ASSERT_EQ(group1.size(), 3u);
    ASSERT_EQ(group2.size(), 2u);
    ASSERT_EQ(group3.size(), 4u);
    // Lists the trees that have a running action, numbered from 1, whereas the scripted picks
    // count from 0: a pick of 2 shows up here as tree 3.
    auto swaying = [](const std::vector<engine::Sprite*>& trees) {
        std::vector<int> on;
        for (std::size_t i = 0; i < trees.size(); ++i)
            if (trees[i]->getNumberOfRunningActions() > 0) on.push_back(static_cast<int>(i) + 1);
        return on;
    };
    game.seconds(1.3);  // 1.9 s after entry
    EXPECT_TRUE(swaying(group1).empty());
    // The round at 2.0 s: a pick per group, each followed by the five values of its sway
    // (pause, two turns out, two turns back), all at their lower bounds.
    engine::scriptRandom32({2, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0});
    game.seconds(0.2);
    EXPECT_EQ(swaying(group1), std::vector<int>{3});
    EXPECT_EQ(swaying(group2), std::vector<int>{2});
    EXPECT_EQ(swaying(group3), std::vector<int>{4});
    // Pause 0.2 s, then 1.0 s (group 3: 0.5 s) to the lower turn.
    game.seconds(1.1);
    // The clock stands at about 3.2 s: the round at 2.0 s, the pause of 0.2 s and the first turn
    // of 1.0 s.
    EXPECT_NEAR(group1[2]->getRotationSkewX(), -0.5f, 0.02f);
    EXPECT_NEAR(group1[2]->getRotationSkewY(), -0.5f, 0.02f);
    EXPECT_NEAR(group2[1]->getRotationSkewX(), -0.3f, 0.02f);
    // The round at 4.0 s picks the swaying tree 3 of group 1 and stops there.
    engine::scriptRandom32({2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    game.seconds(0.8);
    EXPECT_EQ(swaying(group1), std::vector<int>{3});
    EXPECT_EQ(swaying(group2), std::vector<int>{2});
    EXPECT_EQ(swaying(group3), std::vector<int>{4});
}

// --- the language chooser over the map ---

TEST_F(LevelScreenTest, AKeyClosesAnOpenChooserAndOnlyTheNextKeyLeaves) {
    Language1 = LanguageSelection::create();
    map->addChild(Language1, 5465654);
    game.seconds(0.5);
    // Entry sends a showMore of its own in its first second, so the log is emptied to leave just
    // the one that closing the chooser sends.
    game.host().clear();
    game.keyRelease(engine::kKeyBack);
    EXPECT_FALSE(isMultiLanguagePopupOpen);
    EXPECT_EQ(Language1, nullptr);
    EXPECT_EQ(layer<LanguageSelection>(), nullptr);
    EXPECT_EQ(game.host().callCount("showMore"), 1u);
    EXPECT_EQ(lastTransition()->to, "LevelScreen");
    // No wait is needed between the two keys, since closing the chooser on the map leaves input
    // on.
    game.keyRelease(engine::kKeyBack);
    EXPECT_EQ(lastTransition()->to, "MainScreen");
}

}  // namespace
}  // namespace lumetta::test
