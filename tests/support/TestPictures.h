#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Color.h"
#include "engine/render/Image.h"
#include "engine/storage/FileUtils.h"

namespace lumetta::test {

// Writes a PNG of one straight colour into the writable directory (with alpha, so a
// half-transparent colour stays so) and returns its absolute path, for tests that need pictures
// of known sizes without depending on the packaged ones.
inline std::string writePicture(const std::string& name, int width, int height, engine::Color4B color) {
    const std::string path = engine::FileUtils::getInstance().getWritablePath() + name;
    EXPECT_TRUE(engine::Image(width, height, color).saveToFile(path, true)) << path;
    return path;
}

// A packaged picture as the engine decodes it (straight RGBA, top row first), read from the
// resource root; an empty image (width 0) when it cannot be read.
inline engine::Image packagedPicture(const std::string& name) {
    engine::Image image;
    image.initWithImageFile(std::string(LUMETTA_DEFAULT_RESOURCES) + "/" + name);
    return image;
}

}  // namespace lumetta::test
