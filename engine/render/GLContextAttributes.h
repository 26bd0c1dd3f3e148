#pragma once

namespace engine {

// What the application asks of the GL context's default framebuffer. The defaults are what the
// game asks for: 8-bit RGBA, 24-bit depth, 8-bit stencil, no multisampling.
struct GLContextAttributes {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
    int multisamplingCount = 0;
};

}  // namespace engine
