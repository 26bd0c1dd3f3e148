#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "support/ScratchDir.h"

using engine::Color4B;
using engine::Image;
using engine::LogCapture;

namespace {

const std::string kFixtures = std::string(LUMETTA_TEST_FIXTURES) + "/images/";

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct PngHeader {
    uint32_t width = 0, height = 0;
    int bitDepth = 0, colourType = -1;
};

// The IHDR chunk, which a PNG must start with.
PngHeader pngHeader(const std::string& bytes) {
    PngHeader h;
    if (bytes.size() < 29 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || bytes.compare(12, 4, "IHDR") != 0)
        return h;
    auto be32 = [&](std::size_t at) {
        return (uint32_t(uint8_t(bytes[at])) << 24) | (uint32_t(uint8_t(bytes[at + 1])) << 16) |
               (uint32_t(uint8_t(bytes[at + 2])) << 8) | uint32_t(uint8_t(bytes[at + 3]));
    };
    h.width = be32(16);
    h.height = be32(20);
    h.bitDepth = uint8_t(bytes[24]);
    h.colourType = uint8_t(bytes[25]);
    return h;
}

// Top row red, bottom row blue, a half-transparent green pixel (premultiplied) at (1, 0).
Image twoRowPicture() {
    Image image(3, 2, Color4B(255, 0, 0, 255), true);
    for (int x = 0; x < 3; ++x) image.setPixel(x, 1, Color4B(0, 0, 255, 255));
    image.setPixel(1, 0, Color4B(0, 128, 0, 128));
    return image;
}

}  // namespace

TEST(ImageTest, DecodesRowsTopFirstAndPremultipliesOnRequest) {
    Image image;
    ASSERT_TRUE(image.initWithImageFile(kFixtures + "rows_4x4.png"));
    ASSERT_EQ(image.getWidth(), 4);
    ASSERT_EQ(image.getHeight(), 4);
    EXPECT_FALSE(image.hasPremultipliedAlpha());
    EXPECT_EQ(image.getPixel(0, 0), Color4B(255, 0, 0, 255));
    EXPECT_EQ(image.getPixel(3, 1), Color4B(0, 255, 0, 128));
    EXPECT_EQ(image.getPixel(2, 2), Color4B(0, 0, 255, 255));
    EXPECT_EQ(image.getPixel(0, 3), Color4B(255, 255, 255, 0));

    image.premultiplyAlpha();
    image.premultiplyAlpha();  // a second call must not darken again
    EXPECT_TRUE(image.hasPremultipliedAlpha());
    EXPECT_EQ(image.getPixel(0, 0), Color4B(255, 0, 0, 255));
    EXPECT_EQ(image.getPixel(3, 1), Color4B(0, 128, 0, 128));
    EXPECT_EQ(image.getPixel(0, 3), Color4B(0, 0, 0, 0));
}

TEST(ImageTest, DecodesJpegAndReportsWhyAFileCannotBeRead) {
    testsupport::ScratchDir dir;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 24, SDL_PIXELFORMAT_RGB24);
    ASSERT_NE(surface, nullptr);
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 255));
    ASSERT_EQ(IMG_SaveJPG(surface, dir.file("blue.jpg").c_str(), 95), 0);
    SDL_FreeSurface(surface);

    Image jpeg;
    ASSERT_TRUE(jpeg.initWithImageFile(dir.file("blue.jpg")));
    EXPECT_EQ(jpeg.getWidth(), 16);
    EXPECT_EQ(jpeg.getHeight(), 8);
    Color4B p = jpeg.getPixel(8, 4);
    EXPECT_LT(p.r, 10);
    EXPECT_GT(p.b, 245);
    EXPECT_EQ(p.a, 255);

    struct Case { std::string path; std::string reason; };
    const Case cases[] = {
        {dir.file("missing.png"), "cannot open"},
        {kFixtures + "not_a_picture.png", "cannot decode"},
    };
    for (const auto& c : cases) {
        Image image;
        std::string error;
        EXPECT_FALSE(image.initWithImageFile(c.path, &error)) << c.path;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_TRUE(image.isEmpty());
    }
}

