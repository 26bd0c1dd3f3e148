/*
 * Builds the slider the styling scenes share, fixing its range and pose while the caller supplies
 * x and handler.
 */
#include "styling/HueSlider.h"

#include <utility>

#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Slider.h"
#include "frame/Globals.h"

engine::Slider* AddHueSlider(engine::Layer* layer, float x, std::function<void(engine::Slider*, float)> changed) {
    engine::Slider* slider =
        engine::Slider::create("hue_slider.png", "hue_slider.png", "hue_slider_scroll_btn_sel.png");
    slider->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    slider->setMinimumValue(0);
    slider->setMaximumValue(6.8f);
    slider->setValue(0.2f);
    // The thumb stops short of both ends: 0.2 / 6.8 is about 3% along, 6.5 / 6.8 about 96%.
    slider->setMaximumAllowedValue(6.5f);
    slider->setMinimumAllowedValue(0.2f);
    slider->setPosition(engine::Vec2(x, engine::Director::getInstance().getWinSize().height / 2 - 100));
    slider->setRotation(90);
    slider->setScale(POSX(), POSY());
    slider->setValueChangedCallback(std::move(changed));
    // With a null layer the slider is returned without a parent.
    if (layer) layer->addChild(slider, 50);
    return slider;
}
