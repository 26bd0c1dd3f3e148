/*
 * Keeps one node's uniform settings in a shared table and uploads them at draw time. The typed
 * setters each fill a UniformValue and hand it to set(), the one place where the table changes.
 * set() copies the table first when a snapshot still holds it, so queued batches keep the values
 * they were queued with. apply() is static and works from a program and a table alone, so it can
 * draw with such a snapshot after the state has moved on.
 */
#include "engine/render/GLProgramState.h"

#include <cstring>

#include "engine/base/Log.h"
#include "engine/render/GL.h"
#include "engine/render/GLProgramCache.h"

namespace engine {

GLProgramState* GLProgramState::create(GLProgram* program) {
    if (!program) {
        ENGINE_LOGE("GLProgramState", "create(null): using the default sprite program; pass a program");
        program = GLProgramCache::getInstance().getDefaultProgram();
    }
    return autoreleased(new GLProgramState(program));
}

GLProgramState* GLProgramState::createWithProgramName(const std::string& key) {
    GLProgram* program = GLProgramCache::getInstance().getGLProgram(key);
    if (!program) {
        ENGINE_LOGE("GLProgramState", "no program cached under \"%s\"; using the default sprite program", key.c_str());
        // With the fallback chosen here, create() gets a non-null program and does not log a
        // second line.
        program = GLProgramCache::getInstance().getDefaultProgram();
    }
    return create(program);
}

GLProgramState::GLProgramState(GLProgram* program) : program_(program), table_(std::make_shared<UniformTable>()) {}

void GLProgramState::set(UniformValue value) {
    UniformTable::iterator slot = table_->end();
    // At most one entry can match, because set() overwrites an existing name and appends only new
    // ones.
    for (auto it = table_->begin(); it != table_->end(); ++it)
        if (it->name == value.name) slot = it;
    // This test comes before the copy below, so repeating a value leaves the table pointer as it
    // was.
    if (slot != table_->end() && slot->sameValue(value)) return;
    // A queued batch may share the table: give it the old settings and take a copy to change.
    if (table_.use_count() > 1) {
        // Copying the table leaves the iterator pointing into the old one, so the position is
        // carried over as an index. For a new name in a table of 3 the index is 3, which is end()
        // in the copy too, and the value is still appended.
        std::ptrdiff_t index = slot - table_->begin();
        table_ = std::make_shared<UniformTable>(*table_);
        slot = table_->begin() + index;
    }
    // Overwriting in place keeps the setting's position, and with it the order in which apply()
    // uploads.
    if (slot != table_->end())
        *slot = std::move(value);
    else
        table_->push_back(std::move(value));
}

void GLProgramState::setUniformFloat(const std::string& name, float value) {
    UniformValue v;
    v.name = name;
    v.type = UniformValue::Type::Float;
    v.floats[0] = value;
    set(std::move(v));
}

void GLProgramState::setUniformInt(const std::string& name, int value) {
    UniformValue v;
    v.name = name;
    v.type = UniformValue::Type::Int;
    v.intValue = value;
    set(std::move(v));
}

void GLProgramState::setUniformVec2(const std::string& name, const Vec2& value) {
    UniformValue v;
    v.name = name;
    v.type = UniformValue::Type::Vec2;
    v.floats[0] = value.x;
    v.floats[1] = value.y;
    set(std::move(v));
}

void GLProgramState::setUniformVec3(const std::string& name, float x, float y, float z) {
    UniformValue v;
    v.name = name;
    v.type = UniformValue::Type::Vec3;
    v.floats[0] = x;
    v.floats[1] = y;
    v.floats[2] = z;
    set(std::move(v));
}

void GLProgramState::setUniformVec4(const std::string& name, float x, float y, float z, float w) {
    UniformValue v;
    v.name = name;
    v.type = UniformValue::Type::Vec4;
    v.floats[0] = x;
    v.floats[1] = y;
    v.floats[2] = z;
    v.floats[3] = w;
    set(std::move(v));
}

void GLProgramState::setUniformMat3(const std::string& name, const float* values) {
    // A null pointer leaves the current setting as it is; otherwise nine floats must be readable.
    if (!values) return;
    UniformValue v;
    v.name = name;
    v.type = UniformValue::Type::Mat3;
    std::memcpy(v.floats, values, sizeof(float) * 9);
    set(std::move(v));
}

void GLProgramState::setUniformMat4(const std::string& name, const Mat4& value) {
    UniformValue v;
    v.name = name;
    v.type = UniformValue::Type::Mat4;
    std::memcpy(v.floats, value.m, sizeof(float) * 16);
    set(std::move(v));
}

void GLProgramState::setUniformTexture(const std::string& name, Texture2D* texture) {
    UniformValue v;
    v.name = name;
    v.type = UniformValue::Type::Texture;
    v.texture = RefPtr<Texture2D>(texture);
    set(std::move(v));
}

void GLProgramState::setUniformCallback(const std::string& name, UniformCallback callback) {
    UniformValue v;
    v.name = name;
    v.type = UniformValue::Type::Callback;
    v.callback = std::move(callback);
    set(std::move(v));
}

const UniformValue* GLProgramState::getUniformValue(const std::string& name) const {
    for (const auto& v : *table_)
        if (v.name == name) return &v;
    return nullptr;
}

bool GLProgramState::apply(GLProgram* program, const UniformTable& table, const Mat4& projection) {
    // The program has to be current before any upload, since GL sends uniform values to the
    // program in use.
    if (!program || !program->use()) return false;
    program->setUniformMatrix4fv(program->getUniformLocation(GLProgram::UNIFORM_MVP_MATRIX), projection.m, 1);
    program->setUniform1i(program->getUniformLocation(GLProgram::UNIFORM_TEXTURE), 0);
    // Unit 0 is taken by the quad's own texture, so texture settings start at 1. The counter lives
    // for one call, and each draw numbers its units afresh.
    int nextTextureUnit = 1;
    for (const auto& value : table) {
        Uniform* uniform = program->getUniform(value.name);
        if (uniform) value.apply(program, uniform, nextTextureUnit);
    }
    return true;
}

}  // namespace engine
