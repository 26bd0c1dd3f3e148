/*
 * Turns engine events into text lines on one output stream. attach registers callbacks that build
 * a line with the static helpers or the engine's formatters and pass it to write, the single place
 * that touches the stream. The callbacks hold this object's address, so they have to be gone
 * before it is; the destructor sees to that through detach.
 */
#include "app/Trace.h"

#include <cctype>

#include "engine/audio/AudioEngine.h"
#include "engine/host/JavaHost.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"

namespace lumetta {

Trace::Trace(std::FILE* out) : out_(out) {}

Trace::~Trace() { detach(); }

std::string Trace::number(double value) {
    char text[32];
    // %g drops trailing zeros and turns to an exponent for large values: 0.50 prints as 0.5,
    // 1234567 as 1.23457e+06.
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string Trace::frameLine(uint64_t number) { return "frame " + std::to_string(number); }

std::string Trace::sceneLine(const std::string& layerClass) { return "scene " + layerClass; }

std::string Trace::transitionLine(float seconds, const std::string& layerClass) {
    return "transition " + number(seconds) + " " + layerClass;
}

std::string Trace::logLine(const engine::LogLine& line) {
    return std::string("log ") + engine::logPriorityName(line.priority) + " " + line.tag + " " + line.text;
}

std::string Trace::fileWriteLine(const std::string& path, bool ok) {
    return "file write " + path + (ok ? " ok" : " failed");
}

std::string Trace::liveNodesLine(long count) { return "nodes live " + std::to_string(count); }

bool Trace::isPicturePath(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    // A slash after the last dot means that the dot is in a directory name, so "shots.png/a" has
    // no extension.
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return false;
    std::string extension = path.substr(dot + 1);
    // tolower is undefined for most negative values, which a plain char can hold, hence the inner
    // cast. Lowering the case makes ".PNG" count too.
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == "png" || extension == "jpg" || extension == "jpeg";
}

void Trace::write(const std::string& line) {
    if (line.empty()) return;
    std::string one = line;
    for (char& c : one)
        if (c == '\n' || c == '\r') c = ' ';
    // Held over the text, its line break and the flush, so that lines from two threads cannot mix.
    std::lock_guard<std::mutex> lock(mutex_);
    std::fputs(one.c_str(), out_);
    std::fputc('\n', out_);
    std::fflush(out_);
}

void Trace::frame(uint64_t number) {
    if (frames_) write(frameLine(number));
}

void Trace::attach() {
    // A second pass would add another listener and sink and overwrite their ids, leaving the first
    // pair beyond detach's reach.
    if (attached_) return;
    attached_ = true;
    engine::Director& director = engine::Director::getInstance();
    director.setSceneObserver([this](engine::Scene* scene) {
        // A null scene writes nothing, whereas a transition to null is written with "none".
        if (scene) write(sceneLine(scene->getLayerClassName()));
    });
    director.setTransitionObserver([this](float seconds, engine::Scene* incoming) {
        write(transitionLine(seconds, incoming ? incoming->getLayerClassName() : "none"));
    });
    engine::AudioEngine::getInstance().setObserver(
        [this](const engine::AudioEvent& event) { write(engine::formatAudioEvent(event)); });
    hostListener_ = engine::JavaHost::getInstance().addListener(
        [this](const engine::HostEvent& event) { write(engine::formatHostEvent(event)); });
    engine::UserDefault::getInstance().setObserver(
        [this](const engine::StoreEvent& event) { write(engine::formatStoreEvent(event)); });
    logSink_ = engine::Log::addSink([this](const engine::LogLine& line) { write(logLine(line)); });
    engine::FileUtils::setWriteObserver([this](const std::string& path, bool ok) {
        if (!suppressWrites_ && isPicturePath(path)) write(fileWriteLine(path, ok));
    });
}

void Trace::detach() {
    if (!attached_) return;
    attached_ = false;
    engine::Director& director = engine::Director::getInstance();
    director.setSceneObserver(nullptr);
    director.setTransitionObserver(nullptr);
    engine::AudioEngine::getInstance().setObserver(nullptr);
    // The listener and the sink are removed by the ids that attach kept; the observers are cleared
    // with nullptr.
    engine::JavaHost::getInstance().removeListener(hostListener_);
    engine::UserDefault::getInstance().setObserver(nullptr);
    engine::Log::removeSink(logSink_);
    engine::FileUtils::setWriteObserver(nullptr);
}

}  // namespace lumetta
