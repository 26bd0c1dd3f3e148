/*
 * Checks the main menu from entry to exit: when input comes on, what the play button, title and
 * back key do, and how the stars travel. MainScreenTest is the plain menu fixture under another
 * name, so its tests do their own walking and waiting; the title tap fixture waits 3.6 s and
 * clears the sounds first. Two separate gates run through the tests: the dispatcher's input
 * switch, which drops taps and keys alike, and a busy marker of 3.0 s that holds back title taps.
 * Waits are chosen to land just before or after these limits.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Random.h"
#include "engine/input/EventListenerKeyboard.h"
#include "frame/Globals.h"
#include "menus/LanguageSelection.h"
#include "menus/MainScreen.h"
#include "menus/MenuTestSupport.h"
#include "menus/SettingPanel.h"

namespace lumetta::test {
namespace {

using MainScreenTest = MenuTest;

// --- input gates ---

TEST_F(MainScreenTest, AfterTheSplashInputStaysOffForThreeAndAHalfSeconds) {
    // The splash leads here without a transition, so the clock counts from entry and the
    // transition list is still empty. That is why a non-empty list further down proves that the
    // second tap worked.
    toMainMenu();
    engine::Sprite* play = picture("MainScreen_play.png");
    game.seconds(3.4);
    EXPECT_FALSE(inputOn());
    tapOn(play);
    EXPECT_EQ(play->getNumberOfRunningActions(), 1u) << "only the pulse: the early tap was dropped";
    // Together with the two frames of the dropped tap this makes about 3.63 s, past the 3.5 s at
    // which input comes on.
    game.seconds(0.2);
    EXPECT_TRUE(inputOn());
    tapOn(play);
    game.seconds(0.6);
    ASSERT_FALSE(transitions.empty());
    EXPECT_EQ(transitions.back().to, "SelectCharecter");
}

// Entered through an iris, the menu takes taps as soon as the iris ends; title taps still wait
// for their own 3.0 s.
TEST_F(MainScreenTest, AfterAnIrisInputComesOnWhenTheIrisEnds) {
    toCharacterChoice();
    game.seconds(0.6);  // the character choice's back key is bound 1.0 s after its entry
    game.keyRelease(engine::kKeyBack);
    ASSERT_EQ(transitions.back().to, "MainScreen");
    EXPECT_FLOAT_EQ(transitions.back().seconds, 1.0f);
    game.seconds(0.9);
    EXPECT_FALSE(inputOn());
    game.seconds(0.2);
    ASSERT_EQ(screen(), "MainScreen");
    EXPECT_TRUE(inputOn());

    engine::Node* menu = layer<MainScreen>();
    game.clearSounds();
    tapIn(menu, engine::Vec2(395, 917));  // the title, 1.1 s after entry: not yet
    EXPECT_EQ(effectCount("LUMETTA.mp3"), 0u);

    // The play button answers while the title is still held back, so the title's busy marker does
    // not block it; the input switch alone decides. The following 0.55 s covers the spin of 0.5 s,
    // after which the iris starts and is recorded.
    tapOn(picture("MainScreen_play.png"));
    game.seconds(0.55);
    EXPECT_EQ(transitions.back().to, "SelectCharecter");
}

// --- play ---

TEST_F(MainScreenTest, PlaySpinsOnceWithABurstThenTheHalfSecondIrisOpensTheCharacterChoice) {
    toMainMenu();
    game.seconds(3.6);
    engine::Sprite* play = picture("MainScreen_play.png");
    const engine::Vec2 at = onScreen(play);
    game.clearSounds();
    game.host().clear();
    const std::size_t before = transitions.size();

    // Times from this touch: the second tap falls at about 0.13 s, the check for no transition at
    // about 0.42 s and the check for one at about 0.57 s, on either side of the 0.5 s spin. The
    // iris then takes another 0.5 s, so the last wait ends after it.
    game.tap(at.x, at.y);
    EXPECT_FALSE(inputOn());
    EXPECT_EQ(game.host().callCount("hideMore"), 1u);
    EXPECT_EQ(game.effectsPlayed(), std::vector<std::string>{"Other button.mp3"});
    game.seconds(0.1);
    EXPECT_EQ(effectCount("particle 1.mp3"), 1u);

    game.tap(at.x, at.y);  // input is off: no second spin
    game.seconds(0.25);
    EXPECT_EQ(transitions.size(), before) << "the iris waits for the end of the spin";
    game.seconds(0.15);
    // The spin leaves the rotation at 360 and does not set it back to 0.
    EXPECT_FLOAT_EQ(play->getRotation(), 360.f);
    ASSERT_EQ(transitions.size(), before + 1);
    EXPECT_FLOAT_EQ(transitions.back().seconds, 0.5f);
    EXPECT_EQ(transitions.back().to, "SelectCharecter");
    EXPECT_EQ(effectCount("Other button.mp3"), 1u);
    game.seconds(0.55);
    EXPECT_EQ(screen(), "SelectCharecter");
    EXPECT_TRUE(inputOn());
}

// --- sounds and host at 1.0 s ---

TEST_F(MainScreenTest, MenuMusicAndTitleVoiceStartOneSecondAfterEntry) {
    toMainMenu();
    // Drops what the launch and the splash played, so that the stop of the old music can be
    // expected as the very first sound.
    game.clearSounds();
    game.seconds(0.9);
    EXPECT_TRUE(musicPlayed().empty());
    EXPECT_EQ(game.host().callCount("mainScreenTrue"), 0u);
    game.seconds(0.2);
    EXPECT_EQ(musicPlayed(), std::vector<std::string>{"main screen.mp3 loop"});
    EXPECT_EQ(game.effectsPlayed(), std::vector<std::string>{"LUMETTA.mp3"});
    ASSERT_FALSE(game.sounds().empty());
    EXPECT_EQ(game.sounds().front().kind, engine::AudioEvent::Kind::MusicStop) << "the playing music stops first";
    EXPECT_EQ(game.host().callCount("showMore"), 1u);
    EXPECT_EQ(game.host().callCount("mainScreenTrue"), 1u);
}

TEST_F(MainScreenTest, EntryClearsTheLookStateAndSetsTheMenuGlobals) {
    // The walk stops at the splash so that the globals can be filled with stale values before the
    // menu is entered. The tap on the splash's play button below then enters it, and entry has to
    // overwrite them.
    game.launch();
    SetDress = 3;
    SetHair = 2;
    HairColor = 1.5f;
    isLevelScreen = true;
    tapOn(picture("play_portrait.png"));
    EXPECT_EQ(SetDress, 0);
    EXPECT_EQ(SetHair, 0);
    EXPECT_EQ(HairColor, 0.f);
    EXPECT_TRUE(isMainScreen);
    EXPECT_FALSE(isLevelScreen);
    EXPECT_EQ(I5_Height, 44);
    EXPECT_EQ(game.hostCallArgs("sendScreen"), std::vector<std::string>{"lumetta : MainScreen"});
    ASSERT_NE(MainPanel, nullptr);
    EXPECT_EQ(MainPanel->getParent(), layer<MainScreen>());
}

TEST(MainScreenTitleTest, TitleFollowsTheLanguageIndexWithTheEnglishTitleForAnUnknownOne) {
    struct Case {
        int language;
        const char* picture;
        bool logged;
    } cases[] = {
        {13, "title.png", false}, {19, "French.png", false}, {54, "Chinese(Simplified).png", false},
        {2, "Arabic.png", false}, {5, "title.png", true},    {99, "title.png", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // A new harness for each language keeps the log and the scene of one case out of the next,
        // which matters because half the check is that a message is absent.
        GameHarness game;
        game.launch();
        LanguageID = c.language;
        game.director().replaceScene(MainScreen::createScene());
        game.frames(1);
        bool shown = false;
        // File name and z-order must both match, so another sprite with the same picture at a
        // different depth does not pass for the title.
        for (engine::Sprite* s : game.findAll<engine::Sprite>())
            if (s->getFileName() == c.picture && s->getLocalZOrder() == 2) shown = true;
        EXPECT_TRUE(shown) << game.dumpTree();
        // Checked in both directions: languages 5 and 99 fall back to the English title and must
        // log it, while 13 shows the same picture and must not.
        EXPECT_EQ(game.log().contains("no title picture for language " + std::to_string(c.language)), c.logged);
    }
}

// --- title tap ---

class MainScreenTitleTapTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        toMainMenu();
        // Passes the 3.5 s input gate, the title's first 3.0 s and the music and voice at 1.0 s.
        // Clearing the sounds afterwards lets the tests count from zero.
        game.seconds(3.6);
        menu = layer<MainScreen>();
        game.clearSounds();
    }
    // Layer-space points: inside the title picture and the title area, in the picture only, in
    // the area only. The title hops vertically, so the points differ from the edges along x.
    void tapTitle() { tapIn(menu, engine::Vec2(395, 917)); }
    MainScreen* menu = nullptr;
};

TEST_F(MainScreenTitleTapTest, TapRestartsMusicAndVoiceDancesAndBlinksTheStarsOut) {
    engine::Sprite* title = picture("title.png");
    std::vector<engine::Sprite*> stars = pictures("star_1.png");
    ASSERT_EQ(stars.size(), 2u);
    tapTitle();
    EXPECT_EQ(musicPlayed(), std::vector<std::string>{"main screen.mp3 loop"});
    EXPECT_EQ(effectCount("LUMETTA.mp3"), 1u);
    game.frames(16);  // 0.3 s after the touch began (the tap ran two frames)
    EXPECT_NEAR(title->getScaleX(), 0.f, 0.02f);
    for (engine::Sprite* star : stars) EXPECT_NEAR(star->getScaleX(), 0.f, 0.02f);
    const engine::Vec2 hidden = stars[0]->getPosition();
    // The clock reaches about 1.7 s after the touch. The stars vanished at 0.3 s and stay hidden
    // for 1.5 s, so they are still gone here and back at full width by 2.2 s.
    game.seconds(1.4);
    for (engine::Sprite* star : stars) EXPECT_EQ(star->getScaleX(), 0.f) << "hidden for 1.5 s";
    game.seconds(0.5);
    for (engine::Sprite* star : stars) EXPECT_NEAR(star->getScaleX(), 1.f, 0.02f);
    EXPECT_NE(stars[0]->getPosition(), hidden) << "the stars travel on while hidden";
    EXPECT_NEAR(title->getRotation(), 0.f, 0.01f);
}

TEST_F(MainScreenTitleTapTest, ASecondTapWaitsForTheThreeSecondBusyMarker) {
    tapTitle();
    // With the tap's two frames the second tap comes at about 2.83 s and is dropped; the third
    // comes at about 3.17 s and answers. A dropped tap therefore does not start the marker again,
    // or the third would fail as well.
    game.seconds(2.8);
    tapTitle();
    EXPECT_EQ(effectCount("LUMETTA.mp3"), 1u);
    game.seconds(0.3);
    tapTitle();
    EXPECT_EQ(effectCount("LUMETTA.mp3"), 2u);
    EXPECT_EQ(musicPlayed().size(), 2u);
}

TEST_F(MainScreenTitleTapTest, OnlyTheTitleInsideItsAreaAnswers) {
    // The title hops; at the top of a hop (1.9 s into each 3.8 s cycle) it rises above the area.
    game.seconds(5.7 - 3.6);
    const engine::Rect title = picture("title.png")->getBoundingBox();
    const engine::Rect area(103, 798, 570, 217);
    // The area ends at 798 + 217 = 1015, and this point lies halfway between that edge and the top
    // of the raised title. It exists only near the top of a hop, which is why the time is set
    // first.
    const engine::Vec2 aboveArea(title.getMidX(), (area.getMaxY() + title.getMaxY()) / 2);
    const engine::Vec2 leftOfTitle((area.getMinX() + title.getMinX()) / 2, title.getMidY());
    // These guard the premise of the cases: with pictures of another size the points could fall on
    // the wrong side and the results would mean nothing.
    ASSERT_TRUE(title.containsPoint(aboveArea) && !area.containsPoint(aboveArea)) << "the pictures have changed";
    ASSERT_TRUE(area.containsPoint(leftOfTitle) && !title.containsPoint(leftOfTitle)) << "the pictures have changed";
    struct Case {
        const char* name;
        engine::Vec2 point;
        bool answers;
    } cases[] = {
        {"title above the area", aboveArea, false},
        {"area left of the title", leftOfTitle, false},
        {"title and area", {title.getMidX(), title.getMidY()}, true},
    };
    // The order matters. A tap that answers starts the 3.0 s busy marker, which would silence the
    // taps after it, so the answering case has to come last.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = effectCount("LUMETTA.mp3");
        tapIn(menu, c.point);
        EXPECT_EQ(effectCount("LUMETTA.mp3") - before, c.answers ? 1u : 0u);
    }
}

// --- stars ---

TEST_F(MainScreenTest, StarsGoRoundTheRingHalfARingApartInFortySixAndAHalfSeconds) {
    toMainMenu();
    std::vector<engine::Sprite*> stars = pictures("star_1.png");
    ASSERT_EQ(stars.size(), 2u);
    engine::Sprite* star1 = stars[0];
    engine::Sprite* star2 = stars[1];
    EXPECT_TRUE(star2->isFlippedX());
    // A round is 46 s of travel and 0.5 s of rest, hence the equal points at 46.0 and 46.5 s. At
    // 26.0 s, which is 23 s or half a ring after 3.0 s, the stars have swapped places; at 49.5 s,
    // one whole round after 3.0 s, they are back.
    struct Stop {
        double at;
        engine::Vec2 star1, star2;
    } stops[] = {
        {3.0, {682, 771}, {59, 883}},   {8.0, {531, 794}, {194, 970}},  {26.0, {59, 883}, {682, 771}},
        {46.0, {717, 920}, {110, 773}}, {46.5, {717, 920}, {110, 773}}, {49.5, {682, 771}, {59, 883}},
    };
    double now = 0;
    for (const Stop& s : stops) {
        SCOPED_TRACE(s.at);
        // Stop times count from entry, so the clock moves on by the difference alone, for example
        // 5.0 s from the first stop to the second.
        game.seconds(s.at - now);
        now = s.at;
        // The hop (up to 5 units) rides on the travel, so a star is within 5 units of its point.
        for (auto [star, point] : {std::pair{star1, s.star1}, std::pair{star2, s.star2}}) {
            // The hop is vertical, so x is held to 0.5 while y is allowed the 5 units of the hop
            // plus the same 0.5.
            EXPECT_NEAR(star->getPositionX(), point.x, 0.5f);
            EXPECT_NEAR(star->getPositionY(), point.y + 44, 5.5f);
        }
    }
}

// --- back key ---

TEST_F(MainScreenTest, BackKeyGatesInputForASecondAndAsksTheHostTheMenuStays) {
    toMainMenu();
    game.seconds(3.6);
    game.keyRelease(30);
    EXPECT_TRUE(inputOn()) << "other keys do nothing";
    game.keyRelease(engine::kKeyBack);
    EXPECT_FALSE(inputOn());
    EXPECT_EQ(game.host().callCount("getInstance"), 1u);
    // The first back key has switched input off for a second, so this one never reaches the menu
    // and the host is asked just once.
    game.keyRelease(engine::kKeyBack);
    EXPECT_EQ(game.host().callCount("getInstance"), 1u) << "keys are dropped while input is off";
    game.seconds(1.0);
    EXPECT_TRUE(inputOn());
    EXPECT_EQ(screen(), "MainScreen");
}

TEST_F(MainScreenTest, AnOpenLanguageChooserIsClosedByAnyKeyBeforeTheKeyReachesTheHost) {
    toMainMenu();
    game.seconds(3.6);
    MainScreen* menu = layer<MainScreen>();
    Language = LanguageSelection::create();
    menu->addChild(Language, 5465654);
    ASSERT_TRUE(isMultiLanguagePopupOpen);
    // Entry already sent showMore and mainScreenTrue at 1.0 s; without this the counts below would
    // include them.
    game.host().clear();

    game.keyRelease(engine::kKeyBack);
    EXPECT_FALSE(isMultiLanguagePopupOpen);
    EXPECT_EQ(Language, nullptr) << "the chooser is gone, and so is the pointer to it";
    EXPECT_EQ(layer<LanguageSelection>(), nullptr);
    EXPECT_EQ(game.host().callCount("getInstance"), 0u);
    EXPECT_EQ(game.host().callCount("showMore"), 1u);
    EXPECT_EQ(game.host().callCount("mainScreenTrue"), 1u);
    // Waits as long as a back key can keep input off on this menu, so that the second key is not
    // dropped. With the chooser gone, that key goes through to the host.
    game.seconds(1.0);
    game.keyRelease(engine::kKeyBack);
    EXPECT_EQ(game.host().callCount("getInstance"), 1u);
}

}  // namespace
}  // namespace lumetta::test
