/*
 * Compiles, links and feeds shader programs, rebuilding them when the GL context they were made in
 * has been replaced. Sources are kept as text, and link() turns them into a GL program on demand;
 * getProgram(), use() and getUniform() all pass through it. A program counts as linked only while
 * its generation matches the live context's. The uniform setters do not link, and GL applies them
 * to the program in use, so use() comes first.
 */
#include "engine/render/GLProgram.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/render/GL.h"
#include "engine/render/GLContext.h"

namespace engine {

const char* const GLProgram::POSITION_TEXTURE_COLOR_VERTEX = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;

uniform mat4 u_MVPMatrix;

#ifdef GL_ES
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
#else
varying vec4 v_color;
varying vec2 v_texCoord;
#endif

void main()
{
    gl_Position = u_MVPMatrix * a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

// Multiplying by the vertex colour means that a colour of zero outputs zero whatever the texel
// holds, which is what lets DrawSavings leave out fully transparent quads.
const char* const GLProgram::POSITION_TEXTURE_COLOR_FRAGMENT = R"(
#ifdef GL_ES
precision lowp float;
#endif

varying vec4 v_color;
varying vec2 v_texCoord;
uniform sampler2D u_texture;

void main()
{
    gl_FragColor = v_color * texture2D(u_texture, v_texCoord);
}
)";

namespace {

// Desktop GL reads GLSL ES text once it is told the version and given the precision words.
std::string withPrelude(const std::string& source) {
    // GLSL wants #version ahead of all other code, so a source that brings its own is passed on
    // unchanged, without the empty precision words.
    std::size_t first = source.find_first_not_of(" \t\r\n");
    if (first != std::string::npos && source.compare(first, 8, "#version") == 0) return source;
    return "#version 120\n#define lowp\n#define mediump\n#define highp\n#line 0\n" + source;
}

// GL's length includes the closing null, so the loop strips that and any trailing newlines.
// Without a log the result is empty.
std::string shaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::string log(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
    if (length > 0) glGetShaderInfoLog(shader, length, nullptr, log.data());
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
    return log;
}

std::string programLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string log(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
    if (length > 0) glGetProgramInfoLog(program, length, nullptr, log.data());
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
    return log;
}

// Returns 0 on failure, after logging. The log is read before the shader is deleted, as it goes
// with it.
GLuint compile(GLenum kind, const std::string& source, const std::string& programName) {
    GLuint shader = glCreateShader(kind);
    std::string text = withPrelude(source);
    const char* data = text.c_str();
    glShaderSource(shader, 1, &data, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        ENGINE_LOGE("GLProgram", "cannot compile the %s shader of %s: %s",
                    kind == GL_VERTEX_SHADER ? "vertex" : "fragment", programName.c_str(), shaderLog(shader).c_str());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

// Works without a context too: the sources are stored and the first use links them. A program that
// fails to link is still returned; isLinked() tells.
GLProgram* GLProgram::createWithSources(const std::string& vertexSource, const std::string& fragmentSource,
                                        const std::string& name) {
    auto* program = new GLProgram();
    program->vertexSource_ = vertexSource;
    program->fragmentSource_ = fragmentSource;
    program->name_ = name.empty() ? "unnamed program" : name;
    if (GLContext::isGLAvailable()) program->link();  // errors show where the program is made
    return autoreleased(program);
}

// Deletes only in the context that made the program. In a later one the same number could belong
// to another program.
GLProgram::~GLProgram() {
    if (program_ && generation_ == GLContext::generation() && GLContext::isGLAvailable()) glDeleteProgram(program_);
}

// A program linked in generation 1 stops counting as linked once generation 2 begins. The last
// test covers the gap between, when the context is gone but the number has not changed.
bool GLProgram::isLinked() const {
    return program_ != 0 && generation_ == GLContext::generation() && GLContext::isGLAvailable();
}

bool GLProgram::link() {
    if (!GLContext::isGLAvailable()) return false;
    if (isLinked()) return true;
    // A failure is remembered for this generation, so a broken shader used every frame is compiled
    // and logged once; a new context gets a fresh try.
    if (failedGeneration_ == GLContext::generation()) return false;
    program_ = 0;  // a name from an earlier context died with it
    // Pointers from getUniform() end here, and locations fetched earlier must be looked up again,
    // since a new link may number them differently.
    uniforms_.clear();
    if (compileAndLink()) {
        generation_ = GLContext::generation();
        return true;
    }
    failedGeneration_ = GLContext::generation();
    return false;
}

// Sets program_ only at the very end, so a failure on the way leaves it at the 0 that link() put
// there.
bool GLProgram::compileAndLink() {
    GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource_, name_);
    GLuint fragment = vertex ? compile(GL_FRAGMENT_SHADER, fragmentSource_, name_) : 0;
    if (!vertex || !fragment) {
        if (vertex) glDeleteShader(vertex);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Bindings take effect at the next link, so they must precede glLinkProgram. Fixed slots let
    // one vertex layout serve every program.
    glBindAttribLocation(program, kPositionLocation, ATTRIBUTE_POSITION);
    glBindAttribLocation(program, kColorLocation, ATTRIBUTE_COLOR);
    glBindAttribLocation(program, kTexCoordLocation, ATTRIBUTE_TEX_COORD);
    glLinkProgram(program);
    glDeleteShader(vertex);  // flagged; freed with the program
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        ENGINE_LOGE("GLProgram", "cannot link %s: %s", name_.c_str(), programLog(program).c_str());
        glDeleteProgram(program);
        return false;
    }

    GLint count = 0, longest = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    glGetProgramiv(program, GL_ACTIVE_UNIFORM_MAX_LENGTH, &longest);
    // The longest name already counts its closing null; the fallback keeps the buffer non-empty
    // when there are no uniforms.
    std::vector<char> buffer(static_cast<std::size_t>(longest > 0 ? longest : 1) + 1);
    for (GLint i = 0; i < count; ++i) {
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program, static_cast<GLuint>(i), static_cast<GLsizei>(buffer.size()), &length, &size, &type,
                           buffer.data());
        Uniform uniform;
        uniform.name.assign(buffer.data(), static_cast<std::size_t>(length));
        // GL reports an array by its first element: "u_colors[0]", 11 characters, is cut to 8 and
        // stored as "u_colors", so callers look it up by its plain name.
        if (uniform.name.size() > 3 && uniform.name.compare(uniform.name.size() - 3, 3, "[0]") == 0)
            uniform.name.resize(uniform.name.size() - 3);
        uniform.location = glGetUniformLocation(program, uniform.name.c_str());
        uniform.size = size;
        uniform.type = type;
        // Built-in uniforms such as gl_ModelViewMatrix have location -1 and cannot be set, so they
        // are left out.
        if (uniform.location >= 0) uniforms_[uniform.name] = uniform;
    }
    CHECK_GL_ERROR_DEBUG();
    program_ = program;
    return true;
}

unsigned GLProgram::getProgram() { return link() ? program_ : 0; }

// On failure the program that was in use before stays in use.
bool GLProgram::use() {
    if (!link()) return false;
    CHECK_GL(glUseProgram(program_));
    return true;
}

// Null means either that linking failed or that no active uniform has this name; GL drops uniforms
// the shaders never use. The pointer lasts until the next relink.
Uniform* GLProgram::getUniform(const std::string& name) {
    if (!link()) return nullptr;
    auto found = uniforms_.find(name);
    return found == uniforms_.end() ? nullptr : &found->second;
}

// The -1 for an unknown name can be handed to the setters, which ignore it.
int GLProgram::getUniformLocation(const std::string& name) {
    Uniform* uniform = getUniform(name);
    return uniform ? uniform->location : -1;
}

// Like the setters below, skips negative locations and a program not linked in the live context,
// whose locations would mean nothing there.
void GLProgram::setUniform1i(int location, int value) {
    if (location >= 0 && isLinked()) CHECK_GL(glUniform1i(location, value));
}

void GLProgram::setUniform1f(int location, float value) {
    if (location >= 0 && isLinked()) CHECK_GL(glUniform1f(location, value));
}

void GLProgram::setUniform2f(int location, float x, float y) {
    if (location >= 0 && isLinked()) CHECK_GL(glUniform2f(location, x, y));
}

void GLProgram::setUniform3f(int location, float x, float y, float z) {
    if (location >= 0 && isLinked()) CHECK_GL(glUniform3f(location, x, y, z));
}

void GLProgram::setUniform4f(int location, float x, float y, float z, float w) {
    if (location >= 0 && isLinked()) CHECK_GL(glUniform4f(location, x, y, z, w));
}

// Reads count * 9 floats, column by column, because GL_FALSE asks for no transposing. Null values
// are ignored.
void GLProgram::setUniformMatrix3fv(int location, const float* values, unsigned count) {
    if (location >= 0 && values && isLinked())
        CHECK_GL(glUniformMatrix3fv(location, static_cast<GLsizei>(count), GL_FALSE, values));
}

// The same with 16 floats to a matrix: a count of 2 reads 32.
void GLProgram::setUniformMatrix4fv(int location, const float* values, unsigned count) {
    if (location >= 0 && values && isLinked())
        CHECK_GL(glUniformMatrix4fv(location, static_cast<GLsizei>(count), GL_FALSE, values));
}

}  // namespace engine
