/*
 * Checks when timers and per-frame updates fire, counted in frames of 1/60 s, so 1.0 s falls in
 * frame 60. The fixture puts a probe on a running scene; the probe notes the frame number of its
 * firings, and a test runs a fixed number of frames and compares the lists. The clock has to be
 * restarted between frames, just before scheduling, or the numbers include frames already run.
 * Later tests reschedule pending timers, take a node off stage, and edit the timer table from
 * inside callbacks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "support/EngineHarness.h"

using engine::kRepeatForever;
using engine::Node;
using engine::RefPtr;
using engine::Scene;
using lumetta::test::EngineTest;

namespace {

// Records, for every firing, the frame it happened in, counted from `origin` (the frame count
// when the test started its clock): a timer firing during the first frame after scheduling
// records 1.
class TimerProbe : public Node {
public:
    static TimerProbe* create() { return engine::autoreleased(new TimerProbe()); }

    void tick(float) { fires.push_back(now()); }
    void update(float) override { updates.push_back(now()); }
    // The director counts finished frames, so the one in progress is that count plus 1. With
    // origin 1, a firing in the second frame gives 1 + 1 - 1 = 1.
    int now() const { return static_cast<int>(engine::Director::getInstance().getTotalFrames()) + 1 - origin; }

    int origin = 0;
    std::vector<int> fires;
    std::vector<int> updates;
    std::function<void(TimerProbe*)> onTick;  // extra work for callbacks that edit the table

    void tickAndAct(float dt) {
        // Records first, so the firing counts even when the extra work unschedules the timer or
        // removes the node.
        tick(dt);
        if (onTick) onTick(this);
    }
};

class SchedulerTest : public EngineTest {
protected:
    void SetUp() override {
        scene = Scene::create();
        engine.director().runWithScene(scene);
        // This frame takes the scene up, so the probe added next joins a running scene and its
        // timers tick from the first counted frame.
        engine.frames(1);
        probe = TimerProbe::create();
        scene->addChild(probe);
        startClock();
    }
    void startClock() { probe->origin = static_cast<int>(engine.director().getTotalFrames()); }

    Scene* scene = nullptr;
    TimerProbe* probe = nullptr;
};

std::vector<int> everyFrame(int from, int to) {
    std::vector<int> frames;
    for (int f = from; f <= to; ++f) frames.push_back(f);
    return frames;
}

TEST_F(SchedulerTest, TimersFireAtTheFrameTheirTimeReaches) {
    struct Case {
        const char* what;
        float interval;
        unsigned repeat;
        float delay;
        std::vector<int> expected;  // within 130 frames
    };
    // The repeat count is the number of firings after the first, so 2 gives three. A delay above 0
    // replaces the first interval: 0.25 s is frame 15, and 0.5 s later is frame 45. A timer
    // shorter than a frame does not catch up: 0.001 s with a repeat of 4 fires in five frames,
    // once in each.
    const Case cases[] = {
        {"one-shot with delay 0 fires at the next frame", 0.f, 0, 0.f, {1}},
        {"one-shot of 1.0 s fires in frame 60, not 59 or 61", 0.f, 0, 1.0f, {60}},
        {"one-shot of 0.5 s", 0.f, 0, 0.5f, {30}},
        {"repeating without delay fires first after one interval", 0.5f, 2, 0.f, {30, 60, 90}},
        {"repeating with a first delay", 0.5f, 1, 0.25f, {15, 45}},
        {"interval of one frame fires every frame", 1.f / 60.f, kRepeatForever, 0.f, everyFrame(1, 130)},
        {"interval shorter than a frame fires once per frame", 0.001f, 4, 0.f, {1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        probe->fires.clear();
        // Needed between cases: an endless timer would run on, and scheduling over a pending one
        // changes just its interval.
        probe->unscheduleAllCallbacks();
        startClock();
        probe->schedule(&TimerProbe::tick, c.interval, c.repeat, c.delay);
        engine.frames(130);
        EXPECT_EQ(probe->fires, c.expected);
    }
}

TEST_F(SchedulerTest, ARepeatingSecondDoesNotDriftOverAHundredSeconds) {
    probe->schedule(&TimerProbe::tick, 1.0f);
    // 6000 frames are 100 s; rounding errors that grew with the running time would push late
    // firings off the multiples of 60.
    engine.frames(6000);
    ASSERT_EQ(probe->fires.size(), 100u);
    for (std::size_t i = 0; i < probe->fires.size(); ++i) EXPECT_EQ(probe->fires[i], 60 * static_cast<int>(i + 1));
}

// Scheduling a callback that is already pending changes only its interval: the first delay and
// the repeat count stand and no second timer appears. The same holds for member-function timers
// and for keyed function timers (whose second callback is ignored).
TEST_F(SchedulerTest, ReschedulingAPendingTimerChangesOnlyItsInterval) {
    struct Arm {
        float interval;
        unsigned repeat;
        float delay;
    };
    struct Case {
        const char* what;
        Arm first;
        int secondAt;  // frames after the first
        Arm second;
        std::vector<int> expected;  // within 240 frames
    };
    // In the fourth row the timer fires at 30, the change comes at 40, and the next firing is at
    // 30 + 60 = 90, measured from the last firing and not from the change. In the last row the new
    // 0.25 s counts from the first call, so firing starts at 15, not 25, and the repeat of 1 ends
    // it at 30.
    const Case cases[] = {
        {"a pending one-shot keeps its first delay", {0, 0, 3.0f}, 10, {0, 0, 1.0f}, {180}},
        {"a pending one-shot asked again with delay 0 still waits", {0, 0, 1.0f}, 30, {0, 0, 0}, {60}},
        {"repeating: the first delay stands, the interval changes",
         {1.0f, kRepeatForever, 2.0f},
         10,
         {0.5f, kRepeatForever, 0.1f},
         {120, 150, 180, 210, 240}},
        {"after a firing the next comes one new interval after it",
         {0.5f, kRepeatForever, 0},
         40,
         {1.0f, kRepeatForever, 0},
         {30, 90, 150, 210}},
        {"the repeat count stands; without a delay the first firing waits one new interval",
         {0.5f, 1, 0},
         10,
         {0.25f, kRepeatForever, 0},
         {15, 30}},
    };
    for (const bool keyed : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (keyed ? " (keyed)" : " (member)"));
            probe->unscheduleAllCallbacks();
            probe->fires.clear();
            std::vector<int> secondCallbackFires;
            startClock();
            auto arm = [&](const Arm& a, bool second) {
                if (!keyed) {
                    probe->schedule(&TimerProbe::tick, a.interval, a.repeat, a.delay);
                } else if (!second) {
                    // Shares the key "tick" with the callback below; the key is what makes the
                    // second call a reschedule and not a new timer.
                    probe->schedule([this](float dt) { probe->tick(dt); }, "tick", a.interval, a.repeat, a.delay);
                } else {
                    probe->schedule([&](float) { secondCallbackFires.push_back(probe->now()); }, "tick", a.interval,
                                    a.repeat, a.delay);
                }
            };
            arm(c.first, false);
            engine.frames(c.secondAt);
            arm(c.second, true);
            engine.frames(240 - c.secondAt);
            EXPECT_EQ(probe->fires, c.expected);
            EXPECT_TRUE(secondCallbackFires.empty());
        }
    }
}

TEST_F(SchedulerTest, TimersAndUpdatesWaitWhileTheNodeIsNotRunning) {
    // Held by a reference of its own, since it spends frames without a parent and the pool would
    // otherwise free it.
    RefPtr<TimerProbe> offstage(TimerProbe::create());
    offstage->origin = probe->origin;
    offstage->schedule(&TimerProbe::tick, 1.0f);
    offstage->scheduleUpdate();
    engine.frames(100);
    EXPECT_TRUE(offstage->fires.empty());
    EXPECT_TRUE(offstage->updates.empty());

    scene->addChild(offstage.get());  // enters: frame 100 was the last one off stage
    engine.frames(30);                // 0.5 s on stage
    // Without cleanup the timer and the update stay registered, and the timer pauses with 0.5 s on
    // its clock.
    offstage->removeFromParentAndCleanup(false);
    engine.frames(200);  // its clock stands
    EXPECT_TRUE(offstage->fires.empty());
    EXPECT_EQ(offstage->updates, everyFrame(101, 130));

    scene->addChild(offstage.get());
    engine.frames(30);  // the other half second
    // Off stage for 100 frames, on for 30, off for 200: the second stay starts after frame 330,
    // and its 30 frames complete the 1.0 s at 360.
    EXPECT_EQ(offstage->fires, std::vector<int>{360});
    EXPECT_EQ(offstage->updates.size(), 60u);
}

TEST_F(SchedulerTest, CallbacksMayEditTheTableAndRemoveTheirNode) {
    {
        SCOPED_TRACE("unscheduling itself inside its own callback");
        probe->onTick = [](TimerProbe* p) { p->unschedule(&TimerProbe::tickAndAct); };
        probe->schedule(&TimerProbe::tickAndAct, 0.1f);
        engine.frames(60);
        EXPECT_EQ(probe->fires, std::vector<int>{6});
        EXPECT_FALSE(probe->isScheduled(&TimerProbe::tickAndAct));
    }
    {
        SCOPED_TRACE("a one-shot arming itself again from its last firing gets a new timer");
        probe->fires.clear();
        startClock();
        int rearms = 1;
        // During its last firing the one-shot must no longer count as pending; otherwise this call
        // would just change an interval and the firing at 60 would be lost.
        probe->onTick = [&rearms](TimerProbe* p) {
            if (rearms-- > 0) p->scheduleOnce(&TimerProbe::tickAndAct, 0.5f);
        };
        probe->scheduleOnce(&TimerProbe::tickAndAct, 0.5f);
        engine.frames(120);
        EXPECT_EQ(probe->fires, (std::vector<int>{30, 60}));
    }
    {
        SCOPED_TRACE("a delay of 0 set from a timer fires at the next frame, not in this one");
        probe->fires.clear();
        startClock();
        probe->onTick = [](TimerProbe* p) {
            p->onTick = nullptr;
            p->scheduleOnce([p](float dt) { p->tick(dt); }, "follow-up", 0.f);
        };
        probe->scheduleOnce(&TimerProbe::tickAndAct, 0.f);
        engine.frames(5);
        EXPECT_EQ(probe->fires, (std::vector<int>{1, 2}));
    }
    {
        SCOPED_TRACE("a node removing itself (its last reference) from its own timer");
        const long before = Node::getLiveNodeCount();
        TimerProbe* doomed = TimerProbe::create();
        scene->addChild(doomed);
        bool stillThere = false;
        doomed->onTick = [&stillThere](TimerProbe* p) {
            p->removeFromParent();
            // The tag was not set, so reading kInvalidTag here shows that the node is still held
            // while its callback runs.
            stillThere = p->getTag() == engine::kInvalidTag;  // touches the node after its removal
        };
        doomed->schedule(&TimerProbe::tickAndAct, 0.f);
        doomed->scheduleUpdate();
        engine.frames(3);
        EXPECT_TRUE(stillThere);
        EXPECT_EQ(Node::getLiveNodeCount(), before);
    }
    {
        SCOPED_TRACE("a callback cancelling a later node's timers in the same frame");
        startClock();
        TimerProbe* victim = TimerProbe::create();
        scene->addChild(victim);
        victim->origin = probe->origin;
        probe->fires.clear();
        probe->onTick = [victim](TimerProbe*) { victim->unscheduleAllCallbacks(); };
        // Both timers are due in frame 30 and the probe's is armed first, so its callback runs
        // first and the victim's must be skipped although its time has come.
        probe->scheduleOnce(&TimerProbe::tickAndAct, 0.5f);
        victim->scheduleOnce(&TimerProbe::tick, 0.5f);
        engine.frames(60);
        EXPECT_EQ(probe->fires, std::vector<int>{30});
        EXPECT_TRUE(victim->fires.empty());
    }
}

}  // namespace
