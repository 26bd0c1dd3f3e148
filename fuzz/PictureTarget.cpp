/*
 * Decodes the input as a picture and checks both outcomes: a refusal must give a reason and leave
 * the image empty, a success must keep to the size limits, have matching pixels and, when small,
 * survive a PNG round trip.
 */
#include <string>

#include "engine/render/Image.h"
#include "fuzz/FuzzTargets.h"

namespace lumetta::fuzz {

int fuzzPicture(const uint8_t* data, std::size_t size) {
    engine::Image image;
    std::string error;
    if (!image.initWithImageData(data, size, &error)) {
        if (error.empty()) fail("a refused picture gives no reason");
        if (!image.isEmpty()) fail("a refused picture leaves pixels");
        return 0;
    }
    const long width = image.getWidth(), height = image.getHeight();
    // The sides are checked before the product, so width * height is worked out only for sides
    // within kMaxSide.
    if (width <= 0 || height <= 0 || width > engine::Image::kMaxSide || height > engine::Image::kMaxSide ||
        width * height > engine::Image::kMaxPixels)
        fail("a decoded picture is outside the size limits");
    // Four bytes a pixel: 3 by 2 needs 24.
    if (image.getData().size() != static_cast<std::size_t>(width * height * 4))
        fail("a decoded picture's pixels do not match its size");
    // A small picture also goes through the writer and back, as a saved photo does.
    if (width * height <= 64 * 64) {
        const std::string png = image.encodePNG(true);
        engine::Image back;
        if (png.empty() || !back.initWithImageData(png.data(), png.size(), &error))
            fail("a decoded picture does not write as a PNG that reads back");
        else if (back.getData() != image.getData())
            fail("a decoded picture's PNG reads back with other pixels");
    }
    return 0;
}

}  // namespace lumetta::fuzz
