/*
 * Holds the picture list and timing that Animate reads, and derives one loop's length and a
 * reversed copy from them.
 */
#include "engine/actions/Animation.h"

namespace engine {

Animation* Animation::create() { return autoreleased(new Animation()); }

Animation* Animation::create(const std::vector<std::string>& pictureFiles, float delayPerUnit, unsigned loops) {
    Animation* animation = new Animation();
    animation->frames_ = pictureFiles;
    animation->delayPerUnit_ = delayPerUnit;
    animation->loops_ = loops;
    return autoreleased(animation);
}

void Animation::addFrameWithFile(const std::string& pictureFile) { frames_.push_back(pictureFile); }

float Animation::getDuration() const { return static_cast<float>(frames_.size()) * delayPerUnit_; }

Animation* Animation::reversed() const {
    Animation* animation = create(std::vector<std::string>(frames_.rbegin(), frames_.rend()), delayPerUnit_, loops_);
    // create takes no restore flag, so it is carried over here; without this a reversed animation
    // would keep its last picture.
    animation->restoreOriginalFrame_ = restoreOriginalFrame_;
    return animation;
}

}  // namespace engine
