/*
 * Checks how Image reads pictures, refuses bad ones, changes its pixels and saves them as PNG.
 * Some helpers build file headers byte by byte with no picture behind them, so that size limits
 * can be tried without huge files. Another reads the header of a saved file directly,
 * independently of Image's own loading. Saved pictures are then loaded again to compare pixels, in
 * scratch folders the tests make for themselves.
 */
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

using namespace std::string_literals;

namespace {

const std::string kFixtures = std::string(LUMETTA_TEST_FIXTURES) + "/images/";

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A colourType of -1 marks a header that could not be read, since 0 is a valid PNG colour type
// (greyscale).
struct PngHeader {
    uint32_t width = 0, height = 0;
    int bitDepth = 0, colourType = -1;
};

// The IHDR chunk, which a PNG must start with.
PngHeader pngHeader(const std::string& bytes) {
    PngHeader h;
    // The 29 bytes are 8 of signature, 4 of chunk length, 4 of chunk type and the 13 of IHDR data,
    // which begin at offset 16. Anything shorter or different returns the default header, so
    // nothing is read past the end.
    if (bytes.size() < 29 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || bytes.compare(12, 4, "IHDR") != 0)
        return h;
    auto be32 = [&](std::size_t at) {
        // Each byte goes through uint8_t first: where char is signed, 0xFF would otherwise widen
        // to 0xFFFFFFFF and swamp the other bytes.
        return (uint32_t(uint8_t(bytes[at])) << 24) | (uint32_t(uint8_t(bytes[at + 1])) << 16) |
               (uint32_t(uint8_t(bytes[at + 2])) << 8) | uint32_t(uint8_t(bytes[at + 3]));
    };
    h.width = be32(16);
    h.height = be32(20);
    h.bitDepth = uint8_t(bytes[24]);
    h.colourType = uint8_t(bytes[25]);
    return h;
}

// Writes the lowest `bytes` bytes of v, highest first, and drops the rest: be(13, 4) gives 00 00
// 00 0D and be(16, 2) gives 00 10.
std::string be(uint32_t v, int bytes) {
    std::string out;
    for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    return out;
}

// The first bytes of a PNG stating the size; nothing of the picture follows.
std::string pngStating(uint32_t width, uint32_t height) {
    // The s suffix keeps the zero bytes, at which a plain C string would end. 13 is the length of
    // the IHDR data: two sizes of 4 bytes, then 8 bits per channel, colour type 6 (RGBA) and three
    // zeros. The last four bytes fill the place of the checksum.
    return "\x89PNG\r\n\x1a\n"s + be(13, 4) + "IHDR" + be(width, 4) + be(height, 4) + "\x08\x06\x00\x00\x00"s +
           be(0, 4);
}

// The first bytes of a JPEG (an APP0 segment, then the frame header) stating the size.
std::string jpegStating(uint32_t width, uint32_t height) {
    // 16 and 17 are the segment lengths, which in a JPEG count their own two bytes. The frame
    // header states the height before the width, the other way round from PNG, and has 2 bytes for
    // each, so 65535 is the most it can state.
    return "\xFF\xD8\xFF\xE0"s + be(16, 2) + "JFIF\0\x01\x01\0\0\x01\0\x01\0\0"s + "\xFF\xC0"s + be(17, 2) + "\x08" +
           be(height, 2) + be(width, 2) + "\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01"s;
}

// Top row red, bottom row blue, a half-transparent green pixel (premultiplied) at (1, 0).
Image twoRowPicture() {
    Image image(3, 2, Color4B(255, 0, 0, 255), true);
    for (int x = 0; x < 3; ++x) image.setPixel(x, 1, Color4B(0, 0, 255, 255));
    // With premultiplied colour, green 128 at alpha 128 stands for full green at half opacity.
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
    // Loading leaves the colour as the file has it: green stays 255 although alpha is 128.
    EXPECT_EQ(image.getPixel(3, 1), Color4B(0, 255, 0, 128));
    EXPECT_EQ(image.getPixel(2, 2), Color4B(0, 0, 255, 255));
    EXPECT_EQ(image.getPixel(0, 3), Color4B(255, 255, 255, 0));

    image.premultiplyAlpha();
    // Going over the pixels twice would take this green from 255 to 128 and then to about 64.
    image.premultiplyAlpha();  // a second call must not darken again
    EXPECT_TRUE(image.hasPremultipliedAlpha());
    EXPECT_EQ(image.getPixel(0, 0), Color4B(255, 0, 0, 255));
    EXPECT_EQ(image.getPixel(3, 1), Color4B(0, 128, 0, 128));
    // At alpha 0 the white is multiplied away, so the colour cannot be got back afterwards.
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
    // JPEG is lossy, so the blue may come back a few steps off. It has no alpha either, and the
    // pixels must come out opaque.
    Color4B p = jpeg.getPixel(8, 4);
    EXPECT_LT(p.r, 10);
    EXPECT_GT(p.b, 245);
    EXPECT_EQ(p.a, 255);

    struct Case {
        std::string path;
        std::string reason;
    };
    const Case cases[] = {
        {dir.file("missing.png"), "cannot open"},
        {kFixtures + "not_a_picture.png", "cannot decode"},
    };
    for (const auto& c : cases) {
        Image image;
        std::string error;
        EXPECT_FALSE(image.initWithImageFile(c.path, &error)) << c.path;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // After a failed load the image holds no pixels, so a caller cannot draw something half
        // read.
        EXPECT_TRUE(image.isEmpty());
    }
}

TEST(ImageTest, RefusesOtherFormatsAndStatedSizesBeyondTheLimitsBeforeDecoding) {
    const std::string hugeSide = std::to_string(Image::kMaxSide + 1);
    struct Case {
        const char* what;
        std::string bytes;
        std::string reason;
    };
    // None of these entries has picture data, so getting the expected reason shows that the header
    // alone decided. The pixel count is limited apart from the sides, and needs wide arithmetic:
    // 0xFFFFFFFF x 0xFFFFFFFF would wrap round to 1 in 32 bits. The cut PNG ends after 19 bytes,
    // three bytes into its width, and the last JPEG has only its start and end markers.
    const Case cases[] = {
        // Other formats' headers, 19 bytes or so, that their decoders would allocate gigabytes for.
        {"a PNM stating 60000 x 60000", "P6\n60000 60000\n255\n", "not a PNG or JPEG"},
        {"a GIF stating 65535 x 65535", "GIF89a\xFF\xFF\xFF\xFF\x00\x00\x00"s, "not a PNG or JPEG"},
        {"a TGA of no width", "\0\0\x02\0\0\0\0\0\0\0\0\0\0\0\x04\0\x20\x28"s, "not a PNG or JPEG"},
        {"a BMP", "BM\x36\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\xFF\xFF\0\0\xFF\xFF\0\0\x01\0\x18\0"s, "not a PNG or JPEG"},
        {"a PNG too wide", pngStating(Image::kMaxSide + 1, 1), hugeSide + " x 1 pixels, beyond the limit"},
        {"a PNG too tall", pngStating(1, 100000), "1 x 100000 pixels, beyond the limit"},
        {"a PNG of too many pixels", pngStating(4097, 4097), "4097 x 4097 pixels, beyond the limit"},
        {"a PNG stating the most a header can", pngStating(0xFFFFFFFF, 0xFFFFFFFF), "beyond the limit"},
        {"a JPEG too wide", jpegStating(60000, 60000), "60000 x 60000 pixels, beyond the limit"},
        {"a PNG of no width", pngStating(0, 16), "no pixels"},
        {"a PNG of no height", pngStating(16, 0), "no pixels"},
        {"a JPEG of no height", jpegStating(16, 0), "no pixels"},
        {"a PNG cut inside its header", pngStating(16, 16).substr(0, 19), "no picture header"},
        {"a JPEG with no frame header", "\xFF\xD8\xFF\xD9"s, "no picture header"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Image image;
        std::string error;
        // The length is passed along because most of these byte strings contain zeros.
        EXPECT_FALSE(image.initWithImageData(c.bytes.data(), c.bytes.size(), &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_TRUE(image.isEmpty());
        EXPECT_TRUE(image.getData().empty());
    }
    // Within the limits the header check lets a real picture through to its decoder.
    Image within;
    // This guards against a check so strict that it turns everything away.
    ASSERT_TRUE(within.initWithImageFile(kFixtures + "rows_4x4.png"));
    EXPECT_EQ(within.getWidth(), 4);
}

TEST(ImageTest, SavesRgbPngWithoutAlphaTopRowFirst) {
    testsupport::ScratchDir dir;
    std::string path = dir.file("Image_Save.png");
    ASSERT_TRUE(twoRowPicture().saveToFile(path, false));

    // The header is read from the file's bytes, because a loaded Image reports an alpha for every
    // pixel and would hide whether the file stores one.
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
    // PNG stores straight alpha, so the premultiplied colour is divided back out on saving: 128 x
    // 255 / 128 = 255.
    EXPECT_EQ(back.getPixel(1, 0), Color4B(0, 255, 0, 128));
    EXPECT_EQ(back.getPixel(0, 1), Color4B(0, 0, 255, 255));
}

TEST(ImageTest, SaveReplacesTheFileWholeAndLeavesNoTemporaryBehind) {
    testsupport::ScratchDir dir;
    std::string path = dir.file("photo.png");
    ASSERT_TRUE(Image(8, 8, Color4B(255, 0, 0, 255)).saveToFile(path, false));
    // The second picture has another size and colour, so anything left of the first would show in
    // the checks below.
    ASSERT_TRUE(Image(5, 3, Color4B(0, 255, 0, 255)).saveToFile(path, false));

    Image back;
    ASSERT_TRUE(back.initWithImageFile(path));
    EXPECT_EQ(back.getWidth(), 5);
    EXPECT_EQ(back.getPixel(4, 2), Color4B(0, 255, 0, 255));
    std::size_t entries = 0;
    // A temporary file left beside the picture would turn up here as a second entry or another
    // name.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        ++entries;
        EXPECT_EQ(entry.path().filename(), "photo.png");
    }
    EXPECT_EQ(entries, 1u);
}

TEST(ImageTest, SaveReportsFailureWithALineNamingThePath) {
    testsupport::ScratchDir dir;
    std::ofstream(dir.file("plain_file")) << "x";
    // Both paths fail because of what is on disk, not because of permissions, so the result is the
    // same for a user with full rights.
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
    // An image without pixels is refused before a file appears at the path.
    EXPECT_FALSE(Image().saveToFile(dir.file("empty.png"), false));
    EXPECT_TRUE(capture.contains("empty.png"));
    EXPECT_FALSE(std::filesystem::exists(dir.file("empty.png")));
}

TEST(ImageTest, RawDataMustMatchItsSizeAndFlipTurnsRowsOver) {
    Image image;
    // 2 x 2 pixels of 4 bytes need 16; 12 would be enough only for three channels.
    EXPECT_FALSE(image.initWithRawData(2, 2, std::vector<uint8_t>(12), false));
    EXPECT_TRUE(image.isEmpty());
    std::vector<uint8_t> rows = {1, 1, 1, 255, 2, 2, 2, 255, 3, 3, 3, 255};  // 1 x 3, one pixel a row
    ASSERT_TRUE(image.initWithRawData(1, 3, rows, true));
    image.flipVertically();
    EXPECT_EQ(image.getPixel(0, 0), Color4B(3, 3, 3, 255));
    // With an odd number of rows the middle one keeps its place while the outer two change over.
    EXPECT_EQ(image.getPixel(0, 1), Color4B(2, 2, 2, 255));
    EXPECT_EQ(image.getPixel(0, 2), Color4B(1, 1, 1, 255));
}