TEST(ImageTest, SavesRgbPngWithoutAlphaTopRowFirst) {
    testsupport::ScratchDir dir;
    std::string path = dir.file("Image_Save.png");
    ASSERT_TRUE(twoRowPicture().saveToFile(path, false));

    PngHeader header = pngHeader(readBytes(path));
    EXPECT_EQ(header.width, 3u);
    EXPECT_EQ(header.height, 2u);
    EXPECT_EQ(header.bitDepth, 8);
    EXPECT_EQ(header.colourType, 2);  // truecolour, no alpha channel

    Image back;
    ASSERT_TRUE(back.initWithImageFile(path));
    EXPECT_EQ(back.getPixel(0, 0), Color4B(255, 0, 0, 255));
    EXPECT_EQ(back.getPixel(2, 1), Color4B(0, 0, 255, 255));
    EXPECT_EQ(back.getPixel(1, 0), Color4B(0, 128, 0, 255));  // premultiplied colour = over black
}

TEST(ImageTest, SavesRgbaPngWithStraightAlpha) {
    testsupport::ScratchDir dir;
    std::string path = dir.file("with_alpha.png");
    ASSERT_TRUE(twoRowPicture().saveToFile(path, true));
    EXPECT_EQ(pngHeader(readBytes(path)).colourType, 6);  // truecolour with alpha
    Image back;
    ASSERT_TRUE(back.initWithImageFile(path));
    EXPECT_EQ(back.getPixel(1, 0), Color4B(0, 255, 0, 128));
    EXPECT_EQ(back.getPixel(0, 1), Color4B(0, 0, 255, 255));
}

TEST(ImageTest, SaveReplacesTheFileWholeAndLeavesNoTemporaryBehind) {
    testsupport::ScratchDir dir;
    std::string path = dir.file("photo.png");
    ASSERT_TRUE(Image(8, 8, Color4B(255, 0, 0, 255)).saveToFile(path, false));
    ASSERT_TRUE(Image(5, 3, Color4B(0, 255, 0, 255)).saveToFile(path, false));

    Image back;
    ASSERT_TRUE(back.initWithImageFile(path));
    EXPECT_EQ(back.getWidth(), 5);
    EXPECT_EQ(back.getPixel(4, 2), Color4B(0, 255, 0, 255));
    std::size_t entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        ++entries;
        EXPECT_EQ(entry.path().filename(), "photo.png");
    }
    EXPECT_EQ(entries, 1u);
}

TEST(ImageTest, SaveReportsFailureWithALineNamingThePath) {
    testsupport::ScratchDir dir;
    std::ofstream(dir.file("plain_file")) << "x";
    const std::string paths[] = {
        dir.file("no_such_dir/out.png"),
        dir.file("plain_file/out.png"),  // the parent is a file
    };
    for (const auto& path : paths) {
        LogCapture capture;
        EXPECT_FALSE(Image(2, 2, Color4B(1, 2, 3, 255)).saveToFile(path, false)) << path;
        EXPECT_EQ(capture.count(path), 1u) << path;
    }
    LogCapture capture;
    EXPECT_FALSE(Image().saveToFile(dir.file("empty.png"), false));
    EXPECT_TRUE(capture.contains("empty.png"));
    EXPECT_FALSE(std::filesystem::exists(dir.file("empty.png")));
}

TEST(ImageTest, RawDataMustMatchItsSizeAndFlipTurnsRowsOver) {
    Image image;
    EXPECT_FALSE(image.initWithRawData(2, 2, std::vector<uint8_t>(12), false));
    EXPECT_TRUE(image.isEmpty());
    std::vector<uint8_t> rows = {1, 1, 1, 255, 2, 2, 2, 255, 3, 3, 3, 255};  // 1 x 3, one pixel a row
    ASSERT_TRUE(image.initWithRawData(1, 3, rows, true));
    image.flipVertically();
    EXPECT_EQ(image.getPixel(0, 0), Color4B(3, 3, 3, 255));
    EXPECT_EQ(image.getPixel(0, 1), Color4B(2, 2, 2, 255));
    EXPECT_EQ(image.getPixel(0, 2), Color4B(1, 1, 1, 255));
}
