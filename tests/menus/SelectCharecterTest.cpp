/*
 * Plays the character choice screen by taps and the back key, checking the chosen character, the
 * name panels, the sounds and the transition that starts. The fixture walks there from launch,
 * keeps the layer and its name panels as raw pointers, and empties the sound and host records, so
 * those counts begin at zero in each test. The transition record is not emptied, so its last entry
 * starts out as the one that led here. Time moves only through the harness, and waits are measured
 * from the screen's entry or from a tap. The language test at the end stands apart and launches a
 * new game for each case.
 */
#include <gtest/gtest.h>

#include "engine/input/EventListenerKeyboard.h"
#include "engine/storage/UserDefault.h"
#include "frame/Globals.h"
#include "frame/ParticleSetup.h"
#include "menus/MenuTestSupport.h"
#include "menus/SelectCharecter.h"

namespace lumetta::test {
namespace {

// Layer-space points: each character where she answers, beside the middle one's narrow tap
// area, and a place with no character.
const engine::Vec2 kCharacterPoint[4] = {{}, {385, 307}, {130, 326}, {673, 300}};
// At the height of the middle character's point, 105 units to its left.
const engine::Vec2 kBesideMiddle(280, 307);
const engine::Vec2 kEmpty(600, 700);

class SelectCharecterTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        toCharacterChoice();  // entered about 0.55 s ago; the iris has ended
        choice = layer<SelectCharecter>();
        // The order in which the search finds the panels is what gives panelScale its left, middle
        // and right.
        panels = pictures("cs_name_panel.png");
        // panelScale indexes without a check; a failed assertion here keeps the test body from
        // running.
        ASSERT_EQ(panels.size(), 3u);
        game.clearSounds();
        game.host().clear();
    }
    // n runs from 1 to 3: entry 0 of the table is a filler, so a character's number is its index.
    void tapCharacter(int n) { tapIn(choice, kCharacterPoint[n]); }
    // Panels by screen position: 1 left, 2 middle, 3 right.
    float panelScale(int p) const { return panels[p - 1]->getScaleX(); }
    // True from the start of the iris, while the level map is not yet the running screen. It
    // searches the whole record, so once true it stays true.
    bool leaves() const {
        for (const Transition& t : transitions)
            if (t.to == "LevelScreen") return true;
        return false;
    }

    SelectCharecter* choice = nullptr;
    std::vector<engine::Sprite*> panels;
};

TEST_F(SelectCharecterTest, EntrySetsItsGlobalsAndShowsTheMoreGamesButtonAtHalfASecond) {
    EXPECT_FALSE(isMainScreen);
    EXPECT_TRUE(CustomPopManage);
    EXPECT_EQ(I5_Height, 44);
    ASSERT_NE(select_particle, nullptr);
    EXPECT_EQ(select_particle->getParent(), choice);
    // The call fell at 0.5 s and the record was emptied at about 0.55 s, so zero means that no
    // second call has come.
    EXPECT_EQ(game.host().callCount("showMore"), 0u) << "shown 0.5 s after entry, already counted";
    ASSERT_NE(picture("title.png"), nullptr);
    game.seconds(0.5);
    EXPECT_NEAR(picture("title.png")->getPositionY(), 900 + 88, 1.f) << "the title has landed by 1.0 s";
}

TEST_F(SelectCharecterTest, OneTapShowsHerNameAndChoosesHerWithoutLeaving) {
    // Characters are not numbered by place: 1 stands in the middle, 2 on the left and 3 on the
    // right, while panels count from the left.
    struct Case {
        int character, panel;
    } cases[] = {{1, 2}, {2, 1}, {3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.character);
        game.clearSounds();
        tapCharacter(c.character);
        EXPECT_EQ(WhichCharacter, c.character);
        // Nothing is reset between the cases, so the panel of the character before must have gone
        // back to 0 when the next one opens.
        for (int p = 1; p <= 3; ++p) EXPECT_EQ(panelScale(p), p == c.panel ? 1.f : 0.f);
        EXPECT_EQ(game.effectsPlayed(), (std::vector<std::string>{"name_sound1.mp3", "Tap button.mp3"}));
        // The next character's tap is another character's, so no count reaches 2.
    }
    // Longer than the longest delay before leaving, 1.0 s, so a departure started by one of these
    // taps would show.
    game.seconds(1.5);
    EXPECT_EQ(effectCount("particle 1.mp3"), 0u);
    EXPECT_FALSE(leaves());
    EXPECT_EQ(screen(), "SelectCharecter");
}

struct Confirm {
    int character;
    double leaveAfter;  // from the second tap to the start of the iris
};

class SelectCharecterConfirmTest : public SelectCharecterTest, public ::testing::WithParamInterface<Confirm> {};

TEST_P(SelectCharecterConfirmTest, ASecondTapConfirmsHerWithABurstThenTheLevelMap) {
    const Confirm c = GetParam();
    tapCharacter(c.character);
    tapCharacter(c.character);
    EXPECT_EQ(WhichCharacter, c.character);
    EXPECT_FALSE(inputOn()) << "nothing is taken once she is confirmed";
    game.keyRelease(engine::kKeyBack);
    // Seconds from the second tap to the burst's sound and to the iris.
    double burstAt = -1, leaveAt = -1;
    // Steps one frame of 1/60 s at a time, for 2 s at the most. A time that is never set stays at
    // -1 and fails its check below; the tolerance of 0.034 s is about two frames.
    for (int frame = 1; frame <= 120 && leaveAt < 0; ++frame) {
        game.frames(1);
        // Looked for before the departure, because for character 1 both are due at 0.2 s: leaveAt
        // ends the loop, and a burst in that same frame must be noted first.
        if (burstAt < 0 && effectCount("particle 1.mp3") > 0) burstAt = frame / 60.0;
        if (leaves()) leaveAt = frame / 60.0;
    }
    EXPECT_NEAR(burstAt, 0.2, 0.034);
    EXPECT_NEAR(leaveAt, c.leaveAfter, 0.034);
    ASSERT_TRUE(leaves());
    EXPECT_FLOAT_EQ(transitions.back().seconds, 0.5f);
    game.seconds(0.55);
    EXPECT_EQ(screen(), "LevelScreen");
    EXPECT_EQ(WhichCharacter, c.character);
}

