/*
 * Turns normalised time into a frame index and hands the node a file name when that index or the
 * loop changes. startWithTarget looks up the node's frame interface and, if the animation
 * restores, saves the current picture; update picks the frame; stop puts the saved picture back
 * and drops the pointer. Frames and loops are read from the animation at each update, whereas
 * create computes the duration once.
 */
#include "engine/actions/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/AnimationFrameTarget.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

Animate* Animate::create(Animation* animation) {
    if (!animation) {
        ENGINE_LOGE("Action", "Animate: the animation is null");
        return nullptr;
    }
    Animate* animate = new Animate();
    animate->animation_ = animation;
    animate->initWithDuration(animation->getDuration() * static_cast<float>(animation->getLoops()));
    return autoreleased(animate);
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    frameTarget_ = dynamic_cast<AnimationFrameTarget*>(target);
    shownKey_ = -1;
    originalFrame_.clear();
    if (frameTarget_) {
        if (animation_->getRestoreOriginalFrame()) originalFrame_ = frameTarget_->getAnimationFrame();
    } else if (target && !warned_) {
        warned_ = true;
        ENGINE_LOGW(
            "Action",
            "Animate: the target node shows no pictures (it is not a sprite); the animation leaves it unchanged");
    }
}

void Animate::update(float t) {
    const auto& frames = animation_->getFrames();
    if (!frameTarget_ || frames.empty() || animation_->getLoops() == 0) return;
    const long long count = static_cast<long long>(frames.size());
    const unsigned loops = animation_->getLoops();
    if (t >= 1.f) {
        // Same key as the last frame of the last loop, so a picture already showing is not applied
        // again.
        show(static_cast<long long>(loops) * count - 1, frames.back());
        return;
    }
    // Every frame lasts one delay unit, so a frame's index is its share of the loop.
    const double position = std::max(0.0, static_cast<double>(t)) * loops;
    const double loop = std::floor(position);
    // With 4 frames and 2 loops, t = 0.625 gives position 1.25, loop 1, index 1 and key 5. The min
    // caps the index at the last frame.
    const long long index = std::min(count - 1, static_cast<long long>((position - loop) * static_cast<double>(count)));
    show(static_cast<long long>(loop) * count + index, frames[static_cast<std::size_t>(index)]);
}

void Animate::show(long long frameKey, const std::string& file) {
    // The key counts loops too, so a one-frame animation is applied again at each new loop.
    if (frameKey == shownKey_) return;
    shownKey_ = frameKey;
    frameTarget_->applyAnimationFrame(file);
}

void Animate::stop() {
    if (frameTarget_ && animation_->getRestoreOriginalFrame() && !originalFrame_.empty())
        frameTarget_->applyAnimationFrame(originalFrame_);
    frameTarget_ = nullptr;
    ActionInterval::stop();
}

Animate* Animate::clone() const {
    Animate* copy = create(animation_.get());
    copy->setTag(getTag());
    return copy;
}

Animate* Animate::reverse() const { return create(animation_->reversed()); }

}  // namespace engine
