// The tool sounds last as long as the tool-sound gate holds each of them, so a repeated rub
// neither cuts a sound short nor leaves silence between repeats.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Seconds of an MPEG audio layer III file, counted frame by frame (the encoder's own silent
// lead-in and padding make this a few hundredths longer than the sound).
double mp3Seconds(const std::string& file) {
    std::ifstream in(std::string(LUMETTA_DEFAULT_RESOURCES) + "/" + file, std::ios::binary);
    const std::vector<uint8_t> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t i = 0;
    if (d.size() > 10 && d[0] == 'I' && d[1] == 'D' && d[2] == '3')
        i = 10 + ((d[6] << 21) | (d[7] << 14) | (d[8] << 7) | d[9]);
    static const int kBitrates[2][16] = {{0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0},
                                         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0}};
    static const int kRates[3] = {44100, 48000, 32000};
    double seconds = 0;
    while (i + 4 <= d.size() && d[i] == 0xFF && (d[i + 1] & 0xE0) == 0xE0) {
        const int version = (d[i + 1] >> 3) & 3;  // 3: MPEG-1, 2: MPEG-2, 0: MPEG-2.5
        const bool mpeg1 = version == 3;
        const int bitrate = kBitrates[mpeg1 ? 0 : 1][d[i + 2] >> 4] * 1000;
        const int rateIndex = (d[i + 2] >> 2) & 3;
        if (bitrate == 0 || rateIndex == 3) break;
        const int rate = kRates[rateIndex] / (mpeg1 ? 1 : version == 2 ? 2 : 4);
        const int padding = (d[i + 2] >> 1) & 1;
        const int samples = mpeg1 ? 1152 : 576;
        seconds += static_cast<double>(samples) / rate;
        i += static_cast<std::size_t>(samples / 8 * bitrate / rate + padding);
    }
    return seconds;
}

TEST(SpaSoundsTest, ToolSoundsLastAsLongAsTheirGate) {
    struct Case {
        const char* file;
        double seconds;
    };
    for (const Case& c : {Case{"blue mask.mp3", 1.02}, Case{"pink mask.mp3", 1.02}, Case{"green mask.mp3", 1.02},
                          Case{"spreading mask.mp3", 0.5}, Case{"towel RUB.mp3", 0.7}, Case{"Shower.mp3", 2.55},
                          Case{"steam machine.mp3", 1.88}, Case{"glow bottle.mp3", 1.88}}) {
        const double length = mp3Seconds(c.file);
        EXPECT_GT(length, c.seconds - 0.03) << c.file;
        EXPECT_LT(length, c.seconds + 0.12) << c.file;
    }
}

}  // namespace
