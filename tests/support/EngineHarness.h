#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Vec2.h"
#include "engine/input/Touch.h"
#include "support/ScratchDir.h"

namespace engine {
class Director;
class Node;
class Scene;
}  // namespace engine

namespace lumetta::test {

// Boots the engine headless for one test and drives it like the desktop script does.
//
// Construction: Director::reset(), window 768 x 1024 with the design space 768 x 1024 in exact
// fit, 1/60 s frames, the packaged resources as the resource root and a fresh temporary
// directory as the writable path; a LogCapture records every log line from then on.
// Destruction: Director::reset() again (scenes exited and released), the temporary directory
// removed.
//
// Input helpers take DESIGN coordinates (origin bottom left, y up), turn them into view
// coordinates of the current window, queue them and run one frame, as the script's commands do.
// All touches use id 0 (the mouse).
//
// Extension point: recorders of other services (sound, host, store) belong here as members
// set up in the constructor, so that every test using the harness gets them.
class EngineHarness {
public:
    EngineHarness();
    ~EngineHarness();
    EngineHarness(const EngineHarness&) = delete;
    EngineHarness& operator=(const EngineHarness&) = delete;

    engine::Director& director() const;

    // --- time ---
    void frames(int count);
    // Runs the whole number of frames nearest to the seconds (0.5 s: 30 frames).
    void seconds(double duration);
    static int framesFor(double duration);

    // --- input (design coordinates; each runs one frame after queueing) ---
    void touchDown(float x, float y);
    void touchMove(float x, float y);
    void touchUp(float x, float y);
    void touchCancel(float x, float y);
    // Down, one frame, up, one frame.
    void tap(float x, float y);
    // Down at the first point (one frame), a move each frame along the line for the duration,
    // then up at the second point (one frame).
    void drag(float x1, float y1, float x2, float y2, double duration);
    // Key pressed and released, then one frame.
    void keyRelease(int keyCode);
    // Design units to view coordinates of the current window.
    engine::Vec2 toView(float x, float y) const;

    // --- scene tree ---
    engine::Scene* runningScene() const;
    // Depth first, each node before its children (in draw order); a transition's outgoing and
    // incoming scenes come before its own children. The root defaults to the running scene.
    static void forEachNode(engine::Node* root, const std::function<void(engine::Node*, int depth)>& visit);
    engine::Node* findByTag(int tag, engine::Node* root = nullptr) const;
    template <class T>
    std::vector<T*> findAll(engine::Node* root = nullptr) const {
        std::vector<T*> found;
        forEachNode(root ? root : rootNode(), [&found](engine::Node* node, int) {
            if (auto* typed = dynamic_cast<T*>(node)) found.push_back(typed);
        });
        return found;
    }
    template <class T>
    T* findFirst(engine::Node* root = nullptr) const {
        auto all = findAll<T>(root);
        return all.empty() ? nullptr : all.front();
    }
    // One line per node: class, tag, z, position, scale, rotation, size, visibility, opacity;
    // for failure messages.
    std::string dumpTree(engine::Node* root = nullptr) const;

    // --- services ---
    engine::LogCapture& log() { return log_; }
    const std::string& writablePath() const { return writable_; }

private:
    engine::Node* rootNode() const;
    void queueTouch(engine::TouchPhase phase, float x, float y);

    testsupport::ScratchDir scratch_;  // removed, with what the test wrote, after the reset
    std::string writable_;
    engine::LogCapture log_;
};

// Fixture for tests that run the engine: `TEST_F(EngineTest, ...)` and use `engine`.
class EngineTest : public ::testing::Test {
protected:
    EngineHarness engine;
};

}  // namespace lumetta::test
