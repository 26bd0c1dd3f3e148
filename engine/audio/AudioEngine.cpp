/*
 * Takes sound requests, makes their values fit for playing and passes them to a replaceable
 * backend. File names go through resolve and volumes through acceptVolume; then comes the backend
 * call, and record last, so an observer runs when the backend has already been told. The volumes
 * are kept here as well as in the backend, which lets a setter skip an unchanged value and
 * setBackend bring a new backend to the same level.
 */
#include "engine/audio/AudioEngine.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace engine {

AudioEngine& AudioEngine::getInstance() {
    static AudioEngine* instance = new AudioEngine();  // lives to the end of the process
    return *instance;
}

AudioEngine::AudioEngine() : backend_(std::make_unique<SilentAudioBackend>()) {}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    // backend_ must never be null: the other methods call it without a check.
    if (!backend) backend = std::make_unique<SilentAudioBackend>();
    backend_ = std::move(backend);
    // The volume setters reach the backend only on a change, so without these two calls a new
    // backend would not learn the present levels.
    backend_->setEffectsVolume(effectsVolume_);
    backend_->setMusicVolume(musicVolume_);
}

std::string AudioEngine::resolve(const std::string& file) {
    std::string path = FileUtils::getInstance().fullPathForFilename(file);
    const char* problem = nullptr;
    // The name is tested before the path, so whatever the lookup gave for an empty name goes
    // unused.
    if (file.empty())
        problem = "an empty sound file name";
    else if (path.empty())
        problem = "cannot find sound file";
    else {
        // A path that stat fails on is reported in the same way as a file of zero bytes.
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0 || st.st_size == 0) problem = "empty sound file";
    }
    if (!problem) return path;
    // insert reports true only for a name not yet in the set. The key is the name as asked for,
    // and only the message is held back: the checks above run again on every request.
    if (loggedFiles_.insert(file).second) {
        if (file.empty())
            ENGINE_LOGW("AudioEngine", "%s was asked for; playing nothing", problem);
        else
            ENGINE_LOGW("AudioEngine", "%s %s; playing nothing", problem, file.c_str());
    }
    return "";
}

void AudioEngine::record(const AudioEvent& event) {
    // Stored before the observer is called, so the observer finds its own event at the end of the
    // list.
    recorded_.push_back(event);
    if (observer_) {
        // Assigning to observer_ during the call would destroy the function that is running; the
        // copy keeps it alive until it returns.
        Observer observer = observer_;  // the observer may replace itself
        observer(event);
    }
}

bool AudioEngine::acceptVolume(float& volume, const char* what, float current) {
    // NaN has to be caught before the clamp, which would let it through because comparisons with
    // NaN are false. Infinities do clamp, to 0 or 1.
    if (std::isnan(volume)) {
        ENGINE_LOGW("AudioEngine", "%s volume must be a number from 0 to 1; keeping %g", what,
                    static_cast<double>(current));
        return false;
    }
    volume = std::clamp(volume, 0.f, 1.f);
    return true;
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    AudioEvent event;
    event.kind = AudioEvent::Kind::EffectPlay;
    // The id is taken before the file is looked up, so a play that finds no file uses one up too:
    // if the first play fails it returns 1, and the next gets 2.
    event.id = nextId_++;
    event.file = file;
    event.loop = loop;
    event.pitch = pitch;
    event.pan = pan;
    event.gain = gain;
    const std::string path = resolve(file);
    event.found = !path.empty();
    if (event.found) {
        // Only the backend gets the corrected values; the event keeps those asked for. A pitch of
        // 0 becomes 1, a pan of 2.5 becomes 1 and a NaN gain becomes 1.
        const float safePitch = (std::isfinite(pitch) && pitch > 0.f) ? pitch : 1.f;
        const float safePan = std::isnan(pan) ? 0.f : std::clamp(pan, -1.f, 1.f);
        const float safeGain = std::isnan(gain) ? 1.f : std::clamp(gain, 0.f, 1.f);
        backend_->playEffect(event.id, path, loop, safePitch, safePan, safeGain);
    }
    record(event);
    return event.id;
}

void AudioEngine::stopEffect(unsigned id) {
    // Unknown and finished ids are passed on as well; ignoring them is the backend's duty.
    backend_->stopEffect(id);
    AudioEvent event;
    event.kind = AudioEvent::Kind::EffectStop;
    event.id = id;
    record(event);
}

void AudioEngine::stopAllEffects() {
    backend_->stopAllEffects();
    AudioEvent event;
    event.kind = AudioEvent::Kind::EffectStopAll;
    record(event);
}

void AudioEngine::pauseAllEffects() {
    backend_->pauseAllEffects();
    AudioEvent event;
    event.kind = AudioEvent::Kind::EffectPauseAll;
    record(event);
}

void AudioEngine::resumeAllEffects() {
    backend_->resumeAllEffects();
    AudioEvent event;
    event.kind = AudioEvent::Kind::EffectResumeAll;
    record(event);
}

void AudioEngine::setEffectsVolume(float volume) {
    if (!acceptVolume(volume, "effects", effectsVolume_)) return;
    // Compared after clamping: 1.7 asked for at level 1 becomes 1, so the backend is not called,
    // yet an event with volume 1 is recorded.
    if (volume != effectsVolume_) {
        effectsVolume_ = volume;
        backend_->setEffectsVolume(volume);
    }
    AudioEvent event;
    event.kind = AudioEvent::Kind::EffectVolume;
    event.volume = volume;
    record(event);
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    AudioEvent event;
    event.kind = AudioEvent::Kind::MusicPlay;
    event.file = file;
    event.loop = loop;
    const std::string path = resolve(file);
    event.found = !path.empty();
    // playMusic replaces the current track by itself, so an explicit stop is needed only when
    // there is nothing to play.
    if (event.found)
        backend_->playMusic(path, loop);
    else
        backend_->stopMusic();
    record(event);
}

void AudioEngine::stopBackgroundMusic() {
    backend_->stopMusic();
    AudioEvent event;
    event.kind = AudioEvent::Kind::MusicStop;
    record(event);
}

void AudioEngine::pauseBackgroundMusic() {
    backend_->pauseMusic();
    AudioEvent event;
    event.kind = AudioEvent::Kind::MusicPause;
    record(event);
}

void AudioEngine::resumeBackgroundMusic() {
    backend_->resumeMusic();
    AudioEvent event;
    event.kind = AudioEvent::Kind::MusicResume;
    record(event);
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    if (!acceptVolume(volume, "music", musicVolume_)) return;
    if (volume != musicVolume_) {
        musicVolume_ = volume;
        backend_->setMusicVolume(volume);
    }
    AudioEvent event;
    event.kind = AudioEvent::Kind::MusicVolume;
    event.volume = volume;
    record(event);
}

void AudioEngine::resetForTesting() {
    backend_ = std::make_unique<SilentAudioBackend>();
    // Ids given out before the reset can come up again after it, so callers must drop the ones
    // they hold.
    nextId_ = 1;
    effectsVolume_ = 1.f;
    musicVolume_ = 1.f;
    loggedFiles_.clear();
    recorded_.clear();
    observer_ = nullptr;
}

}  // namespace engine
