#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Color.h"

namespace engine {

// A picture in memory: RGBA, 8 bits a channel, rows top first (row 0 is the top of the picture,
// as in the file and as a person sees it). A value type: copies copy the pixels.
//
// Pixels are either straight (as decoded from a file) or premultiplied by alpha (as textures keep
// them and as the framebuffer holds them); the image remembers which. Saving takes care of it:
// an RGBA file gets straight alpha back, an RGB file gets the colour channels as they are and
// drops alpha (for premultiplied pixels that is the picture over black).
//
// Loading reports failure through its result and an optional reason; it does not log, so that the
// caller, who knows what the picture was for, writes the one line naming the file.
class Image {
public:
    // The largest picture decoded: a side of kMaxSide pixels, kMaxPixels in all (64 MB of
    // pixels). The game's largest picture is 1024 x 768; a header stating more is refused before
    // any decoder allocates for it.
    static constexpr int kMaxSide = 8192;
    static constexpr long kMaxPixels = 4096L * 4096L;

    Image() = default;
    // A picture of the given size filled with one colour.
    Image(int width, int height, Color4B fill = Color4B(0, 0, 0, 0), bool premultiplied = false);

    // Decodes a PNG or JPEG file, told apart by its first bytes (never by its name); any other
    // format, a header stating no pixels or more than the limits above, a PNG cut short before
    // its IEND chunk or with a chunk that fails its CRC (ancillary ones too: a damaged file is
    // refused whole, at once), and a picture that decodes to no pixels are refused with the
    // reason. The path is used as given.
    bool initWithImageFile(const std::string& path, std::string* error = nullptr);
    // Decodes an encoded picture held in memory, as above.
    bool initWithImageData(const void* bytes, std::size_t length, std::string* error = nullptr);
    // Takes raw RGBA pixels, top row first; false (and the image untouched) when the size and
    // the pixel count disagree.
    bool initWithRawData(int width, int height, std::vector<uint8_t> rgba, bool premultiplied);

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    bool isEmpty() const { return width_ == 0 || height_ == 0; }
    const std::vector<uint8_t>& getData() const { return pixels_; }
    std::vector<uint8_t>& getData() { return pixels_; }
    bool hasPremultipliedAlpha() const { return premultiplied_; }

    // x from the left, y from the top. Out-of-range reads give transparent black.
    Color4B getPixel(int x, int y) const;
    void setPixel(int x, int y, Color4B color);

    // Multiplies the colour channels by alpha (rounded); does nothing when already done.
    void premultiplyAlpha();
    // The inverse, for saving with alpha; does nothing on straight pixels.
    void unpremultiplyAlpha();
    // Turns the rows upside down (the framebuffer's rows are bottom first).
    void flipVertically();

    // Writes a PNG: RGB without alpha, or RGBA. Encodes in memory and writes through a temporary
    // file in the target's directory that is renamed over the target, so the file is either the
    // old or the new one. False, with one log line naming the path, when it cannot be written.
    bool saveToFile(const std::string& path, bool withAlpha) const;
    // The PNG bytes saveToFile would write; empty on failure.
    std::string encodePNG(bool withAlpha) const;

private:
    int width_ = 0;
    int height_ = 0;
    bool premultiplied_ = false;
    std::vector<uint8_t> pixels_;
};

}  // namespace engine
