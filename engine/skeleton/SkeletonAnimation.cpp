/*
 * Shows a skeleton as a scene node: loads its data, atlas and page textures, advances the
 * animation tracks and draws one quad per visible slot. Calls that change tracks or slot alphas
 * only mark the pose as dirty; draw rebuilds it once, however many changes came before. A failed
 * load leaves the skeleton and state null, and the methods here check for that, so the node stays
 * usable but empty. Drawing links an attachment to its atlas region through a table built once at
 * load time.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/base/Log.h"
#include "engine/render/Quad.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/storage/FileUtils.h"

namespace engine {

namespace {

constexpr const char* kTag = "SkeletonAnimation";

// NaN comes out as 0, because max keeps its first argument when the comparison fails.
float clamp01(float v) { return std::min(1.f, std::max(0.f, v)); }

}  // namespace

// Everything one loaded figure needs. The skeleton and state are created together, so testing
// either one covers both.
struct SkeletonAnimation::Impl {
    std::shared_ptr<const SkeletonData> data;
    std::unique_ptr<Skeleton> skeleton;
    std::unique_ptr<AnimationState> state;
    std::vector<AnimationInfo> infos;
    Atlas atlas;
    std::vector<RefPtr<Texture2D>> pages;  // one per atlas page
    // The keys point into data and the values into atlas, so neither may be replaced while the
    // table is in use. Attachments whose region was not found have no entry.
    std::map<const SkeletonData::Attachment*, const Atlas::Region*> regions;
    Rect setupBounds;
    float timeScale = 1.f;
    bool poseDirty = false;

    // Rebuilds the pose from its base, so nothing of an animation that was cleared or replaced
    // stays behind. The order matters: world transforms are worked out from the values the tracks
    // have just set.
    void pose() {
        if (!poseDirty || !skeleton) return;
        skeleton->resetPose();
        state->apply(*skeleton);
        skeleton->updateWorldTransforms();
        poseDirty = false;
    }
};

SkeletonAnimation::SkeletonAnimation() : impl_(new Impl()) {}
SkeletonAnimation::~SkeletonAnimation() = default;

SkeletonAnimation* SkeletonAnimation::createWithJsonFile(const std::string& json, const std::string& atlas,
                                                         float scale) {
    auto* node = new SkeletonAnimation();
    if (!node->initWithFiles(json, atlas, scale)) {
        node->release();
        return nullptr;
    }
    return autoreleased(node);
}

// Returns false only when the base node fails. A missing or broken file is logged and gives an
// empty figure with a true result, so createWithJsonFile still returns a node.
bool SkeletonAnimation::initWithFiles(const std::string& jsonFile, const std::string& atlasFile, float scale) {
    if (!Node::init()) return false;
    // Starts from nothing, so a repeated call keeps no tracks, time scale or textures of an
    // earlier load.
    impl_.reset(new Impl());
    FileUtils& files = FileUtils::getInstance();

    std::string text;
    std::string why;
    if (!files.getContents(jsonFile, text)) {
        ENGINE_LOGE(kTag, "cannot find or read skeleton file %s; the figure is empty", jsonFile.c_str());
        return true;
    }
    std::shared_ptr<const SkeletonData> data = SkeletonData::parse(text, scale, &why);
    if (!data) {
        ENGINE_LOGE(kTag, "skeleton file %s is broken (%s); the figure is empty", jsonFile.c_str(), why.c_str());
        return true;
    }
    if (!files.getContents(atlasFile, text)) {
        ENGINE_LOGE(kTag, "cannot find or read atlas file %s; the figure is empty", atlasFile.c_str());
        return true;
    }
    Atlas atlas;
    if (!atlas.parse(text, &why)) {
        ENGINE_LOGE(kTag, "atlas file %s is broken (%s); the figure is empty", atlasFile.c_str(), why.c_str());
        return true;
    }

    Impl& s = *impl_;
    s.data = data;
    // The atlas has to be in its final place before the region pointers below are taken from it.
    s.atlas = std::move(atlas);
    s.skeleton.reset(new Skeleton(data));
    s.state.reset(new AnimationState(data));
    for (const auto& anim : data->getAnimations()) s.infos.push_back(AnimationInfo{anim.name, anim.duration});
    // A new skeleton stands in its setup pose with world transforms up to date, so its bounds can
    // be measured at once.
    s.setupBounds = s.skeleton->getBounds();

    // One entry per page in atlas order, because a region's page number indexes this list too.
    for (const Atlas::Page& page : s.atlas.getPages())
        s.pages.emplace_back(TextureCache::getInstance().addImage(files.pathBeside(page.name, atlasFile)));

    std::vector<std::string> missing;
    // Each attachment is bound by reference: its address inside the data is the key that draw
    // looks up, and the address of a copy would never match. A region name missing for several
    // attachments is reported once.
    for (const auto& slot : data->getSlots())
        for (const auto& [name, attachment] : slot.attachments) {
            const Atlas::Region* region = s.atlas.findRegion(attachment.region);
            if (region)
                s.regions[&attachment] = region;
            else if (std::find(missing.begin(), missing.end(), attachment.region) == missing.end())
                missing.push_back(attachment.region);
        }
    if (!missing.empty()) {
        std::string names;
        for (const std::string& m : missing) names += (names.empty() ? "" : ", ") + m;
        ENGINE_LOGW(kTag, "atlas file %s has no region %s; those parts of %s are not drawn", atlasFile.c_str(),
                    names.c_str(), jsonFile.c_str());
    }
    return true;
}

bool SkeletonAnimation::setAnimation(int track, const std::string& name, bool loop) {
    // The pose is marked dirty only when the state accepts the call; a refused track or name
    // changes nothing.
    if (!impl_->state || !impl_->state->setAnimation(track, name, loop)) return false;
    impl_->poseDirty = true;
    return true;
}

bool SkeletonAnimation::addAnimation(int track, const std::string& name, bool loop, float delay) {
    if (!impl_->state || !impl_->state->addAnimation(track, name, loop, delay)) return false;
    impl_->poseDirty = true;
    return true;
}

// With no track left, the next pose is the base pose, including alphas set through setSlotAlpha.
void SkeletonAnimation::clearTracks() {
    if (!impl_->state) return;
    impl_->state->clearTracks();
    impl_->poseDirty = true;
}

void SkeletonAnimation::clearTrack(int track) {
    if (!impl_->state) return;
    impl_->state->clearTrack(track);
    impl_->poseDirty = true;
}

std::string SkeletonAnimation::getCurrentAnimationName(int track) const {
    const SkeletonData::Animation* current = impl_->state ? impl_->state->getCurrent(track) : nullptr;
    return current ? current->name : std::string();
}

// Slot alphas go back to the file's values, but the tracks keep playing and are applied again at
// the next draw.
void SkeletonAnimation::setToSetupPose() {
    if (!impl_->skeleton) return;
    impl_->skeleton->setToSetupPose();
    impl_->poseDirty = true;
}

const std::vector<SkeletonAnimation::AnimationInfo>& SkeletonAnimation::getAnimations() const { return impl_->infos; }

// An unknown name gives 0, the same as an animation without length.
float SkeletonAnimation::findAnimationDuration(const std::string& name) const {
    for (const AnimationInfo& info : impl_->infos)
        if (info.name == name) return info.duration;
    return 0.f;
}

void SkeletonAnimation::setTimeScale(float scale) {
    // Written as a negated test so that NaN is refused along with negative values. 0 is accepted
    // and freezes the animation.
    if (!(scale >= 0.f)) {
        ENGINE_LOGW(kTag, "setTimeScale: %f is not a time scale (0 or more); kept %f", scale, impl_->timeScale);
        return;
    }
    impl_->timeScale = scale;
}

float SkeletonAnimation::getTimeScale() const { return impl_->timeScale; }

bool SkeletonAnimation::setSlotAlpha(const std::string& slotName, float alpha) {
    if (!impl_->skeleton) return false;
    const int slot = impl_->data->findSlot(slotName);
    // The index from findSlot is passed on as it is; setSlotBaseAlpha refuses one outside the slot
    // list, and then the pose stays untouched.
    if (!impl_->skeleton->setSlotBaseAlpha(slot, clamp01(alpha))) return false;
    impl_->poseDirty = true;
    return true;
}

std::vector<std::string> SkeletonAnimation::getSlotNames() const {
    std::vector<std::string> names;
    if (impl_->data)
        for (const auto& slot : impl_->data->getSlots()) names.push_back(slot.name);
    return names;
}

// Uses the bounds of the setup pose, so the box follows the node's own transform but does not
// change as animations move the limbs.
Rect SkeletonAnimation::getBoundingBox() const { return getNodeToParentTransform().applyToRect(impl_->setupBounds); }

void SkeletonAnimation::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

// Advances time only; the posing waits for draw, so a node that is updated but not drawn skips
// that work.
void SkeletonAnimation::update(float dt) {
    if (!impl_->state) return;
    impl_->state->update(dt * impl_->timeScale);
    impl_->poseDirty = true;
}

void SkeletonAnimation::draw(Renderer* renderer, const AffineTransform& world) {
    Impl& s = *impl_;
    if (!renderer || !s.skeleton) return;
    s.pose();
    const float opacity = getDisplayedOpacity() / 255.f;
    const Color3B tint = getDisplayedColor();
    const auto& slots = s.data->getSlots();
    const auto& poses = s.skeleton->getSlots();
    // Slots are drawn in the order of the data, so later ones lie over earlier ones.
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const SkeletonData::Attachment* attachment = poses[i].attachment;
        if (!attachment) continue;
        auto found = s.regions.find(attachment);
        if (found == s.regions.end()) continue;
        const Atlas::Region& region = *found->second;
        // Guards the two divisions below; a region with neither "orig" nor "size" ends up here.
        if (region.original.width <= 0.f || region.original.height <= 0.f) continue;
        const Color4F& c = poses[i].color;
        // Only the slot's alpha is clamped; the node's opacity, brought to 0..1, then scales it.
        // Alpha 0.5 at opacity 51 gives 0.1.
        const float a = clamp01(c.a) * opacity;
        if (a <= 0.f) continue;
        const Color4B color = QuadVertex::premultipliedColor(c, a, tint);

        // The box the picture covers in attachment space: the whole box, or the kept part of a
        // trimmed picture, measured from the untrimmed picture's bottom left.
        const float sx = attachment->width / region.original.width;
        const float sy = attachment->height / region.original.height;
        const float left = -attachment->width * 0.5f + region.offset.x * sx;
        const float bottom = -attachment->height * 0.5f + region.offset.y * sy;
        const Rect box(left, bottom, region.size.width * sx, region.size.height * sy);

        Texture2D* texture = s.pages[region.page].get();
        Size pageSize = s.atlas.getPages()[region.page].size;
        if (pageSize.width <= 0.f || pageSize.height <= 0.f) pageSize = texture->getContentSize();
        // For a rotated region the sides are already swapped here: size 40 x 20 at (10, 30) covers
        // 20 x 40 pixels, so on a 100 x 100 page u runs from 0.1 to 0.3 and v from 0.3 to 0.7.
        const Rect on = region.pageRect();
        const float u0 = on.getMinX() / pageSize.width, u1 = on.getMaxX() / pageSize.width;
        const float v0 = on.getMinY() / pageSize.height, v1 = on.getMaxY() / pageSize.height;  // v0: top
        Quad quad = Quad::fromRect(box, color, u0, v0, u1, v1);
        if (region.rotated) {
            // Stored a quarter turn clockwise: the picture's top edge runs down the right side.
            quad.topLeft.texCoord = Vec2(u1, v0);
            quad.topRight.texCoord = Vec2(u1, v1);
            quad.bottomRight.texCoord = Vec2(u0, v1);
            quad.bottomLeft.texCoord = Vec2(u0, v0);
        }
        // Corners go from attachment space through the bone into skeleton space, then through the
        // node's world transform. Moving each corner separately lets the quad turn and skew, which
        // the upright box could not show.
        const AffineTransform toWorld = world.after(s.skeleton->attachmentToSkeleton(*attachment, slots[i].bone));
        for (QuadVertex* v : {&quad.bottomLeft, &quad.bottomRight, &quad.topLeft, &quad.topRight})
            v->position = toWorld.apply(v->position);
        renderer->drawQuad(quad, texture, getGLProgramState());
    }
}

}  // namespace engine
