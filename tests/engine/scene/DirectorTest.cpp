/*
 * Drives a director frame by frame through the engine harness and checks when scene changes,
 * posted functions, input, timers and drawing take effect. Journal scenes, the ticker and the
 * lambdas append to one shared journal, so a single comparison covers both what happened and in
 * which order. A scene change is a request that waits for a frame, so frames must run before a
 * test looks at the running scene. The last two tests need no frames: they check coordinate
 * conversion and the name a scene goes by.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "support/EngineHarness.h"
#include "support/RecordingScene.h"

using engine::Director;
using engine::Layer;
using engine::Node;
using engine::RefPtr;
using engine::Scene;
using engine::Vec2;
using lumetta::test::EngineTest;
using JournalScene = lumetta::test::RecordingScene;

namespace {

// Lives at namespace scope so that lambdas without captures and Ticker::update() can write to it,
// and so that it outlasts the scenes that hold its address.
std::vector<std::string> journal;

JournalScene* makeScene(const std::string& name) { return JournalScene::create(name, &journal); }

class Ticker : public Node {
public:
    static Ticker* create() { return engine::autoreleased(new Ticker()); }
    void update(float) override { journal.push_back("update"); }
};

class DirectorTest : public EngineTest {
protected:
    void SetUp() override { journal.clear(); }
};

TEST_F(DirectorTest, TheFirstSceneIsTakenUpAtTheFirstFrame) {
    std::vector<std::string> observed;
    engine.director().setSceneObserver([&](Scene* s) { observed.push_back(s->getName()); });
    JournalScene* first = makeScene("first");
    engine.director().runWithScene(first);
    EXPECT_EQ(engine.runningScene(), nullptr);
    EXPECT_TRUE(journal.empty());

    engine.frames(1);
    EXPECT_EQ(engine.runningScene(), first);
    EXPECT_TRUE(first->isRunning());
    EXPECT_EQ(journal, (std::vector<std::string>{"first:enter", "first:enterDone"}));
    EXPECT_EQ(observed, std::vector<std::string>{"first"});
    EXPECT_EQ(engine.director().getTotalFrames(), 1u);
}

TEST_F(DirectorTest, OfTwoReplacementsInOneFrameTheLastWinsAndTheOthersAreReleased) {
    const long before = Node::getLiveNodeCount();
    JournalScene* a = makeScene("a");
    a->addChild(Layer::create());
    engine.director().runWithScene(a);
    engine.frames(1);
    // The timer sits on a child, not on the scene, so its silence below shows that cleanup reaches
    // down the tree. It would be due 60 frames from here, well within the 120 that run after the
    // replacement.
    a->getChildren().front()->scheduleOnce([](float) { journal.push_back("a's timer"); }, "late", 1.0f);
    journal.clear();

    engine.director().replaceScene(makeScene("b"));
    engine.director().replaceScene(makeScene("c"));
    EXPECT_EQ(engine.runningScene(), a) << "a replacement waits for the next frame";
    engine.frames(1);

    ASSERT_NE(engine.runningScene(), nullptr);
    EXPECT_EQ(engine.runningScene()->getName(), "c");
    // b, dropped, was never entered; it goes with the frame's autoreleased objects.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:exitStart", "a:exit", "a:cleanup", "a:destroyed", "c:enter",
                                                 "c:enterDone", "b:destroyed"}));
    engine.frames(120);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a's timer"), 0);

    // Swapping in a plain scene pushes out c, so the one node above the starting count is this
    // scene.
    engine.director().replaceScene(Scene::create());
    engine.frames(1);
    EXPECT_EQ(Node::getLiveNodeCount(), before + 1) << engine.dumpTree();
}

TEST_F(DirectorTest, AFrameRunsItsStepsInTheDocumentedOrder) {
    Director& director = engine.director();
    director.runWithScene(Scene::create());
    engine.frames(1);
    Ticker* ticker = Ticker::create();
    engine.runningScene()->addChild(ticker);
    ticker->scheduleUpdate();
    ticker->schedule([](float) { journal.push_back("timer"); }, "every frame", 0.f, engine::kRepeatForever, 0.f);
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) {
        journal.push_back("input");
        return true;
    };
    // Registered without a node, so it outlasts the scene change below and still hears the touch
    // of the paused half.
    director.getEventDispatcher().addEventListenerWithFixedPriority(listener, -1);
    director.setDrawHook([](Scene* s) { journal.push_back("draw " + s->getName()); });
    director.setSceneObserver([](Scene* s) { journal.push_back("scene " + s->getName()); });

    // The touch is queued before the function is posted, yet "posted" comes first in the journal:
    // the frame's own order decides, not the order of the requests.
    director.getEventDispatcher().queueTouch(engine::TouchPhase::Began, 0, Vec2(10, 10));
    director.performInEngineThread([] { journal.push_back("posted"); });
    JournalScene* next = makeScene("next");
    // The replaced scene is a plain one and writes no exit lines. Its ticker still updates and
    // fires in this frame, because the scene change comes after the timers.
    director.replaceScene(next);
    journal.clear();
    engine.frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"posted", "input", "update", "timer", "scene next", "next:enter",
                                                 "next:enterDone", "draw next"}));

    // Paused: nothing ticks, but posted work, input and drawing go on.
    director.pause();
    director.getEventDispatcher().queueTouch(engine::TouchPhase::Began, 0, Vec2(10, 10));
    director.performInEngineThread([] { journal.push_back("posted"); });
    // The first ticker left with the old scene, so the new scene needs its own; it stays silent
    // until resume().
    next->addChild(Ticker::create());
    next->getChildren().back()->scheduleUpdate();
    journal.clear();
    engine.frames(3);
    // The function and the touch were queued once and show up once, while drawing repeats in each
    // of the three frames.
    EXPECT_EQ(journal, (std::vector<std::string>{"posted", "input", "draw next", "draw next", "draw next"}));
    director.resume();
    journal.clear();
    engine.frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"update", "draw next"}));
}

TEST_F(DirectorTest, FunctionsPostedFromOtherThreadsRunAtTheStartOfTheNextFrame) {
    engine.director().runWithScene(Scene::create());
    engine.frames(1);
    std::atomic<int> ran{0};
    std::vector<std::thread::id> ranOn;
    std::vector<unsigned long> ranInFrame;
    std::vector<std::thread> posters;
    for (int t = 0; t < 4; ++t) {
        posters.emplace_back([&] {
            for (int i = 0; i < 100; ++i)
                Director::getInstance().performInEngineThread([&] {
                    ++ran;
                    ranOn.push_back(std::this_thread::get_id());
                    ranInFrame.push_back(Director::getInstance().getTotalFrames());
                });
        });
    }
    // Joining first guarantees that the 4 x 100 functions are queued before the frame starts, so
    // the count below can be exact.
    for (auto& poster : posters) poster.join();
    EXPECT_EQ(ran.load(), 0) << "nothing runs outside a frame";

    engine.frames(1);
    EXPECT_EQ(ran.load(), 400);
    for (auto id : ranOn) EXPECT_EQ(id, std::this_thread::get_id());
    // The total counts finished frames, so it still reads 1 while the second one runs.
    for (auto frame : ranInFrame) EXPECT_EQ(frame, 1u) << "all during the second frame";
}

TEST_F(DirectorTest, ConvertToGLStretchesEachAxisOfA576By768Window) {
    Director& director = engine.director();
    director.setFrameSize(engine::Size(576, 768));
    director.setDesignResolutionSize(768, 1024, engine::ResolutionPolicy::ExactFit);
    EXPECT_EQ(director.getWinSize(), engine::Size(768, 1024));
    struct Case {
        Vec2 view, design;
    };
    // Both axes scale by 4/3 (768 / 576 and 1024 / 768), and y is flipped because the window
    // counts down from the top. Last row: x = 72 * 4/3 = 96 and y = 1024 - 600 * 4/3 = 224.
    const Case cases[] = {
        {{0, 0}, {0, 1024}},       // top left of the window
        {{576, 768}, {768, 0}},    // bottom right
        {{288, 384}, {384, 512}},  // centre
        {{72, 600}, {96, 224}},
    };
    for (const Case& c : cases) {
        const Vec2 gl = director.convertToGL(c.view);
        EXPECT_FLOAT_EQ(gl.x, c.design.x) << c.view.x << "," << c.view.y;
        EXPECT_FLOAT_EQ(gl.y, c.design.y) << c.view.x << "," << c.view.y;
        // Starts from the table's value and not from gl, so an error in one direction cannot be
        // cancelled by the same error in the other.
        const Vec2 back = director.convertToUI(c.design);
        EXPECT_FLOAT_EQ(back.x, c.view.x);
        EXPECT_FLOAT_EQ(back.y, c.view.y);
    }
}

namespace screens {
// Sits in a named namespace, so the expected "MainScreen" also checks that the reported name comes
// without its qualifier.
class MainScreen : public Layer {
public:
    static MainScreen* create() {
        auto* layer = new MainScreen();
        layer->init();
        return engine::autoreleased(layer);
    }
};
}  // namespace screens

TEST_F(DirectorTest, ScenesGoByTheClassOfTheirFirstLayer) {
    Scene* scene = Scene::create();
    EXPECT_EQ(scene->getLayerClassName(), "Scene") << "no layer: the scene's own class";
    // A plain node is passed over in the search; of the two layers after it, the one added first
    // gives the name.
    scene->addChild(Node::create());
    scene->addChild(screens::MainScreen::create());
    scene->addChild(Layer::create());
    EXPECT_EQ(scene->getLayerClassName(), "MainScreen");
    EXPECT_EQ(scene->getChildren().back()->getClassName(), "Layer");
}

}  // namespace
