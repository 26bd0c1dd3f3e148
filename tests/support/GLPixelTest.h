#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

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
               << "got (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << ", " << int(actual.a)
               << "), expected (" << int(expected.r) << ", " << int(expected.g) << ", " << int(expected.b) << ", "
               << int(expected.a) << ")";
    return ::testing::AssertionSuccess();
}

// How two frames of one size differ, as a message; empty when no pixel moves by more than
// `rounding` channel steps and at most `roundedPixels` pixels move at all. For drawing done two
// ways that must give the same picture.
inline std::string frameDifferences(const engine::Image& a, const engine::Image& b, int rounding = 0,
                                    std::size_t roundedPixels = 0) {
    if (a.getWidth() != b.getWidth() || a.getHeight() != b.getHeight()) return "the frames differ in size";
    const auto& p = a.getData();
    const auto& q = b.getData();
    std::size_t pixels = 0;
    int worst = 0, firstX = -1, firstY = -1;
    for (std::size_t i = 0; i < p.size(); i += 4) {
        int most = 0;
        for (int c = 0; c < 4; ++c) most = std::max(most, std::abs(int(p[i + c]) - int(q[i + c])));
        if (most == 0) continue;
        if (pixels++ == 0) {
            firstX = int(i / 4) % a.getWidth();
            firstY = int(i / 4) / a.getWidth();
        }
        worst = std::max(worst, most);
    }
    if (pixels == 0 || (worst <= rounding && pixels <= roundedPixels)) return "";
    return std::to_string(pixels) + " pixels differ, by up to " + std::to_string(worst) + ", the first in row " +
           std::to_string(firstY) + " (top first), column " + std::to_string(firstX);
}
