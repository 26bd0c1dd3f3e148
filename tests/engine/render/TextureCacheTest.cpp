/*
 * Checks what the texture cache returns for good, unreadable and late-arriving pictures, and who
 * keeps a texture alive when the cache is emptied. The fixture points file lookup at the fixture
 * images plus a scratch folder, so tests can ask for files by bare name, and it empties the cache
 * before and after each test because the cache is shared by the whole process. Log captures count
 * how often a bad file is reported. Comparing pointers shows whether a load was shared or done
 * again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/FileUtils.h"
#include "support/ScratchDir.h"

using namespace engine;

using namespace std::string_literals;

namespace {

// Ends in a slash, so a file name can be appended directly and the result compared with a
// texture's path.
const std::string kImages = std::string(LUMETTA_TEST_FIXTURES) + "/images/";

// Looks pictures up in the fixtures (and a temp folder), and leaves the cache and the search
// paths as it found them.
class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils& files = FileUtils::getInstance();
        // The old paths must be copied before the root is changed below, or there would be nothing
        // correct to put back.
        savedPaths_ = files.getSearchPaths();
        files.setResourceRoot(kImages);
        files.addSearchPath(dir_.path());
        TextureCache::getInstance().removeAllTextures();
    }
    void TearDown() override {
        TextureCache::getInstance().removeAllTextures();
        FileUtils& files = FileUtils::getInstance();
        // The first saved path goes back as the root and the others follow from index 1 in their
        // old order, which decides where a name is found first. The saved list must hold at least
        // one path.
        files.setResourceRoot(savedPaths_.front());
        for (std::size_t i = 1; i < savedPaths_.size(); ++i) files.addSearchPath(savedPaths_[i]);
    }

    // Being a member, the folder exists before SetUp adds its path and is deleted only after
    // TearDown has restored the search paths.
    testsupport::ScratchDir dir_;
    std::vector<std::string> savedPaths_;
};

}  // namespace

TEST_F(TextureCacheTest, UnreadablePictureGivesCheckerPlaceholderAndOneLineNamingIt) {
    const std::string names[] = {"no_such_picture_1107.png", "not_a_picture.png"};
    for (const auto& name : names) {
        // A new capture for each name, so lines from the previous round cannot add to the count.
        LogCapture capture;
        Texture2D* first = TextureCache::getInstance().addImage(name);
        Texture2D* second = TextureCache::getInstance().addImage(name);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first, second);
        EXPECT_TRUE(first->isPlaceholder());
        EXPECT_EQ(first->getPixelsWide(), 64);
        EXPECT_EQ(first->getPixelsHigh(), 64);
        EXPECT_EQ(first->getPixel(0, 0), Color4B(255, 0, 255, 255));
        // The samples fit squares 8 pixels wide that change colour whenever x/8 + y/8 changes
        // parity: (8, 0) gives 1 and is white, (8, 8) gives 2 and is magenta, and (63, 48) gives 7
        // + 6 = 13 and is white.
        EXPECT_EQ(first->getPixel(8, 0), Color4B(255, 255, 255, 255));
        EXPECT_EQ(first->getPixel(8, 8), Color4B(255, 0, 255, 255));
        EXPECT_EQ(first->getPixel(63, 48), Color4B(255, 255, 255, 255));
        EXPECT_EQ(capture.count(name), 1u) << name;
    }
    EXPECT_EQ(TextureCache::getInstance().getTextureCount(), 0u);  // stand-ins are not cached by name
}

TEST_F(TextureCacheTest, AHostilePictureGivesThePlaceholderAndOneLineWithTheReason) {
    // Named as pictures the game ships, holding what a broken or planted file might.
    struct Case { const char* name; std::string bytes; const char* reason; };
    // The s suffix keeps the zero bytes inside a literal. Without it the conversion to std::string
    // would stop at the first zero, and the second case would become an empty file.
    const Case cases[] = {
        {"pnm_inside.png", "P6\n60000 60000\n255\n", "not a PNG or JPEG"},
        {"no_width.png", "\0\0\x02\0\0\0\0\0\0\0\0\0\0\0\x04\0\x20\x28"s, "not a PNG or JPEG"},
        {"huge.png", "\x89PNG\r\n\x1a\n\0\0\0\x0DIHDR\0\x01\x86\xA0\0\x01\x86\xA0\x08\x06\0\0\0"s,
         "100000 x 100000 pixels, beyond the limit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before addImage reads the file. Binary mode keeps newline bytes as written.
        std::ofstream(dir_.file(c.name), std::ios::binary) << c.bytes;
        LogCapture capture;
        Texture2D* texture = TextureCache::getInstance().addImage(c.name);
        ASSERT_NE(texture, nullptr);
        EXPECT_TRUE(texture->isPlaceholder());
        // With exactly one line captured, the two counts below prove that the name and the reason
        // stand in that same line. Stopping here on failure also keeps front() from being called
        // on an empty list.
        ASSERT_EQ(capture.lines().size(), 1u);
        EXPECT_EQ(capture.count(c.name), 1u);
        EXPECT_EQ(capture.count(c.reason), 1u) << capture.lines().front().text;
    }
}

TEST_F(TextureCacheTest, NameAndAbsolutePathShareOneTextureOfPremultipliedPixels) {
    Texture2D* byName = TextureCache::getInstance().addImage("rows_4x4.png");
    Texture2D* byPath = TextureCache::getInstance().addImage(kImages + "rows_4x4.png");
    EXPECT_EQ(byName, byPath);
    EXPECT_FALSE(byName->isPlaceholder());
    EXPECT_EQ(byName->getPath(), kImages + "rows_4x4.png");
    EXPECT_EQ(byName->getContentSize(), Size(4, 4));
    // Colour is stored already multiplied by alpha: full green at alpha 128 becomes 255 * 128 /
    // 255 = 128. At alpha 0, as in the next check, the colour channels become 0 too.
    EXPECT_EQ(byName->getPixel(1, 1), Color4B(0, 128, 0, 128));
    EXPECT_EQ(byName->getPixel(1, 3), Color4B(0, 0, 0, 0));
    EXPECT_EQ(TextureCache::getInstance().getTextureForKey("rows_4x4.png"), byName);
    EXPECT_EQ(TextureCache::getInstance().addImage("Rows_4x4.png")->isPlaceholder(), true);  // case counts
}

TEST_F(TextureCacheTest, PurgingDropsOnlyTheCachesOwnReferences) {
    std::filesystem::copy_file(kImages + "rows_4x4.png", dir_.file("spare.png"));
    TextureCache& cache = TextureCache::getInstance();
    // This holder adds a second reference beside the cache's own, while spare.png is left with
    // none but the cache's once it is loaded.
    RefPtr<Texture2D> held(cache.addImage("rows_4x4.png"));
    cache.addImage("spare.png");

    cache.removeUnusedTextures();
    EXPECT_EQ(cache.getTextureForKey("rows_4x4.png"), held.get());
    EXPECT_EQ(cache.getTextureForKey("spare.png"), nullptr);

    cache.removeAllTextures();
    EXPECT_EQ(cache.getTextureCount(), 0u);
    EXPECT_EQ(held->getReferenceCount(), 1u);               // the holder's, alive and whole
    EXPECT_EQ(held->getPixel(0, 0), Color4B(255, 0, 0, 255));
    Texture2D* reloaded = cache.addImage("rows_4x4.png");
    // The held texture still occupies its address, so a different pointer can only be a second
    // object.
    EXPECT_NE(reloaded, held.get());                         // read again from the file
    EXPECT_EQ(reloaded->getPixel(0, 0), Color4B(255, 0, 0, 255));
}

TEST_F(TextureCacheTest, PictureWrittenAfterAFailedLookupIsFoundNextTime) {
    std::string path = dir_.file("Image_Save.png");
    EXPECT_TRUE(TextureCache::getInstance().addImage(path)->isPlaceholder());
    // The same path was looked up without success just above; the load that follows passes only if
    // that failure was not remembered.
    ASSERT_TRUE(Image(6, 2, Color4B(0, 0, 255, 255)).saveToFile(path, false));
    Texture2D* photo = TextureCache::getInstance().addImage(path);
    EXPECT_FALSE(photo->isPlaceholder());
    EXPECT_EQ(photo->getPixelsWide(), 6);
}

// A picture decoded ahead on a worker becomes the texture a plain load makes; a file that cannot
// be had is still reported once, by the load that finds it so.
TEST_F(TextureCacheTest, APrefetchedPictureLoadsAsAPlainLoadWouldAndBadFilesAreReportedOnce) {
    TextureCache& cache = TextureCache::getInstance();
    // Kept beyond the purge, so the prefetched texture can be compared with it pixel by pixel and
    // cannot be given its address.
    RefPtr<Texture2D> plain(cache.addImage("rows_4x4.png"));
    cache.removeAllTextures();

    cache.prefetchImage("rows_4x4.png");
    cache.prefetchImage("rows_4x4.png");       // asked twice: decoded once
    cache.prefetchImage(kImages + "rows_4x4.png");  // the same file by its path
    // Nothing waits for the worker first, so the result must be the same whether decoding has
    // finished, is running or has not begun.
    Texture2D* ahead = cache.addImage("rows_4x4.png");
    EXPECT_NE(ahead, plain.get());
    EXPECT_EQ(ahead->getPath(), plain->getPath());
    EXPECT_EQ(ahead->getPixels(), plain->getPixels());
    EXPECT_EQ(ahead->getVisibleRect(), plain->getVisibleRect());
    EXPECT_EQ(cache.addImage(kImages + "rows_4x4.png"), ahead);
    cache.prefetchImage("rows_4x4.png");  // loaded already: nothing to do
    EXPECT_EQ(cache.addImage("rows_4x4.png"), ahead);

    for (const std::string name : {"not_a_picture.png", "no_such_picture_2210.png"}) {
        LogCapture capture;
        cache.prefetchImage(name);
        EXPECT_EQ(capture.count(name), 0u) << "the prefetch itself says nothing";
        EXPECT_TRUE(cache.addImage(name)->isPlaceholder());
        EXPECT_TRUE(cache.addImage(name)->isPlaceholder());
        // Three requests were made for this name, one prefetch and two loads, and they must leave
        // a single line between them.
        EXPECT_EQ(capture.count(name), 1u) << name;
    }

    cache.prefetchImage("rows_4x4.png");
    cache.removeAllTextures();  // with nothing loaded yet, a prefetch still running is dropped
    cache.prefetchImage("rows_4x4.png");
    // A second round of prefetch and purge straight after the first shows that a dropped request
    // does not block or revive a later one. The final load must still produce the right pixels.
    cache.removeAllTextures();
    EXPECT_EQ(cache.getTextureCount(), 0u);
    EXPECT_EQ(cache.addImage("rows_4x4.png")->getPixels(), plain->getPixels());
}
