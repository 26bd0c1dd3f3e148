#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

// A flip-book: picture files shown one after another, each for `delayPerUnit` seconds, played
// `loops` times. Animate plays it on a node; several Animates may share one Animation, which
// they retain. The restore flag makes the node show its original picture again when the
// Animate ends.
class Animation : public Ref {
public:
    // An empty animation (add frames with addFrameWithFile), 0 s per frame, one loop.
    static Animation* create();
    static Animation* create(const std::vector<std::string>& pictureFiles, float delayPerUnit, unsigned loops = 1);

    void addFrameWithFile(const std::string& pictureFile);
    const std::vector<std::string>& getFrames() const { return frames_; }

    void setDelayPerUnit(float seconds) { delayPerUnit_ = seconds; }
    float getDelayPerUnit() const { return delayPerUnit_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    unsigned getLoops() const { return loops_; }
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }

    // One loop: frames x delay per unit.
    float getDuration() const;

    // A new animation with the same settings, frames reversed.
    Animation* reversed() const;

protected:
    Animation() = default;

private:
    std::vector<std::string> frames_;
    float delayPerUnit_ = 0.f;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

}  // namespace engine
