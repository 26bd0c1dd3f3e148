#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

// A skeleton-animated figure read from a skeleton JSON file and a text atlas (as far as our own
// files use them: bones, slots, region attachments; animations with rotate, translate, scale,
// colour and attachment timelines). Draws its pose as textured quads from the atlas page.
//
// Tracks: setAnimation replaces a track's current animation at once and drops its queue;
// addAnimation queues one behind the last, to start when that one has played to its end (a
// looping animation ends a loop when something is queued behind it). The node's bounding box is
// that of the setup pose. A missing or broken file logs one line naming it and gives an empty
// skeleton that draws nothing and knows no animations.
class SkeletonAnimation : public Node {
public:
    struct AnimationInfo {
        std::string name;
        float duration = 0.f;  // seconds
    };

    static SkeletonAnimation* createWithJsonFile(const std::string& jsonFile, const std::string& atlasFile,
                                                 float scale = 1.f);

    // Returns false (and changes nothing) when the skeleton has no animation of that name.
    bool setAnimation(int track, const std::string& name, bool loop);
    bool addAnimation(int track, const std::string& name, bool loop, float delay = 0.f);
    void clearTracks();
    void clearTrack(int track);
    // The animation playing on the track, or "" when none.
    std::string getCurrentAnimationName(int track) const;
    void setToSetupPose();

    // Animations in their stored order, with durations.
    const std::vector<AnimationInfo>& getAnimations() const;
    // Duration of the first animation with exactly this name (case-sensitive); 0 when none.
    float findAnimationDuration(const std::string& name) const;

    void setTimeScale(float scale);
    float getTimeScale() const;

    // Slot colour alpha (the game hides and shows slots by name).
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
