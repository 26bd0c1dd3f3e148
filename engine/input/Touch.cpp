#include "engine/input/Touch.h"

#include "engine/scene/Director.h"

namespace engine {

Touch* Touch::create(int id, const Vec2& viewPoint) { return autoreleased(new Touch(id, viewPoint)); }

Touch::Touch(int id, const Vec2& viewPoint)
    : id_(id), locationInView_(viewPoint), previousLocationInView_(viewPoint), startLocationInView_(viewPoint) {
    location_ = previousLocation_ = startLocation_ = Director::getInstance().convertToGL(viewPoint);
}

void Touch::moveTo(const Vec2& viewPoint) {
    // Saved before the overwrite below, or getDelta would stay zero.
    previousLocationInView_ = locationInView_;
    previousLocation_ = location_;
    locationInView_ = viewPoint;
    location_ = Director::getInstance().convertToGL(viewPoint);
}

}  // namespace engine
