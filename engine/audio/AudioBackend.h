#pragma once

#include <string>

namespace engine {

// What actually makes (or does not make) sound, behind AudioEngine.
//
// AudioEngine hands a backend only checked requests: files are resolved full paths of existing,
// non-empty files; volumes, pans and gains are within range; ids are fresh for every play. A
// backend must ignore a stop of an id it does not know or that has finished.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual const char* name() const = 0;

    // pan: -1 (left) .. 1 (right); gain: 0 .. 1, multiplied by the effects volume.
    virtual void playEffect(unsigned id, const std::string& path, bool loop, float pitch, float pan, float gain) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;

    // Replaces the music that plays, if any.
    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;

    // Whether the effect still sounds (a paused one counts), and whether music is loaded and
    // neither stopped nor over (paused counts). For tests and diagnostics.
    virtual bool isEffectPlaying(unsigned id) const = 0;
    virtual bool isMusicPlaying() const = 0;
};

}  // namespace engine
