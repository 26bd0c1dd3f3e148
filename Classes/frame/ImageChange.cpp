/*
 * Implements a picture swap as a timed action that does no drawing work itself. The factories
 * store the file name and length; when the action starts, it hands its target a separate
 * delay-then-animate sequence and from then on merely lasts as long as that delay. The two run
 * side by side, which is why the swap does not depend on this action once it has started.
 */
#include "frame/ImageChange.h"

#include <new>

#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Node.h"

namespace {
constexpr float kFrameDelay = 0.1f;
}

ImageChange* ImageChange::create(const std::string& file, float duration) {
    auto* action = new (std::nothrow) ImageChange();
    if (!action) return nullptr;
    if (!action->init(file, duration)) {
        action->release();
        return nullptr;
    }
    return engine::autoreleased(action);
}

ImageChange* ImageChange::create(const std::string& file) {
    auto* action = new (std::nothrow) ImageChange();
    if (!action) return nullptr;
    if (!action->init(file)) {
        action->release();
        return nullptr;
    }
    return engine::autoreleased(action);
}

bool ImageChange::init(const std::string& file, float duration) {
    if (!initWithDuration(duration)) return false;
    fileName_ = file;
    return true;
}

// Never calls initWithDuration, so the length stays as the base class leaves it.
bool ImageChange::init(const std::string& file) {
    fileName_ = file;
    return true;
}

void ImageChange::startWithTarget(engine::Node* target) {
    // The base start comes first and happens even for a null target, where no swap is queued.
    engine::ActionInterval::startWithTarget(target);
    if (!target) return;
    engine::Animation* animation = engine::Animation::create();
    animation->setDelayPerUnit(kFrameDelay);
    animation->addFrameWithFile(fileName_);
    // With a duration of 2, the target waits 2 s and then shows the single frame, which takes
    // kFrameDelay to play, so the queued sequence ends 0.1 s after this action.
    target->runAction(engine::Sequence::create(engine::DelayTime::create(getDuration()),
                                               engine::Animate::create(animation), nullptr));
}

void ImageChange::stop() {
    // The swap already runs on the target as its own action and is left to finish.
    engine::ActionInterval::stop();
}

ImageChange* ImageChange::clone() const {
    // Goes through the two-argument create even for an action made without a duration, passing on
    // the length it has.
    ImageChange* copy = create(getFileName(), getDuration());
    if (copy) copy->setTag(getTag());
    return copy;
}

// Unlike clone, this does not carry the tag over.
ImageChange* ImageChange::reverse() const { return create(getFileName(), getDuration()); }
