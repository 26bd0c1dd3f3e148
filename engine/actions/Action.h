#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Base of every action. An action runs on one target node at a time, driven by the action
// manager: startWithTarget, then step(dt) each frame until isDone(), then stop().
//
// Ownership: the action manager retains a running action until it is done or removed; an
// action retains its inner actions (sequences, eases, repeats) but never its target.
class Action : public Ref {
public:
    // A deep copy, not started, with the same parameters and tag.
    virtual Action* clone() const = 0;
    // The action that undoes this one (for relative actions); absolute ones may return a copy.
    virtual Action* reverse() const = 0;

    virtual bool isDone() const;
    virtual void startWithTarget(Node* target);
    // Called once when the action ends or is removed; the target is then cleared.
    virtual void stop();
    // Advances by dt seconds.
    virtual void step(float dt);
    // Applies the action at normalised time t (0 at the start, 1 at the end; values outside
    // are allowed and extrapolate, so an overshooting ease drives it past its end).
    virtual void update(float t);

    Node* getTarget() const { return target_; }
    void setTarget(Node* target) { target_ = target; }
    // The node the action was started on (a sequence's parts share it).
    Node* getOriginalTarget() const { return originalTarget_; }

    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;

    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = -1;
};

}  // namespace engine
