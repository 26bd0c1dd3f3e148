#include "engine/scene/Scheduler.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/base/Log.h"

namespace engine {

namespace {

// Float steps of 1/60 s add up to a hair under or over whole seconds; this slack makes a timer
// of d seconds due at the step that a person counting frames would expect.
constexpr double kDueSlack = 1e-6;

bool repeatsForever(unsigned repeat) { return repeat >= kRepeatForever; }

float validTime(float value, const char* what) {
    if (value >= 0.f) return value;
    ENGINE_LOGW("Scheduler", "schedule: negative %s %g taken as 0", what, static_cast<double>(value));
    return 0.f;
}

struct Timer {
    Node* target = nullptr;
    bool bySelector = false;
    ScheduleSelector selector = nullptr;
    std::string key;
    std::function<void(float)> callback;
    double interval = 0;
    double delay = 0;
    unsigned repeat = 0;  // fires after the first one
    unsigned fired = 0;
    double elapsed = 0;   // seconds ticked since it was scheduled
    double lastFire = 0;  // elapsed time of the last firing (its due time, unless it lagged)
    bool dead = false;
    bool fresh = false;  // created during a step: first counted at the next one

    double dueAt() const {
        if (fired == 0) return delay > 0 ? delay : interval;
        return lastFire + interval;
    }
};

struct UpdateEntry {
    Node* target = nullptr;
    bool dead = false;
    bool fresh = false;
};

struct TargetState {
    bool paused = false;
    std::vector<Timer*> timers;  // live ones only
    UpdateEntry* update = nullptr;
    bool empty() const { return timers.empty() && !update; }
};

}  // namespace

struct Scheduler::Impl {
    // Shared so that an entry outlives its own removal while its callback runs.
    std::vector<std::shared_ptr<Timer>> timers;
    std::vector<std::shared_ptr<UpdateEntry>> updates;
    std::unordered_map<const Node*, TargetState> targets;
    bool stepping = false;
    float timeScale = 1.f;

    TargetState& stateFor(Node* target, bool paused) {
        auto it = targets.find(target);
        if (it == targets.end()) it = targets.emplace(target, TargetState{paused, {}, nullptr}).first;
        return it->second;
    }

    void forgetIfEmpty(const Node* target) {
        auto it = targets.find(target);
        if (it != targets.end() && it->second.empty()) targets.erase(it);
    }

    bool isPaused(const Node* target) const {
        auto it = targets.find(target);
        return it != targets.end() && it->second.paused;
    }

    Timer* findSelector(const Node* target, ScheduleSelector selector) const {
        auto it = targets.find(target);
        if (it == targets.end()) return nullptr;
        for (Timer* t : it->second.timers)
            if (t->bySelector && t->selector == selector) return t;
        return nullptr;
    }

    Timer* findKey(const Node* target, const std::string& key) const {
        auto it = targets.find(target);
        if (it == targets.end()) return nullptr;
        for (Timer* t : it->second.timers)
            if (!t->bySelector && t->key == key) return t;
        return nullptr;
    }

    void add(std::shared_ptr<Timer> timer, bool paused) {
        timer->fresh = stepping;
        stateFor(timer->target, paused).timers.push_back(timer.get());
        timers.push_back(std::move(timer));
    }

    // Either kind of timer: one already pending takes only the new interval; otherwise a timer
    // named by `identify` (its target and callback) is added.
    template <class Identify>
    void arm(Timer* pending, float interval, unsigned repeat, float delay, bool paused, Identify identify) {
        interval = validTime(interval, "interval");
        if (pending) {
            pending->interval = interval;
            return;
        }
        auto timer = std::make_shared<Timer>();
        identify(*timer);
        timer->interval = interval;
        timer->repeat = repeat;
        timer->delay = validTime(delay, "delay");
        add(std::move(timer), paused);
    }

    void kill(Timer* timer) {
        if (timer->dead) return;
        timer->dead = true;
        auto it = targets.find(timer->target);
        if (it != targets.end()) {
            auto& list = it->second.timers;
            list.erase(std::remove(list.begin(), list.end(), timer), list.end());
            if (it->second.empty()) targets.erase(it);
        }
        if (!stepping) sweep();
    }

    void kill(UpdateEntry* entry) {
        if (entry->dead) return;
        entry->dead = true;
        auto it = targets.find(entry->target);
        if (it != targets.end() && it->second.update == entry) {
            it->second.update = nullptr;
            if (it->second.empty()) targets.erase(it);
        }
        if (!stepping) sweep();
    }

