/*
 * Checks the hair salon's layout table from the outside: a test points the resource root at a
 * folder, reloads, and then asks HairSalonViewConfig for strand counts and positions. The loaded
 * table is static state shared by the whole process, so the root has to be set before the reload
 * and the reload has to come before the lookups. The cases run from the shipped table through a
 * fixture with gaps to missing, broken and oversized tables, where the log is checked as well as
 * the numbers.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Director.h"
#include "engine/storage/FileUtils.h"
#include "hairsalon/HairSalonViewConfig.h"
#include "support/BinaryPlist.h"
#include "support/GameHarness.h"
#include "support/ScratchDir.h"

using lumetta::test::GameTest;

namespace {

// Reads a table from a folder of its own; the shipped table is read again afterwards, as start-up
// leaves it for the rest of the process.
class LayoutTableTest : public GameTest {
protected:
    void useTableIn(const std::string& dir) {
        engine::FileUtils::getInstance().setResourceRoot(dir);
        HairSalonViewConfig::Reload();
    }
    // A ScratchDir local to a test body is already destroyed when this runs, so the root must be
    // moved off that folder before the table is read again.
    void TearDown() override {
        engine::FileUtils::getInstance().setResourceRoot(LUMETTA_DEFAULT_RESOURCES);
        HairSalonViewConfig::Reload();
    }
    // Called after the table is loaded and with no reload following, so the expected doubling must
    // come from the lookup itself and not from numbers scaled at load time.
    void doubleWindow() { game.director().setDesignResolutionSize(1536, 2048, engine::ResolutionPolicy::ExactFit); }
};

}  // namespace

TEST_F(LayoutTableTest, ShippedTableHas128FrontAnd66BackStrandsAndStartUpLoadsIt) {
    game.launch();
    EXPECT_EQ(HairSalonViewConfig::totalFrontHair(), 128);
    EXPECT_EQ(HairSalonViewConfig::totalBackHair(), 66);
}

TEST_F(LayoutTableTest, FacePartsComeBackAsAuthoredAndScaleWithTheWindow) {
    useTableIn(LUMETTA_TEST_FIXTURES "/hairsalon");
    struct Case {
        const char* key;
        engine::Vec2 authored;
    };
    // The plain window has to go first, as nothing in the loop sets the size back once it is
    // doubled.
    for (bool twice : {false, true}) {
        if (twice) doubleWindow();
        const float f = twice ? 2.f : 1.f;
        for (const Case& c :
             {Case{"Character_Lips", {300.5f, 250.25f}}, Case{"Character_Body", {384.f, 0.f}},  // no "PosY": 0
              Case{"Character_EyeBrow", {0.f, -12.75f}},                                        // empty "PosX": 0
              Case{"Character_EyeLash", {0.f, 0.f}}}) {                                         // absent entry
            // The authored numbers are exact in binary, so doubling adds no rounding: the lips go
            // from (300.5, 250.25) to (601, 500.5).
            EXPECT_EQ(HairSalonViewConfig::PositionOfObject(c.key), c.authored * f) << c.key << " x" << f;
        }
    }
}

// Index i is looked up under "i": keys skipped by the table read as 0, a shorter "PosY" does not
// change the count, and "07" is never index 7.
TEST_F(LayoutTableTest, StrandRootsAreLookedUpByDecimalIndexAndCountedByTheirXEntries) {
    useTableIn(LUMETTA_TEST_FIXTURES "/hairsalon");
    // The count is no upper bound for an index: there are 4 strands, yet index 7 below still has
    // its root at (17, 27).
    EXPECT_EQ(HairSalonViewConfig::totalFrontHair(), 4);
    EXPECT_EQ(HairSalonViewConfig::totalBackHair(), 0);
    struct Case {
        int index;
        engine::Vec2 root;
    };
    for (bool twice : {false, true}) {
        if (twice) doubleWindow();
        const float f = twice ? 2.f : 1.f;
        for (const Case& c : {Case{0, {10, 20}}, Case{1, {11, 21}}, Case{2, {0, 0}}, Case{3, {13, 0}},
                              Case{7, {17, 27}}, Case{8, {0, 0}}, Case{-1, {0, 0}}}) {
            EXPECT_EQ(HairSalonViewConfig::PositionOfFrontHair(c.index), c.root * f) << c.index << " x" << f;
        }
        // This layer counts no strands but still yields a y of 5, so a lookup must not be cut
        // short by a count of 0.
        EXPECT_EQ(HairSalonViewConfig::PositionOfBackHair(0), engine::Vec2(0, 5) * f);
    }
}

TEST_F(LayoutTableTest, MissingTableGivesNoStrandsAndZeroPositions) {
    testsupport::ScratchDir empty;
    useTableIn(empty.path());
    EXPECT_TRUE(game.log().contains("HairSalonConfig.plist"));
    // Zero here also means that a failed reload leaves no strands of a previously loaded table
    // behind.
    EXPECT_EQ(HairSalonViewConfig::totalFrontHair(), 0);
    EXPECT_EQ(HairSalonViewConfig::totalBackHair(), 0);
    EXPECT_EQ(HairSalonViewConfig::PositionOfObject("Character_Lips"), engine::Vec2());
    EXPECT_EQ(HairSalonViewConfig::PositionOfFrontHair(3), engine::Vec2());
}

TEST_F(LayoutTableTest, ATableWithANulByteInAStringIsBrokenWithOneLineAndGivesNoStrands) {
    testsupport::ScratchDir dir;
    // The NUL is joined on as a single char because a std::string made from a literal holding it
    // would end at that point.
    dir.write("HairSalonConfig.plist",
              std::string("<plist version=\"1.0\"><dict><key>FrontHair</key><dict><key>PosX</key>"
                          "<dict><key>0</key><string>1.0") +
                  '\0' + "</string></dict></dict></dict></plist>\n");
    useTableIn(dir.path());
    // Both counts being 1 rules out a second report. The strand entry ahead of the NUL must not
    // survive either, or the front count would be 1.
    EXPECT_EQ(game.log().count("HairSalonConfig.plist"), 1u);
    EXPECT_EQ(game.log().count("a NUL byte"), 1u);
    EXPECT_EQ(HairSalonViewConfig::totalFrontHair(), 0);
    EXPECT_EQ(HairSalonViewConfig::PositionOfFrontHair(0), engine::Vec2());
}

TEST_F(LayoutTableTest, ABinaryTableWithANulCharacterInAKeyIsBrokenWithOneLineAndGivesNoStrands) {
    testsupport::ScratchDir dir;
    // Here the NUL sits in a key of a binary table instead of in a string of an XML one, and the
    // log words it differently.
    dir.write("HairSalonConfig.plist", testsupport::binaryPlistWithNulKey());
    useTableIn(dir.path());
    EXPECT_EQ(game.log().count("HairSalonConfig.plist"), 1u);
    EXPECT_EQ(game.log().count("holds a NUL"), 1u);
    EXPECT_EQ(HairSalonViewConfig::totalFrontHair(), 0);
    EXPECT_EQ(HairSalonViewConfig::PositionOfObject("Character_Lips"), engine::Vec2());
}

// The scene keeps room for 300 strands a layer: a longer layer is read as its first 300, with
// one line naming the file.
TEST_F(LayoutTableTest, MoreStrandsThanTheSceneHoldsAreCutAtThreeHundredWithOneLine) {
    testsupport::ScratchDir dir;
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>FrontHair</key>"
        "<dict><key>PosX</key><dict>";
    // Only "PosX" is written, which is enough because strands are counted by their x entries; 305
    // of them go 5 past the limit.
    for (int i = 0; i < 305; ++i) xml += "<key>" + std::to_string(i) + "</key><string>1.00</string>";
    xml += "</dict></dict></dict></plist>\n";
    dir.write("HairSalonConfig.plist", xml);
    useTableIn(dir.path());
    EXPECT_EQ(HairSalonViewConfig::totalFrontHair(), HairSalonViewConfig::kMaxStrands);
    // The literal pins the limit itself: a changed kMaxStrands would still satisfy the line above
    // but not this one.
    EXPECT_EQ(HairSalonViewConfig::totalFrontHair(), 300);
    EXPECT_EQ(game.log().count("HairSalonConfig.plist"), 1u);
}
