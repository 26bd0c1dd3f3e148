#pragma once

#include <functional>

namespace engine {
class Layer;
class Slider;
}  // namespace engine

// The upright hue slider of the styling scenes: the track "hue_slider.png" (also its progress),
// the thumb "hue_slider_scroll_btn_sel.png", values 0 to 6.8 of which the thumb reaches 0.2 to 6.5,
// starting at 0.2, minimum at the top; anchored at the middle of its top edge at (x, window
// height / 2 - 100), scaled by POSX / POSY and added to the layer at depth 50.
//
// The callback is set last, so building the slider reports no value (and tints nothing).
// Ownership: the layer keeps the slider; the returned pointer does not own.
engine::Slider* AddHueSlider(engine::Layer* layer, float x, std::function<void(engine::Slider*, float)> changed);
