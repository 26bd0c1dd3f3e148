#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Ref.h"

namespace engine {

// Base of the eases: runs an inner interval action (of any kind: a move, a sequence, ...) with
// its normalised time bent by a curve. The ease lasts as long as the inner action. The curve
// maps 0 to 0 and 1 to 1 exactly; in between it may leave [0, 1], and the inner action then
// extrapolates (a back-out ease carries a scale past its target and back).
//
// A reversed ease runs the inner reverse along the mirrored curve, 1 - curve(1 - t), so that
// reversing an eased action plays its motion backwards.
//
// Ownership: retains the inner action.
class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

    ActionInterval* getInnerAction() const { return inner_.get(); }
    bool isMirrored() const { return mirrored_; }

protected:
    ActionEase() = default;
    // Takes the inner action (null: logs and returns false) and its duration.
    bool initWithAction(ActionInterval* action, bool mirrored);

    // The curve at t, for t strictly between 0 and 1.
    virtual float curve(float t) const = 0;

    // New autoreleased ease of kind E (which befriends ActionEase) over the action, or null.
    template <class E>
    static E* build(ActionInterval* action, bool mirrored) {
        E* ease = new E();
        if (!ease->initWithAction(action, mirrored)) {
            ease->release();
            return nullptr;
        }
        return autoreleased(ease);
    }
    // The same kind and direction over a copy of the inner action, with this tag.
    template <class E>
    E* buildClone() const {
        E* copy = build<E>(inner_->clone(), mirrored_);
        if (copy) copy->setTag(getTag());
        return copy;
    }
    // The same kind, mirrored, over the inner reverse.
    template <class E>
    E* buildReverse() const {
        return build<E>(inner_->reverse(), !mirrored_);
    }

    RefPtr<ActionInterval> inner_;
    bool mirrored_ = false;

private:
    bool innerRunning_ = false;
};

}  // namespace engine
