/*
 * Decodes PNG and JPEG data into tightly packed RGBA rows, edits those pixels and encodes them as
 * PNG. Loading checks the format, the stated size and, for PNG, the chunk structure before
 * SDL_image sees any bytes, and replaces the image's members only after decoding and conversion
 * have succeeded. A flag records whether the colours are multiplied by alpha; the two alpha
 * conversions and the PNG writer rely on it being right. Encoding goes through a set of SDL_RWops
 * callbacks that collect the output in a string.
 */
#include "engine/render/Image.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/base/Crc32.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace engine {

namespace {

// A growable in-memory sink for SDL2_image's PNG writer, which only knows SDL_RWops.
struct MemorySink {
    std::string bytes;
    std::size_t position = 0;
};

Sint64 sinkSize(SDL_RWops* rw) {
    return static_cast<Sint64>(static_cast<MemorySink*>(rw->hidden.unknown.data1)->bytes.size());
}

// A target past the end is accepted: the string stays as long as it was until sinkWrite() fills
// the gap with zero bytes.
Sint64 sinkSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    auto* sink = static_cast<MemorySink*>(rw->hidden.unknown.data1);
    Sint64 base = whence == RW_SEEK_SET   ? 0
                  : whence == RW_SEEK_CUR ? static_cast<Sint64>(sink->position)
                                          : static_cast<Sint64>(sink->bytes.size());
    Sint64 target = base + offset;
    if (target < 0) return SDL_SetError("seek before the start");
    sink->position = static_cast<std::size_t>(target);
    return target;
}

// The sink is only written to, so every read reports zero objects.
size_t sinkRead(SDL_RWops*, void*, size_t, size_t) { return 0; }

size_t sinkWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* sink = static_cast<MemorySink*>(rw->hidden.unknown.data1);
    std::size_t n = size * count;
    // Grows only when the write passes the end; after a seek back, existing bytes are overwritten
    // in place. With 10 bytes held and position 8, writing 4 makes the string 12 long.
    if (sink->bytes.size() < sink->position + n) sink->bytes.resize(sink->position + n);
    std::memcpy(&sink->bytes[sink->position], data, n);
    sink->position += n;
    // SDL2 expects the number of objects written, not the number of bytes.
    return count;
}

// Frees only the SDL_RWops. The MemorySink belongs to encodePNG(), which still reads its bytes
// after the close.
int sinkClose(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

// Adding 127 rounds to the nearest value: c 200 with a 128 gives (25600 + 127) / 255 = 100. Alpha
// 255 returns c unchanged and alpha 0 gives 0.
uint8_t premultiplied(uint8_t c, uint8_t a) { return static_cast<uint8_t>((c * a + 127) / 255); }

// Reads up to four bytes, most significant first, as PNG and JPEG store numbers: 0x01 0x02 gives
// 258. The caller makes sure the bytes are there.
uint32_t bigEndian(const uint8_t* p, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | p[i];
    return v;
}

enum class Format { Unknown, Png, Jpeg };

// The format a picture's first bytes say, and the size its header states, read before any
// decoder is given the bytes: the decoders allocate for the stated size first.
struct Stated {
    Format format = Format::Unknown;
    uint32_t width = 0, height = 0;
    bool sized = false;  // the header was found and read
};

// Leaves `sized` false when the format is recognised but its header is missing or cut off, which
// refusal() reports differently from an unknown format.
Stated statedSize(const uint8_t* b, std::size_t n) {
    Stated s;
    static const uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (n >= 8 && std::memcmp(b, kPngSignature, 8) == 0) {
        s.format = Format::Png;
        // The IHDR chunk comes first: length, type, width, height.
        if (n >= 24 && std::memcmp(b + 12, "IHDR", 4) == 0) {
            // After the 8-byte signature come the length at 8 and the type at 12, so the width is
            // at 16 and the height at 20; hence the 24 bytes required above.
            s.width = bigEndian(b + 16, 4);
            s.height = bigEndian(b + 20, 4);
            s.sized = true;
        }
        return s;
    }
    if (n >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) {
        s.format = Format::Jpeg;
        // Walk the marker segments up to the frame header (SOF0..SOF15 but DHT, JPG and DAC).
        std::size_t at = 2;
        while (at + 4 <= n && b[at] == 0xFF) {
            const uint8_t marker = b[at + 1];
            // Any number of 0xFF bytes may precede a marker code, so step one byte and look again.
            if (marker == 0xFF) {  // fill byte
                ++at;
                continue;
            }
            if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
                at += 2;
                continue;
            }
            if (marker == 0xDA || marker == 0xD9) break;  // scan data or the end before any frame
            const std::size_t length = bigEndian(b + at + 2, 2);
            const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (frame) {
                // The frame header holds marker (2 bytes), length (2), precision (1), height (2)
                // and width (2): nine bytes, with the height before the width.
                if (at + 9 > n) break;
                s.height = bigEndian(b + at + 5, 2);
                s.width = bigEndian(b + at + 7, 2);
                s.sized = true;
                break;
            }
            // The length counts its own two bytes, so a smaller value cannot be a real segment and
            // the walk stops unsized.
            if (length < 2) break;
            // The length leaves out the two marker bytes, so they are added: a segment at 2 with
            // length 16 is followed by one at 20.
            at += 2 + length;
        }
    }
    return s;
}

