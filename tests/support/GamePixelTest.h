#pragma once

#include <memory>

#include "engine/render/Renderer.h"
#include "support/GLPixelTest.h"
#include "support/GameHarness.h"

namespace lumetta::test {

// For pixel tests of the game's own screens: the offscreen context of GLPixelTest, a game harness
// and a renderer attached to its director, so that each frame it runs is drawn and can be read
// back. A derived SetUp calls this one first and stops when the test was skipped (no GL).
class GamePixelTest : public GLPixelTest {
protected:
    void SetUp() override {
        GLPixelTest::SetUp();
        if (IsSkipped()) return;
        game = std::make_unique<GameHarness>();
        renderer = std::make_unique<engine::Renderer>();
        game->director().setRenderer(renderer.get());
    }
    void TearDown() override {
        if (game) game->director().setRenderer(nullptr);
        game.reset();
        renderer.reset();
        GLPixelTest::TearDown();
    }

    std::unique_ptr<GameHarness> game;
    std::unique_ptr<engine::Renderer> renderer;
};

}  // namespace lumetta::test
