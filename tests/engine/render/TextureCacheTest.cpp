#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <thread>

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

// What loading one picture in a child process came to: a picture that never finishes decoding
// is killed there instead of stalling the test run.
struct ChildLoad {
    bool finished = false;
    bool placeholder = false;
    int logLines = 0;
    std::string err;  // what the decoders wrote on standard error
};

ChildLoad loadInChild(const testsupport::ScratchDir& dir, const std::string& name, double seconds) {
    const std::string errPath = dir.file("stderr.txt");
    const pid_t child = ::fork();
    if (child == 0) {
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (err < 0) ::_exit(100);
        ::dup2(err, 2);
        LogCapture capture;
        const bool placeholder = TextureCache::getInstance().addImage(name)->isPlaceholder();
        const int lines = static_cast<int>(std::min<std::size_t>(capture.count(name), 9));
        ::_exit((placeholder ? 10 : 0) + lines);
    }
    ChildLoad load;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    load.finished = WIFEXITED(status) && WEXITSTATUS(status) < 100;
    if (load.finished) {
        load.placeholder = WEXITSTATUS(status) >= 10;
        load.logLines = WEXITSTATUS(status) % 10;
    }
    std::ifstream in(errPath, std::ios::binary);
    load.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return load;
}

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
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"pnm_inside.png", "P6\n60000 60000\n255\n", "not a PNG or JPEG"},
        {"no_width.png", "\0\0\x02\0\0\0\0\0\0\0\0\0\0\0\x04\0\x20\x28"s, "not a PNG or JPEG"},
        {"huge.png", "\x89PNG\r\n\x1a\n\0\0\0\x0DIHDR\0\x01\x86\xA0\0\x01\x86\xA0\x08\x06\0\0\0"s,
         "100000 x 100000 pixels, beyond the limit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(dir_.file(c.name), std::ios::binary) << c.bytes;
        LogCapture capture;
        Texture2D* texture = TextureCache::getInstance().addImage(c.name);
        ASSERT_NE(texture, nullptr);
        EXPECT_TRUE(texture->isPlaceholder());
        ASSERT_EQ(capture.lines().size(), 1u);
        EXPECT_EQ(capture.count(c.name), 1u);
        EXPECT_EQ(capture.count(c.reason), 1u) << capture.lines().front().text;
    }
}

// Pictures saved by other tools carry ancillary chunks; cut short inside one, or damaged, such a
// picture is given up at once with one line, and the decoder's own warnings stay few.
TEST_F(TextureCacheTest, APictureCutShortOrDamagedInAnyChunkGivesThePlaceholderAtOnce) {
    std::ifstream in(kImages + "chunks_4x4.png", std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(whole.size(), 224u);  // chunks: IHDR 8, gAMA 33, tIME 49, tEXt 68, IDAT 130, tEXt 173, IEND 212
    std::string damaged = whole;
    damaged[90] ^= 0x20;  // a letter of the comment, under its old CRC
    struct Case {
        const char* what;
        std::string bytes;
        bool placeholder;
    };
    const Case cases[] = {
        {"whole", whole, false},
        {"cut inside gAMA", whole.substr(0, 41), true},
        {"cut inside tIME", whole.substr(0, 58), true},
        {"cut inside tEXt", whole.substr(0, 100), true},
        {"cut inside the tEXt after the pixels", whole.substr(0, 190), true},
        {"cut before IEND", whole.substr(0, 212), true},
        {"cut inside IEND", whole.substr(0, 220), true},
        {"a comment damaged under its CRC", damaged, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(dir_.file("backdrop.png"), std::ios::binary | std::ios::trunc) << c.bytes;
        const ChildLoad load = loadInChild(dir_, "backdrop.png", 20.0);
        ASSERT_TRUE(load.finished) << "still decoding after 20 s; standard error so far: " << load.err.substr(0, 200);
        EXPECT_EQ(load.placeholder, c.placeholder);
        EXPECT_EQ(load.logLines, c.placeholder ? 1 : 0);
        EXPECT_LT(load.err.size(), 1000u) << load.err.substr(0, 200);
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
    RefPtr<Texture2D> held(cache.addImage("rows_4x4.png"));
    cache.addImage("spare.png");

    cache.removeUnusedTextures();
    EXPECT_EQ(cache.getTextureForKey("rows_4x4.png"), held.get());
    EXPECT_EQ(cache.getTextureForKey("spare.png"), nullptr);

    cache.removeAllTextures();
    EXPECT_EQ(cache.getTextureCount(), 0u);
    EXPECT_EQ(held->getReferenceCount(), 1u);  // the holder's, alive and whole
    EXPECT_EQ(held->getPixel(0, 0), Color4B(255, 0, 0, 255));
    Texture2D* reloaded = cache.addImage("rows_4x4.png");
    EXPECT_NE(reloaded, held.get());  // read again from the file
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
    RefPtr<Texture2D> plain(cache.addImage("rows_4x4.png"));
    cache.removeAllTextures();

    cache.prefetchImage("rows_4x4.png");
    cache.prefetchImage("rows_4x4.png");            // asked twice: decoded once
    cache.prefetchImage(kImages + "rows_4x4.png");  // the same file by its path
    Texture2D* ahead = cache.addImage("rows_4x4.png");
    EXPECT_NE(ahead, plain.get());
    EXPECT_EQ(ahead->getPath(), plain->getPath());
    EXPECT_EQ(ahead->getPixels(), plain->getPixels());
    EXPECT_EQ(ahead->getVisibleRect(), plain->getVisibleRect());
    EXPECT_EQ(cache.addImage(kImages + "rows_4x4.png"), ahead);
    cache.prefetchImage("rows_4x4.png");  // loaded already: nothing to do
    EXPECT_EQ(cache.addImage("rows_4x4.png"), ahead);

    // The broken pixels fail inside the decoder, on the worker, whose error text must not
    // outlive it (the sanitizer build reports it as a leak).
    for (const std::string name : {"not_a_picture.png", "no_such_picture_2210.png", "bad_pixels.png"}) {
        LogCapture capture;
        cache.prefetchImage(name);
        EXPECT_EQ(capture.count(name), 0u) << "the prefetch itself says nothing";
        EXPECT_TRUE(cache.addImage(name)->isPlaceholder());
        EXPECT_TRUE(cache.addImage(name)->isPlaceholder());
        EXPECT_EQ(capture.count(name), 1u) << name;
    }

    cache.prefetchImage("rows_4x4.png");
    cache.removeAllTextures();  // with nothing loaded yet, a prefetch still running is dropped
    cache.prefetchImage("rows_4x4.png");
    cache.removeAllTextures();
    EXPECT_EQ(cache.getTextureCount(), 0u);
    EXPECT_EQ(cache.addImage("rows_4x4.png")->getPixels(), plain->getPixels());
}
