#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Blinks the target `times` times over the duration: each blink hides it for the first half of
// its slice and shows it for the second. At the end, and whenever the action is stopped or
// removed early, the target gets back the visibility it had when the blink started. The
// reverse is a copy.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, unsigned times);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Blink* clone() const override;
    Blink* reverse() const override;

protected:
    Blink() = default;

private:
    unsigned times_ = 0;
    bool originalVisible_ = true;
};

}  // namespace engine
