/*
 * Poses a skeleton: setup values and animation keys go into bone and slot poses, which are then
 * turned into transforms in skeleton space. Animations write only the local values, so the world
 * transforms are stale until updateWorldTransforms runs, and attachmentToSkeleton and getBounds
 * read them as they stand. Bone keys are taken relative to the setup pose, not to the current one,
 * so a later apply replaces what an earlier one set instead of adding to it. The slot alphas that
 * resetPose restores are kept apart from the shared data.
 */
#include "engine/skeleton/Skeleton.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

namespace {

constexpr float kRadiansPerDegree = 3.14159265358979323846f / 180.f;

// translate(x, y) * rotate(degrees anticlockwise) * scale(sx, sy)
AffineTransform localTransform(float x, float y, float degrees, float sx, float sy) {
    // The first two pairs are where the x and y axes land. With 90 degrees and sx = 2, the point
    // (1, 0) goes to (0, 2) before the move by (x, y).
    const float r = degrees * kRadiansPerDegree;
    const float c = std::cos(r), s = std::sin(r);
    return AffineTransform{c * sx, s * sx, -s * sy, c * sy, x, y};
}

// These overloads stand before sample because its call with plain floats finds only what is
// declared above the template.
float lerp(float a, float b, float t) { return a + (b - a) * t; }
Vec2 lerp(const Vec2& a, const Vec2& b, float t) { return Vec2(lerp(a.x, b.x, t), lerp(a.y, b.y, t)); }
Color4F lerp(const Color4F& a, const Color4F& b, float t) {
    return Color4F(lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t));
}

// The timeline's value at `time` (the first key's before it); false for an empty timeline.
template <class T>
bool sample(const std::vector<SkeletonData::Key<T>>& keys, float time, T& out) {
    if (keys.empty()) return false;
    // Leaving here for times up to the first key also guarantees that the search below has a key
    // before its result. Keys must be sorted by time.
    if (time <= keys.front().time) {
        out = keys.front().value;
        return true;
    }
    // The last key at or before the time.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const SkeletonData::Key<T>& k) { return t < k.time; });
    const auto& key = *(next - 1);
    // Past the last key its value is held, and a stepped key holds its own until the next one.
    // Otherwise the two are blended: keys 10 at 1 s and 20 at 3 s give 15 at 2 s.
    if (next == keys.end() || key.stepped) {
        out = key.value;
        return true;
    }
    const float span = next->time - key.time;
    const float t = span > 0.f ? (time - key.time) / span : 1.f;
    out = lerp(key.value, next->value, t);
    return true;
}

}  // namespace

// The pose lists get one entry per bone and slot of the data and keep that size, so the data's
// indices work on both sides.
Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    assert(data_ && "a skeleton needs data");
    bones_.resize(data_->getBones().size());
    slots_.resize(data_->getSlots().size());
    setToSetupPose();
}

void Skeleton::setToSetupPose() {
    // Must be refilled before resetPose, which reads one base alpha per slot. This also drops any
    // alpha set through setSlotBaseAlpha.
    baseAlpha_.clear();
    for (const auto& slot : data_->getSlots()) baseAlpha_.push_back(slot.color.a);
    resetPose();
    updateWorldTransforms();
}

void Skeleton::resetPose() {
    const auto& bones = data_->getBones();
    for (std::size_t i = 0; i < bones.size(); ++i) {
        BonePose& p = bones_[i];
        p.x = bones[i].x;
        p.y = bones[i].y;
        p.rotation = bones[i].rotation;
        p.scaleX = bones[i].scaleX;
        p.scaleY = bones[i].scaleY;
    }
    const auto& slots = data_->getSlots();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        slots_[i].color = slots[i].color;
        // The base alpha replaces the one just copied with the setup colour, so a changed alpha
        // survives each new frame.
        slots_[i].color.a = baseAlpha_[i];
        slots_[i].attachment =
            slots[i].attachment.empty() ? nullptr : data_->findAttachment(static_cast<int>(i), slots[i].attachment);
    }
}

