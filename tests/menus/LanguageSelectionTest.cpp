/*
 * Drives the language chooser through a simulated game and checks its layout, the language index
 * behind a flag, and what a tap or a key does to the screen beneath. The fixture opens the popup
 * over a real screen, finds its items by tag and reads effects back from the host calls, the sound
 * log, the store log and the globals. A flag tap acts in two stages: it stores and reports the
 * choice at once, then rebuilds the main menu about a tenth of a second later, so tests must
 * advance time between the two sets of checks.
 */
#include <gtest/gtest.h>

#include "engine/input/EventListenerKeyboard.h"
#include "engine/storage/UserDefault.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "frame/Globals.h"
#include "frame/LanguageTable.h"
#include "menus/LanguageSelection.h"
#include "menus/LevelScreen.h"
#include "menus/MainScreen.h"
#include "menus/MenuTestSupport.h"

namespace lumetta::test {
namespace {

// The chooser has no visible opener; these tests open it as the main menu's and the level map's
// hidden buttons would: created, added at the popup depth and kept in the opener's global.
class LanguageSelectionTest : public MenuTest {
protected:
    // The 3.6 s wait outlasts the 3.5 s during which the menu keeps input off after the splash; an
    // earlier tap would be dropped. Host calls and sounds are cleared last, so later counts start
    // from the open popup. Store events are not cleared, so a test that reads them must remember
    // where it started.
    void openOverMainMenu() {
        toMainMenu();
        game.seconds(3.6);
        Language = LanguageSelection::create();
        layer<MainScreen>()->addChild(Language, 5465654);
        popup = Language;
        game.host().clear();
        game.clearSounds();
    }
    // The search starts at `popup`, so a test must set that first. Tags 0 to 10 are the flags and
    // 1001 is the close button; an unknown tag gives nullptr, which `tapItem` passes on unchecked.
    engine::MenuItemImage* item(int tag) const {
        for (engine::MenuItemImage* i : game.findAll<engine::MenuItemImage>(popup))
            if (i->getTag() == tag) return i;
        return nullptr;
    }
    void tapItem(int tag) { tapOn(item(tag)); }
    std::vector<std::string> storeLog() const {
        std::vector<std::string> lines;
        for (const engine::StoreEvent& e : game.storeEvents()) lines.push_back(engine::formatStoreEvent(e));
        return lines;
    }

