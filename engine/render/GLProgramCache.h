#pragma once

#include <map>
#include <string>

#include "engine/base/Ref.h"
#include "engine/render/GLProgram.h"

namespace engine {

// Shader programs by key, shared for the life of the process. The default sprite program is there
// from the start under SHADER_POSITION_TEXTURE_COLOR (standard vertex and fragment sources);
// a game adds its own (the hue sprites' "hue_program") once and looks it up afterwards.
//
// Programs do not need a GL context to be cached: they compile on first use in each context.
//
// Ownership: the cache retains its programs; returned pointers stay valid while they are cached
// (and longer for holders that retained them).
class GLProgramCache {
public:
    static constexpr const char* SHADER_POSITION_TEXTURE_COLOR = "ShaderPositionTextureColor";

    static GLProgramCache& getInstance();

    // Keeps the program under the key, replacing (and releasing) one cached there before.
    void addGLProgram(GLProgram* program, const std::string& key);
    // Null when nothing is cached under the key.
    GLProgram* getGLProgram(const std::string& key) const;
    GLProgram* getDefaultProgram() const { return getGLProgram(SHADER_POSITION_TEXTURE_COLOR); }
    // Drops a program (the default one stays).
    void removeGLProgram(const std::string& key);

private:
    GLProgramCache();
    std::map<std::string, RefPtr<GLProgram>> programs_;
};

}  // namespace engine
