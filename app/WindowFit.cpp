/*
 * Fits the picture once, in the constructor; the other methods only read that rectangle, so mouse
 * points and the GL viewport agree.
 */
#include "app/WindowFit.h"

#include <cmath>

namespace lumetta {

WindowFit::WindowFit(int windowWidth, int windowHeight, float pictureAspect) : windowHeight_(windowHeight) {
    // The negated comparison also catches a NaN aspect; the rectangle then stays zero.
    if (windowWidth <= 0 || windowHeight <= 0 || !(pictureAspect > 0.f)) return;
    const float w = static_cast<float>(windowWidth);
    const float h = static_cast<float>(windowHeight);
    // Whichever side is short for the picture's shape decides; the other gets the bars.
    if (w / h > pictureAspect) {
        // A 1000 x 1024 window at 0.75 gives 768 x 1024, with x_ at 116.
        height_ = h;
        width_ = h * pictureAspect;
    } else {
        width_ = w;
        height_ = w / pictureAspect;
    }
    x_ = (w - width_) / 2.f;
    y_ = (h - height_) / 2.f;
}

bool WindowFit::contains(const engine::Vec2& windowPoint) const {
    // The width test keeps an empty fit from containing the point (0, 0).
    return windowPoint.x >= x_ && windowPoint.x <= x_ + width_ && windowPoint.y >= y_ &&
           windowPoint.y <= y_ + height_ && width_ > 0.f;
}

engine::Vec2 WindowFit::toPicture(const engine::Vec2& windowPoint) const {
    return engine::Vec2(windowPoint.x - x_, windowPoint.y - y_);
}

void WindowFit::toViewport(float scale, int viewport[4]) const {
    // y_ counts down from the window's top, GL up from its bottom.
    const float bottom = static_cast<float>(windowHeight_) - (y_ + height_);
    viewport[0] = static_cast<int>(std::lround(x_ * scale));
    viewport[1] = static_cast<int>(std::lround(bottom * scale));
    viewport[2] = static_cast<int>(std::lround(width_ * scale));
    viewport[3] = static_cast<int>(std::lround(height_ * scale));
}

}  // namespace lumetta
