#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"

namespace engine {

class GLProgram;
struct Uniform;

// One uniform setting of a program state: a value kept by name, or a callback that uploads the
// value itself each time the state is drawn.
struct UniformValue {
    enum class Type { Float, Int, Vec2, Vec3, Vec4, Mat3, Mat4, Texture, Callback };
    using Callback = std::function<void(GLProgram*, Uniform*)>;

    std::string name;
    Type type = Type::Float;
    float floats[16] = {};  // Float: [0]; VecN: [0..N-1]; Mat3: 9 and Mat4: 16, column by column
    int intValue = 0;
    RefPtr<Texture2D> texture;
    Callback callback;

    // Same kind and same value; callbacks never compare equal (a new one always replaces).
    bool sameValue(const UniformValue& other) const;
    // Uploads to the program in use. Textures take the next free unit from `nextTextureUnit`
    // (unit 0 belongs to the quad's own texture) and leave unit 0 active again.
    void apply(GLProgram* program, Uniform* uniform, int& nextTextureUnit) const;
};

// A program state's settings in the order they were first made.
using UniformTable = std::vector<UniformValue>;

}  // namespace engine
