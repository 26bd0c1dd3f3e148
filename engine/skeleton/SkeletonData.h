#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Vec2.h"

namespace engine {

// The setup pose and animations of a skeleton, read from a skeleton JSON file, as far as our
// own files use it:
//
//   {"skeleton": {...},                                   read past
//    "bones": [{"name", "parent", "x", "y", "rotation", "scaleX", "scaleY", "length"}],
//    "slots": [{"name", "bone", "attachment", "color": "RRGGBBAA"}],
//    "skins": {"default": {slot: {attachment: {"x", "y", "rotation", "width", "height",
//                                              "scaleX", "scaleY", "name"/"path", "type"}}}}
//             or [{"name": "default", "attachments": {slot: {...}}}],
//    "animations": {name: {"bones": {bone: {"rotate": [{"time", "angle"}],
//                                           "translate": [{"time", "x", "y"}],
//                                           "scale": [{"time", "x", "y"}]}},
//                          "slots": {slot: {"color": [{"time", "color"}],
//                                           "attachment": [{"time", "name"}]}}}}}
//
// Conventions: y up; angles in degrees, anticlockwise; times in seconds. A bone's parent comes
// before it in the list; a bone without a parent hangs from the skeleton's origin. Missing numbers read as 0
// (scales as 1), a missing colour as opaque white ("RRGGBB" is taken as opaque). Only the
// default skin is read, and only region attachments (no "type", or "region"); an attachment
// shows the atlas region named by its "path", else its "name", else its key.
//
// Keys: linear from each key to the next, or held until the next when the key says
// "curve": "stepped" (any other curve is taken as linear). A rotate key's angle is added to the
// bone's setup rotation and interpolated as given (no wrapping to the short way round); a
// translate key is added to the setup position; a scale key multiplies the setup scale; a colour
// key replaces the slot's colour; an attachment key ("name": null hides the slot) holds until
// the next. Before its first key a bone or colour timeline holds that key's value, while an
// attachment timeline switches nothing until its first key. Keys are sorted by time when read.
// An animation lasts until its last key.
//
// `scale` multiplies every length read: bone and attachment positions, attachment sizes and
// translate keys.
//
// Ownership: shared, immutable once read (std::shared_ptr<const SkeletonData>); the skeletons
// posed from it and the animation states playing it keep it alive.
class SkeletonData {
public:
    struct Bone {
        std::string name;
        int parent = -1;  // index of an earlier bone, -1 for a root
        float x = 0.f, y = 0.f, rotation = 0.f, scaleX = 1.f, scaleY = 1.f, length = 0.f;
    };
    struct Attachment {
        std::string name;    // the key under its slot
        std::string region;  // the atlas region it shows
        float x = 0.f, y = 0.f, rotation = 0.f, scaleX = 1.f, scaleY = 1.f;
        float width = 0.f, height = 0.f;
    };
    struct Slot {
        std::string name;
        int bone = 0;
        std::string attachment;  // "" when the slot shows nothing in the setup pose
        Color4F color;
        // The slot's attachments in the default skin, by name.
        std::map<std::string, Attachment> attachments;
    };

    template <class T>
    struct Key {
        float time = 0.f;
        T value{};
        bool stepped = false;
    };
    struct BoneTimelines {
        int bone = 0;
        std::vector<Key<float>> rotate;
        std::vector<Key<Vec2>> translate;
        std::vector<Key<Vec2>> scale;
    };
    struct AttachmentKey {
        float time = 0.f;
        std::string name;  // "" hides the slot
    };
    struct SlotTimelines {
        int slot = 0;
        std::vector<Key<Color4F>> color;
        std::vector<AttachmentKey> attachment;
    };
    struct Animation {
        std::string name;
        float duration = 0.f;
        std::vector<BoneTimelines> bones;
        std::vector<SlotTimelines> slots;
    };

    // Reads skeleton JSON text. Null, with the reason in `error` when given, for text that is not
    // a skeleton: not JSON, no bones, a parent or bone that is not there (or comes later), a
    // timeline for a bone or slot that is not there, a colour that does not read.
    static std::shared_ptr<const SkeletonData> parse(const std::string& json, float scale,
                                                     std::string* error = nullptr);

    const std::vector<Bone>& getBones() const { return bones_; }
    const std::vector<Slot>& getSlots() const { return slots_; }
    // In the file's order.
    const std::vector<Animation>& getAnimations() const { return animations_; }

    // Indices, -1 when absent; names compare exactly.
    int findBone(const std::string& name) const;
    int findSlot(const std::string& name) const;
    // The first animation of that name, or null.
    const Animation* findAnimation(const std::string& name) const;
    // The slot's attachment of that name in the default skin, or null.
    const Attachment* findAttachment(int slot, const std::string& name) const;

    // "RRGGBBAA" or "RRGGBB" (hex digits, either case) as a colour; false when it does not read.
    static bool parseColor(const std::string& text, Color4F& out);

private:
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    std::vector<Animation> animations_;
};

}  // namespace engine
