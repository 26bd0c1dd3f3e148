/*
 * Follows a transition from one scene to the next: both scenes run while it lasts, input is off,
 * and the incoming scene takes over one frame after the duration is up. A small transition driven
 * by timers makes the moments of swap and end exact, and recording scenes write their lifecycle
 * calls to the fixture's journal. The helpers go in a fixed order: run the outgoing scene, start
 * the transition, then run to the hand-over. Starting clears the journal and the tick counter, so
 * neither includes the starting frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/TransitionScene.h"
#include "support/EngineHarness.h"
#include "support/RecordingScene.h"

using engine::Layer;
using engine::Node;
using engine::Scene;
using engine::TransitionScene;
using lumetta::test::EngineTest;
using lumetta::test::RecordingScene;

namespace {

// A transition driven by timers instead of actions: hides the incoming scene, adds a picture
// stand-in, swaps at half time and finishes at the end.
class TimedTransition : public TransitionScene {
public:
    static TimedTransition* create(float duration, Scene* incoming) {
        auto* transition = new TimedTransition();
        transition->initWithDuration(duration, incoming);
        return engine::autoreleased(transition);
    }
    void onEnter() override {
        // The base class enters the incoming scene, so it goes first; that scene then runs hidden
        // until the swap.
        TransitionScene::onEnter();
        // A transition without a usable incoming scene still has to run to its end, hence the null
        // check.
        if (getInScene()) getInScene()->setVisible(false);
        addChild(Node::create(), 2, kPictureTag);
        scheduleOnce([this](float) { hideOutShowIn(); }, "swap", getDuration() / 2);
        scheduleOnce([this](float) { finish(); }, "end", getDuration());
    }
    void onExit() override {
        TransitionScene::onExit();
        // Taken out here so that no picture is left once the hand-over is done, which a test
        // checks by this tag.
        removeChildByTag(kPictureTag, false);
    }
    static constexpr int kPictureTag = static_cast<int>(0xFADEFADE);
};

class SplashLayer : public Layer {
public:
    static SplashLayer* create() { return make<SplashLayer>(); }
    // Takes the type to build as a parameter because MenuLayer inherits create(), which would give
    // a plain SplashLayer; a menu layer is made through make<MenuLayer>().
    template <class T>
    static T* make() {
        auto* layer = new T();
        layer->init();
        return engine::autoreleased(layer);
    }
};
class MenuLayer : public SplashLayer {};

class TransitionTest : public EngineTest {
protected:
    // The scenes write into the journal as they go: let them go while it still exists.
    void TearDown() override { engine.director().reset(); }

    RecordingScene* makeScene(const std::string& name) { return RecordingScene::create(name, &journal); }

    // Runs `out` as the running scene, with a timer counting its frames.
    void runOutgoing(RecordingScene* out) {
        out->schedule([this](float) { ++outTicks; }, "count", 0.f, engine::kRepeatForever, 0.f);
        engine.director().runWithScene(out);
        engine.frames(1);
    }
    // Hands over to `in` through a timed transition and runs the frame that starts it.
    TimedTransition* startTransition(float duration, Scene* in) {
        TimedTransition* transition = TimedTransition::create(duration, in);
        engine.director().replaceScene(transition);
        // The outgoing scene still ticks in this frame, since timers run before the scene change;
        // the counter is reset afterwards to leave that tick out.
        engine.frames(1);
        journal.clear();
        outTicks = 0;
        return transition;
    }

    // The transition finishes at its duration; the incoming scene takes its place one frame on.
    void runToHandOver(float duration) { engine.frames(lumetta::test::EngineHarness::framesFor(duration) + 1); }

    // A derived fixture's members are destroyed before its base's, which is why TearDown() resets
    // the director while the journal can still be written to.
    std::vector<std::string> journal;
    int outTicks = 0;
};

TEST_F(TransitionTest, BothScenesRunDuringTheTransitionAndTheOutgoingOneStopsAtItsEnd) {
    RecordingScene* out = makeScene("out");
    runOutgoing(out);
    // Position, scale and, further down, the incoming scene's rotation are moved off their
    // defaults so that the checks at the end can see finish() put them back.
    out->setPosition(50, 60);
    out->setScale(2.f);

    // Built before the transition, as a scene's creation routine does.
    RecordingScene* in = makeScene("in");
    engine::RefPtr<Scene> keepIn(in);  // held across the frames below, which drain the pool
    int introAt = -1;
    // The total counts finished frames, so 1 is added to get the frame in progress.
    in->scheduleOnce([&](float) { introAt = static_cast<int>(engine.director().getTotalFrames()) + 1; }, "intro", 1.0f);
    in->setRotation(30.f);
    engine.frames(10);  // nothing of the incoming scene ticks before it enters
    journal.clear();

    TimedTransition* transition = TimedTransition::create(1.5f, in);
    engine.director().replaceScene(transition);
    engine.frames(1);
    const int entry = static_cast<int>(engine.director().getTotalFrames());
    EXPECT_EQ(engine.runningScene(), transition);
    EXPECT_EQ(journal, (std::vector<std::string>{"out:exitStart", "in:enter"}));
    EXPECT_TRUE(out->isRunning());
    EXPECT_TRUE(in->isRunning());
    journal.clear();
    outTicks = 0;

    engine.frames(44);
    EXPECT_TRUE(out->isVisible());
    EXPECT_FALSE(in->isVisible());
    engine.frames(1);  // 0.75 s: the swap
    EXPECT_FALSE(out->isVisible());
    EXPECT_TRUE(in->isVisible());

    engine.frames(15);
    EXPECT_EQ(introAt, entry + 60) << "the incoming scene's 1.0 s timer counts from the transition's start";

    engine.frames(30);  // 1.5 s: finish puts both scenes to rest; the hand-over is next frame
    EXPECT_EQ(engine.runningScene(), transition);
    // The streamed front() is evaluated just when the check fails, and then the journal has an
    // entry.
    EXPECT_TRUE(journal.empty()) << journal.front();
    EXPECT_EQ(in->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(in->getRotation(), 0.f);
    EXPECT_EQ(out->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(out->getScale(), 1.f);
    EXPECT_TRUE(in->isVisible());
    EXPECT_FALSE(out->isVisible());

    engine.frames(1);
    EXPECT_EQ(engine.runningScene(), in);
    // The outgoing scene exits before the incoming one hears that its entry is done, and is
    // cleaned up and destroyed after that.
    EXPECT_EQ(journal, (std::vector<std::string>{"out:exit", "in:enterDone", "out:cleanup", "out:destroyed"}));
    // The 90 frames of the transition plus the hand-over frame, whose timers run before the scenes
    // change.
    EXPECT_EQ(outTicks, 91) << "the outgoing scene ticks through the frame that ends the transition";
    EXPECT_EQ(engine.findByTag(TimedTransition::kPictureTag), nullptr) << engine.dumpTree();

    engine.frames(60);
    EXPECT_EQ(outTicks, 91) << "and never after";
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "in:enter"), 0) << "not entered twice";
}

TEST_F(TransitionTest, InputIsOffForTheWholeTransitionAndOnAfterItWhateverTheIncomingSceneDid) {
    auto& dispatcher = engine.director().getEventDispatcher();
    runOutgoing(makeScene("out"));
    std::vector<std::string> heard;
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [&](int code, engine::Event*) { heard.push_back("key " + std::to_string(code)); };
    // A fixed priority ties the listeners to no scene, so their silence during the transition
    // comes from the dispatcher being off.
    dispatcher.addEventListenerWithFixedPriority(keys, -1);
    auto* touches = engine::EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [&](engine::Touch*, engine::Event*) {
        heard.push_back("touch");
        return true;
    };
    dispatcher.addEventListenerWithFixedPriority(touches, -1);

    RecordingScene* in = makeScene("in");
    dispatcher.setEnabled(false);  // some scenes switch input off while they are built
    startTransition(0.5f, in);
    EXPECT_FALSE(dispatcher.isEnabled());
    engine.keyRelease(engine::kKeyBack);
    engine.tap(100, 100);
    dispatcher.setEnabled(false);  // the incoming scene switches it off again mid-way
    // 0.5 s is 30 frames and the hand-over is frame 31; the key release and the tap above account
    // for the other three.
    engine.frames(28);             // frame 30 after the start: finish; frame 31: the hand-over
    EXPECT_EQ(engine.runningScene(), in);
    EXPECT_TRUE(dispatcher.isEnabled());
    EXPECT_TRUE(heard.empty());

    engine.keyRelease(engine::kKeyBack);
    engine.tap(100, 100);
    EXPECT_EQ(heard, (std::vector<std::string>{"key 6", "touch"}));
}

TEST_F(TransitionTest, HooksNameTheScenesByTheirLayerClass) {
    std::vector<std::string> trace;
    engine.director().setSceneObserver([&](Scene* s) { trace.push_back("scene " + s->getLayerClassName()); });
    engine.director().setTransitionObserver([&](float seconds, Scene* incoming) {
        char line[64];
        std::snprintf(line, sizeof line, "transition %g ", static_cast<double>(seconds));
        trace.push_back(line + incoming->getLayerClassName());
    });
    RecordingScene* out = makeScene("out");
    out->addChild(SplashLayer::create());
    runOutgoing(out);
    RecordingScene* in = makeScene("in");
    in->addChild(SplashLayer::make<MenuLayer>());
    startTransition(1.5f, in);
    runToHandOver(1.5f);
    // The transition is itself a scene but gets no "scene" line; it is reported through its own
    // observer, between the two scenes it joins.
    EXPECT_EQ(trace, (std::vector<std::string>{"scene SplashLayer", "transition 1.5 MenuLayer", "scene MenuLayer"}));
}

TEST_F(TransitionTest, EverythingOfTheReplacedSceneAndTheTransitionIsFreed) {
    const long before = Node::getLiveNodeCount();
    {
        RecordingScene* out = makeScene("out");
        Layer* layer = Layer::create();
        out->addChild(layer);
        for (int i = 0; i < 5; ++i) {
            Node* child = Node::create();
            layer->addChild(child, i - 2);
            // Still pending when the scene goes after about 1 s; a timer that kept its node alive
            // would show up in the final count.
            child->scheduleOnce([](float) {}, "pending", 10.f);
        }
        runOutgoing(out);
        RecordingScene* in = makeScene("in");
        in->addChild(Layer::create());
        startTransition(1.0f, in);
        runToHandOver(1.0f);
    }
    EXPECT_EQ(Node::getLiveNodeCount(), before + 2) << "only the incoming scene and its layer\n" << engine.dumpTree();
}

TEST_F(TransitionTest, AMissingOrRunningIncomingSceneIsReportedAndDoesNotCrash) {
    RecordingScene* out = makeScene("out");
    runOutgoing(out);

    TransitionScene* nowhere = TransitionScene::create(1.0f, nullptr);
    EXPECT_TRUE(engine.log().contains("incoming scene is null"));
    EXPECT_EQ(nowhere->getInScene(), nullptr);

    // Creating it is enough for the report; startTransition() below builds a second one and really
    // runs it.
    TimedTransition::create(1.0f, out);
    EXPECT_TRUE(engine.log().contains("incoming scene is the running scene"));
    startTransition(1.0f, out);
    runToHandOver(1.0f);
    EXPECT_EQ(engine.runningScene(), out);
    EXPECT_TRUE(out->isRunning());
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "out:enter"), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "out:exit"), 0);
    // 1.0 s is 60 frames and the hand-over adds one, so a scene that ticks throughout reaches 61.
    EXPECT_GT(outTicks, 60) << "it keeps running";
}

TEST_F(TransitionTest, AReplacementDuringATransitionEndsBothOfItsScenes) {
    runOutgoing(makeScene("out"));
    RecordingScene* in = makeScene("in");
    int inTicksAfter = 0;
    bool cut = false;
    // Adds 0 until cut is set, so ticks during the transition do not count.
    in->schedule([&](float) { inTicksAfter += cut; }, "count", 0.f, engine::kRepeatForever, 0.f);
    startTransition(1.0f, in);
    engine.frames(30);
    engine.director().replaceScene(makeScene("other"));
    engine.frames(1);
    cut = true;
    EXPECT_EQ(engine.runningScene()->getName(), "other");
    // The transition is completed before the new scene enters: the incoming scene gets its
    // enterDone although it leaves at once, so its enter and exit calls stay paired.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"out:exit", "in:enterDone", "out:cleanup", "out:destroyed", "in:exitStart",
                                        "in:exit", "in:cleanup", "in:destroyed", "other:enter", "other:enterDone"}));
    engine.frames(60);
    EXPECT_EQ(inTicksAfter, 0);
    // A transition that is cut short has to turn input on again too.
    EXPECT_TRUE(engine.director().getEventDispatcher().isEnabled());
}

}  // namespace
