/*
 * Boots the process-wide Director for one test, then feeds it input and steps it frame by frame.
 * Time moves only through frames(), which draws one scene per count; seconds(), the touch helpers,
 * drag() and keyRelease() all end up there. Touches pass through queueTouch(), which converts the
 * point to view coordinates before queueing, and the frame that follows lets the engine process
 * them. The tree queries share one walker, forEachNode(), which starts at the running scene when
 * no root is given.
 */
#include "support/EngineHarness.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "engine/base/AutoreleasePool.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "engine/storage/FileUtils.h"

#ifndef LUMETTA_DEFAULT_RESOURCES
#define LUMETTA_DEFAULT_RESOURCES "Resources"
#endif

namespace lumetta::test {

using engine::Director;
using engine::Node;
using engine::Scene;
using engine::TouchPhase;
using engine::Vec2;

namespace {

// Tests append "/name" to the writable path: hand it over without the scratch dir's separator.
std::string writableIn(const testsupport::ScratchDir& scratch) {
    // An empty path means the scratch directory could not be made. ADD_FAILURE marks the test
    // failed without returning, so the constructor can still finish with the system's temporary
    // directory.
    if (scratch.path().empty()) {
        ADD_FAILURE() << "cannot create a temporary writable directory";
        return std::filesystem::temp_directory_path().string();
    }
    return scratch.path().substr(0, scratch.path().size() - 1);
}

}  // namespace

// writable_ is computed from scratch_, so scratch_ must stay declared before it in the class.
EngineHarness::EngineHarness() : writable_(writableIn(scratch_)) {
    Director& d = Director::getInstance();
    // The Director is a singleton shared by every test in the process, so it is reset before the
    // settings below are applied.
    d.reset();
    d.setFrameSize(engine::Size(768, 1024));
    d.setDesignResolutionSize(768, 1024, engine::ResolutionPolicy::ExactFit);
    d.setAnimationInterval(1.0 / 60.0);
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setResourceRoot(LUMETTA_DEFAULT_RESOURCES);
    files.setWritablePath(writable_);
}

// The body runs before the members are destroyed, so while scenes are torn down the log capture
// still records and the scratch directory still exists.
EngineHarness::~EngineHarness() {
    Director::getInstance().reset();
    engine::AutoreleasePool::current().drain();
}

Director& EngineHarness::director() const { return Director::getInstance(); }

// --- time ---

void EngineHarness::frames(int count) {
    for (int i = 0; i < count; ++i) director().drawScene();
}

int EngineHarness::framesFor(double duration) {
    // Rounding, not truncation, keeps a quotient just under a whole number from losing a frame:
    // 0.45 s gives 27 frames. Less than half a frame gives 0.
    return static_cast<int>(std::llround(duration / Director::getInstance().getAnimationInterval()));
}

void EngineHarness::seconds(double duration) { frames(framesFor(duration)); }

// --- input ---

Vec2 EngineHarness::toView(float x, float y) const { return director().convertToUI(Vec2(x, y)); }

void EngineHarness::queueTouch(TouchPhase phase, float x, float y) {
    director().getEventDispatcher().queueTouch(phase, 0, toView(x, y));
}

void EngineHarness::touchDown(float x, float y) {
    queueTouch(TouchPhase::Began, x, y);
    frames(1);
}

void EngineHarness::touchMove(float x, float y) {
    queueTouch(TouchPhase::Moved, x, y);
    frames(1);
}

void EngineHarness::touchUp(float x, float y) {
    queueTouch(TouchPhase::Ended, x, y);
    frames(1);
}

void EngineHarness::touchCancel(float x, float y) {
    queueTouch(TouchPhase::Cancelled, x, y);
    frames(1);
}

void EngineHarness::tap(float x, float y) {
    touchDown(x, y);
    touchUp(x, y);
}

void EngineHarness::drag(float x1, float y1, float x2, float y2, double duration) {
    touchDown(x1, y1);
    // 0.1 s gives 6 moves, with t going from 1/6 to exactly 1, so 8 frames with the down and the
    // up. With 0 steps the loop is skipped, nothing is divided by zero, and the touch still ends
    // at the second point.
    const int steps = framesFor(duration);
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        touchMove(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
    }
    touchUp(x2, y2);
}

void EngineHarness::keyRelease(int keyCode) {
    auto& dispatcher = director().getEventDispatcher();
    dispatcher.queueKey(keyCode, true);
    dispatcher.queueKey(keyCode, false);
    frames(1);
}

// --- scene tree ---

Scene* EngineHarness::runningScene() const { return director().getRunningScene(); }

Node* EngineHarness::rootNode() const { return runningScene(); }

void EngineHarness::forEachNode(Node* root, const std::function<void(Node*, int)>& visit) {
    std::function<void(Node*, int)> walk = [&](Node* node, int depth) {
        visit(node, depth);
        if (auto* transition = dynamic_cast<engine::TransitionScene*>(node)) {
            if (transition->getOutScene()) walk(transition->getOutScene(), depth + 1);
            if (transition->getInScene()) walk(transition->getInScene(), depth + 1);
        }
        // Sorting comes after the visit and before the copy, so children that the callback adds to
        // this node are walked too.
        node->sortAllChildren();
        // The copy holds references, so a callback deeper in the walk may add or remove siblings
        // without breaking this loop or freeing a child still to be visited.
        std::vector<engine::RefPtr<Node>> children(node->getChildren().begin(), node->getChildren().end());
        for (auto& child : children) walk(child.get(), depth + 1);
    };
    if (!root) root = Director::getInstance().getRunningScene();
    if (root) walk(root, 0);
}

Node* EngineHarness::findByTag(int tag, Node* root) const {
    Node* found = nullptr;
    forEachNode(root ? root : rootNode(), [&](Node* node, int) {
        // The walk cannot stop early, so the check on found keeps the first match when several
        // nodes share a tag.
        if (!found && node->getTag() == tag) found = node;
    });
    return found;
}

std::string EngineHarness::dumpTree(Node* root) const {
    std::ostringstream out;
    forEachNode(root ? root : rootNode(), [&out](Node* node, int depth) {
        // Only the numeric part goes through the fixed buffer, where snprintf would cut it short;
        // class and node names go straight to the stream at any length.
        char line[256];
        std::snprintf(
            line, sizeof line, " tag=%d z=%d pos=(%g,%g) scale=(%g,%g) rot=%g size=%gx%g visible=%d opacity=%d%s",
            node->getTag(), node->getLocalZOrder(), node->getPositionX(), node->getPositionY(), node->getScaleX(),
            node->getScaleY(), node->getRotation(), node->getContentSize().width, node->getContentSize().height,
            node->isVisible() ? 1 : 0, node->getOpacity(), node->isRunning() ? "" : " not-running");
        out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << node->getClassName();
        if (!node->getName().empty()) out << " \"" << node->getName() << '"';
        out << line << '\n';
    });
    return out.str();
}

}  // namespace lumetta::test
