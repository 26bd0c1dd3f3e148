/*
 * Turns a recorded sound request into one line of text by switching on its kind and reading only
 * the fields that kind prints. Found, pitch, pan and gain never reach the text.
 */
#include "engine/audio/AudioEvent.h"

#include <cstdio>

namespace engine {

namespace {

std::string volumeText(float v) {
    char buf[32];
    // %g drops trailing zeros: 0.5 gives "0.5" and 1 gives "1", where std::to_string would give
    // "0.500000".
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

}  // namespace

std::string formatAudioEvent(const AudioEvent& e) {
    using K = AudioEvent::Kind;
    switch (e.kind) {
        case K::EffectPlay:
            return "effect play " + std::to_string(e.id) + " " + e.file + (e.loop ? " loop=1" : " loop=0");
        case K::EffectStop: return "effect stop " + std::to_string(e.id);
        case K::EffectStopAll: return "effect stopall";
        case K::EffectPauseAll: return "effect pauseall";
        case K::EffectResumeAll: return "effect resumeall";
        case K::EffectVolume: return "effect volume " + volumeText(e.volume);
        case K::MusicPlay: return "music play " + e.file + (e.loop ? " loop=1" : " loop=0");
        case K::MusicStop: return "music stop";
        case K::MusicPause: return "music pause";
        case K::MusicResume: return "music resume";
        case K::MusicVolume: return "music volume " + volumeText(e.volume);
    }
    // Reached only when kind holds a value outside the enumerators.
    return "";
}

}  // namespace engine
