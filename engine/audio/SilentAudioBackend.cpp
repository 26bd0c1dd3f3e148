/*
 * Makes no sound; records looping effect ids and the current music path, where an empty path
 * stands for no music.
 */
#include "engine/audio/SilentAudioBackend.h"

namespace engine {

void SilentAudioBackend::playEffect(unsigned id, const std::string&, bool loop, float, float, float) {
    if (loop) looping_.insert(id);
}

void SilentAudioBackend::playMusic(const std::string& path, bool) {
    musicPath_ = path;
    musicPaused_ = false;
}

void SilentAudioBackend::stopMusic() {
    musicPath_.clear();
    musicPaused_ = false;
}

}  // namespace engine
