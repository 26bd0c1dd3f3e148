// Stub until the skeleton player lands: an empty skeleton.
#include "engine/skeleton/SkeletonAnimation.h"

namespace engine {
struct SkeletonAnimation::Impl {
    std::vector<AnimationInfo> animations;
    float timeScale = 1.f;
};
SkeletonAnimation::SkeletonAnimation() : impl_(new Impl()) {}
SkeletonAnimation::~SkeletonAnimation() = default;
SkeletonAnimation* SkeletonAnimation::createWithJsonFile(const std::string& json, const std::string& atlas,
                                                         float scale) {
    auto* s = new SkeletonAnimation();
    if (!s->initWithFiles(json, atlas, scale)) {
        s->release();
        return nullptr;
    }
    return autoreleased(s);
}
bool SkeletonAnimation::initWithFiles(const std::string&, const std::string&, float) { return Node::init(); }
bool SkeletonAnimation::setAnimation(int, const std::string&, bool) { return false; }
bool SkeletonAnimation::addAnimation(int, const std::string&, bool, float) { return false; }
void SkeletonAnimation::clearTracks() {}
void SkeletonAnimation::clearTrack(int) {}
std::string SkeletonAnimation::getCurrentAnimationName(int) const { return ""; }
void SkeletonAnimation::setToSetupPose() {}
const std::vector<SkeletonAnimation::AnimationInfo>& SkeletonAnimation::getAnimations() const {
    return impl_->animations;
}
float SkeletonAnimation::findAnimationDuration(const std::string&) const { return 0; }
void SkeletonAnimation::setTimeScale(float s) { impl_->timeScale = s; }
float SkeletonAnimation::getTimeScale() const { return impl_->timeScale; }
bool SkeletonAnimation::setSlotAlpha(const std::string&, float) { return false; }
std::vector<std::string> SkeletonAnimation::getSlotNames() const { return {}; }
Rect SkeletonAnimation::getBoundingBox() const { return Node::getBoundingBox(); }
void SkeletonAnimation::update(float) {}
void SkeletonAnimation::draw(Renderer*, const AffineTransform&) {}
void SkeletonAnimation::onEnter() { Node::onEnter(); }
}  // namespace engine
