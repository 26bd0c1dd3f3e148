#pragma once

#include <memory>

#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "support/EngineHarness.h"
#include "support/GLPixelTest.h"

// For pixel tests of whole scenes: the offscreen context of GLPixelTest, an engine harness, and a
// renderer attached to the director, so that each frame the director runs is drawn and can be
// read back. Derive a suite from it (its name should end in PixelsTest).
class ScenePixelTest : public GLPixelTest {
protected:
    void SetUp() override {
        GLPixelTest::SetUp();
        if (IsSkipped()) return;
        engine_ = std::make_unique<lumetta::test::EngineHarness>();
        renderer_ = std::make_unique<engine::Renderer>();
        engine::Director::getInstance().setRenderer(renderer_.get());
    }
    void TearDown() override {
        engine::Director::getInstance().setRenderer(nullptr);
        engine_.reset();
        renderer_.reset();
        GLPixelTest::TearDown();
    }

    lumetta::test::EngineHarness& engine() { return *engine_; }
    engine::Renderer& renderer() { return *renderer_; }

    // Runs one frame and reads the screen back (rows top first).
    engine::Image frame() {
        engine_->frames(1);
        return renderer_->readPixels();
    }

    // The pixel of a frame whose bottom left corner is at design point (x, y).
    static engine::Color4B at(const engine::Image& frame, int x, int y) {
        return frame.getPixel(x, frame.getHeight() - 1 - y);
    }

    // A sprite of one straight colour covering the rectangle (anchor at its bottom left).
    static engine::Sprite* box(engine::Color4B straight, const engine::Rect& rect) {
        engine::Sprite* sprite =
            engine::Sprite::createWithTexture(engine::Texture2D::createWithImage(engine::Image(1, 1, straight)));
        sprite->setAnchorPoint(engine::Vec2(0.f, 0.f));
        sprite->setContentSize(rect.size);
        sprite->setPosition(rect.origin);
        return sprite;
    }

private:
    std::unique_ptr<lumetta::test::EngineHarness> engine_;
    std::unique_ptr<engine::Renderer> renderer_;
};
