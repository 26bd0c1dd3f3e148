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
//   its first delay stands and no second timer is added.
// - A repeating timer fires first after `delay` when it is given, else after one interval; then
//   every interval, `repeat` more times (kRepeatForever: forever). A one-shot (repeat 0) with a
//   delay of 0 fires at the next frame.
// - A paused target (one that is not running) does not tick; its elapsed time stands.
// - Callbacks may schedule, unschedule and remove nodes freely: entries are marked and swept,
//   and the target is retained while its callback runs.
//
// The scheduler does not own targets: a node's destructor removes its entries.
class Scheduler {
public:
    Scheduler();
    ~Scheduler();

    // Runs per-frame updates, then timers, for one step of dt seconds.
    void update(float dt);

    void scheduleUpdate(Node* target, bool paused);
    void unscheduleUpdate(Node* target);

    void schedule(Node* target, ScheduleSelector selector, float interval, unsigned repeat,
                  float delay, bool paused);
    void schedule(Node* target, std::function<void(float)> callback, const std::string& key,
                  float interval, unsigned repeat, float delay, bool paused);
    void unschedule(Node* target, ScheduleSelector selector);
    void unschedule(Node* target, const std::string& key);
    bool isScheduled(const Node* target, ScheduleSelector selector) const;
    bool isScheduled(const Node* target, const std::string& key) const;
    void unscheduleAllForTarget(Node* target);
    void unscheduleAll();

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    // Global time scale (1 = normal).
    void setTimeScale(float scale);
    float getTimeScale() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