INSTANTIATE_TEST_SUITE_P(EachCharacter, SelectCharecterConfirmTest,
                         ::testing::Values(Confirm{1, 0.2}, Confirm{2, 1.0}, Confirm{3, 1.0}),
                         [](const ::testing::TestParamInfo<Confirm>& info) {
                             // Names the runs Character1 to Character3, so a failure tells which
                             // character it was.
                             return "Character" + std::to_string(info.param.character);
                         });

TEST_F(SelectCharecterTest, ATapOnAnotherCharacterStartsTheCountAgain) {
    // 1, 3, 1: the tap on 3 cleared 1's count, so the third tap is a first tap again.
    tapCharacter(1);
    tapCharacter(3);
    tapCharacter(1);
    // Character 1 leaves 0.2 s after being confirmed, so 1.2 s would show a departure if the third
    // tap had counted as her second.
    game.seconds(1.2);
    EXPECT_FALSE(leaves());
    EXPECT_EQ(WhichCharacter, 1);
    EXPECT_TRUE(inputOn());
    // The third tap left her count at one, so this one confirms her.
    tapCharacter(1);
    game.seconds(0.25);
    EXPECT_TRUE(leaves());
}

TEST_F(SelectCharecterTest, TapsBesideTheCharactersLeaveTheCountAlone) {
    tapCharacter(3);
    tapIn(choice, kEmpty);
    tapIn(choice, kBesideMiddle);  // on her picture, outside the middle one's tap area
    EXPECT_EQ(WhichCharacter, 3);
    EXPECT_EQ(panelScale(3), 1.f);
    EXPECT_EQ(effectCount("name_sound1.mp3"), 1u);
    tapCharacter(3);
    // Character 3 leaves 1.0 s after her second tap, so the two misses in between did not clear
    // her count.
    game.seconds(1.05);
    EXPECT_TRUE(leaves());
}

TEST_F(SelectCharecterTest, HomeWaitsForTheBusyMarkerThenBouncesBackToTheMainMenu) {
    engine::Sprite* home = picture("CS_home.png");
    tapOn(home);
    EXPECT_EQ(effectCount("Tap button.mp3"), 0u);
    EXPECT_EQ(home->getNumberOfRunningActions(), 0u);
    game.seconds(2.5);  // 3.0 s after entry
    tapOn(home);
    EXPECT_EQ(effectCount("Tap button.mp3"), 1u);
    EXPECT_EQ(home->getNumberOfRunningActions(), 1u);
    ASSERT_FALSE(transitions.empty());
    // On record while the bounce still runs: the way home does not wait for the button's action to
    // end.
    EXPECT_EQ(transitions.back().to, "MainScreen");
    EXPECT_FLOAT_EQ(transitions.back().seconds, 1.0f);
}

TEST_F(SelectCharecterTest, BackKeyWorksAfterOneSecondAndOnlyForCodeSix) {
    game.keyRelease(engine::kKeyBack);  // 0.55 s after entry: no listener yet
    EXPECT_EQ(transitions.back().to, "SelectCharecter");
    // Now about 1.05 s after entry, just past the moment the key is bound.
    game.seconds(0.5);
    game.keyRelease(30);
    EXPECT_EQ(transitions.back().to, "SelectCharecter");
    game.keyRelease(engine::kKeyBack);
    EXPECT_EQ(transitions.back().to, "MainScreen");
    EXPECT_FLOAT_EQ(transitions.back().seconds, 1.0f);
    EXPECT_EQ(game.host().callCount("hideMore"), 1u);
    ASSERT_FALSE(game.sounds().empty());
    EXPECT_EQ(game.sounds().back().kind, engine::AudioEvent::Kind::EffectStopAll);
}

// The names and title follow the language the chooser saved; a saved language with no title
// picture shows the English one.
TEST(SelectCharecterLanguageTest, TitleFollowsTheSavedLanguage) {
    struct Case {
        int saved;
        const char* title;
    } cases[] = {{19, "French.png"}, {10, "German.png"}, {5, "title.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        // A new game for each case, because the saved language has to be in the store before
        // launch.
        GameHarness game;
        game.store().setBoolForKey("IsLocalAppLanguage", true);
        game.store().setIntegerForKey("MyMultiLanguageID", c.saved);
        game.launch();
        // Goes straight to the screen, without the splash and the menu.
        game.director().replaceScene(SelectCharecter::createScene());
        game.frames(1);
        EXPECT_EQ(LanguageID, c.saved);
        // The file name alone is not enough: the sprite must also have local z order 2.
        bool shown = false;
        for (engine::Sprite* s : game.findAll<engine::Sprite>())
            if (s->getFileName() == c.title && s->getLocalZOrder() == 2) shown = true;
        EXPECT_TRUE(shown) << game.dumpTree();
    }
}

}  // namespace
}  // namespace lumetta::test