// Why a PNG's chunks cannot all be read; "" when every chunk up to IEND is whole and matches its
// CRC. Checked before the decoder sees the bytes: SDL_image's reader gives the decoder no error
// for a read past the end, so a file cut inside an ancillary chunk (which the decoder only warns
// about) had it read the same bytes, and warn, for ever; and a damaged chunk is as good as a cut.
std::string pngChunksBroken(const uint8_t* b, std::size_t n) {
    // The chunk's type as the log line shows it: four letters, or "unnamed" for other bytes.
    auto name = [](const uint8_t* type) {
        for (int i = 0; i < 4; ++i)
            if (!std::isalpha(type[i])) return std::string("unnamed");
        return std::string(reinterpret_cast<const char*>(type), 4);
    };
    std::size_t at = 8;  // after the signature
    // Twelve bytes is the smallest chunk: length, type and CRC of four bytes each, around no data.
    // This condition also keeps the subtraction in the length check below from wrapping.
    while (at + 12 <= n) {
        const uint64_t length = bigEndian(b + at, 4);
        if (length > n - at - 12) return "cut short inside its " + name(b + at + 4) + " chunk";
        const uint8_t* typeAndData = b + at + 4;
        const std::size_t size = 4 + static_cast<std::size_t>(length);
        // The CRC covers the type and the data but not the length field, and is stored right after
        // the data.
        if (crc32(typeAndData, size) != bigEndian(typeAndData + size, 4))
            return "damaged: its " + name(typeAndData) + " chunk fails its CRC";
        // Bytes after IEND are not looked at.
        if (std::memcmp(typeAndData, "IEND", 4) == 0) return "";
        // An IHDR chunk at 8 with 13 bytes of data takes 25 in all, so the next chunk starts at
        // 33.
        at += 12 + static_cast<std::size_t>(length);
    }
    return "cut short before its end";
}

// Why a picture whose header says this cannot be taken; "" when it can be decoded.
std::string refusal(const Stated& s) {
    // The order matters: width and height are still 0 when no header was read, so the format and
    // `sized` are tested before the zero size.
    if (s.format == Format::Unknown) return "cannot decode: not a PNG or JPEG picture";
    if (!s.sized) return "cannot decode: no picture header";
    if (s.width == 0 || s.height == 0) return "the picture has no pixels";
    // The product is taken in 64 bits because in 32 bits a size such as 65536 x 65536 would wrap
    // to 0 and pass the pixel limit.
    if (s.width > static_cast<uint32_t>(Image::kMaxSide) || s.height > static_cast<uint32_t>(Image::kMaxSide) ||
        static_cast<uint64_t>(s.width) * s.height > static_cast<uint64_t>(Image::kMaxPixels))
        return "the picture states " + std::to_string(s.width) + " x " + std::to_string(s.height) +
               " pixels, beyond the limit of " + std::to_string(Image::kMaxSide) + " a side and " +
               std::to_string(Image::kMaxPixels) + " in all";
    return "";
}

}  // namespace

// Negative sides become 0 and give an empty picture. The fill is stored as given;
// `premultipliedPixels` only states which form it is in and converts nothing.
Image::Image(int width, int height, Color4B fill, bool premultipliedPixels)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), premultiplied_(premultipliedPixels) {
    pixels_.resize(static_cast<std::size_t>(width_) * height_ * 4);
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = fill.r;
        pixels_[i + 1] = fill.g;
        pixels_[i + 2] = fill.b;
        pixels_[i + 3] = fill.a;
    }
}

