/*
 * Parses atlas texts held in string literals and checks the pages and regions that come out. One
 * test reads a well-formed text with two pages; the other feeds malformed texts and expects a
 * false return, a reason holding a given phrase and an atlas left empty. Both run over tables, and
 * SCOPED_TRACE names the row in which a check failed.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/skeleton/Atlas.h"

using namespace engine;

// A blank line does not by itself end a page: "leg" follows one and stays on page 0, while
// "two.png" follows one and opens page 1.
TEST(AtlasTest, ReadsPagesRegionsAndTheirPlacesWhateverTheLineEndsAndBlankLines) {
    const std::string text =
        "\r\n"
        "one.png\r\n"
        "size: 64,32\r\n"
        "format: RGBA8888\r\n"
        "filter: Linear,Linear\r\n"
        "repeat: none\r\n"
        "arm\r\n"
        "  rotate: true\r\n"
        "  xy: 2, 4\r\n"
        "  size: 10, 20\r\n"
        "  orig: 12, 24\r\n"
        "  offset: 1, 3\r\n"
        "  index: -1\r\n"
        "\r\n"
        "leg\r\n"  // a blank line between regions of one page
        "  xy: 30, 0\r\n"
        "  size: 8, 8\r\n"
        "\r\n"
        "two.png\r\n"
        "size: 16, 16\r\n"
        "head\r\n"
        "  rotate: false\r\n"
        "  xy: 0, 0\r\n"
        "  size: 16, 16\r\n";
    Atlas atlas;
    std::string why;
    ASSERT_TRUE(atlas.parse(text, &why)) << why;
    ASSERT_EQ(atlas.getPages().size(), 2u);
    EXPECT_EQ(atlas.getPages()[0].name, "one.png");
    EXPECT_EQ(atlas.getPages()[0].size, Size(64, 32));
    EXPECT_EQ(atlas.getPages()[1].name, "two.png");
    EXPECT_EQ(atlas.getPages()[1].size, Size(16, 16));

    struct Expect {
        const char* name;
        std::size_t page;
        Rect onPage;
        bool rotated;
        // Kept in unturned order: "arm" has 12 x 24 here although its rectangle on the page is
        // turned.
        Size original;
        Vec2 offset;
    };
    const Expect expected[] = {
        {"arm", 0, Rect(2, 4, 20, 10), true, Size(12, 24), Vec2(1, 3)},  // stored turned: 20 x 10 on the page
        {"leg", 0, Rect(30, 0, 8, 8), false, Size(8, 8), Vec2()},        // orig defaults to size
        {"head", 1, Rect(0, 0, 16, 16), false, Size(16, 16), Vec2()},
    };
    ASSERT_EQ(atlas.getRegions().size(), 3u);
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.name);
        const Atlas::Region* r = atlas.findRegion(e.name);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->page, e.page);
        EXPECT_EQ(r->pageRect(), e.onPage);
        EXPECT_EQ(r->rotated, e.rotated);
        EXPECT_EQ(r->original, e.original);
        EXPECT_EQ(r->offset, e.offset);
    }
    EXPECT_EQ(atlas.findRegion("Arm"), nullptr);
}

TEST(AtlasTest, TextThatIsNotAnAtlasIsRefusedWithTheLine) {
    struct Case {
        const char* text;
        const char* why;
    };
    // Lines count from 1: in the fifth row xy stands fourth, after p.png, size and r. "2x" has to
    // be refused, not read as 2.
    const Case cases[] = {
        {"", "no page"},
        {"\n\n", "no page"},
        {"size: 4,4\n", "line 1: expected a page name"},
        {"p.png\nsize: four,4\n", "line 2: page size"},
        {"p.png\nsize: 4,4\nr\n  xy: 1\n", "line 4: xy of r"},
        {"p.png\nr\n  size: 1, 2x\n", "line 3: size of r"},
        {"p.png\nr\n  just words\n", "line 3: expected \"key: value\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Atlas atlas;
        std::string why;
        EXPECT_FALSE(atlas.parse(c.text, &why));
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
        // Several rows fail after p.png has been read, so this proves that a failed parse keeps
        // nothing half built.
        EXPECT_TRUE(atlas.getPages().empty());
        EXPECT_TRUE(atlas.getRegions().empty());
    }
}
