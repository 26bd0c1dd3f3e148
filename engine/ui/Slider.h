#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"

namespace engine {

class EventListenerTouchOneByOne;
class Touch;

// A slider control built from a track picture, a progress picture (the filled part) and a thumb
// picture, laid out horizontally in its own space; rotate the node to stand it up (a turn of 90
// degrees clockwise puts the minimum at the top).
//
// Own space: the content size is the track's size, the track fills it, minimum at x = 0 and
// maximum at x = width. The progress picture starts at the left edge, centred vertically, and
// shows the left part of its picture up to the value's fraction (clipped, not squeezed). The
// thumb's centre sits on the track's middle line at the value's fraction of the width. The anchor
// starts at (0, 0); position, anchor, scale and rotation are the node's own and apply to all three.
//
// Values: the value stays within the allowed range, itself within [minimum, maximum]. Setting the
// minimum (maximum) also sets the allowed minimum (maximum) to it, and pulls the other end along
// if it would be passed, so set the allowed bounds after the range. Every change of the value,
// by a touch or by setValue (directly or through a narrowed range), calls the value-changed
// callback once, after the pictures have moved; setting the value it already has calls nothing.
//
// Touches: a touch that begins on the slider (within the track's rectangle or the thumb's box, in
// the slider's own space) while it is enabled and shown (it and every ancestor visible) is
// claimed and swallowed. Its beginning, every move and its end map the point into the slider's
// own space (so anchor, rotation and scale are honoured) and set the value for it: the fraction
// of the width along x, clamped to the ends and then to the allowed range. A cancel changes
// nothing.
//
// Ownership: create() returns an autoreleased slider; the pictures are its children (getters are
// non-owning). The slider is retained while its callback runs, so the callback may remove it.
// Its listener is its own, registered with scene-graph priority when it enters.
class Slider : public Node {
public:
    using ValueChanged = std::function<void(Slider* sender, float value)>;

    static Slider* create(const std::string& trackFile, const std::string& progressFile, const std::string& thumbFile);

    void setMinimumValue(float value);
    void setMaximumValue(float value);
    // Clamped into [minimum, maximum].
    void setMinimumAllowedValue(float value);
    void setMaximumAllowedValue(float value);
    float getMinimumValue() const { return minimum_; }
    float getMaximumValue() const { return maximum_; }
    float getMinimumAllowedValue() const { return minimumAllowed_; }
    float getMaximumAllowedValue() const { return maximumAllowed_; }
    // Clamped to the allowed range; calls the callback when the value changes. NaN is ignored
    // with a log line.
    void setValue(float value);
    float getValue() const { return value_; }
    void setValueChangedCallback(ValueChanged callback) { changed_ = std::move(callback); }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // The value for a point in the slider's own space (clamped as a touch's would be).
    float valueForLocation(const Vec2& local) const;
    // Whether a point in the slider's own space lies on the track or the thumb.
    bool isTouchInside(const Vec2& local) const;

    Sprite* getThumbSprite() const { return thumb_; }
    Sprite* getProgressSprite() const { return progress_; }
    Sprite* getBackgroundSprite() const { return track_; }

    void onEnter() override;

protected:
    Slider() = default;
    ~Slider() override;
    bool initWithFiles(const std::string& trackFile, const std::string& progressFile, const std::string& thumbFile);

private:
    void layoutForValue();
    // The value clamped into the allowed range.
    float clampToAllowed(float value) const;
    // Re-clamps the value after the range moved, lays out, reports a change.
    void rangeChanged();
    bool isShown() const;
    bool onTouchBegan(Touch* touch);
    void onTouchMovedOrEnded(Touch* touch);

    Sprite* track_ = nullptr;  // children: owned by this node
    Sprite* progress_ = nullptr;
    Sprite* thumb_ = nullptr;
    float minimum_ = 0.f, maximum_ = 1.f, minimumAllowed_ = 0.f, maximumAllowed_ = 1.f, value_ = 0.f;
    bool enabled_ = true;
    ValueChanged changed_;
    // The slider's own; the node's destructor takes it out of the dispatcher.
    RefPtr<EventListenerTouchOneByOne> listener_;
};

}  // namespace engine