    // A plain pointer to a node held by the opener's tree. It is not reset when the popup closes
    // or the menu is rebuilt, so `item` and `tapItem` must not be used after that.
    LanguageSelection* popup = nullptr;
};

TEST_F(LanguageSelectionTest, OpeningHidesTheHostButtonsZeroesTheTallOffsetAndLaysOutElevenFlags) {
    game.launch();
    game.host().clear();
    engine::Node* parent = game.runningScene();
    popup = LanguageSelection::create();
    parent->addChild(popup);
    EXPECT_TRUE(isMultiLanguagePopupOpen);
    EXPECT_EQ(I5_Height, 0);
    EXPECT_EQ(game.host().callCount("mainScreenFalse"), 1u);
    EXPECT_EQ(game.host().callCount("hideMore"), 1u);
    EXPECT_TRUE(game.log().contains("winSize.height====1024"));
    EXPECT_TRUE(game.director().getEventDispatcher().isAccelerometerEnabled());
    // Three columns of flags on the portrait window.
    const engine::Vec2 expected[11] = {{180, 740}, {380, 740}, {580, 740}, {180, 570}, {380, 570}, {580, 570},
                                       {180, 400}, {380, 400}, {580, 400}, {180, 240}, {380, 240}};
    // Each flag sits in a parent of its own and the grid point belongs to that parent, so the
    // position is read there and not from the item. The picture number equals the tag, which ties
    // tag, place and file together.
    for (int i = 0; i < 11; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(item(i), nullptr);
        EXPECT_EQ(item(i)->getParent()->getPosition(), expected[i]);
        EXPECT_EQ(item(i)->getNormalImage()->getFileName(), "Language_" + std::to_string(i) + ".png");
    }
}

TEST_F(LanguageSelectionTest, FlagsMapToTheirLanguageIndices) {
    const int expected[11] = {54, 19, 10, 15, 41, 29, 26, 34, 2, 21, 13};
    for (int i = 0; i < 11; ++i) EXPECT_EQ(LanguageSelection::LanguageForFlag(i), expected[i]) << i;
    // The valid flags end at 10, so 11 is the first index past the table; it and a far larger one
    // both give -1.
    EXPECT_EQ(LanguageSelection::LanguageForFlag(11), -1);
    EXPECT_EQ(LanguageSelection::LanguageForFlag(1000), -1);
}

// One tapped flag, the language index it must store, and the title picture the rebuilt menu must
// show.
struct FlagCase {
    int flag, language;
    const char* title;
};

class LanguageSelectionFlagTest : public LanguageSelectionTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(LanguageSelectionFlagTest, AFlagStoresReportsAndRebuildsTheMenuInThatLanguage) {
    const FlagCase c = GetParam();
    openOverMainMenu();
    // The log already holds what launch and the main menu wrote. Keeping its length lets the test
    // compare just the entries that the tap adds.
    const std::size_t storeBefore = game.storeEvents().size();
    tapItem(c.flag);
    EXPECT_EQ(LanguageID, c.language);
    EXPECT_FALSE(isMultiLanguagePopupOpen);
    EXPECT_TRUE(isLanguageByDevice);
    EXPECT_EQ(game.effectsPlayed(), std::vector<std::string>{"Other button.mp3"});
    const std::vector<std::string> all = storeLog();
    const std::vector<std::string> written(all.begin() + static_cast<long>(storeBefore), all.end());
    // The order matters here: the marker that a choice was made is written and flushed first, then
    // the index is written and flushed.
    EXPECT_EQ(written, (std::vector<std::string>{"store set IsLocalAppLanguage bool true", "store flush",
                                                 "store set MyMultiLanguageID int " + std::to_string(c.language),
                                                 "store flush"}));
    EXPECT_EQ(game.hostCallArgs("call_multilang"), std::vector<std::string>{std::to_string(c.language)});
    EXPECT_NE(layer<LanguageSelection>(), nullptr) << "the popup stays until the new menu comes";

