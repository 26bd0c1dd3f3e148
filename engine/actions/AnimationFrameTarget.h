#pragma once

#include <string>

namespace engine {

// What Animate needs of the node it animates: a way to show a picture. The action layer knows
// nothing of sprites; a sprite class implements this interface beside deriving from Node, and
// Animate finds it with dynamic_cast. A node that does not implement it is logged once by each
// Animate that is run on it and is left unchanged.
class AnimationFrameTarget {
public:
    // Shows the picture file (a name the texture cache resolves) as the node's whole frame.
    virtual void applyAnimationFrame(const std::string& pictureFile) = 0;
    // The picture file shown now, for an animation that restores the original frame when it
    // ends; empty when the picture did not come from a file (nothing is then restored).
    virtual std::string getAnimationFrame() const = 0;

protected:
    ~AnimationFrameTarget() = default;
};

}  // namespace engine
