#pragma once

#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Ref.h"

namespace engine {

// Runs its parts one after another on the same target; its duration is the sum of theirs.
//
// Time: the first part starts when the sequence starts; the sequence's normalised time is split
// by the parts' durations. When it passes the end
// of a part, that part gets update(1) and stop() and the next one starts, so a part that a
// single step jumps over still runs to its end. Parts of length 0 (instant actions, a zero
// delay, a custom action that sets no duration) run exactly once (start, update(1), stop) at the
// moment the sequence reaches them, wherever they stand. Time beyond 1 (an overshooting ease)
// goes into the last part, which extrapolates; time that falls back behind the current part's
// start (only an ease can do that) extrapolates the current part backwards rather than
// restarting finished ones.
//
// Ownership: retains its parts. Null parts are skipped: callers may end the list with nullptr.
class Sequence : public ActionInterval {
public:
    static Sequence* create(const std::vector<FiniteTimeAction*>& parts);
    template <class... More>
    static Sequence* create(FiniteTimeAction* first, More... more) {
        return create(std::vector<FiniteTimeAction*>{first, static_cast<FiniteTimeAction*>(more)...});
    }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Sequence* clone() const override;
    // The parts' reverses, last first.
    Sequence* reverse() const override;

    std::size_t getPartCount() const { return parts_.size(); }

protected:
    Sequence() = default;

private:
    std::vector<RefPtr<FiniteTimeAction>> parts_;
    std::vector<double> starts_;  // start time of each part, seconds from the sequence's start
    double total_ = 0.0;
    std::size_t next_ = 0;      // the first part not yet started
    bool partRunning_ = false;  // parts_[next_ - 1] is started and not yet stopped
};

}  // namespace engine
