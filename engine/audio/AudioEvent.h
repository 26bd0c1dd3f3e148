#pragma once

#include <string>

namespace engine {

// One request made to the sound engine, as recorded for tests and the desktop trace.
struct AudioEvent {
    enum class Kind {
        EffectPlay,
        EffectStop,
        EffectStopAll,
        EffectPauseAll,
        EffectResumeAll,
        EffectVolume,
        MusicPlay,
        MusicStop,
        MusicPause,
        MusicResume,
        MusicVolume,
    };

    Kind kind = Kind::EffectPlay;
    unsigned id = 0;     // EffectPlay, EffectStop
    std::string file;    // EffectPlay, MusicPlay: the name as the caller gave it
    bool found = false;  // EffectPlay, MusicPlay: the file exists and is not empty
    bool loop = false;   // EffectPlay, MusicPlay
    float pitch = 1.f;   // EffectPlay
    float pan = 0.f;     // EffectPlay
    float gain = 1.f;    // EffectPlay
    float volume = 0.f;  // EffectVolume, MusicVolume: the volume that took effect (clamped)
};

// The trace line of an event: "effect play ID FILE loop=0|1", "effect stop ID", "effect stopall",
// "effect pauseall", "effect resumeall", "effect volume V", "music play FILE loop=0|1",
// "music stop", "music pause", "music resume", "music volume V" (V with up to 6 significant
// digits).
std::string formatAudioEvent(const AudioEvent& event);

}  // namespace engine