    void sweep() {
        timers.erase(std::remove_if(timers.begin(), timers.end(), [](const auto& t) { return t->dead; }), timers.end());
        updates.erase(std::remove_if(updates.begin(), updates.end(), [](const auto& u) { return u->dead; }),
                      updates.end());
    }
};

Scheduler::Scheduler() : impl_(new Impl()) {}
Scheduler::~Scheduler() = default;

void Scheduler::update(float rawDt) {
    Impl& s = *impl_;
    if (s.stepping) {
        ENGINE_LOGE("Scheduler", "update: called from inside a scheduler callback; ignored");
        return;
    }
    const float dt = rawDt * s.timeScale;
    s.stepping = true;

    // Entries added by callbacks land past these counts and wait for the next step.
    const std::size_t updateCount = s.updates.size();
    for (std::size_t i = 0; i < updateCount; ++i) {
        std::shared_ptr<UpdateEntry> entry = s.updates[i];
        if (entry->dead || entry->fresh || s.isPaused(entry->target)) continue;
        RefPtr<Node> keep(entry->target);
        entry->target->update(dt);
    }

    const std::size_t timerCount = s.timers.size();
    for (std::size_t i = 0; i < timerCount; ++i) {
        std::shared_ptr<Timer> timer = s.timers[i];
        if (timer->dead || timer->fresh || s.isPaused(timer->target)) continue;
        timer->elapsed += dt;
        const double due = timer->dueAt();
        if (timer->elapsed + kDueSlack < due) continue;

        const float sinceLast = static_cast<float>(timer->elapsed - timer->lastFire);
        // Keep to the ideal grid unless the timer lags a whole interval (intervals shorter than
        // a step), where it restarts from now instead of firing early later.
        timer->lastFire = (timer->elapsed - due >= timer->interval) ? timer->elapsed : due;
        ++timer->fired;
        RefPtr<Node> keep(timer->target);
        // A last firing leaves the table before the call, so the callback may schedule the same
        // key afresh instead of touching a timer that is about to go.
        if (!repeatsForever(timer->repeat) && timer->fired > timer->repeat) s.kill(timer.get());
        if (timer->bySelector)
            (timer->target->*(timer->selector))(sinceLast);
        else
            timer->callback(sinceLast);
    }

    s.stepping = false;
    for (auto& entry : s.updates) entry->fresh = false;
    for (auto& timer : s.timers) timer->fresh = false;
    s.sweep();
}

void Scheduler::scheduleUpdate(Node* target, bool paused) {
    if (!target) {
        ENGINE_LOGE("Scheduler", "scheduleUpdate: target is null");
        return;
    }
    Impl& s = *impl_;
    TargetState& state = s.stateFor(target, paused);
    if (state.update) return;
    auto entry = std::make_shared<UpdateEntry>();
    entry->target = target;
    entry->fresh = s.stepping;
    state.update = entry.get();
    s.updates.push_back(std::move(entry));
}

void Scheduler::unscheduleUpdate(Node* target) {
    auto it = impl_->targets.find(target);
    if (it == impl_->targets.end() || !it->second.update) return;
    impl_->kill(it->second.update);
}

void Scheduler::schedule(Node* target, ScheduleSelector selector, float interval, unsigned repeat, float delay,
                         bool paused) {
    if (!target || !selector) {
        ENGINE_LOGE("Scheduler", "schedule: target or callback is null");
        return;
    }
    impl_->arm(impl_->findSelector(target, selector), interval, repeat, delay, paused, [&](Timer& timer) {
        timer.target = target;
        timer.bySelector = true;
        timer.selector = selector;
    });
}

void Scheduler::schedule(Node* target, std::function<void(float)> callback, const std::string& key, float interval,
                         unsigned repeat, float delay, bool paused) {
    if (!target || !callback) {
        ENGINE_LOGE("Scheduler", "schedule: target or callback is null (key \"%s\")", key.c_str());
        return;
    }
    impl_->arm(impl_->findKey(target, key), interval, repeat, delay, paused, [&](Timer& timer) {
        timer.target = target;
        timer.key = key;
        timer.callback = std::move(callback);
    });
}

void Scheduler::unschedule(Node* target, ScheduleSelector selector) {
    if (Timer* t = impl_->findSelector(target, selector)) impl_->kill(t);
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    if (Timer* t = impl_->findKey(target, key)) impl_->kill(t);
}

bool Scheduler::isScheduled(const Node* target, ScheduleSelector selector) const {
    return impl_->findSelector(target, selector) != nullptr;
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    return impl_->findKey(target, key) != nullptr;
}

void Scheduler::unscheduleAllForTarget(Node* target) {
    Impl& s = *impl_;
    auto it = s.targets.find(target);
    if (it == s.targets.end()) return;
    // kill() edits the state (and erases it once empty): work on copies.
    UpdateEntry* update = it->second.update;
    std::vector<Timer*> list = it->second.timers;
    const bool stepping = s.stepping;
    s.stepping = true;  // one sweep at the end instead of one per entry
    if (update) s.kill(update);
    for (Timer* t : list) s.kill(t);
    s.stepping = stepping;
    if (!stepping) s.sweep();
}

void Scheduler::unscheduleAll() {
    Impl& s = *impl_;
    for (auto& t : s.timers) t->dead = true;
    for (auto& u : s.updates) u->dead = true;
    s.targets.clear();
    if (!s.stepping) s.sweep();
}

void Scheduler::pauseTarget(Node* target) {
    auto it = impl_->targets.find(target);
    if (it != impl_->targets.end()) it->second.paused = true;
}

void Scheduler::resumeTarget(Node* target) {
    auto it = impl_->targets.find(target);
    if (it != impl_->targets.end()) it->second.paused = false;
}

bool Scheduler::isTargetPaused(const Node* target) const { return impl_->isPaused(target); }

void Scheduler::setTimeScale(float scale) {
    if (!(scale >= 0.f)) {
        ENGINE_LOGE("Scheduler", "setTimeScale: %g refused; use a scale of 0 or more", static_cast<double>(scale));
        return;
    }
    impl_->timeScale = scale;
}

float Scheduler::getTimeScale() const { return impl_->timeScale; }

}  // namespace engine
