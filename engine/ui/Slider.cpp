/*
 * Maps a position along a track to a number in a range and back. Touches are converted to the
 * slider's own space, valueForLocation turns the point into a value, and setValue clamps it, moves
 * the pictures and reports it. setValue is the one place where value_ is written, so the range
 * setters also end there, through rangeChanged. layoutForValue does the reverse mapping, from
 * value_ to the thumb's place and the progress picture's clipped width.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"

namespace engine {

Slider* Slider::create(const std::string& trackFile, const std::string& progressFile, const std::string& thumbFile) {
    auto* slider = new Slider();
    if (!slider->initWithFiles(trackFile, progressFile, thumbFile)) {
        slider->release();
        return nullptr;
    }
    return autoreleased(slider);
}

bool Slider::initWithFiles(const std::string& trackFile, const std::string& progressFile,
                           const std::string& thumbFile) {
    if (!Node::init()) return false;
    track_ = Sprite::create(trackFile);
    progress_ = Sprite::create(progressFile);
    thumb_ = Sprite::create(thumbFile);
    track_->setAnchorPoint(Vec2(0.f, 0.f));
    progress_->setAnchorPoint(Vec2(0.f, 0.5f));
    thumb_->setAnchorPoint(Vec2(0.5f, 0.5f));
    addChild(track_, 0);
    addChild(progress_, 1);
    addChild(thumb_, 2);
    setContentSize(track_->getContentSize());
    layoutForValue();

    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* touch, Event*) { return onTouchBegan(touch); };
    listener_->onTouchMoved = [this](Touch* touch, Event*) { onTouchMovedOrEnded(touch); };
    listener_->onTouchEnded = [this](Touch* touch, Event*) { onTouchMovedOrEnded(touch); };
    return true;
}

Slider::~Slider() = default;

void Slider::onEnter() {
    Node::onEnter();
    if (listener_ && !listener_->isRegistered())
        Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_.get(), this);
}

// --- values ---

float Slider::clampToAllowed(float value) const {
    const float low = std::max(minimum_, minimumAllowed_);
    // The allowed bounds can cross, since their setters do not move each other, and std::clamp
    // needs low <= high. With a range of 0 to 10, an allowed minimum of 8 and an allowed maximum
    // of 6, both ends become 8: the lower bound wins.
    const float high = std::max(low, std::min(maximum_, maximumAllowed_));
    return std::clamp(value, low, high);
}

void Slider::setValue(float value) {
    if (std::isnan(value)) {
        ENGINE_LOGE("Slider", "setValue(NaN) ignored; pass a number between the minimum and the maximum");
        return;
    }
    value = clampToAllowed(value);
    if (value == value_) return;
    value_ = value;
    layoutForValue();
    if (!changed_) return;
    // The callback may replace itself or remove the slider: both outlive the call.
    ValueChanged callback = changed_;
    RefPtr<Slider> keep(this);
    callback(this, value_);
}

// With value 0.5, widening the range from 0..1 to 0..2 moves the fraction from 0.5 to 0.25;
// setValue alone would return before its layout and leave the thumb in place.
void Slider::rangeChanged() {
    layoutForValue();  // the fraction moves with the range even when the value stays
    setValue(value_);
}

void Slider::setMinimumValue(float value) {
    if (std::isnan(value)) {
        ENGINE_LOGE("Slider", "setMinimumValue(NaN) ignored; pass a number");
        return;
    }
    if (value == minimum_ && value == minimumAllowed_) return;
    minimum_ = minimumAllowed_ = value;
    if (maximum_ < minimum_) maximum_ = maximumAllowed_ = minimum_;
    // Example: with range 0 to 10, allowed 2 to 6 and a new minimum of 8, maximum_ stays 10,
    // maximumAllowed_ rises to 8, and rangeChanged moves the value to 8.
    maximumAllowed_ = std::max(maximumAllowed_, minimum_);
    rangeChanged();
}

void Slider::setMaximumValue(float value) {
    if (std::isnan(value)) {
        ENGINE_LOGE("Slider", "setMaximumValue(NaN) ignored; pass a number");
        return;
    }
    if (value == maximum_ && value == maximumAllowed_) return;
    maximum_ = maximumAllowed_ = value;
    if (minimum_ > maximum_) minimum_ = minimumAllowed_ = maximum_;
    minimumAllowed_ = std::min(minimumAllowed_, maximum_);
    rangeChanged();
}

void Slider::setMinimumAllowedValue(float value) {
    if (std::isnan(value)) {
        ENGINE_LOGE("Slider", "setMinimumAllowedValue(NaN) ignored; pass a number");
        return;
    }
    value = std::clamp(value, minimum_, maximum_);
    if (value == minimumAllowed_) return;
    minimumAllowed_ = value;
    rangeChanged();
}

void Slider::setMaximumAllowedValue(float value) {
    if (std::isnan(value)) {
        ENGINE_LOGE("Slider", "setMaximumAllowedValue(NaN) ignored; pass a number");
        return;
    }
    value = std::clamp(value, minimum_, maximum_);
    if (value == maximumAllowed_) return;
    maximumAllowed_ = value;
    rangeChanged();
}

float Slider::valueForLocation(const Vec2& local) const {
    // A point through a singular transform (the slider scaled to 0) is not finite: keep the value.
    if (!std::isfinite(local.x)) return value_;
    const float width = getContentSize().width;
    // A width of 0 gives fraction 0 instead of a division by zero. On a track 200 wide with range
    // 0 to 10, x = 50 gives 0.25 and so the value 2.5.
    const float fraction = width > 0.f ? std::clamp(local.x / width, 0.f, 1.f) : 0.f;
    return clampToAllowed(minimum_ + fraction * (maximum_ - minimum_));
}

// --- pictures ---

void Slider::layoutForValue() {
    const Size& size = getContentSize();
    const float span = maximum_ - minimum_;
    const float fraction = span > 0.f ? std::clamp((value_ - minimum_) / span, 0.f, 1.f) : 0.f;
    thumb_->setPosition(fraction * size.width, size.height * 0.5f);
    if (Texture2D* texture = progress_->getTexture()) {
        // Measured on the whole texture, not on the sprite, whose rectangle the previous layout
        // has already clipped: 200 wide at fraction 0.25 shows 50.
        const Size full = texture->getContentSize();
        progress_->setTextureRect(Rect(0.f, 0.f, full.width * fraction, full.height));
    }
    progress_->setPosition(0.f, size.height * 0.5f);
}

// --- touches ---

bool Slider::isShown() const {
    for (const Node* node = this; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

bool Slider::isTouchInside(const Vec2& local) const {
    const Size& size = getContentSize();
    // At the ends half of the thumb hangs over the track: a thumb 40 wide at x = 0 reaches to -20,
    // which the track's rectangle alone would miss.
    return Rect(0.f, 0.f, size.width, size.height).containsPoint(local) ||
           thumb_->getBoundingBox().containsPoint(local);
}

bool Slider::onTouchBegan(Touch* touch) {
    if (!enabled_ || !isShown()) return false;
    const Vec2 local = convertToNodeSpace(touch->getLocation());
    if (!isTouchInside(local)) return false;
    // The thumb's centre jumps to the finger: no offset from the point where the thumb was grabbed
    // is kept.
    setValue(valueForLocation(local));
    return true;
}

void Slider::onTouchMovedOrEnded(Touch* touch) {
    if (!enabled_) return;
    setValue(valueForLocation(convertToNodeSpace(touch->getLocation())));
}

}  // namespace engine
