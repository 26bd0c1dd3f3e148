#pragma once

#include <gtest/gtest.h>

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace enginetest {

// One frame at 60 frames a second, as the director steps it.
constexpr float kFrame = 1.f / 60.f;
// A step that binary floating point holds exactly, for tests that must not depend on rounding.
constexpr float kExactStep = 1.f / 64.f;

// A running node and direct control of the action manager's clock. Everything the test creates
// is autoreleased into the fixture's own pool and freed when the test ends.
class ActionTest : public ::testing::Test {
protected:
    ActionTest() : node_(engine::Node::create()) { node_->onEnter(); }
    ~ActionTest() override { manager().removeAllActions(); }

    static engine::ActionManager& manager() { return engine::Director::getInstance().getActionManager(); }

    // Steps every action `count` times by dt.
    static void frames(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i) manager().update(dt);
    }

    engine::AutoreleasePool pool_;  // first: it outlives node_
    engine::RefPtr<engine::Node> node_;
};

}  // namespace enginetest
