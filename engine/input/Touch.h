#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"

namespace engine {

// The stages of a touch, as they arrive from the window (or the test harness).
enum class TouchPhase { Began, Moved, Ended, Cancelled };

// One finger on the screen, from its beginning to its end or cancel.
//
// Locations are kept both in view coordinates (window pixels, origin top left, y down) and in
// design units (origin bottom left, y up), converted through Director::convertToGL when the
// touch begins or moves, so a later change of the window size does not reinterpret them.
//
// Ownership: the event dispatcher retains a touch from its beginning to its end; a listener
// that wants to keep one longer retains it.
class Touch : public Ref {
public:
    // An autoreleased touch that begins at the point (view coordinates).
    static Touch* create(int id, const Vec2& viewPoint);

    int getID() const { return id_; }
    // Design units.
    const Vec2& getLocation() const { return location_; }
    const Vec2& getPreviousLocation() const { return previousLocation_; }
    const Vec2& getStartLocation() const { return startLocation_; }
    // The move since the previous location.
    Vec2 getDelta() const { return location_ - previousLocation_; }
    // View coordinates.
    const Vec2& getLocationInView() const { return locationInView_; }
    const Vec2& getPreviousLocationInView() const { return previousLocationInView_; }
    const Vec2& getStartLocationInView() const { return startLocationInView_; }

    // The finger moved (or lifted) at the point: the current location becomes the previous one.
    void moveTo(const Vec2& viewPoint);

private:
    Touch(int id, const Vec2& viewPoint);

    int id_;
    Vec2 locationInView_, previousLocationInView_, startLocationInView_;
    Vec2 location_, previousLocation_, startLocation_;
};

}  // namespace engine
