#pragma once

#include <functional>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"

namespace engine {

class EventListenerTouchOneByOne;

// A horizontal slider control built from a track picture, a progress picture (the filled part,
// clipped to the value) and a thumb picture. The value runs from the minimum to the maximum and
// is kept within the allowed minimum and maximum (which default to the range). A touch that
// begins on the track or the thumb is claimed and swallowed; its point is mapped into the
// slider's own space (so anchor, rotation and scale are honoured) and sets the value; every
// change of the value calls the value-changed callback.
class Slider : public Node {
public:
    using ValueChanged = std::function<void(Slider* sender, float value)>;

    static Slider* create(const std::string& trackFile, const std::string& progressFile,
                          const std::string& thumbFile);

    void setMinimumValue(float value);
    void setMaximumValue(float value);
    void setMinimumAllowedValue(float value);
    void setMaximumAllowedValue(float value);
    float getMinimumValue() const { return minimum_; }
    float getMaximumValue() const { return maximum_; }
    float getMinimumAllowedValue() const { return minimumAllowed_; }
    float getMaximumAllowedValue() const { return maximumAllowed_; }
    // Clamped to the allowed range; calls the callback when the value changes.
    void setValue(float value);
    float getValue() const { return value_; }
    void setValueChangedCallback(ValueChanged callback) { changed_ = std::move(callback); }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // The value for a point in the slider's own space.
    float valueForLocation(const Vec2& local) const;

    Sprite* getThumbSprite() const { return thumb_; }
    Sprite* getProgressSprite() const { return progress_; }
    Sprite* getBackgroundSprite() const { return track_; }

    void onEnter() override;
    void onExit() override;

protected:
    Slider() = default;
    bool initWithFiles(const std::string& trackFile, const std::string& progressFile, const std::string& thumbFile);

private:
    void layoutForValue();

    Sprite* track_ = nullptr;  // children: owned by this node
    Sprite* progress_ = nullptr;
    Sprite* thumb_ = nullptr;
    float minimum_ = 0.f, maximum_ = 1.f, minimumAllowed_ = 0.f, maximumAllowed_ = 1.f, value_ = 0.f;
    bool enabled_ = true;
    ValueChanged changed_;
    EventListenerTouchOneByOne* listener_ = nullptr;
};

}  // namespace engine
