#pragma once

#include <memory>

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/GLPixelTest.h"
#include "support/GameHarness.h"

namespace lumetta::test {

// For pixel tests of the game's own screens: the offscreen context of GLPixelTest, a game harness
// and a renderer attached to its director (the game's render textures draw through it). As in the
// program's headless runs, the frames the harness runs are walked, not drawn: nothing reads them,
// and filling 768 x 1024 pixels a frame on a CPU driver was most of a test's time. drawnScreen()
// draws the running scene as it stands and reads it back: the picture the last frame would have
// drawn. A derived SetUp calls this one first and stops when the test was skipped (no GL).
class GamePixelTest : public GLPixelTest {
protected:
    void SetUp() override {
        GLPixelTest::SetUp();
        if (IsSkipped()) return;
        game = std::make_unique<GameHarness>();
        renderer = std::make_unique<engine::Renderer>();
        game->director().setRenderer(renderer.get());
        game->director().setDrawHook([](engine::Scene* scene) {
            if (scene) scene->visit(nullptr, engine::AffineTransform::identity());
        });
    }
    void TearDown() override {
        if (game) game->director().setRenderer(nullptr);
        game.reset();
        renderer.reset();
        GLPixelTest::TearDown();
    }

    // The running scene drawn as it stands (no time passes), read back (rows top first).
    engine::Image drawnScreen() {
        renderer->beginFrame();
        if (engine::Scene* scene = game->runningScene())
            scene->visit(renderer.get(), engine::AffineTransform::identity());
        renderer->endFrame();
        return renderer->readPixels();
    }

    std::unique_ptr<GameHarness> game;
    std::unique_ptr<engine::Renderer> renderer;
};

}  // namespace lumetta::test
