/*
 * Holds the program table behind the shared cache instance: the constructor puts the default
 * sprite program in, and later adds, lookups and removals go through the same map by key.
 */
#include "engine/render/GLProgramCache.h"

#include "engine/base/Log.h"

namespace engine {

GLProgramCache& GLProgramCache::getInstance() {
    static GLProgramCache instance;
    return instance;
}

GLProgramCache::GLProgramCache() {
    programs_[SHADER_POSITION_TEXTURE_COLOR] = RefPtr<GLProgram>(
        GLProgram::createWithSources(GLProgram::POSITION_TEXTURE_COLOR_VERTEX,
                                     GLProgram::POSITION_TEXTURE_COLOR_FRAGMENT, SHADER_POSITION_TEXTURE_COLOR));
}

// The default key gets no special treatment here: a program added under it becomes the one
// getDefaultProgram() returns.
void GLProgramCache::addGLProgram(GLProgram* program, const std::string& key) {
    if (!program) {
        ENGINE_LOGE("GLProgramCache", "addGLProgram(null, \"%s\") ignored: pass a program", key.c_str());
        return;
    }
    programs_[key] = RefPtr<GLProgram>(program);
}

GLProgram* GLProgramCache::getGLProgram(const std::string& key) const {
    auto found = programs_.find(key);
    return found == programs_.end() ? nullptr : found->second.get();
}

void GLProgramCache::removeGLProgram(const std::string& key) {
    // Erasing a key that is not cached does nothing.
    if (key != SHADER_POSITION_TEXTURE_COLOR) programs_.erase(key);
}

}  // namespace engine
