/*
 * Decides whether two settings are the same and uploads a setting to a shader program. Both go by
 * `type`, which tells which field holds the value: `floats`, `intValue`, `texture` or `callback`;
 * the other value fields are ignored.
 */
#include "engine/render/UniformValue.h"

#include <cstring>

#include "engine/render/GL.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Uniform.h"

namespace engine {

namespace {

int floatCount(UniformValue::Type type) {
    switch (type) {
        case UniformValue::Type::Float: return 1;
        case UniformValue::Type::Vec2: return 2;
        case UniformValue::Type::Vec3: return 3;
        case UniformValue::Type::Vec4: return 4;
        case UniformValue::Type::Mat3: return 9;
        case UniformValue::Type::Mat4: return 16;
        default: return 0;
    }
}

}  // namespace

bool UniformValue::sameValue(const UniformValue& other) const {
    if (type != other.type || name != other.name) return false;
    switch (type) {
        case Type::Int: return intValue == other.intValue;
        case Type::Texture: return texture == other.texture;
        case Type::Callback: return false;
        // Compares just the floats in use, bit for bit: 12 bytes for a Vec3. So 0 and -0 count as
        // different, and a NaN equals one with the same bits.
        default: return std::memcmp(floats, other.floats, sizeof(float) * floatCount(type)) == 0;
    }
}

void UniformValue::apply(GLProgram* program, Uniform* uniform, int& nextTextureUnit) const {
    const int at = uniform->location;
    switch (type) {
        case Type::Float: program->setUniform1f(at, floats[0]); break;
        case Type::Int: program->setUniform1i(at, intValue); break;
        case Type::Vec2: program->setUniform2f(at, floats[0], floats[1]); break;
        case Type::Vec3: program->setUniform3f(at, floats[0], floats[1], floats[2]); break;
        case Type::Vec4: program->setUniform4f(at, floats[0], floats[1], floats[2], floats[3]); break;
        case Type::Mat3: program->setUniformMatrix3fv(at, floats, 1); break;
        case Type::Mat4: program->setUniformMatrix4fv(at, floats, 1); break;
        case Type::Texture: {
            // With the counter at 1, two textures take units 1 and 2 and leave it at 3; the
            // sampler uniform receives the unit number, not the texture name.
            int unit = nextTextureUnit++;
            CHECK_GL(glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit)));
            GLuint name = texture ? texture->getName() : 0;  // a first upload binds to this unit
            CHECK_GL(glBindTexture(GL_TEXTURE_2D, name));
            CHECK_GL(glActiveTexture(GL_TEXTURE0));
            program->setUniform1i(at, unit);
            break;
        }
        case Type::Callback:
            // Calling an empty std::function would throw, so a setting without a callback uploads
            // nothing.
            if (callback) callback(program, uniform);
            break;
    }
}

}  // namespace engine
