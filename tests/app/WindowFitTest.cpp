// The game's 3:4 picture placed in windows of every shape, and the mouse read through the same fit.
#include <gtest/gtest.h>

#include "app/WindowFit.h"

namespace {

using lumetta::WindowFit;

TEST(WindowFitTest, ThePictureKeepsItsShapeCentredWithBarsWhereTheWindowDiffers) {
    struct Case {
        int width, height;
        float x, y, w, h;
    };
    const Case cases[] = {
        {576, 768, 0, 0, 576, 768},     // the game's own shape: no bars
        {1000, 600, 275, 0, 450, 600},  // wide: bars left and right
        {600, 1000, 0, 100, 600, 800},  // tall: bars above and below
        {768, 1024, 0, 0, 768, 1024},  {1, 1000, 0, 499.333f, 1, 1.333f},
    };
    for (const Case& c : cases) {
        const WindowFit fit(c.width, c.height, 0.75f);
        EXPECT_NEAR(fit.x(), c.x, 1e-3) << c.width << "x" << c.height;
        EXPECT_NEAR(fit.y(), c.y, 1e-3) << c.width << "x" << c.height;
        EXPECT_NEAR(fit.width(), c.w, 1e-3) << c.width << "x" << c.height;
        EXPECT_NEAR(fit.height(), c.h, 1e-3) << c.width << "x" << c.height;
        EXPECT_NEAR(fit.width() / fit.height(), 0.75f, 1e-3);
    }
    const WindowFit none(0, 600, 0.75f);
    EXPECT_EQ(none.width(), 0.f);
    EXPECT_FALSE(none.contains(engine::Vec2(0, 0)));
}

TEST(WindowFitTest, TheMouseIsReadInThePicturesFrameAndABarHoldsNothing) {
    const WindowFit fit(1000, 600, 0.75f);
    struct Case {
        float x, y;
        bool onPicture;
        float px, py;
    };
    const Case cases[] = {
        {500, 300, true, 225, 300},    // the window's centre is the picture's
        {275, 0, true, 0, 0},          // the picture's top left corner
        {725, 600, true, 450, 600},    // its bottom right corner
        {100, 300, false, -175, 300},  // the left bar
        {900, 10, false, 625, 10},     // the right bar
    };
    for (const Case& c : cases) {
        const engine::Vec2 window(c.x, c.y);
        EXPECT_EQ(fit.contains(window), c.onPicture) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(fit.toPicture(window).x, c.px) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(fit.toPicture(window).y, c.py) << c.x << "," << c.y;
    }
}

TEST(WindowFitTest, TheViewportIsThePicturesRectangleInDrawablePixelsFromTheBottom) {
    int viewport[4] = {};
    WindowFit(600, 1000, 0.75f).toViewport(1.f, viewport);
    EXPECT_EQ((std::vector<int>(viewport, viewport + 4)), (std::vector<int>{0, 100, 600, 800}));
    // A high-density screen: two drawable pixels per window unit.
    WindowFit(1000, 600, 0.75f).toViewport(2.f, viewport);
    EXPECT_EQ((std::vector<int>(viewport, viewport + 4)), (std::vector<int>{550, 0, 900, 1200}));
}

}  // namespace
