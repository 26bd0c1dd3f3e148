/*
 * Sends simulated touches, keys and tilt through the engine harness and checks which listeners
 * hear them and in what order. The usual subject is a Pad, a node whose touch listener writes
 * every callback into one shared journal, `heard`. A test builds a small tree under the layer,
 * sends input and compares the journal with the lines it expects. The later tests use plain
 * listeners for keys, coordinates and acceleration.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Event.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerAcceleration.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "support/EngineHarness.h"

using engine::Event;
using engine::EventListenerTouchOneByOne;
using engine::Node;
using engine::RefPtr;
using engine::Size;
using engine::Touch;
using engine::Vec2;
using lumetta::test::EngineTest;

namespace {

// A node with a touch listener that claims touches beginning inside its bounding box (in its
// parent's space, edges included), as the game's buttons do, and journals what it gets.
class Pad : public Node {
public:
    // The listener is registered before the pad has a parent, so its rank depends on where the
    // test adds the pad later, not on anything fixed here. The journal is held by plain pointer
    // and has to outlive the pad.
    static Pad* create(const std::string& name, std::vector<std::string>* journal, bool swallow = false) {
        auto* pad = new Pad();
        pad->setName(name);
        pad->journal_ = journal;
        pad->setContentSize(Size(100, 100));
        pad->listener = EventListenerTouchOneByOne::create();
        pad->listener->setSwallowTouches(swallow);
        // The callbacks capture the pad as a plain pointer, so they must not run once the pad is
        // gone.
        pad->listener->onTouchBegan = [pad](Touch* touch, Event* event) {
            // Worked out once, up front: onHit may take the pad out of its parent, and a later
            // hits() would then measure in another space.
            const bool hit = pad->hits(touch->getLocation());
            pad->note(std::string("began") + (hit ? "" : " (missed)"));
            // A wrong target becomes an extra journal line, so a test that compares the whole
            // journal fails on it.
            if (event->getCurrentTarget() != pad) pad->note("wrong target");
            // Runs only for a touch that is about to be claimed. The claim is still returned
            // afterwards, even if the handler removed the pad.
            if (hit && pad->onHit) pad->onHit(pad);
            return hit;
        };
        pad->listener->onTouchMoved = [pad](Touch*, Event*) { pad->note("moved"); };
        pad->listener->onTouchEnded = [pad](Touch*, Event*) {
            pad->note("ended");
            if (pad->onEnd) pad->onEnd(pad);
        };
        pad->listener->onTouchCancelled = [pad](Touch*, Event*) { pad->note("cancelled"); };
        engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(pad->listener, pad);
        return engine::autoreleased(pad);
    }

    bool hits(const Vec2& world) const {
        // The bounding box lies in the parent's space, so the point is converted to that space and
        // not to the pad's own. Without a parent the two coincide.
        const Vec2 inParent = getParent() ? getParent()->convertToNodeSpace(world) : world;
        return getBoundingBox().containsPoint(inParent);
    }
    void note(const std::string& what) { journal_->push_back(getName() + " " + what); }

    EventListenerTouchOneByOne* listener = nullptr;
    std::function<void(Pad*)> onHit;
    std::function<void(Pad*)> onEnd;

private:
    std::vector<std::string>* journal_ = nullptr;
};

class EventDispatcherTest : public EngineTest {
protected:
    void SetUp() override {
        engine.director().runWithScene(engine::Scene::create());
        engine.frames(1);
        layer = engine::Layer::create();
        engine.runningScene()->addChild(layer);
    }
    void TearDown() override { engine.director().reset(); }  // pads write into `heard`

    // Gives a pad that covers 100 to 200 on both axes of its parent, so touches at 120 or 150 hit
    // it. Its 100 by 100 size comes from Pad::create.
    Pad* pad(const std::string& name, Node* parent, int z, bool swallow = false) {
        Pad* p = Pad::create(name, &heard, swallow);
        p->setPosition(100, 100);
        parent->addChild(p, z);
        return p;
    }
    engine::EventDispatcher& dispatcher() { return engine.director().getEventDispatcher(); }

    engine::Layer* layer = nullptr;
    std::vector<std::string> heard;
};

using Heard = std::vector<std::string>;

TEST_F(EventDispatcherTest, TheNodeDrawnInFrontIsAskedFirst) {
    struct PadSpec {
        const char* name;
        int parent;  // index of an earlier pad, or -1 for the layer
        int z;
    };
    struct Case {
        const char* what;
        std::vector<PadSpec> pads;
        Heard expected;
    };
    // Order is front to back, the reverse of drawing. In the last case lowChild has z 9, but that
    // counts only inside low, which is at -5, so high at 0 is asked before both.
    const Case cases[] = {
        {"equal z: the later arrival draws on top", {{"a", -1, 0}, {"b", -1, 0}}, {"b began", "a began"}},
        {"higher z first, whatever the arrival",
         {{"a", -1, 3}, {"b", -1, 1}, {"c", -1, 2}},
         {"a began", "c began", "b began"}},
        {"a child with negative z draws behind its parent, one with z 0 in front",
         {{"parent", -1, 0}, {"behind", 0, -1}, {"front", 0, 0}},
         {"front began", "parent began", "behind began"}},
        {"a whole subtree ranks by its root's z",
         {{"low", -1, -5}, {"lowChild", 0, 9}, {"high", -1, 0}},
         {"high began", "lowChild began", "low began"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the pads of the previous case, which would otherwise answer this one's touch as
        // well.
        layer->removeAllChildren();
        std::vector<Pad*> made;
        for (const PadSpec& spec : c.pads) {
            // A parent is found by its index among the pads already made, so a spec may only refer
            // to an earlier one.
            Node* parent = spec.parent < 0 ? static_cast<Node*>(layer) : made[static_cast<std::size_t>(spec.parent)];
            Pad* p = pad(spec.name, parent, spec.z);
            if (spec.parent >= 0) p->setPosition(0, 0);  // on top of its parent
            made.push_back(p);
        }
        heard.clear();
        engine.touchDown(120, 120);
        engine.touchUp(120, 120);
        Heard began;
        // No pad swallows here, so every one is asked and claims the touch. The "ended" lines that
        // follow are dropped, as only the asking order matters.
        for (const auto& line : heard)
            if (line.find("began") != std::string::npos) began.push_back(line);
        EXPECT_EQ(began, c.expected) << engine.dumpTree();
    }
}

TEST_F(EventDispatcherTest, FixedPrioritiesGoAroundTheSceneGraph) {
    pad("pad", layer, 0);
    auto fixed = [this](const std::string& name, int priority) {
        auto* l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [this, name](Touch*, Event* e) {
            // The suffix would show up if a fixed-priority listener had a node as its target; the
            // expected lines have none.
            heard.push_back(name + (e->getCurrentTarget() ? " with a target" : ""));
            // Declining lets the touch travel on to the next listener.
            return false;
        };
        dispatcher().addEventListenerWithFixedPriority(l, priority);
    };
    // Added out of order on purpose of the check: negative priorities run before the scene graph
    // and positive ones after it, lowest first, giving -10, -1, the pad, 5.
    fixed("after", 5);
    fixed("first", -10);
    fixed("before", -1);
    engine.touchDown(120, 120);
    EXPECT_EQ(heard, (Heard{"first", "before", "pad began", "after"}));
}

TEST_F(EventDispatcherTest, AClaimThatSwallowsStopsTheTouchAndOnlyClaimersHearTheRest) {
    struct Case {
        const char* what;
        bool frontSwallows;
        Vec2 backAt;  // where the back pad sits (it misses the touch when moved away)
        Heard expected;
    };
    const Case cases[] = {
        {"swallowed by the front pad", true, {100, 100}, {"front began", "front moved", "front ended"}},
        {"not swallowed: both claim and both hear the rest",
         false,
         {100, 100},
         {"front began", "back began", "front moved", "back moved", "front ended", "back ended"}},
        {"not swallowed, the back pad misses: it hears only the beginning",
         false,
         {400, 400},
         {"front began", "back began (missed)", "front moved", "front ended"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        layer->removeAllChildren();
        Pad* back = pad("back", layer, 0);
        // At (400, 400) the pad covers 400 to 500, so the touch at 150 misses it; at (100, 100)
        // both pads lie under the touch.
        back->setPosition(c.backAt);
        pad("front", layer, 1, c.frontSwallows);
        heard.clear();
        engine.touchDown(150, 150);
        engine.touchMove(160, 160);
        engine.touchUp(160, 160);
        // With two claimers, each stage of the touch goes to both, front first, before the next
        // stage starts.
        EXPECT_EQ(heard, c.expected);
    }
}

TEST_F(EventDispatcherTest, AZeroSizedBoxIsNeverHit) {
    struct Case {
        const char* what;
        Size size;
        float scaleX, scaleY;
        Vec2 touch;
        bool hit;
    };
    // Scale 0 shrinks the box to the single point (100, 100). Since edges count as inside, a touch
    // exactly there would pass a plain range test, so empty boxes need a rule of their own.
    const Case cases[] = {
        {"an ordinary box, on its edge", {100, 100}, 1, 1, {200, 200}, true},
        {"scale 0, exactly on its position", {100, 100}, 0, 0, {100, 100}, false},
        {"scale 0 in x only", {100, 100}, 0, 1, {100, 150}, false},
        {"no content, on its position", {0, 0}, 1, 1, {100, 100}, false},
        {"no height", {100, 0}, 1, 1, {150, 100}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        layer->removeAllChildren();
        Pad* p = pad("pad", layer, 0);
        p->setContentSize(c.size);
        p->setScale(c.scaleX, c.scaleY);
        heard.clear();
        engine.touchDown(c.touch.x, c.touch.y);
        engine.touchUp(c.touch.x, c.touch.y);
        // A miss is still journaled, because the listener is asked and then declines; no "ended"
        // follows.
        EXPECT_EQ(heard, c.hit ? (Heard{"pad began", "pad ended"}) : (Heard{"pad began (missed)"}));
    }
}

// Run under the sanitizer build (-DLUMETTA_SANITIZE=ON) as well: the node and its listener must
// outlive the callback that removes them.
TEST_F(EventDispatcherTest, ANodeRemovingItselfInItsOwnTouchCallbackIsSafe) {
    // Taken before any pad exists, so a pad or node leaked by either block shows up as a higher
    // count at the end.
    const long before = Node::getLiveNodeCount();
    {
        SCOPED_TRACE("removed (with cleanup) when the touch begins");
        Pad* p = pad("doomed", layer, 1);
        Pad* behind = pad("behind", layer, 0);
        // The pad leaves the tree in the middle of its own callback, which goes on using it for
        // setVisible and for the return value.
        p->onHit = [](Pad* self) {
            self->removeFromParent();
            self->setVisible(false);  // still alive here
        };
        behind->onHit = [](Pad* self) { self->removeFromParentAndCleanup(true); };
        heard.clear();
        engine.tap(150, 150);
        // Both pads claimed the touch, but neither is left to hear its end, so no "ended" line
        // appears.
        EXPECT_EQ(heard, (Heard{"doomed began", "behind began"})) << "claimed by both, then gone";
        // With both pads gone the second tap reaches nobody and the journal stays at two lines.
        engine.tap(150, 150);
        EXPECT_EQ(heard.size(), 2u);
    }
    {
        SCOPED_TRACE("removed when the touch ends, another listener removed by it");
        Pad* p = pad("doomed", layer, 1);
        Pad* other = pad("other", layer, 0);
        // The front pad hears the end first and removes the other, which has claimed the same
        // touch but must no longer be called.
        p->onEnd = [other](Pad* self) {
            other->removeFromParent();
            self->removeFromParent();
        };
        heard.clear();
        engine.tap(150, 150);
        EXPECT_EQ(heard, (Heard{"doomed began", "other began", "doomed ended"})) << "other is gone before its turn";
    }
    // One more frame lets nodes that are only waiting for release go before they are counted.
    engine.frames(1);
    EXPECT_EQ(Node::getLiveNodeCount(), before);
}

TEST_F(EventDispatcherTest, WhileDisabledInputIsDroppedAndTouchesBegunThenReachNoOne) {
    pad("pad", layer, 0);
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](int code, Event*) { heard.push_back("key " + std::to_string(code)); };
    dispatcher().addEventListenerWithSceneGraphPriority(keys, layer);

    dispatcher().setEnabled(false);
    engine.touchDown(150, 150);
    engine.keyRelease(engine::kKeyBack);
    // Switching input on in mid-touch does not revive the touch: nobody was asked at its
    // beginning, so its move and end have no claimer.
    dispatcher().setEnabled(true);
    engine.touchMove(155, 155);
    engine.touchUp(150, 150);
    EXPECT_TRUE(heard.empty()) << "the touch began while input was off";

    // A claimed touch whose end is dropped, then a new touch begun while off: its end must not
    // reach the earlier claimer.
    engine.touchDown(150, 150);
    dispatcher().setEnabled(false);
    // This end is dropped, so the pad hears no "ended". A claim left over from here would wrongly
    // catch the end sent after input is back on.
    engine.touchUp(150, 150);
    engine.touchDown(150, 150);
    dispatcher().setEnabled(true);
    engine.touchUp(150, 150);
    EXPECT_EQ(heard, Heard{"pad began"});

    // Each queued event is checked when it is delivered: a callback switching input off drops
    // what follows in the same frame.
    heard.clear();
    keys->onKeyPressed = [this](int, Event*) { dispatcher().setEnabled(false); };
    // One call queues a press and a release. The press handler turns input off without journaling,
    // and the release, which would be journaled, is then dropped.
    engine.keyRelease(engine::kKeyBack);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(dispatcher().isEnabled());
}

TEST_F(EventDispatcherTest, ACancelledTouchGoesToItsClaimersCancelHandler) {
    pad("claimer", layer, 1);
    // Covers 500 to 600, so it is asked but misses; having no claim, it is not told of the cancel.
    pad("elsewhere", layer, 0)->setPosition(500, 500);
    engine.touchDown(150, 150);
    engine.touchCancel(150, 150);
    engine.touchUp(150, 150);  // the touch is over: nobody hears this
    EXPECT_EQ(heard, (Heard{"claimer began", "elsewhere began (missed)", "claimer cancelled"}));
}

TEST_F(EventDispatcherTest, KeysReachRunningListenersPressedThenReleased) {
    auto listen = [this](const std::string& name, Node* node) {
        auto* keys = engine::EventListenerKeyboard::create();
        keys->onKeyPressed = [this, name](int code, Event*) {
            heard.push_back(name + " pressed " + std::to_string(code));
        };
        keys->onKeyReleased = [this, name](int code, Event*) {
            heard.push_back(name + " released " + std::to_string(code));
        };
        dispatcher().addEventListenerWithSceneGraphPriority(keys, node);
    };
    // The RefPtr keeps the node alive while it has no parent, both now and after its removal
    // further down.
    RefPtr<Node> offstage(Node::create());
    listen("offstage", offstage.get());
    listen("layer", layer);
    engine.keyRelease(engine::kKeyBack);
    // The listener on the node outside the scene is registered but hears nothing until the node
    // runs.
    EXPECT_EQ(heard, (Heard{"layer pressed 6", "layer released 6"}));

    heard.clear();
    layer->addChild(offstage.get(), 1);
    engine.keyRelease(31);
    // The child is drawn in front of the layer and so comes first. A key is not claimed by anyone:
    // all listeners hear the press before the first hears the release.
    EXPECT_EQ(heard, (Heard{"offstage pressed 31", "layer pressed 31", "offstage released 31", "layer released 31"}));

    heard.clear();
    offstage->removeFromParentAndCleanup(false);  // kept, not running: paused, not removed
    engine.keyRelease(6);
    // Adding the node back is enough to wake its listener; it is not registered a second time.
    layer->addChild(offstage.get(), 1);
    engine.keyRelease(6);
    EXPECT_EQ(heard, (Heard{"layer pressed 6", "layer released 6", "offstage pressed 6", "layer pressed 6",
                            "offstage released 6", "layer released 6"}));
}

TEST_F(EventDispatcherTest, TouchesReportDesignLocationsOfA576By768Window) {
    // The harness takes design coordinates. This window shows them at 0.75, so (384, 512) should
    // appear in the view at (288, 384).
    engine.director().setFrameSize(Size(576, 768));
    std::vector<Vec2> seen;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch* t, Event*) {
        seen = {t->getLocation(), t->getLocationInView()};
        // Without the claim the listener would get no move events and the second half would have
        // nothing to check.
        return true;
    };
    l->onTouchMoved = [&](Touch* t, Event*) {
        // Overwritten by each move, so the checks below see the last one.
        seen = {t->getLocation(), t->getPreviousLocation(), t->getStartLocation(), t->getDelta()};
    };
    dispatcher().addEventListenerWithFixedPriority(l, -1);

    engine.touchDown(384, 512);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], Vec2(384, 512));
    EXPECT_EQ(seen[1], Vec2(288, 384)) << "the window's centre";
    engine.touchMove(400, 600);
    engine.touchMove(480, 640);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0], Vec2(480, 640));
    EXPECT_EQ(seen[1], Vec2(400, 600));
    // The start stays at the first touch, while the previous location follows the last move. The
    // delta is measured from that one: 480 - 400 = 80 and 640 - 600 = 40.
    EXPECT_EQ(seen[2], Vec2(384, 512));
    EXPECT_EQ(seen[3], Vec2(80, 40));
}

TEST_F(EventDispatcherTest, AccelerationArrivesOnlyWhileTheAccelerometerAndInputAreOn) {
    int readings = 0;
    dispatcher().addEventListenerWithSceneGraphPriority(
        engine::EventListenerAcceleration::create([&](engine::Acceleration* a, Event*) { readings += a->x > 0; }),
        layer);
    engine::Acceleration tilt;
    tilt.x = 0.5;
    // Queueing alone delivers nothing; the frame that follows hands the reading out.
    auto send = [&] {
        dispatcher().queueAcceleration(tilt);
        engine.frames(1);
    };
    send();
    EXPECT_EQ(readings, 0) << "the accelerometer starts off";
    dispatcher().setAccelerometerEnabled(true);
    send();
    // One and not two: the reading sent while the accelerometer was off was dropped, not saved for
    // later.
    EXPECT_EQ(readings, 1);
    // The accelerometer is still on here, so this shows that the general input switch blocks
    // readings too.
    dispatcher().setEnabled(false);
    send();
    EXPECT_EQ(readings, 1);
}

}  // namespace
