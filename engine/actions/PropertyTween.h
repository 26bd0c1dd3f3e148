#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/actions/Lerp.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace engine {

// The machinery of every action that carries one node property from its value at the start to
// an end value (ScaleTo, FadeTo, TintTo, RotateTo, RotateBy, ...). A new animatable property
// costs a small class, not a new action:
//
//   class FadeTo : public PropertyTween<FadeTo, uint8_t> {
//   public:
//       static FadeTo* create(float duration, uint8_t opacity) { return make(duration, opacity); }
//       static uint8_t read(const Node& node) { return node.getOpacity(); }
//       static void write(Node& node, uint8_t v) { node.setOpacity(v); }
//   };
//
// Derived supplies `read` and `write`; it may hide `endValue(from, parameter)` (by default the
// parameter itself: a "to" action) to make a relative or otherwise computed end, and override
// reverse() (by default a copy: a "to" action cannot be undone before it has started).
// Value needs a `lerpValue` overload (Lerp.h).
template <class Derived, class Value>
class PropertyTween : public ActionInterval {
public:
    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        if (!target) return;
        from_ = Derived::read(*target);
        to_ = Derived::endValue(from_, parameter_);
    }

    void update(float t) override {
        if (target_) Derived::write(*target_, lerpValue(from_, to_, t));
    }

    ActionInterval* clone() const override {
        Derived* copy = make(getDuration(), parameter_);
        copy->setTag(getTag());
        return copy;
    }

    ActionInterval* reverse() const override { return make(getDuration(), parameter_); }

    // What the action was created with: the end value of a "to" action, the change of a "by".
    const Value& getParameter() const { return parameter_; }

    static Value endValue(const Value& /*from*/, const Value& parameter) { return parameter; }

protected:
    PropertyTween() = default;

    // New autoreleased Derived of the given length and parameter.
    static Derived* make(float duration, const Value& parameter) {
        Derived* action = new Derived();
        action->initWithDuration(duration);
        action->parameter_ = parameter;
        return autoreleased(action);
    }

    Value parameter_{};
    Value from_{};
    Value to_{};
};

}  // namespace engine
