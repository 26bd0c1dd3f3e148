// The pictures of light laid over the screens: they fade out before their edges (no rectangle
// shows where the picture ends), and the level map's, over trees, stays a pale light.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/TestPictures.h"

namespace {

TEST(LightPicturesTest, ShinesFadeOutBeforeTheirEdgesAndTheMapsStaysPale) {
    struct Case {
        const char* name;
        bool pale;  // laid over colourful things: no strong colour of its own
    };
    for (const Case& c : {Case{"CS_shining.png", false}, Case{"LS_shining.png", true}}) {
        const engine::Image picture = lumetta::test::packagedPicture(c.name);
        ASSERT_GT(picture.getWidth(), 0) << c.name;
        const int w = picture.getWidth(), h = picture.getHeight();
        int strongestEdge = 0;
        for (int x = 0; x < w; ++x)
            strongestEdge = std::max({strongestEdge, int(picture.getPixel(x, 0).a), int(picture.getPixel(x, h - 1).a)});
        for (int y = 0; y < h; ++y)
            strongestEdge = std::max({strongestEdge, int(picture.getPixel(0, y).a), int(picture.getPixel(w - 1, y).a)});
        EXPECT_LT(strongestEdge, 8) << c.name << " is cut off at its edge";
        if (!c.pale) continue;
        int colourful = 0, seen = 0;
        for (int y = 0; y < h; y += 2)
            for (int x = 0; x < w; x += 2) {
                const engine::Color4B p = picture.getPixel(x, y);
                if (p.a < 24) continue;
                ++seen;
                const int hi = std::max({p.r, p.g, p.b}), lo = std::min({p.r, p.g, p.b});
                colourful += hi > 0 && (hi - lo) * 4 > hi;  // saturation above a quarter
            }
        EXPECT_GT(seen, 0) << c.name << " shows nothing";
        EXPECT_EQ(colourful, 0) << c.name << ": " << colourful << " of " << seen
                                << " visible points are strongly coloured";
    }
}

}  // namespace
