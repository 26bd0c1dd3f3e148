#pragma once

#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Ref.h"

namespace engine {

// Runs its parts at the same time on the same target; its duration is the longest part's.
//
// All parts start together. A shorter part follows the spawn's clock until its own end, then
// gets update(1) and stop() and rests; parts of length 0 run once at the first update. Time
// beyond 1 (an overshooting ease) reaches only the longest parts, which extrapolate.
//
// Ownership: retains its parts. Null parts are skipped: callers may end the list with nullptr.
class Spawn : public ActionInterval {
public:
    static Spawn* create(const std::vector<FiniteTimeAction*>& parts);
    template <class... More>
    static Spawn* create(FiniteTimeAction* first, More... more) {
        return create(std::vector<FiniteTimeAction*>{first, static_cast<FiniteTimeAction*>(more)...});
    }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Spawn* clone() const override;
    // The parts' reverses, all starting together.
    Spawn* reverse() const override;

protected:
    Spawn() = default;

private:
    std::vector<RefPtr<FiniteTimeAction>> parts_;
    std::vector<char> running_;  // per part: started and not yet stopped
    double total_ = 0.0;
};

}  // namespace engine
