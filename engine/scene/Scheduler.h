#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Node.h"

namespace engine {

// Per-frame updates and timers, keyed by (target node, callback identity): a member function
// pointer, or a string key for function timers.
//
// Rules the game's timelines depend on:
// - Scheduling a callback already pending on the same target changes only its repeat interval:
//   its first delay stands, its repeat count stands and no second timer is added. (To re-arm a
//   pending timer with a new delay, unschedule it first.)
// - A repeating timer fires first after `delay` when it is given, else after one interval; then
//   every interval, `repeat` more times (kRepeatForever: forever). A one-shot (repeat 0) with a
//   delay of 0 fires at the next step.
// - Time: every scheduler step a timer lives through while its target is not paused adds dt to
//   its elapsed time, kept in double. A timer is due at the first step whose elapsed time
//   reaches its due time less 1e-6 s, so float steps of 1/60 s never push "1.0 s" to step 61 or
//   pull it to step 59: scheduled before a step, a 1.0 s timer fires in the 60th step.
// - A timer added (or an update scheduled) while the scheduler is stepping is first counted at
//   the next step; so a delay of 0 set from a timer fires at the next frame, and one set from an
//   input handler fires later in the same frame (input is delivered before the scheduler runs).
// - A timer fires at most once per step; an interval shorter than a step fires every step.
// - A paused target (one that is not running) does not tick; its elapsed time stands.
// - Order in a step: per-frame updates in the order they were scheduled, then timers in the order
//   they were created.
// - Callbacks may schedule, unschedule and remove nodes freely: entries are marked and swept
//   after the step, and the target is retained while its callback runs.
//
// The scheduler does not own targets: a node's destructor removes its entries. Targets' paused
// state is kept only while they have entries; the first entry takes the `paused` it is given
// and later ones keep the target's state.
class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs per-frame updates, then timers, for one step of dt seconds (scaled by the time scale).
    void update(float dt);

    void scheduleUpdate(Node* target, bool paused);
    void unscheduleUpdate(Node* target);

    void schedule(Node* target, ScheduleSelector selector, float interval, unsigned repeat, float delay, bool paused);
    void schedule(Node* target, std::function<void(float)> callback, const std::string& key, float interval,
                  unsigned repeat, float delay, bool paused);
    void unschedule(Node* target, ScheduleSelector selector);
    void unschedule(Node* target, const std::string& key);
    bool isScheduled(const Node* target, ScheduleSelector selector) const;
    bool isScheduled(const Node* target, const std::string& key) const;
    // Timers and the per-frame update of the target.
    void unscheduleAllForTarget(Node* target);
    void unscheduleAll();

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    // Global time scale (1 = normal); negative values are refused.
    void setTimeScale(float scale);
    float getTimeScale() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
