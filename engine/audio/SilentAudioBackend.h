#pragma once

#include <set>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Plays nothing, for headless runs and tests, but keeps the state a real backend would have, so
// tests can see what is sounding. Sounds have no length here: a one-shot effect is over as soon
// as it starts; a looping effect sounds until it is stopped, and so does music, looping or not.
class SilentAudioBackend : public AudioBackend {
public:
    const char* name() const override { return "silent"; }

    void playEffect(unsigned id, const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override { looping_.erase(id); }
    void stopAllEffects() override { looping_.clear(); }
    void pauseAllEffects() override { effectsPaused_ = true; }
    void resumeAllEffects() override { effectsPaused_ = false; }
    void setEffectsVolume(float volume) override { effectsVolume_ = volume; }

    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override { musicPaused_ = !musicPath_.empty(); }
    void resumeMusic() override { musicPaused_ = false; }
    void setMusicVolume(float volume) override { musicVolume_ = volume; }

    bool isEffectPlaying(unsigned id) const override { return looping_.count(id) > 0; }
    bool isMusicPlaying() const override { return !musicPath_.empty(); }

    bool areEffectsPaused() const { return effectsPaused_; }
    bool isMusicPaused() const { return musicPaused_; }
    const std::string& getMusicPath() const { return musicPath_; }
    float getEffectsVolume() const { return effectsVolume_; }
    float getMusicVolume() const { return musicVolume_; }

private:
    std::set<unsigned> looping_;
    bool effectsPaused_ = false;
    bool musicPaused_ = false;
    std::string musicPath_;
    float effectsVolume_ = 1.f;
    float musicVolume_ = 1.f;
};

}  // namespace engine
