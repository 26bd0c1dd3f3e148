// Stub until the scheduler lands: timers never fire.
#include "engine/scene/Scheduler.h"

namespace engine {
struct Scheduler::Impl {};
Scheduler::Scheduler() : impl_(new Impl()) {}
Scheduler::~Scheduler() = default;
void Scheduler::update(float) {}
void Scheduler::scheduleUpdate(Node*, bool) {}
void Scheduler::unscheduleUpdate(Node*) {}
void Scheduler::schedule(Node*, ScheduleSelector, float, unsigned, float, bool) {}
void Scheduler::schedule(Node*, std::function<void(float)>, const std::string&, float, unsigned, float, bool) {}
void Scheduler::unschedule(Node*, ScheduleSelector) {}
void Scheduler::unschedule(Node*, const std::string&) {}
bool Scheduler::isScheduled(const Node*, ScheduleSelector) const { return false; }
bool Scheduler::isScheduled(const Node*, const std::string&) const { return false; }
void Scheduler::unscheduleAllForTarget(Node*) {}
void Scheduler::unscheduleAll() {}
void Scheduler::pauseTarget(Node*) {}
void Scheduler::resumeTarget(Node*) {}
bool Scheduler::isTargetPaused(const Node*) const { return false; }
void Scheduler::setTimeScale(float) {}
float Scheduler::getTimeScale() const { return 1.f; }
}  // namespace engine