bool Image::initWithImageFile(const std::string& path, std::string* error) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) {
        if (error) *error = "cannot open the file";
        return false;
    }
    // SDL returns a negative size when it cannot tell. That gives an empty buffer, as an empty
    // file does, and initWithImageData() then reports "no picture data".
    Sint64 size = SDL_RWsize(rw);
    std::string bytes(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
    std::size_t got = bytes.empty() ? 0 : SDL_RWread(rw, bytes.data(), 1, bytes.size());
    SDL_RWclose(rw);
    // Read with an object size of 1, so `got` counts bytes and a short read shows up here.
    if (got != bytes.size()) {
        if (error) *error = "cannot read the file";
        return false;
    }
    return initWithImageData(bytes.data(), bytes.size(), error);
}

// On any failure the image keeps its previous size and pixels, and the reason goes to `error` when
// it is given. On success `error` is not touched.
bool Image::initWithImageData(const void* bytes, std::size_t length, std::string* error) {
    auto fail = [error](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (!bytes || length == 0) return fail("no picture data");
    // SDL_RWFromConstMem takes the length as an int, so a larger one could not be passed on.
    if (length > static_cast<std::size_t>(INT32_MAX)) return fail("the file is too large");
    const Stated stated = statedSize(static_cast<const uint8_t*>(bytes), length);
    if (const std::string why = refusal(stated); !why.empty()) return fail(why);
    if (stated.format == Format::Png) {
        if (const std::string why = pngChunksBroken(static_cast<const uint8_t*>(bytes), length); !why.empty())
            return fail("cannot decode: the picture is " + why);
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(length));
    if (!rw) return fail(std::string("cannot decode: ") + SDL_GetError());
    // Only the decoder of the format the header names: SDL_image's guess by content would hand
    // any other format's header to its decoder, unchecked.
    SDL_Surface* decoded = stated.format == Format::Png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
    // The surface holds its own decoded pixels, so the stream can be closed before the result is
    // looked at.
    SDL_RWclose(rw);
    if (!decoded) return fail(std::string("cannot decode: ") + IMG_GetError());
    if (decoded->w <= 0 || decoded->h <= 0) {
        SDL_FreeSurface(decoded);
        return fail("the picture has no pixels");
    }
    // A picture decoded as RGBA already is read as it is, without a converted copy.
    SDL_Surface* rgba = decoded;
    if (decoded->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
        // The decoded surface is released whether or not the conversion worked; from here on
        // `rgba` is the only surface left to free.
        SDL_FreeSurface(decoded);
    }
    if (!rgba) return fail(std::string("cannot convert: ") + SDL_GetError());
    width_ = rgba->w;
    height_ = rgba->h;
    // The decoded colours are straight, so the flag is cleared even if this image held
    // premultiplied pixels before.
    premultiplied_ = false;
    pixels_.resize(static_cast<std::size_t>(width_) * height_ * 4);
    SDL_LockSurface(rgba);
    const auto* src = static_cast<const uint8_t*>(rgba->pixels);
    // Copied row by row because a surface row may be padded: `pitch` is its real length in bytes,
    // while pixels_ has exactly width * 4 bytes a row.
    for (int y = 0; y < height_; ++y)
        std::memcpy(&pixels_[static_cast<std::size_t>(y) * width_ * 4], src + static_cast<std::size_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(width_) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

bool Image::initWithRawData(int width, int height, std::vector<uint8_t> rgba, bool premultipliedPixels) {
    // The buffer must match the size exactly: 2 x 3 needs 24 bytes, and a side of 0 needs an empty
    // one. A mismatch leaves the image unchanged.
    if (width < 0 || height < 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) return false;
    width_ = width;
    height_ = height;
    premultiplied_ = premultipliedPixels;
    pixels_ = std::move(rgba);
    return true;
}

Color4B Image::getPixel(int x, int y) const {
    // Outside the picture the answer is transparent black, so callers may probe past the edges.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color4B(0, 0, 0, 0);
    const uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return Color4B(p[0], p[1], p[2], p[3]);
}

// The colour is stored as it is, so it has to be in the form the image is in, premultiplied or
// straight. Positions outside are ignored.
void Image::setPixel(int x, int y, Color4B color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    p[0] = color.r;
    p[1] = color.g;
    p[2] = color.b;
    p[3] = color.a;
}

void Image::premultiplyAlpha() {
    // The flag makes a second call harmless; multiplying twice would darken the colours.
    if (premultiplied_) return;
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        uint8_t a = pixels_[i + 3];
        pixels_[i] = premultiplied(pixels_[i], a);
        pixels_[i + 1] = premultiplied(pixels_[i + 1], a);
        pixels_[i + 2] = premultiplied(pixels_[i + 2], a);
    }
    premultiplied_ = true;
}

// Only approximately reverses premultiplyAlpha(), which rounds to whole bytes: 200 at alpha 128 is
// stored as 100 and comes back as (25500 + 64) / 128 = 199. Where alpha is 0 the colour is lost
// and stays 0.
void Image::unpremultiplyAlpha() {
    if (!premultiplied_) return;
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        unsigned a = pixels_[i + 3];
        for (int c = 0; c < 3; ++c) {
            unsigned v = pixels_[i + c];
            // Adding a / 2 rounds to nearest. The cap is for colours larger than their alpha: 200
            // at alpha 100 would give 510, too much for a byte.
            pixels_[i + c] = a == 0 ? 0 : static_cast<uint8_t>(std::min(255u, (v * 255 + a / 2) / a));
        }
    }
    premultiplied_ = false;
}

void Image::flipVertically() {
    if (isEmpty()) return;
    std::size_t rowBytes = static_cast<std::size_t>(width_) * 4;
    std::vector<uint8_t> row(rowBytes);
    // The two indices meet in the middle, so with five rows 0 and 4 swap, then 1 and 3, and row 2
    // stays.
    for (int top = 0, bottom = height_ - 1; top < bottom; ++top, --bottom) {
        uint8_t* a = &pixels_[top * rowBytes];
        uint8_t* b = &pixels_[bottom * rowBytes];
        std::memcpy(row.data(), a, rowBytes);
        std::memcpy(a, b, rowBytes);
        std::memcpy(b, row.data(), rowBytes);
    }
}

// Returns an empty string for an empty picture and for every failure, so callers test for
// emptiness.
std::string Image::encodePNG(bool withAlpha) const {
    if (isEmpty()) return "";
    SDL_Surface* surface = nullptr;
    if (withAlpha) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
        if (!surface) return "";
        // PNG stores straight alpha. The conversion is done on a copy because this method must not
        // change the image; for a picture that is already straight it changes nothing.
        Image straight = *this;
        straight.unpremultiplyAlpha();
        for (int y = 0; y < height_; ++y)
            std::memcpy(static_cast<uint8_t*>(surface->pixels) + static_cast<std::size_t>(y) * surface->pitch,
                        &straight.pixels_[static_cast<std::size_t>(y) * width_ * 4],
                        static_cast<std::size_t>(width_) * 4);
    } else {
        // Without alpha the stored colours are written as they are. Premultiplied pixels therefore
        // look as if drawn over black, and straight ones show their full colour even where they
        // were transparent.
        surface = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 24, SDL_PIXELFORMAT_RGB24);
        if (!surface) return "";
        for (int y = 0; y < height_; ++y) {
            uint8_t* dst = static_cast<uint8_t*>(surface->pixels) + static_cast<std::size_t>(y) * surface->pitch;
            const uint8_t* src = &pixels_[static_cast<std::size_t>(y) * width_ * 4];
            for (int x = 0; x < width_; ++x) {
                // Four source bytes become three, and the alpha at src[x * 4 + 3] is left out.
                dst[x * 3] = src[x * 4];
                dst[x * 3 + 1] = src[x * 4 + 1];
                dst[x * 3 + 2] = src[x * 4 + 2];
            }
        }
    }
    MemorySink sink;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        SDL_FreeSurface(surface);
        return "";
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    // The callbacks find the sink through this pointer, so it must be set before the writer runs,
    // and `sink` must outlive `rw`.
    rw->hidden.unknown.data1 = &sink;
    rw->size = sinkSize;
    rw->seek = sinkSeek;
    rw->read = sinkRead;
    rw->write = sinkWrite;
    rw->close = sinkClose;
    // The last argument makes SDL_image close `rw`, which frees it through sinkClose(); it must
    // not be used or closed again afterwards.
    int result = IMG_SavePNG_RW(surface, rw, 1);
    SDL_FreeSurface(surface);
    if (result != 0) return "";
    // Returning a member of a local object would copy it, so the move is spelled out to hand over
    // the buffer.
    return std::move(sink.bytes);
}

// The whole PNG is built in memory first, so a picture that cannot be encoded never reaches the
// file at `path`.
bool Image::saveToFile(const std::string& path, bool withAlpha) const {
    std::string png = encodePNG(withAlpha);
    if (png.empty()) {
        // An empty picture is named separately because encodePNG() returns for it before calling
        // SDL, and the SDL error text would not belong to it.
        ENGINE_LOGE("Image", "cannot encode %s: %s", path.c_str(), isEmpty() ? "empty picture" : IMG_GetError());
        return false;
    }
    return FileUtils::writeFileAtomically(path, png);
}

}  // namespace engine
