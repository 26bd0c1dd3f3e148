#include <gtest/gtest.h>

#include "engine/input/EventListenerKeyboard.h"
#include "frame/GameApplication.h"
#include "frame/Globals.h"
#include "menus/MenuTestSupport.h"
#include "menus/SplashActivity.h"

namespace lumetta::test {
namespace {

using SplashTest = MenuTest;

TEST_F(SplashTest, LaunchShowsTheArtAndPlayButtonWithInputOnAndTheMoreGamesButtonHidden) {
    game.launch();
    EXPECT_EQ(screen(), "SplashActivity");
    EXPECT_TRUE(isMainScreen);
    EXPECT_TRUE(inputOn());
    EXPECT_EQ(game.host().callCount("hideMore"), 1u);
    engine::Sprite* art = picture("splash_quorvant_portarit.png");
    engine::Sprite* play = picture("play_portrait.png");
    ASSERT_NE(art, nullptr);
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(art->getPosition(), engine::Vec2(384, 512));
    EXPECT_EQ(play->getPosition(), engine::Vec2(398, 236));
    // The splash sends no screen name, plays nothing and runs no timer.
    EXPECT_EQ(game.host().callCount("sendScreen"), 0u);
    game.seconds(5);
    EXPECT_TRUE(game.sounds().empty());
    EXPECT_EQ(screen(), "SplashActivity");
}

// What start-up decodes while it makes the GL context is what the splash shows, in every shape of
// window.
TEST_F(SplashTest, TheFirstFramePicturesAreTheSplashsOwn) {
    game.launch();
    std::vector<std::string> shown;
    for (engine::Sprite* s : game.findAll<engine::Sprite>()) shown.push_back(s->getFileName());
    EXPECT_EQ(game.app().getFirstFramePictures(), shown);
    EXPECT_EQ(SplashActivity::picturesFor(engine::Size(1024, 768)),
              (std::vector<std::string>{"splash_quorvant_landscape.png", "play_portrait.png"}));
    EXPECT_TRUE(SplashActivity::picturesFor(engine::Size(800, 800)).empty());
}

// Only where the touch ends counts. One fresh game per case.
TEST(SplashTouchTest, PlayActsWhenTheTouchEndsOnItWhereverItBegan) {
    struct Case {
        const char* name;
        engine::Vec2 from, to;
        bool opens;
    } cases[] = {
        {"begins outside, ends on play", {100, 900}, {398, 236}, true},
        {"begins on play, ends outside", {398, 236}, {100, 900}, false},
        {"taps beside play", {398, 400}, {398, 400}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness fresh;
        fresh.launch();
        fresh.touchDown(c.from.x, c.from.y);
        fresh.touchUp(c.to.x, c.to.y);
        EXPECT_EQ(fresh.runningScene()->getLayerClassName(), c.opens ? "MainScreen" : "SplashActivity");
        if (c.opens) {
            // Directly, with the click; input stays off for the main menu's own gate.
            EXPECT_EQ(fresh.effectsPlayed(), std::vector<std::string>{"Other button.mp3"});
            EXPECT_FALSE(fresh.director().getEventDispatcher().isEnabled());
        }
    }
}

TEST_F(SplashTest, PlayOpensTheMainMenuOnceWithoutATransition) {
    game.launch();
    const engine::Vec2 play = onScreen(picture("play_portrait.png"));
    tapAt(play);
    tapAt(play);  // the splash is gone; the menu's input is off
    EXPECT_TRUE(transitions.empty());
    EXPECT_EQ(screens, (std::vector<std::string>{"SplashActivity", "MainScreen"}));
}

TEST_F(SplashTest, BackKeyAsksTheHostForItsActivityAndTheSplashStays) {
    game.launch();
    game.keyRelease(engine::kKeyBack);
    game.keyRelease(30);
    EXPECT_EQ(game.host().callCount("getInstance"), 1u);
    game.seconds(1);
    EXPECT_EQ(screen(), "SplashActivity");
}

// A square window builds no pictures; touches there do nothing rather than reach a button that
// was never made.
TEST_F(SplashTest, SquareWindowBuildsNoButtonAndIgnoresTouches) {
    game.director().setFrameSize(engine::Size(800, 800));
    game.director().setDesignResolutionSize(800, 800, engine::ResolutionPolicy::ExactFit);
    game.director().runWithScene(SplashActivity::createScene());
    game.frames(1);
    EXPECT_EQ(picture("play_portrait.png"), nullptr);
    game.tap(400, 400);
    game.tap(398, 236);
    EXPECT_EQ(screen(), "SplashActivity");
}

}  // namespace
}  // namespace lumetta::test
