#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

// Sound through SDL2_mixer, for the desktop program.
//
// - The audio device is opened at the first play, not at construction, so a program that never
//   sounds never opens it. If opening fails (no device, no driver) the backend logs one line and
//   from then on behaves as the silent backend. With SDL_AUDIODRIVER=dummy it opens without a
//   sound card, which the tests use.
// - Effects play on a fixed set of mixer channels; an id maps to the channel it started on for
//   as long as no later effect takes that channel, so stopping an id whose sound has ended (or
//   whose channel was reused) touches nothing. When every channel is busy the new effect is
//   dropped (logged once).
// - Decoded effects stay cached until the backend is destroyed; a file that cannot be decoded is
//   logged once and plays nothing. SDL_mixer has no pitch control: pitch is ignored.
// - Destroying the backend stops everything and closes the device.
class SdlMixerAudioBackend : public AudioBackend {
public:
    static constexpr int kChannels = 32;

    SdlMixerAudioBackend();
    ~SdlMixerAudioBackend() override;
    SdlMixerAudioBackend(const SdlMixerAudioBackend&) = delete;
    SdlMixerAudioBackend& operator=(const SdlMixerAudioBackend&) = delete;

    const char* name() const override { return "sdl2_mixer"; }

    void playEffect(unsigned id, const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;

    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;

    bool isEffectPlaying(unsigned id) const override;
    bool isMusicPlaying() const override;

    bool isOpen() const { return state_ == State::Open; }
    bool hasFailed() const { return state_ == State::Failed; }

private:
    enum class State { Closed, Open, Failed };

    bool ensureOpen();
    Mix_Chunk* chunkFor(const std::string& path);
    int channelOf(unsigned id) const;
    void applyChannelVolume(int channel);
    void logOnce(const std::string& what, const std::string& text);

    State state_ = State::Closed;
    SilentAudioBackend silent_;                 // stands in once opening failed
    std::map<std::string, Mix_Chunk*> chunks_;  // owned; null for files that failed to decode
    std::vector<unsigned> channelOwner_;        // effect id per channel, 0 when none
    std::vector<float> channelGain_;
    std::map<unsigned, int> channelOfId_;  // only ids that still own their channel
    Mix_Music* music_ = nullptr;           // owned
    float effectsVolume_ = 1.f;
    float musicVolume_ = 1.f;
    std::set<std::string> logged_;
};

}  // namespace engine
