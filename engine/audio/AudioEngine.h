#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioEvent.h"

namespace engine {

// Sound effects and background music for the game.
//
// - playEffect returns an id: ids start at 1, grow by one with every play and are never reused in
//   a process, whatever happens to the sound, so a caller holding an old id can never stop a
//   newer effect. stopEffect of an unknown or finished id does nothing.
// - Files are names found through FileUtils (or absolute paths). An empty name, a missing file or
//   an empty file plays nothing, logs one line the first time that name is asked for, and still
//   takes a fresh id (effects) or stops the music that played (music), as asking for a sound
//   that cannot sound is not an error of the game's.
// - Every request is recorded, whichever backend plays it (getRecordedEvents, for tests) and
//   passed to the observer (the desktop trace), even when it changes nothing, as it was asked.
// - Volumes are clamped to 0..1; a volume that is not a number is refused with a log line.
// - The engine owns its backend: the silent one until setBackend installs another.
//
// Threads: engine thread only.
class AudioEngine {
public:
    static AudioEngine& getInstance();

    // Takes ownership; null installs a silent backend. What the old backend played stops with it.
    // The new backend gets the current volumes.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& getBackend() { return *backend_; }

    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.f, float pan = 0.f,
                        float gain = 1.f);
    void stopEffect(unsigned id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }

    // Replaces the music that plays.
    void playBackgroundMusic(const std::string& file, bool loop = false);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }

    const std::vector<AudioEvent>& getRecordedEvents() const { return recorded_; }
    void clearRecordedEvents() { recorded_.clear(); }
    // Called after every request. Empty function: none.
    using Observer = std::function<void(const AudioEvent&)>;
    void setObserver(Observer observer) { observer_ = std::move(observer); }

    // A fresh process, for tests: silent backend, volumes 1, ids from 1 again, nothing recorded,
    // no observer, every missing file may log again.
    void resetForTesting();

private:
    AudioEngine();
    // Full path of a playable file, or "" after logging (once per name) why there is none.
    std::string resolve(const std::string& file);
    void record(const AudioEvent& event);
    bool acceptVolume(float& volume, const char* what, float current);

    std::unique_ptr<AudioBackend> backend_;
    unsigned nextId_ = 1;
    float effectsVolume_ = 1.f;
    float musicVolume_ = 1.f;
    std::set<std::string> loggedFiles_;
    std::vector<AudioEvent> recorded_;
    Observer observer_;
};

}  // namespace engine
