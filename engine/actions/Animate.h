#pragma once

#include <string>

#include "engine/actions/ActionInterval.h"
#include "engine/actions/Animation.h"
#include "engine/base/Ref.h"

namespace engine {

class AnimationFrameTarget;

// Plays an Animation on a node that implements AnimationFrameTarget (a sprite). Its duration is
// one loop's length times the loops. The first frame shows at the first update (t = 0), each
// later frame when its time comes, and the last frame at the end, where it stays unless the
// animation restores the original frame (which it then also does when stopped early). Only a
// change of frame is applied, so a node is not given the same picture every step.
//
// A target that is not an AnimationFrameTarget is logged once per Animate (a repeating Animate
// does not repeat the line) and left alone. Ownership: retains the Animation; a clone shares it.
class Animate : public ActionInterval {
public:
    // Null animation: logs and returns null.
    static Animate* create(Animation* animation);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Animate* clone() const override;
    // The frames in reverse order.
    Animate* reverse() const override;

    Animation* getAnimation() const { return animation_.get(); }

protected:
    Animate() = default;

private:
    void show(long long frameKey, const std::string& file);

    RefPtr<Animation> animation_;
    AnimationFrameTarget* frameTarget_ = nullptr;
    std::string originalFrame_;
    long long shownKey_ = -1;  // loop x frames + frame of the frame shown last, -1 for none
    bool warned_ = false;
};

}  // namespace engine
