/*
 * Checks how font names turn into file paths and how text is measured and drawn. The tests run in
 * a fixture that points the resource root at a scratch folder and afterwards puts the search paths
 * and font folders back, because FileUtils, FontResolver and TextRasterizer are singletons that
 * outlive a test. The first tests ask the resolver alone; the later ones go through the rasterizer
 * and scan its pictures pixel by pixel. Expected sizes are mostly relations between two
 * measurements, so they do not hang on exact glyph widths.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/FontResolver.h"
#include "engine/render/TextRasterizer.h"
#include "engine/storage/FileUtils.h"
#include "support/ScratchDir.h"

using namespace engine;

namespace {

const std::string kDejaVu = FontResolver::FALLBACK_FONT;

// Resources in a temp folder, fonts looked for in another; both put back afterwards.
class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kDejaVu)) GTEST_SKIP() << kDejaVu << " missing: run scripts/setup";
        savedPaths_ = FileUtils::getInstance().getSearchPaths();
        savedFontDirs_ = FontResolver::getInstance().getFontDirectories();
        FileUtils::getInstance().setResourceRoot(resources_.path());
        FontResolver::getInstance().setFontDirectories(savedFontDirs_);  // forget earlier answers
    }
    void TearDown() override {
        // GoogleTest calls TearDown even when SetUp skipped. The skip comes before the paths are
        // saved, so an empty list means nothing was changed and there is nothing to put back.
        if (savedPaths_.empty()) return;
        FileUtils& files = FileUtils::getInstance();
        // The first saved path goes back as the resource root and the rest follow in their saved
        // order, which rebuilds the list as it was.
        files.setResourceRoot(savedPaths_.front());
        for (std::size_t i = 1; i < savedPaths_.size(); ++i) files.addSearchPath(savedPaths_[i]);
        FontResolver::getInstance().setFontDirectories(savedFontDirs_);
        // What the rasterizer cached in this test would otherwise carry over into the next one.
        TextRasterizer::getInstance().clearCache();
    }

    testsupport::ScratchDir resources_;
    testsupport::ScratchDir fonts_;
    std::vector<std::string> savedPaths_;
    std::vector<std::string> savedFontDirs_;
};

// Bounding box of the visible pixels, with all four edges inclusive. It starts inside out, so the
// first pixel found sets every edge, and right stays at -1 when there was none.
struct Ink {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    bool any() const { return right >= 0; }
};

// Pixels with an alpha of 64 or less are passed over, so faint smoothing at the glyph edges does
// not widen the box.
Ink inkOf(const Image& image) {
    Ink ink;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixel(x, y).a > 64) {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
    return ink;
}

}  // namespace

// One and the same font is copied under two names, so only the returned path can tell which file
// was chosen.
TEST_F(FontTest, NamesResolveToFilesAndUnknownOnesFallBackToDejaVuWithOneLine) {
    std::filesystem::copy_file(kDejaVu, resources_.file("hpunk_0.ttf"));
    std::filesystem::copy_file(kDejaVu, fonts_.file("MarkerFelt-Regular.ttf"));
    FontResolver& resolver = FontResolver::getInstance();

    EXPECT_EQ(resolver.resolve("hpunk_0"), resources_.file("hpunk_0.ttf"));  // a packaged font
    EXPECT_EQ(resolver.resolve("hpunk_0.ttf"), resources_.file("hpunk_0.ttf"));
    EXPECT_EQ(std::filesystem::path(resolver.resolve("DejaVu Sans")).filename(), "DejaVuSans.ttf");
    // Which file stands in for Arial is left open; it only has to exist.
    EXPECT_TRUE(std::filesystem::exists(resolver.resolve("Arial")));

    {
        LogCapture capture;
        EXPECT_EQ(resolver.resolve("No Such Font 1107"), kDejaVu);
        // The second request must give the same answer without logging again.
        EXPECT_EQ(resolver.resolve("No Such Font 1107"), kDejaVu);
        EXPECT_EQ(capture.count("No Such Font 1107"), 1u);
    }

    // The packaged fonts stay where they are; only the font folders change. The file is found
    // although its name lacks the space and adds "-Regular".
    resolver.setFontDirectories({fonts_.path()});
    EXPECT_EQ(resolver.resolve("Marker Felt"), fonts_.file("MarkerFelt-Regular.ttf"));
    EXPECT_EQ(resolver.resolve("Times New Roman"), kDejaVu);  // no look-alike in that folder
}

// The names the game's screens ask for find their stand-ins quietly at every launch.
TEST_F(FontTest, TheGamesOwnFontNamesResolveWithoutAWarning) {
    FontResolver& resolver = FontResolver::getInstance();
    LogCapture capture;
    for (const char* name : {"hpunk_0", "Arial"}) {
        const std::string path = resolver.resolve(name);
        EXPECT_TRUE(std::filesystem::exists(path)) << name << " -> " << path;
    }
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(capture.lines().empty()) << capture.lines().front().text;
}

TEST_F(FontTest, MeasureFollowsTextLinesAndSize) {
    TextRasterizer& text = TextRasterizer::getInstance();
    Size hello = text.measure("Hello", "DejaVu Sans", 20);
    Size helloWorld = text.measure("Hello world", "DejaVu Sans", 20);
    Size twoLines = text.measure("Hello\nHello world", "DejaVu Sans", 20);
    Size big = text.measure("Hello", "DejaVu Sans", 40);

    EXPECT_GT(hello.width, 20.f);
    EXPECT_GT(helloWorld.width, hello.width);
    EXPECT_EQ(twoLines.width, helloWorld.width);  // the widest line
    EXPECT_EQ(twoLines.height, 2 * hello.height);
    // Glyph widths need not scale exactly with the size, so a tenth of the small width is allowed
    // either way.
    EXPECT_NEAR(big.width, 2 * hello.width, 0.1 * hello.width);
    EXPECT_EQ(text.measure("", "DejaVu Sans", 20), Size(0, 0));
    // A fractional size measures like the nearest whole one.
    EXPECT_EQ(text.measure("Hello", "DejaVu Sans", 19.6f), text.measure("Hello", "DejaVu Sans", 20));

    // A box width breaks between words; one word wider than the box stays whole.
    Size wrapped = text.measure("Hello Hello Hello", "DejaVu Sans", 20, hello.width + 5);
    // The box is only 5 wider than one "Hello", so a second word never fits beside the first and
    // three words take three lines.
    EXPECT_EQ(wrapped.height, 3 * hello.height);
    EXPECT_EQ(wrapped.width, hello.width);
    EXPECT_EQ(text.measure("Hello", "DejaVu Sans", 20, 10).width, hello.width);
}

TEST_F(FontTest, PictureIsPremultipliedWhiteOfTheMeasuredSize) {
    TextRasterizer& text = TextRasterizer::getInstance();
    Size size = text.measure("Lumetta", "DejaVu Sans", 30);
    Image image = text.rasterize("Lumetta", "DejaVu Sans", 30);
    EXPECT_EQ(image.getWidth(), static_cast<int>(size.width));
    EXPECT_EQ(image.getHeight(), static_cast<int>(size.height));
    EXPECT_TRUE(image.hasPremultipliedAlpha());
    int inked = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x) {
            Color4B p = image.getPixel(x, y);
            // White premultiplied by its alpha has all channels equal to that alpha; a
            // half-covered edge pixel reads (128, 128, 128, 128).
            ASSERT_TRUE(p.r == p.a && p.g == p.a && p.b == p.a) << x << "," << y;
            inked += p.a > 0;
        }
    // A blank picture would pass the channel check above, so some ink is asked for as well.
    EXPECT_GT(inked, 50);
}

TEST_F(FontTest, AlignmentPlacesTheTextInItsBox) {
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        const char* where;
    };
    const Case cases[] = {
        {TextHAlignment::Left, TextVAlignment::Top, "left top"},
        {TextHAlignment::Center, TextVAlignment::Center, "centre"},
        {TextHAlignment::Right, TextVAlignment::Bottom, "right bottom"},
    };
    for (const auto& c : cases) {
        Image image = TextRasterizer::getInstance().rasterize("ab", "DejaVu Sans", 20, Size(300, 200), c.h, c.v);
        ASSERT_EQ(image.getWidth(), 300);
        ASSERT_EQ(image.getHeight(), 200);
        Ink ink = inkOf(image);
        // Without ink the edges still hold their starting values, and the middles worked out below
        // would mean nothing.
        ASSERT_TRUE(ink.any()) << c.where;
        int midX = (ink.left + ink.right) / 2, midY = (ink.top + ink.bottom) / 2;
        switch (c.h) {
            // The margins leave room for the blank space a glyph has at its sides: in a box 300
            // wide, text on the right must reach past column 285 of 0 to 299.
            case TextHAlignment::Left: EXPECT_LT(ink.left, 10) << c.where; break;
            case TextHAlignment::Center: EXPECT_NEAR(midX, 150, 10) << c.where; break;
            case TextHAlignment::Right: EXPECT_GT(ink.right, 285) << c.where; break;
        }
        switch (c.v) {
            case TextVAlignment::Top: EXPECT_LT(ink.bottom, 30) << c.where; break;
            // "ab" has no part below the baseline, so the middle of its ink is not quite the
            // middle of its line; hence the wider tolerance of 12.
            case TextVAlignment::Center: EXPECT_NEAR(midY, 100, 12) << c.where; break;
            case TextVAlignment::Bottom: EXPECT_GT(ink.top, 170) << c.where; break;
        }
    }
}

TEST_F(FontTest, FontFileThatIsNoFontFallsBackWithOneLineNamingIt) {
    // The stream is a temporary that closes at the end of this statement, so the bytes are on disk
    // before the font is asked for.
    std::ofstream(resources_.file("broken.ttf")) << "not a font";
    LogCapture capture;
    Size size = TextRasterizer::getInstance().measure("Hello", "broken.ttf", 20);
    TextRasterizer::getInstance().measure("Hello", "broken.ttf", 20);
    // A width above zero shows that another font did the measuring.
    EXPECT_GT(size.width, 0.f);
    EXPECT_EQ(capture.count(resources_.file("broken.ttf")), 1u);
}
