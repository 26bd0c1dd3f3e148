#pragma once

#include <memory>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Mat4.h"
#include "engine/render/UniformValue.h"

namespace engine {

class Texture2D;

// A program plus the uniform settings of one node: values by name, and callbacks that upload a
// value themselves.
//
// Everything is applied each time a batch of the state's quads is drawn: first the engine's own
// uniforms (see GLProgram), then the settings in the order they were first made. A callback is
// called once per draw of a batch, after the program is in use, with the program and the active
// uniform of that name; a setting whose name the linked program does not use is skipped (so
// without GL no callback runs). Setting a name again replaces its value, or its callback, and may
// change its kind.
//
// Drawing is deferred to the end of a batch, so the renderer keeps the settings a quad was queued
// with: each change after a quad was queued starts a new batch for the next quads. Setting a value
// equal to the current one changes nothing (and breaks no batch). Callbacks run at draw time, no
// later than the end of the frame or of the render target being drawn into: whatever a callback
// captures (a node's `this`) must stay alive until then, which holds for a node drawn in a frame.
//
// Ownership: reference counted; the node using it retains it; it retains its program and the
// textures set on it.
class GLProgramState : public Ref {
public:
    using UniformCallback = UniformValue::Callback;

    // Autoreleased. A null program gives the default sprite program (with one log line).
    static GLProgramState* create(GLProgram* program);
    // Autoreleased; the program of that key in the program cache (the default one when absent,
    // with one log line).
    static GLProgramState* createWithProgramName(const std::string& key);

    GLProgram* getGLProgram() const { return program_.get(); }

    void setUniformFloat(const std::string& name, float value);
    void setUniformInt(const std::string& name, int value);
    void setUniformVec2(const std::string& name, const Vec2& value);
    void setUniformVec3(const std::string& name, float x, float y, float z);
    void setUniformVec4(const std::string& name, float x, float y, float z, float w);
    // Nine floats in the order GL reads them (column by column), not transposed.
    void setUniformMat3(const std::string& name, const float* values);
    void setUniformMat4(const std::string& name, const Mat4& value);
    // Sampled through texture unit 1, 2, ... in the order the texture settings were made.
    void setUniformTexture(const std::string& name, Texture2D* texture);
    void setUniformCallback(const std::string& name, UniformCallback callback);

    // The setting of a name, or null. The pointer is valid until the next change of the state.
    const UniformValue* getUniformValue(const std::string& name) const;
    std::size_t getUniformCount() const { return table_->size(); }

    // For the renderer: the settings as they stand, shared until the next change (which copies).
    std::shared_ptr<const UniformTable> snapshot() const { return table_; }
    // Uses the program and uploads the settings of `table` (a snapshot of this state). False when
    // the program cannot be used.
    static bool apply(GLProgram* program, const UniformTable& table, const Mat4& projection);

private:
    explicit GLProgramState(GLProgram* program);
    void set(UniformValue value);

    RefPtr<GLProgram> program_;
    std::shared_ptr<UniformTable> table_;
};

}  // namespace engine
