/*
 * Drives several actions from one clock. create keeps the non-null parts and takes the greatest
 * duration as the total; update turns the spawn's time into each part's own time. running_ holds
 * one mark per part and decides which parts update and stop still touch. When generation() changes
 * during a call into a part, the pass is dropped at once.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& parts) {
    Spawn* spawn = new Spawn();
    double total = 0.0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        FiniteTimeAction* part = parts[i];
        if (!part) {
            bool trailing = true;
            // A null is logged only if a real part follows it: {a, null, b} logs part 1, {a, b,
            // null} logs nothing.
            for (std::size_t j = i + 1; j < parts.size(); ++j) trailing = trailing && !parts[j];
            if (!trailing) ENGINE_LOGE("Action", "Spawn: part %zu is null (a failed create?); it is skipped", i);
            continue;
        }
        spawn->parts_.emplace_back(part);
        total = std::max(total, static_cast<double>(part->getDuration()));
    }
    if (spawn->parts_.empty()) ENGINE_LOGE("Action", "Spawn: no parts; the spawn does nothing");
    spawn->running_.assign(spawn->parts_.size(), 0);
    spawn->total_ = total;
    spawn->initWithDuration(static_cast<float>(total));
    return autoreleased(spawn);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    const unsigned run = generation();
    std::fill(running_.begin(), running_.end(), 0);
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        parts_[i]->startWithTarget(target);
        if (generation() != run) return;
        running_[i] = 1;
    }
}

void Spawn::update(float t) {
    const unsigned run = generation();
    const double now = static_cast<double>(t) * total_;
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        if (!running_[i]) continue;
        FiniteTimeAction* part = parts_[i].get();
        const double length = part->getDuration();
        // Without the test for a positive length, parts of a zero-length spawn would land here and
        // miss their update(1) and stop().
        if (length >= total_ && length > 0.0) {
            part->update(t);  // a longest part follows the spawn's own clock, overshoot included
        } else if (length <= 0.0 || t >= 1.f || now >= length) {
            part->update(1.f);
            if (generation() != run) return;
            // Cleared before the call, so a stop() of the spawn from inside it does not stop this
            // part twice.
            running_[i] = 0;
            part->stop();
        } else {
            // With a total of 2 s and a part of 0.5 s, t = 0.125 gives now = 0.25 and a local time
            // of 0.5.
            part->update(static_cast<float>(now / length));
        }
        if (generation() != run) return;
    }
}

void Spawn::stop() {
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        if (!running_[i]) continue;
        running_[i] = 0;
        parts_[i]->stop();
    }
    ActionInterval::stop();
}

Spawn* Spawn::clone() const {
    Spawn* copy = create(copiesOf(parts_, false));
    copy->setTag(getTag());
    return copy;
}

Spawn* Spawn::reverse() const { return create(copiesOf(parts_, true)); }

}  // namespace engine
