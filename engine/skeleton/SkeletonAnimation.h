#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

// A skeleton-animated figure read from a skeleton JSON file and a text atlas (as far as our own
// files use them: bones, slots, region attachments; animations with rotate, translate, scale,
// colour and attachment timelines; SkeletonData and Atlas describe the formats). Draws its pose
// as textured quads from the atlas pages, slot by slot in the file's slot order, each tinted by
// its slot colour (alpha included) and the node's displayed colour and opacity.
//
// Space: the skeleton's origin is the node's origin (content size 0, anchor (0, 0)), y up. The
// node's position, scale and rotation carry the whole figure.
//
// Tracks (see AnimationState): setAnimation replaces a track's current animation at once and
// drops its queue; addAnimation queues one behind the last, to start when that one has played to
// its end (a looping animation ends at the end of its current loop when something is queued
// behind it). The per-frame update that advances them is scheduled on entering.
//
// The bounding box is that of the setup pose: the box around every attachment the setup pose
// shows, carried into the parent's space by the node's transform (as Node::getBoundingBox does
// with the content rectangle). It does not follow the animations. An empty skeleton's box has
// zero size and contains no point.
//
// Files: the atlas's pages are looked for next to the atlas first, then by name through the
// texture cache. A missing or broken skeleton or atlas file logs one line naming it and gives an
// empty skeleton that draws nothing and knows no animations. Regions the atlas lacks are named
// in one line per load; those parts are not drawn.
//
// Ownership: createWithJsonFile returns an autoreleased node; the parent keeps it alive. The
// node owns its pose and tracks, shares the skeleton data, and retains its page textures.
class SkeletonAnimation : public Node {
public:
    struct AnimationInfo {
        std::string name;
        float duration = 0.f;  // seconds
    };

    // `scale` multiplies the file's lengths (the figure's own size), before any node scale.
    static SkeletonAnimation* createWithJsonFile(const std::string& jsonFile, const std::string& atlasFile,
                                                 float scale = 1.f);

    // Returns false (and changes nothing) when the skeleton has no animation of that name or the
    // track is negative.
    bool setAnimation(int track, const std::string& name, bool loop);
    // `delay`: extra seconds to wait after the one before it has ended.
    bool addAnimation(int track, const std::string& name, bool loop, float delay = 0.f);
    void clearTracks();
    void clearTrack(int track);
    // The animation playing on the track, or "" when none.
    std::string getCurrentAnimationName(int track) const;
    // Puts back the file's setup pose, slot alphas set by setSlotAlpha included. Playing tracks
    // go on posing the figure from it at the next frame.
    void setToSetupPose();

    // Animations in their stored order, with durations.
    const std::vector<AnimationInfo>& getAnimations() const;
    // Duration of the first animation with exactly this name (case-sensitive); 0 when none.
    float findAnimationDuration(const std::string& name) const;

    // Multiplies the time the tracks advance by; negative values are refused.
    void setTimeScale(float scale);
    float getTimeScale() const;

    // The slot's colour alpha (0..1), which every pose starts from (the game hides and shows
    // slots by name); false when there is no such slot. A colour key of an animation replaces it
    // while it plays.
    bool setSlotAlpha(const std::string& slotName, float alpha);
    std::vector<std::string> getSlotNames() const;

    Rect getBoundingBox() const override;
    void update(float dt) override;
    void draw(Renderer* renderer, const AffineTransform& worldTransform) override;
    void onEnter() override;

protected:
    SkeletonAnimation();
    ~SkeletonAnimation() override;
    bool initWithFiles(const std::string& jsonFile, const std::string& atlasFile, float scale);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