    const std::size_t transitionsBefore = transitions.size();
    // The rebuild is due 0.1 s after the tap, and the extra frame lets the replaced scene come in.
    // An unchanged transition count shows that the scene was swapped directly.
    game.seconds(0.1);
    game.frames(1);
    EXPECT_EQ(transitions.size(), transitionsBefore) << "no iris";
    ASSERT_EQ(screen(), "MainScreen");
    EXPECT_EQ(layer<LanguageSelection>(), nullptr);
    EXPECT_EQ(Language, nullptr);
    bool titled = false;
    // The file name alone is not enough: only a sprite at z order 2 counts as the menu's title.
    for (engine::Sprite* s : pictures(c.title)) titled = titled || s->getLocalZOrder() == 2;
    EXPECT_TRUE(titled);
    // Every later lookup uses the stored choice, also after a restart.
    game.store().reload();
    // Called for its effect on `LanguageID`, not for the text. With the store reloaded, the lookup
    // must arrive at the stored index again instead of replacing it.
    QiroMultiLanguageString("Spa");
    EXPECT_EQ(LanguageID, c.language);
}

INSTANTIATE_TEST_SUITE_P(FrenchAndEnglish, LanguageSelectionFlagTest,
                         ::testing::Values(FlagCase{1, 19, "French.png"}, FlagCase{10, 13, "title.png"},
                                           FlagCase{0, 54, "Chinese(Simplified).png"}),
                         [](const ::testing::TestParamInfo<FlagCase>& info) {
                             return "Flag" + std::to_string(info.param.flag);
                         });

// Both taps land before the first rebuild is due. Flag 1 stores 19 and flag 2 then overwrites it
// with 10, yet just one new screen may appear, and it must show the later choice.
TEST_F(LanguageSelectionTest, TwoFlagsWithinATenthOfASecondStoreBothAndRebuildOnce) {
    openOverMainMenu();
    tapItem(1);
    tapItem(2);
    EXPECT_EQ(game.hostCallArgs("call_multilang"), (std::vector<std::string>{"19", "10"}));
    const std::size_t screensBefore = screens.size();
    game.seconds(0.3);
    EXPECT_EQ(screens.size(), screensBefore + 1);
    EXPECT_EQ(LanguageID, 10);
    EXPECT_EQ(game.store().getIntegerForKey("MyMultiLanguageID"), 10);
    EXPECT_NE(picture("German.png"), nullptr);
}

TEST_F(LanguageSelectionTest, CloseOverTheMainMenuAllowsTheHomeScreenPopupAgain) {
    openOverMainMenu();
    const int language = LanguageID;
    tapItem(1001);
    EXPECT_FALSE(isMultiLanguagePopupOpen);
    EXPECT_EQ(layer<LanguageSelection>(), nullptr);
    EXPECT_EQ(Language, nullptr);
    EXPECT_EQ(game.host().callCount("showMore"), 1u);
    EXPECT_EQ(game.host().callCount("mainScreenTrue"), 1u);
    EXPECT_EQ(game.effectsPlayed(), std::vector<std::string>{"Other button.mp3"});
    EXPECT_EQ(LanguageID, language);
    // Closing is not choosing: the marker that a flag tap sets to true must still be false, and
    // the language must stay as it was.
    EXPECT_FALSE(game.store().getBoolForKey("IsLocalAppLanguage"));
    EXPECT_EQ(I5_Height, 0) << "nothing else is restored";
}

// Here the popup is kept in `Language1`, the map's own global. The main menu's host call must not
// be made from the map, hence the count of zero.
TEST_F(LanguageSelectionTest, CloseOverTheLevelMapOnlyShowsTheMoreGamesButton) {
    toLevelMap();
    Language1 = LanguageSelection::create();
    layer<LevelScreen>()->addChild(Language1, 5465654);
    popup = Language1;
    game.host().clear();
    tapItem(1001);
    EXPECT_EQ(Language1, nullptr);
    EXPECT_EQ(game.host().callCount("showMore"), 1u);
    EXPECT_EQ(game.host().callCount("mainScreenTrue"), 0u);
    EXPECT_EQ(screen(), "LevelScreen");
}

TEST_F(LanguageSelectionTest, AFlagOverTheLevelMapAlsoOpensTheMainMenu) {
    toLevelMap();
    Language1 = LanguageSelection::create();
    layer<LevelScreen>()->addChild(Language1, 5465654);
    popup = Language1;
    tapItem(3);
    // Long enough for the 0.1 s delay before the rebuild. Flag 3 stands for index 15, whose title
    // picture is checked below.
    game.seconds(0.15);
    EXPECT_EQ(screen(), "MainScreen");
    EXPECT_EQ(Language1, nullptr);
    EXPECT_NE(picture("Spanish.png"), nullptr);
}

// The backdrop's menu claims what the flags leave, so the menu beneath never sees it.
TEST_F(LanguageSelectionTest, ATapOnTheBackdropDoesNothing) {
    // The tapped point would start the title voice if the menu beneath received it, so an empty
    // effect list proves that the tap was held back.
    openOverMainMenu();
    tapIn(layer<MainScreen>(), engine::Vec2(395, 917));  // the title, clear of the flags
    EXPECT_TRUE(isMultiLanguagePopupOpen);
    EXPECT_TRUE(game.effectsPlayed().empty());
    game.seconds(1.0);
    EXPECT_EQ(screen(), "MainScreen");
}

// The parent is the bare launch scene, which does not close a chooser on a key. The main menu and
// the level map do that themselves, so a new opener has to handle keys as well.
TEST_F(LanguageSelectionTest, ThePopupIgnoresTheBackKeyItselfOverAnUnawareParent) {
    game.launch();
    popup = LanguageSelection::create();
    game.runningScene()->addChild(popup);
    game.frames(1);
    game.keyRelease(engine::kKeyBack);
    EXPECT_TRUE(isMultiLanguagePopupOpen);
    EXPECT_NE(layer<LanguageSelection>(), nullptr);
}

}  // namespace
}  // namespace lumetta::test
