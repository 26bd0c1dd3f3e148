#pragma once

#include <string>

#include "engine/actions/ActionInterval.h"

// A step for action sequences that swaps a sprite's picture: when started on a target, it runs
// on that target, as an action of the target's own, a delay of its duration followed by a
// one-frame animation of the file (0.1 s a frame). In a sequence the picture thus changes when
// this step ends and the next begins, and it stays: nothing restores the earlier picture.
//
// Because the swap belongs to the target, stopping this step (or its sequence) early does not
// cancel it; stopping all of the target's actions does. The target must show pictures
// (an engine sprite); another node is left alone with the engine's one log line.
//
// Ownership: create, clone and reverse return autoreleased actions.
class ImageChange : public engine::ActionInterval {
public:
    static ImageChange* create(const std::string& file, float duration);
    // Length 0: the swap is queued on the target at once and happens at its next step.
    static ImageChange* create(const std::string& file);

    virtual const std::string& getFileName() const { return fileName_; }
    virtual bool init(const std::string& file, float duration);
    virtual bool init(const std::string& file);

    void startWithTarget(engine::Node* target) override;
    void stop() override;
    // The same file and duration, and the tag.
    ImageChange* clone() const override;
    // A swap to a fixed picture undoes nothing: a plain copy.
    ImageChange* reverse() const override;

protected:
    ImageChange() = default;

private:
    std::string fileName_;
};
