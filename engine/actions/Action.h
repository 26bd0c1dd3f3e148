#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Base of every action. An action runs on one target node at a time, driven by the action
// manager: startWithTarget, then step(dt) each frame until isDone(), then stop().
//
// Ownership: the action manager retains a running action until it is done or removed; an
// action retains its inner actions (sequences, eases, repeats) but never its target.
// `create()`, clone() and reverse() return autoreleased actions: run them, or put them into
// another action, within the frame, or retain them.
//
// Subclasses that override startWithTarget or stop call the base version: it records the
// target and bumps the run generation that composite actions use to notice re-entrant stops.
class Action : public Ref {
public:
    // A deep copy, not started, with the same parameters and tag.
    virtual Action* clone() const = 0;
    // The action that undoes this one. Relative actions (MoveBy, RotateBy, ...) negate their
    // change; absolute ones (MoveTo, ScaleTo, ...), which cannot know the value they started
    // from before they start, return a plain copy. The tag is not carried over.
    virtual Action* reverse() const = 0;

    virtual bool isDone() const;
    virtual void startWithTarget(Node* target);
    // Called once when the action ends, or when it is removed from a live target; the target
    // is then cleared. Actions of a node that is being destroyed are dropped without stop().
    virtual void stop();
    // Advances by dt seconds.
    virtual void step(float dt);
    // Applies the action at normalised time t (0 at the start, 1 at the end; values outside
    // are allowed and extrapolate, so an overshooting ease drives it past its end).
    virtual void update(float t);

    Node* getTarget() const { return target_; }
    void setTarget(Node* target) { target_ = target; }
    // The node the action was started on (a sequence's parts share it). Never owning; after
    // stop() it only identifies the node and must not be dereferenced.
    Node* getOriginalTarget() const { return originalTarget_; }

    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;

    // Changes at every start and stop. A composite keeps the value it saw before calling into a
    // part (whose callback may stop or restart the composite) and returns at once when it moved.
    unsigned generation() const { return generation_; }

    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = -1;

private:
    unsigned generation_ = 0;
};

}  // namespace engine
