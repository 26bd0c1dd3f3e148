#include "engine/audio/SdlMixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {

namespace {

// Maps 0..1 onto the mixer's 0..128, so 0.5 gives 64; values outside the range are clamped first.
int mixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME)); }

}  // namespace

SdlMixerAudioBackend::SdlMixerAudioBackend() : channelOwner_(kChannels, 0u), channelGain_(kChannels, 1.f) {}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    // In the other states no device is held: a failed open has already undone its own steps.
    if (state_ != State::Open) return;
    // Playback stops before the chunks and music are freed, since the mixer reads from them while
    // they sound.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& entry : chunks_)
        if (entry.second) Mix_FreeChunk(entry.second);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerAudioBackend::logOnce(const std::string& what, const std::string& text) {
    // The key, not the text, decides what counts as a repeat: with the single key "channels", only
    // the first dropped effect is ever named.
    if (!logged_.insert(what).second) return;
    Log::write(LogPriority::Warn, "AudioEngine", text);
}

bool SdlMixerAudioBackend::ensureOpen() {
    // A failure is final: later calls return false without trying the device again.
    if (state_ != State::Closed) return state_ == State::Open;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        state_ = State::Failed;
        logOnce("open", std::string("cannot open the audio device (") + SDL_GetError() + "); sound is off");
        return false;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);  // decoders load on demand when this cannot
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        state_ = State::Failed;
        logOnce("open", std::string("cannot open the audio device (") + Mix_GetError() + "); sound is off");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannels);
    // Applies a music volume set while the device was closed.
    Mix_VolumeMusic(mixVolume(musicVolume_));
    state_ = State::Open;
    return true;
}

Mix_Chunk* SdlMixerAudioBackend::chunkFor(const std::string& path) {
    auto found = chunks_.find(path);
    if (found != chunks_.end()) return found->second;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk)
        logOnce("decode:" + path, "cannot decode sound file " + path + " (" + Mix_GetError() + "); playing nothing");
    // A null is stored too, so a file that failed is not decoded again at each play.
    chunks_[path] = chunk;
    return chunk;
}

int SdlMixerAudioBackend::channelOf(unsigned id) const {
    auto found = channelOfId_.find(id);
    // The owner check guards against an id whose channel now belongs to another effect.
    if (found == channelOfId_.end() || channelOwner_[found->second] != id) return -1;
    return found->second;
}

void SdlMixerAudioBackend::applyChannelVolume(int channel) {
    // The product is clamped, not each factor: gain 2 at effects volume 0.25 gives 0.5, which is
    // 64.
    Mix_Volume(channel, mixVolume(channelGain_[channel] * effectsVolume_));
}

void SdlMixerAudioBackend::playEffect(unsigned id, const std::string& path, bool loop, float pitch, float pan,
                                      float gain) {
    if (!ensureOpen()) return silent_.playEffect(id, path, loop, pitch, pan, gain);
    Mix_Chunk* chunk = chunkFor(path);
    if (!chunk) return;
    // Channel -1 asks for the first free channel. The loop count is the number of repeats, so 0
    // plays once and -1 repeats without end.
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) {
        logOnce("channels", "every sound channel is busy; dropping " + path);
        return;
    }
    // An effect that ends by itself leaves its id in both tables, so the old id is removed here
    // when its channel is taken over.
    if (channelOwner_[channel] != 0) channelOfId_.erase(channelOwner_[channel]);
    channelOwner_[channel] = id;
    channelOfId_[id] = channel;
    channelGain_[channel] = gain;
    // A mixer channel keeps its volume from one sound to the next, so it is set again for each
    // effect.
    applyChannelVolume(channel);
    const float p = std::clamp(pan, -1.f, 1.f);
    // Panning only lowers the far side: pan 0 gives 255 and 255, pan 0.5 gives 128 left and 255
    // right, pan -1 gives 255 and 0.
    Mix_SetPanning(channel, static_cast<Uint8>(std::lround(255 * std::min(1.f, 1.f - p))),
                   static_cast<Uint8>(std::lround(255 * std::min(1.f, 1.f + p))));
}

void SdlMixerAudioBackend::stopEffect(unsigned id) {
    if (state_ != State::Open) return silent_.stopEffect(id);
    int channel = channelOf(id);
    // Must return here, because the mixer takes channel -1 to mean every channel and would halt
    // them all.
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    channelOwner_[channel] = 0;
    channelOfId_.erase(id);
}

void SdlMixerAudioBackend::stopAllEffects() {
    if (state_ != State::Open) return silent_.stopAllEffects();
    Mix_HaltChannel(-1);
    std::fill(channelOwner_.begin(), channelOwner_.end(), 0u);
    channelOfId_.clear();
}

void SdlMixerAudioBackend::pauseAllEffects() {
    if (state_ != State::Open) return silent_.pauseAllEffects();
    Mix_Pause(-1);
}

void SdlMixerAudioBackend::resumeAllEffects() {
    if (state_ != State::Open) return silent_.resumeAllEffects();
    Mix_Resume(-1);
}

void SdlMixerAudioBackend::setEffectsVolume(float volume) {
    effectsVolume_ = volume;
    silent_.setEffectsVolume(volume);
    if (state_ != State::Open) return;
    // Channels without an owner are skipped; they get their volume when an effect starts on them.
    for (int channel = 0; channel < kChannels; ++channel)
        if (channelOwner_[channel] != 0) applyChannelVolume(channel);
}

void SdlMixerAudioBackend::playMusic(const std::string& path, bool loop) {
    if (!ensureOpen()) return silent_.playMusic(path, loop);
    Mix_HaltMusic();  // before freeing: the mixer may still be reading it
    if (music_) Mix_FreeMusic(music_);
    music_ = Mix_LoadMUS(path.c_str());
    // After a failed load music_ is null, so the earlier music is gone and nothing is left to free
    // twice.
    if (!music_) {
        logOnce("decode:" + path, "cannot decode music file " + path + " (" + Mix_GetError() + "); playing nothing");
        return;
    }
    Mix_VolumeMusic(mixVolume(musicVolume_));
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0)
        logOnce("play:" + path, "cannot play music file " + path + " (" + Mix_GetError() + ")");
}

void SdlMixerAudioBackend::stopMusic() {
    if (state_ != State::Open) return silent_.stopMusic();
    // The music stays loaded until the next playMusic or the destructor frees it.
    Mix_HaltMusic();
}

void SdlMixerAudioBackend::pauseMusic() {
    if (state_ != State::Open) return silent_.pauseMusic();
    Mix_PauseMusic();
}

void SdlMixerAudioBackend::resumeMusic() {
    if (state_ != State::Open) return silent_.resumeMusic();
    Mix_ResumeMusic();
}

void SdlMixerAudioBackend::setMusicVolume(float volume) {
    musicVolume_ = volume;
    silent_.setMusicVolume(volume);
    if (state_ == State::Open) Mix_VolumeMusic(mixVolume(volume));
}

bool SdlMixerAudioBackend::isEffectPlaying(unsigned id) const {
    if (state_ != State::Open) return silent_.isEffectPlaying(id);
    int channel = channelOf(id);
    // The sign is tested first because Mix_Playing(-1) counts all playing channels. A paused
    // effect still counts as playing.
    return channel >= 0 && Mix_Playing(channel) != 0;
}

bool SdlMixerAudioBackend::isMusicPlaying() const {
    if (state_ != State::Open) return silent_.isMusicPlaying();
    return Mix_PlayingMusic() != 0;
}

}  // namespace engine
