#pragma once

namespace engine {

// What the application asks of the GL context before the view is made.
struct GLContextAttrs {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
};

}  // namespace engine
