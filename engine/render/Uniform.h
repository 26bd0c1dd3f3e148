#pragma once

#include <string>

namespace engine {

// An active uniform of a linked program, as GL reports it. Handed to uniform callbacks, which
// upload their value to `location` (through GLProgram's setters or GL directly).
struct Uniform {
    std::string name;  // without a trailing "[0]" for arrays
    int location = -1;
    int size = 0;       // array length, 1 for a plain uniform
    unsigned type = 0;  // GL_FLOAT_MAT3, GL_SAMPLER_2D, ...
};

}  // namespace engine
