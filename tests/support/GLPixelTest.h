#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Color.h"
#include "engine/render/GLContext.h"
#include "engine/render/Image.h"

// Base fixture for tests that need GL pixels: one offscreen context of the design size
// (768 x 1024) for the whole suite. When this machine cannot give one, every test of the suite is
// skipped with the reason, instead of failing on something that is not the code's fault.
class GLPixelTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        context().reset();
        context() = engine::GLContext::create(engine::GLContextMode::Offscreen, 768, 1024);
    }
    static void TearDownTestSuite() {
        engine::AutoreleasePool::current().drain();
        context().reset();
    }
    void SetUp() override {
        if (!context())
            GTEST_SKIP() << "no offscreen GL context could be made on this machine; the GLContext log "
                            "line above says what was tried";
    }
    void TearDown() override { engine::AutoreleasePool::current().drain(); }

    static std::unique_ptr<engine::GLContext>& context() {
        static std::unique_ptr<engine::GLContext> instance;
        return instance;
    }
};

// Channels within `tolerance` of each other (GL rounding differs by one step between drivers).
inline ::testing::AssertionResult colorNear(const engine::Color4B& actual, const engine::Color4B& expected,
                                            int tolerance = 1) {
    auto off = [tolerance](int a, int b) { return a - b > tolerance || b - a > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) ||
        off(actual.a, expected.a))
        return ::testing::AssertionFailure()
               << "got (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << ", "
               << int(actual.a) << "), expected (" << int(expected.r) << ", " << int(expected.g) << ", "
               << int(expected.b) << ", " << int(expected.a) << ")";
    return ::testing::AssertionSuccess();
}
