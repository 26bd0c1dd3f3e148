#pragma once

#include "engine/base/Vec2.h"

namespace lumetta {

// Where the game's picture sits in a window of any size: the largest rectangle of the picture's
// own shape that the window holds, centred, so that nothing is stretched and bars fill the rest.
// The mouse goes through the same fit, so a point is read in the picture's own frame (origin its
// top left, window units) and a point on a bar lies outside it.
//
// A value type; sizes are the window's units (the mouse's), scaled for the drawable when drawing.
class WindowFit {
public:
    // The picture's shape as width / height (0.75 for 768 x 1024); a window with no area gives
    // an empty fit.
    WindowFit(int windowWidth, int windowHeight, float pictureAspect);

    float x() const { return x_; }
    float y() const { return y_; }
    float width() const { return width_; }
    float height() const { return height_; }

    // True when a window point lies on the picture (its edges included), false on a bar.
    bool contains(const engine::Vec2& windowPoint) const;
    // A window point in the picture's frame (outside it for a point on a bar).
    engine::Vec2 toPicture(const engine::Vec2& windowPoint) const;

    // The picture's rectangle in a drawable of `scale` pixels per window unit, with GL's origin
    // at the bottom left: {x, y, width, height}, whole pixels.
    void toViewport(float scale, int viewport[4]) const;

private:
    int windowHeight_ = 0;
    float x_ = 0.f;
    float y_ = 0.f;
    float width_ = 0.f;
    float height_ = 0.f;
};

}  // namespace lumetta
