#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/base/Ref.h"
#include "engine/render/Uniform.h"

namespace engine {

// A GLSL program from a vertex and a fragment source.
//
// Sources are GLSL ES 1.00 style (attribute, varying, gl_FragColor, texture2D). Unless a source
// starts with its own #version line, the program puts in front of it, on desktop GL,
// "#version 120" and empty definitions of lowp, mediump and highp, so the same text runs on both;
// `#ifdef GL_ES` guards the precision statement, as usual.
//
// The engine's vertex data reaches three attributes, bound to fixed locations before linking:
// a_position (vec4; x and y in world units, z 0, w 1), a_color (vec4, premultiplied), a_texCoord.
// Uniforms the engine sets itself at every draw, when the program has them:
//   u_MVPMatrix  mat4       world units -> clip space (the renderer's projection)
//   u_texture    sampler2D  texture unit 0: the drawn quad's texture
//
// Compiling needs a GL context: a program made without one compiles on first use; one made in an
// earlier context compiles again in the next. Compile and link errors are logged once per context
// with the program's name and GL's message; such a program draws nothing.
//
// Ownership: reference counted; the program cache and every program state retain it.
class GLProgram : public Ref {
public:
    static constexpr const char* ATTRIBUTE_POSITION = "a_position";
    static constexpr const char* ATTRIBUTE_COLOR = "a_color";
    static constexpr const char* ATTRIBUTE_TEX_COORD = "a_texCoord";
    enum AttributeLocation : unsigned { kPositionLocation = 0, kColorLocation = 1, kTexCoordLocation = 2 };
    static constexpr const char* UNIFORM_MVP_MATRIX = "u_MVPMatrix";
    static constexpr const char* UNIFORM_TEXTURE = "u_texture";

    // The standard sprite vertex shader: passes the colour (v_color) and the texture coordinate
    // (v_texCoord) on and places the vertex with u_MVPMatrix. Pair it with a fragment source of
    // your own to colour sprites differently.
    static const char* const POSITION_TEXTURE_COLOR_VERTEX;
    // The default sprite fragment shader: texel of u_texture at v_texCoord times v_color.
    static const char* const POSITION_TEXTURE_COLOR_FRAGMENT;

    // Autoreleased; never null. `name` appears in error lines ("" gives "unnamed program").
    static GLProgram* createWithSources(const std::string& vertexSource, const std::string& fragmentSource,
                                        const std::string& name = "");

    const std::string& getName() const { return name_; }
    const std::string& getVertexSource() const { return vertexSource_; }
    const std::string& getFragmentSource() const { return fragmentSource_; }

    // Compiles and links in the current context unless that is done; false without GL or when
    // the sources do not compile or link.
    bool link();
    bool isLinked() const;
    // The GL program name in the current context (linking first); 0 when it cannot be had.
    unsigned getProgram();
    // Makes it the current GL program (links first). False when it cannot be used.
    bool use();

    // Active uniforms of the linked program; null (or -1) for a name it does not use.
    Uniform* getUniform(const std::string& name);
    int getUniformLocation(const std::string& name);

    // Uploads to a uniform of this program, which must be in use (as it is inside a uniform
    // callback). Matrices are taken as GL takes them: column by column, not transposed.
    void setUniform1i(int location, int value);
    void setUniform1f(int location, float value);
    void setUniform2f(int location, float x, float y);
    void setUniform3f(int location, float x, float y, float z);
    void setUniform4f(int location, float x, float y, float z, float w);
    void setUniformMatrix3fv(int location, const float* values, unsigned count = 1);
    void setUniformMatrix4fv(int location, const float* values, unsigned count = 1);

private:
    GLProgram() = default;
    ~GLProgram() override;
    bool compileAndLink();

    std::string name_;
    std::string vertexSource_;
    std::string fragmentSource_;
    unsigned program_ = 0;
    uint32_t generation_ = 0;        // context the program was linked in
    uint32_t failedGeneration_ = 0;  // context in which compiling failed (reported once)
    std::unordered_map<std::string, Uniform> uniforms_;
};

}  // namespace engine
