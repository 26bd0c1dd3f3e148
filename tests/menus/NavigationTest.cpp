#include <gtest/gtest.h>

#include "engine/input/EventListenerKeyboard.h"
#include "frame/Globals.h"
#include "frame/ParticleSetup.h"
#include "menus/LanguageSelection.h"
#include "menus/LevelScreen.h"
#include "menus/MainScreen.h"
#include "menus/MenuTestSupport.h"
#include "menus/SelectCharecter.h"
#include "menus/SettingPanel.h"

namespace lumetta::test {
namespace {

using NavigationTest = MenuTest;

TEST_F(NavigationTest, FromLaunchToTheLevelMapAndBackAsAPlayerWalksIt) {
    toLevelMap();
    EXPECT_EQ(screens, (std::vector<std::string>{"SplashActivity", "MainScreen", "SelectCharecter", "LevelScreen"}));
    game.seconds(2.5);
    tapOn(picture("LevelScreen_home.png"));
    game.seconds(1.05);
    ASSERT_EQ(screen(), "MainScreen");
    tapOn(picture("MainScreen_play.png"));  // input came on with the end of the iris
    game.seconds(1.05);
    ASSERT_EQ(screen(), "SelectCharecter");
    engine::Sprite* right = picture("charecter_selection_char3.png");
    tapOn(right);
    tapOn(right);
    game.seconds(1.6);
    ASSERT_EQ(screen(), "LevelScreen");
    EXPECT_EQ(WhichCharacter, 3);
    game.seconds(0.5);
    game.keyRelease(engine::kKeyBack);
    game.seconds(1.05);
    EXPECT_EQ(screen(), "MainScreen");
    std::vector<float> lengths;
    for (const Transition& t : transitions) lengths.push_back(t.seconds);
    EXPECT_EQ(lengths, (std::vector<float>{0.5f, 0.5f, 1.0f, 0.5f, 0.5f, 1.0f}));
}

// A second visit of the main menu holds as many nodes as the first: every screen left on the way
// has been released.
TEST_F(NavigationTest, LeftScreensAreReleased) {
    toMainMenu();
    game.seconds(3.6);
    const long first = engine::Node::getLiveNodeCount();
    playToCharacterChoice();
    game.seconds(0.6);
    game.keyRelease(engine::kKeyBack);
    game.seconds(1.0 + 2.6);  // the iris, then 3.6 s into the new menu
    ASSERT_EQ(screen(), "MainScreen");
    EXPECT_EQ(engine::Node::getLiveNodeCount(), first);
}

// Globals that point at a screen's nodes never outlive the screen.
TEST_F(NavigationTest, ScreenPointersAreClearedWhenTheirScreensGo) {
    toMainMenu();
    game.seconds(3.6);
    EXPECT_NE(MainPanel, nullptr);
    Language = LanguageSelection::create();
    layer<MainScreen>()->addChild(Language, 5465654);
    game.director().replaceScene(SelectCharecter::createScene());
    game.frames(2);
    EXPECT_EQ(MainPanel, nullptr);
    EXPECT_EQ(Language, nullptr);
    EXPECT_NE(select_particle, nullptr);

    game.director().replaceScene(LevelScreen::createScene());
    game.frames(2);
    EXPECT_EQ(select_particle, nullptr);
    Language1 = LanguageSelection::create();
    layer<LevelScreen>()->addChild(Language1, 5465654);
    game.director().replaceScene(MainScreen::createScene());
    game.frames(2);
    EXPECT_EQ(Language1, nullptr);
    EXPECT_NE(MainPanel, nullptr) << "the new menu's own panel";
}

// Every activity opened from the level map leaves for it by the back key once that is bound.
struct Activity {
    const char* icon;
    const char* screen;
};

class ActivityBackKeyTest : public MenuTest, public ::testing::WithParamInterface<Activity> {};

TEST_P(ActivityBackKeyTest, BackKeyReturnsToTheLevelMapOnceBound) {
    toLevelMap();
    game.seconds(2.5);
    tapOn(picture(GetParam().icon));
    game.seconds(1.05);
    ASSERT_EQ(transitions.back().to, GetParam().screen);
    game.seconds(1.0);  // the iris has ended, and the key was bound 1.0 s after entry
    ASSERT_EQ(screen(), GetParam().screen);
    game.clearSounds();
    game.host().clear();
    game.keyRelease(30);
    EXPECT_EQ(transitions.back().to, GetParam().screen);
    EXPECT_TRUE(musicPlayed().empty()) << "the level map's music plays on";
    game.keyRelease(engine::kKeyBack);
    EXPECT_EQ(transitions.back().to, "LevelScreen");
    EXPECT_FLOAT_EQ(transitions.back().seconds, 1.0f);
    // The activity hides the more-games button before the new map is built.
    ASSERT_FALSE(game.host().calls().empty());
    EXPECT_EQ(game.host().calls().front().methodName, "hideMore");
    ASSERT_FALSE(game.sounds().empty());
    EXPECT_EQ(game.sounds().front().kind, engine::AudioEvent::Kind::EffectStopAll);
    game.seconds(1.05);
    EXPECT_EQ(screen(), "LevelScreen");
    EXPECT_EQ(musicPlayed(), std::vector<std::string>{"level screen.mp3 loop"}) << "the map starts its music again";
}

INSTANTIATE_TEST_SUITE_P(FromTheLevelMap, ActivityBackKeyTest,
                         ::testing::Values(Activity{"LS_spa.png", "Spaview"}, Activity{"LS_Makeup.png", "MakeUp"},
                                           Activity{"LS_dressup.png", "Dressup"},
                                           Activity{"LS_camera.png", "CameraView"}),
                         [](const ::testing::TestParamInfo<Activity>& info) { return std::string(info.param.screen); });

}  // namespace
}  // namespace lumetta::test
