/*
 * Tests how a text is found for the player's language and how device language codes become table
 * indices. A lookup reads the saved choice from the store, sets the global LanguageID and takes
 * that entry from the key's array in the table behind towerPositions. If the entry cannot be used
 * it falls back to the English one at index 13, and then to the key itself. Tests that swap in a
 * table of their own must put the old pointer back, since all lookups share it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "frame/GameApplication.h"
#include "frame/Globals.h"
#include "frame/LanguageTable.h"
#include "support/BinaryPlist.h"
#include "support/GameHarness.h"
#include "support/ScratchDir.h"

using lumetta::test::GameTest;

namespace {

// For keys that the table holds: the result of find is used directly.
std::string entry(const char* key, int index) { return towerPositions->find(key)->at(index).stringValue(); }

// One state of the store and the language it must lead to. The two seed fields tell a key that is
// absent from one that is stored as false or 0.
struct Choice {
    const char* name;
    bool seedFlag;
    bool flag;
    bool seedIndex;
    int index;
    int expectedLanguage;  // LanguageID after the lookup, and the entry returned
};

// Names the case in test listings.
void PrintTo(const Choice& c, std::ostream* os) { *os << c.name; }

}  // namespace

class TextLookupTest : public GameTest, public ::testing::WithParamInterface<Choice> {};

// Each lookup sets LanguageID from the saved choice (13 without one) and returns that entry of the
// key's array in the shipped table.
TEST_P(TextLookupTest, SavedChoiceWinsAtEveryLookupAndBadIndicesFallBackToEnglish) {
    const Choice& c = GetParam();
    game.launch();
    ASSERT_NE(towerPositions, nullptr);
    if (c.seedFlag) game.store().setBoolForKey("IsLocalAppLanguage", c.flag);
    if (c.seedIndex) game.store().setIntegerForKey("MyMultiLanguageID", c.index);
    // 7 is not the expected language of any case, so a lookup that fails to set LanguageID is
    // noticed at the first key.
    LanguageID = 7;

    for (const char* key : {"Hair Salon", "Spa", "Makeup", "Dressup", "Camera", "Dozu", "Dudoza", "Rivore"}) {
        const char* text = QiroMultiLanguageString(key);
        ASSERT_NE(text, nullptr) << key;
        EXPECT_EQ(std::string(text), entry(key, c.expectedLanguage)) << key;
        EXPECT_EQ(LanguageID, c.expectedLanguage) << key;
    }
}

// Valid indices run from 0 to 54; 55, -1 and both int limits give 13. The index counts only if the
// flag is stored as true. With the flag set but no index stored, the missing integer reads as 0,
// which is a valid language, so the result is 0 and not 13.
INSTANTIATE_TEST_SUITE_P(
    Stores, TextLookupTest,
    ::testing::Values(Choice{"NoSavedChoice", false, false, false, 0, 13},
                      Choice{"IndexWithoutTheFlag", false, false, true, 19, 13},
                      Choice{"FlagFalse", true, false, true, 19, 13}, Choice{"French", true, true, true, 19, 19},
                      Choice{"FirstLanguage", true, true, true, 0, 0}, Choice{"LastLanguage", true, true, true, 54, 54},
                      Choice{"FlagWithoutAnIndex", true, true, false, 0, 0},
                      Choice{"OnePastTheLast", true, true, true, 55, 13}, Choice{"Negative", true, true, true, -1, 13},
                      Choice{"LargestInt", true, true, true, INT_MAX, 13},
                      Choice{"SmallestInt", true, true, true, INT_MIN, 13}),
    [](const ::testing::TestParamInfo<Choice>& info) { return std::string(info.param.name); });

TEST_F(GameTest, FrenchAndEnglishHairSalonDifferInTheShippedTable) {
    game.launch();
    game.store().setBoolForKey("IsLocalAppLanguage", true);
    game.store().setIntegerForKey("MyMultiLanguageID", 19);
    EXPECT_STREQ(QiroMultiLanguageString("Hair Salon"), "Salon de coiffure");
    // Index 19 stays in the store. Turning the flag off is enough to bring English back at the
    // next lookup.
    game.store().setBoolForKey("IsLocalAppLanguage", false);
    EXPECT_STREQ(QiroMultiLanguageString("Hair Salon"), "Hair Salon");
}

// A table that breaks the lookup's limits: the text is the English one or the key, never null, and
// it stays valid after the caller's key is gone.
class BrokenTableTest : public GameTest {
protected:
    void SetUp() override {
        // Must come before the pointer is redirected below, as TearDown restores the table from
        // here.
        saved_ = towerPositions;
        // Language 19 is chosen below. Fifteen entries reach the English index 13 but not 19; five
        // entries reach neither.
        std::vector<engine::Value> fifteen, five;
        for (int i = 0; i < 15; ++i) fifteen.push_back(engine::Value::string("short " + std::to_string(i)));
        for (int i = 0; i < 5; ++i) five.push_back(engine::Value::string("tiny " + std::to_string(i)));
        // Twenty entries cover both 19 and 13, but they are integers, so neither can serve as a
        // text.
        std::vector<engine::Value> mixed(20, engine::Value::integer(3));
        table_ = engine::Value::dictionary({{"Short", engine::Value::array(fifteen)},
                                            {"NoEnglish", engine::Value::array(five)},
                                            {"NotAnArray", engine::Value::string("plain")},
                                            {"Numbers", engine::Value::array(mixed)}});
        // The global now points into this fixture, so TearDown has to reset it before table_ is
        // destroyed.
        towerPositions = &table_;
        game.store().setBoolForKey("IsLocalAppLanguage", true);
        game.store().setIntegerForKey("MyMultiLanguageID", 19);
    }
    void TearDown() override { towerPositions = saved_; }

    engine::Value table_;
    engine::Value* saved_ = nullptr;
};

TEST_F(BrokenTableTest, ShortArrayMissingKeyOrMissingTableGiveEnglishOrTheKey) {
    struct Case {
        const char* key;
        const char* expected;
    };
    // "Short" has no entry 19 and falls back to "short 13". "NoEnglish" has no entry 13 either, so
    // the key itself comes back, as it does for a value that is no array, an array of numbers, an
    // absent key and the empty key.
    for (const Case& c : {Case{"Short", "short 13"}, Case{"NoEnglish", "NoEnglish"}, Case{"NotAnArray", "NotAnArray"},
                          Case{"Numbers", "Numbers"}, Case{"Absent", "Absent"}, Case{"", ""}}) {
        // The temporary string is gone at the end of this statement, so the checks below already
        // read the text after its key has been destroyed.
        const char* text = QiroMultiLanguageString(std::string(c.key));
        ASSERT_NE(text, nullptr) << c.key;
        EXPECT_STREQ(text, c.expected) << c.key;
        // The choice itself is a valid language: it stays the language of later screens.
        EXPECT_EQ(LanguageID, 19) << c.key;
    }
    // With no table at all the lookup still sets the language and returns the key.
    towerPositions = nullptr;
    EXPECT_STREQ(QiroMultiLanguageString("Spa"), "Spa");
    EXPECT_EQ(LanguageID, 19);
}

TEST_F(BrokenTableTest, AKeyReturnedInPlaceOfATextOutlivesTheCallersString) {
    const char* text = nullptr;
    {
        std::string key = "Absent key " + std::to_string(42);
        text = QiroMultiLanguageString(key);
        // The characters are overwritten and the string is then destroyed, so the text can match
        // only if the lookup keeps a copy of its own.
        key.assign(40, 'x');
    }
    EXPECT_STREQ(text, "Absent key 42");
    EXPECT_EQ(game.log().count("Absent key 42"), 1u);  // one line for the missing text
    QiroMultiLanguageString("Absent key 42");
    EXPECT_EQ(game.log().count("Absent key 42"), 1u);  // and not again
}

TEST_F(GameTest, ABinaryTextsTableWithANulCharacterInAKeyIsBrokenWithOneLineAndTextsShowTheirKeys) {
    // Kept because the test replaces the global and has to hand the shipped table back at the end.
    engine::Value* const shipped = towerPositions;
    testsupport::ScratchDir dir;
    dir.write("MultiLanguage.plist", testsupport::binaryPlistWithNulKey());
    engine::FileUtils::getInstance().setResourceRoot(dir.path());
    // Cleared first, so that a non-null pointer afterwards must come from this load.
    towerPositions = nullptr;
    LoadLanguageTable();
    // The resource root goes back before the first assertion, as a failed ASSERT would leave the
    // test with the scratch directory still in use.
    engine::FileUtils::getInstance().setResourceRoot(LUMETTA_DEFAULT_RESOURCES);
    // A broken file still yields a table object, in which lookups find nothing and return their
    // keys.
    ASSERT_NE(towerPositions, nullptr);
    EXPECT_EQ(game.log().count("MultiLanguage.plist is broken"), 1u);
    EXPECT_EQ(game.log().count("holds a NUL"), 1u);
    EXPECT_STREQ(QiroMultiLanguageString("Hair Salon"), "Hair Salon");
    // The table made by this load belongs to the test and is freed before the pointer returns to
    // the shipped one.
    delete towerPositions;
    towerPositions = shipped;
}

TEST(LanguageCodes, EachDeviceCodeMapsToItsIndexAndTheRestToEnglish) {
    struct Case {
        const char* code;
        int index;
    };
    // A code must match as a whole and in lower case. "EN", "en_US" and "h" therefore count as
    // unknown and give 13, the same as the empty text.
    for (const Case& c : {Case{"ad", 0}, Case{"hr", 22}, Case{"th", 49}, Case{"zh", 54}, Case{"en", 13}, Case{"fr", 19},
                          Case{"xx", 13}, Case{"", 13}, Case{"EN", 13}, Case{"en_US", 13}, Case{"h", 13}})
        EXPECT_EQ(LanguageIndexOfCode(c.code), c.index) << c.code;

    // A set drops duplicates, so equal sizes prove the codes distinct. With a duplicate, one of
    // its two positions could not map back to itself in the loop below.
    std::set<std::string> codes(kLanguageCodes, kLanguageCodes + kLanguageCount);
    EXPECT_EQ(codes.size(), static_cast<std::size_t>(kLanguageCount));
    for (int i = 0; i < kLanguageCount; ++i) EXPECT_EQ(LanguageIndexOfCode(kLanguageCodes[i]), i);
}

TEST_F(GameTest, ApplicationMapsTheDeviceLanguageAndLeavesTheTextsAlone) {
    const char* before = std::getenv("LANG");
    // Copied because setenv may invalidate the pointer from getenv. `before` is then used only to
    // tell an unset variable from an empty one.
    const std::string saved = before ? before : "";
    struct Case {
        const char* lang;
        int index;
    };
    game.launch();
    for (const Case& c : {Case{"hr_HR.UTF-8", 22}, Case{"zh_CN.UTF-8", 54}, Case{"C", 13}, Case{"xx_XX", 13}}) {
        ::setenv("LANG", c.lang, 1);
        // Set anew for each case, so the check below shows that asking for the device language
        // does not write the global.
        LanguageID = 13;
        EXPECT_EQ(game.app().getCurrentLanguageID(), c.index) << c.lang;
        EXPECT_EQ(LanguageID, 13) << c.lang;
        EXPECT_STREQ(QiroMultiLanguageString("Hair Salon"), "Hair Salon") << c.lang;
    }
    // A variable that was not set before is removed again instead of being left empty.
    if (before) {
        ::setenv("LANG", saved.c_str(), 1);
    } else {
        ::unsetenv("LANG");
    }
}