void Skeleton::apply(const SkeletonData::Animation& animation, double time, bool loop) {
    // A negative time, as while a delay runs, is shown as the animation's first moment.
    double t = std::max(0.0, time);
    if (animation.duration > 0.f) {
        // At 5 s a looping 2 s animation is sampled at 1 s, and at exactly 2 s it is back at 0;
        // without looping both give 2 s. The wrapping is done in double, so a long-running loop
        // loses less precision before the cast to float.
        if (loop)
            t = std::fmod(t, static_cast<double>(animation.duration));
        else
            t = std::min(t, static_cast<double>(animation.duration));
    } else {
        // An animation without length is a single pose; fmod by zero would give NaN.
        t = 0.0;
    }
    const float at = static_cast<float>(t);
    const auto& setupBones = data_->getBones();
    for (const auto& tl : animation.bones) {
        BonePose& pose = bones_[static_cast<std::size_t>(tl.bone)];
        const SkeletonData::Bone& setup = setupBones[static_cast<std::size_t>(tl.bone)];
        float angle = 0.f;
        // Rotation and translation keys are offsets added to the setup values and scale keys are
        // factors: setup rotation 30 with key 15 gives 45, setup scale 2 with key 1.5 gives 3.
        if (sample(tl.rotate, at, angle)) pose.rotation = setup.rotation + angle;
        Vec2 v;
        if (sample(tl.translate, at, v)) {
            pose.x = setup.x + v.x;
            pose.y = setup.y + v.y;
        }
        if (sample(tl.scale, at, v)) {
            pose.scaleX = setup.scaleX * v.x;
            pose.scaleY = setup.scaleY * v.y;
        }
    }
    for (const auto& tl : animation.slots) {
        SlotPose& pose = slots_[static_cast<std::size_t>(tl.slot)];
        Color4F color;
        // Colour keys are absolute and include alpha, so they override the slot's base alpha while
        // they apply.
        if (sample(tl.color, at, color)) pose.color = color;
        // Attachments switch and never blend: the last key at or before the time wins, and an
        // empty name hides the slot.
        if (!tl.attachment.empty() && at >= tl.attachment.front().time) {
            auto next = std::upper_bound(tl.attachment.begin(), tl.attachment.end(), at,
                                         [](float v, const SkeletonData::AttachmentKey& k) { return v < k.time; });
            const std::string& name = (next - 1)->name;
            pose.attachment = name.empty() ? nullptr : data_->findAttachment(tl.slot, name);
        }
    }
}

void Skeleton::updateWorldTransforms() {
    const auto& bones = data_->getBones();
    // One forward pass is enough only because the data lists each parent before its children.
    for (std::size_t i = 0; i < bones.size(); ++i) {
        BonePose& p = bones_[i];
        const AffineTransform local = localTransform(p.x, p.y, p.rotation, p.scaleX, p.scaleY);
        // Parents come first, so theirs is already up to date.
        p.world = bones[i].parent < 0 ? local : bones_[static_cast<std::size_t>(bones[i].parent)].world.after(local);
    }
}

// Takes effect at the next resetPose; the current pose is left alone.
bool Skeleton::setSlotBaseAlpha(int slot, float alpha) {
    if (slot < 0 || static_cast<std::size_t>(slot) >= baseAlpha_.size()) return false;
    baseAlpha_[static_cast<std::size_t>(slot)] = alpha;
    return true;
}

// The attachment's own placement is applied first, then the bone's world transform. The bone index
// is not checked.
AffineTransform Skeleton::attachmentToSkeleton(const SkeletonData::Attachment& a, int bone) const {
    return bones_[static_cast<std::size_t>(bone)].world.after(localTransform(a.x, a.y, a.rotation, a.scaleX, a.scaleY));
}

Rect Skeleton::getBounds() const {
    bool any = false;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    const auto& slots = data_->getSlots();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (!slots_[i].attachment) continue;
        const SkeletonData::Attachment& a = *slots_[i].attachment;
        const AffineTransform toSkeleton = attachmentToSkeleton(a, slots[i].bone);
        const float hw = a.width * 0.5f, hh = a.height * 0.5f;
        for (const Vec2& corner : {Vec2(-hw, -hh), Vec2(hw, -hh), Vec2(-hw, hh), Vec2(hw, hh)}) {
            const Vec2 c = toSkeleton.apply(corner);
            // The first corner seeds the box. Starting from the zeros above would stretch it to
            // the origin for a figure that lies away from it.
            if (!any) {
                minX = maxX = c.x;
                minY = maxY = c.y;
                any = true;
            }
            minX = std::min(minX, c.x);
            maxX = std::max(maxX, c.x);
            minY = std::min(minY, c.y);
            maxY = std::max(maxY, c.y);
        }
    }
    return any ? Rect(minX, minY, maxX - minX, maxY - minY) : Rect();
}

}  // namespace engine
