#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

// One posable copy of a skeleton: the current values of its bones and slots, and the bones'
// transforms into skeleton space (y up, the skeleton's origin at (0, 0)).
//
// A frame's pose is built from scratch: resetPose() (every bone and slot back to its base),
// then apply() for each playing animation, then updateWorldTransforms(). The base is the setup
// pose of the data, except for slot alphas changed with setSlotBaseAlpha, which stay until
// setToSetupPose().
//
// Bone transform: parent's world * translate(x, y) * rotate(rotation, anticlockwise) *
// scale(scaleX, scaleY). A region attachment is a width x height box centred on its (x, y) in its
// bone's space, scaled and turned by its own scale and rotation.
//
// Ownership: keeps its data alive (shared).
class Skeleton {
public:
    struct BonePose {
        float x = 0.f, y = 0.f, rotation = 0.f, scaleX = 1.f, scaleY = 1.f;
        AffineTransform world;  // bone space -> skeleton space
    };
    struct SlotPose {
        Color4F color;
        const SkeletonData::Attachment* attachment = nullptr;  // null: shows nothing
    };

    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& getData() const { return *data_; }
    const std::vector<BonePose>& getBones() const { return bones_; }
    const std::vector<SlotPose>& getSlots() const { return slots_; }

    // Bones and slots to the file's setup pose, slot alphas included, world transforms updated.
    void setToSetupPose();
    // Bones and slots to the base pose (world transforms not updated).
    void resetPose();
    // Sets the animation's values at `time` seconds (wrapped into the animation when it loops,
    // held at its end when it does not) over the current pose. Before its first key a bone or
    // colour timeline holds that key's value; an attachment timeline leaves the slot as it is.
    void apply(const SkeletonData::Animation& animation, double time, bool loop);
    void updateWorldTransforms();

    // Changes the alpha the slot starts from in every pose; false for an index out of range.
    bool setSlotBaseAlpha(int slot, float alpha);

    // Attachment space (its box centred on (0, 0)) -> skeleton space, under the bone's current
    // world transform.
    AffineTransform attachmentToSkeleton(const SkeletonData::Attachment& attachment, int bone) const;
    // The box around every shown attachment in the current pose (world transforms as they are);
    // zero size when nothing shows.
    Rect getBounds() const;

private:
    std::shared_ptr<const SkeletonData> data_;
    std::vector<BonePose> bones_;
    std::vector<SlotPose> slots_;
    std::vector<float> baseAlpha_;
};

}  // namespace engine
