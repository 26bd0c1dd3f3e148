#pragma once

#include "engine/actions/ActionInterval.h"

// A step for action sequences that sets the target's local depth among its siblings to a stored
// value when the sequence reaches it (the target then draws last among equal depths). It has
// length 0: run directly it acts at once and is done at its first step.
//
// Ownership: create, clone and reverse return autoreleased actions.
class ZorderLocal : public engine::ActionInterval {
public:
    static ZorderLocal* create(const unsigned& value);

    // The stored value (the name is the one the scenes know this accessor by).
    virtual unsigned getFileName() const { return value_; }
    virtual bool init(const unsigned& value);

    void startWithTarget(engine::Node* target) override;
    // The same value, and the tag.
    ZorderLocal* clone() const override;
    // Setting an absolute value undoes nothing: a plain copy.
    ZorderLocal* reverse() const override;

protected:
    ZorderLocal() = default;

private:
    unsigned value_ = 0;
};
