#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>

#include "engine/base/Log.h"

namespace lumetta {

// The program's trace: one event a line on standard output, fields separated by spaces, nothing
// else written there.
//
// attach() connects it to the engine: the director's scene and transition observers ("scene
// NAME", "transition SECONDS NAME", NAME being the layer class of the scene shown), the sound
// engine's observer (formatAudioEvent), the Java host's listener (formatHostEvent), the key-value
// store's observer (formatStoreEvent), the log ("log PRIORITY TAG TEXT"; the log still goes to
// standard error as well) and the file-write observer ("file write PATH ok|failed", for pictures
// only: .png, .jpg and .jpeg files; the store's own file is not a picture). detach() undoes it.
//
// Lines may come from any thread (natives run on the host's thread and log there): each is
// written whole under a lock and flushed at once, so a reader of a pipe sees it as it happens.
// A line break inside an event's text (a log message of several lines) becomes a space, so that
// an event is always one line. Numbers print with up to 6 significant digits.
class Trace {
public:
    explicit Trace(std::FILE* out = stdout);
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    void setFramesEnabled(bool enabled) { frames_ = enabled; }

    void attach();
    void detach();
    bool isAttached() const { return attached_; }

    // Writes one line (an empty line is skipped).
    void write(const std::string& line);
    // "frame N", when frame lines are enabled.
    void frame(uint64_t number);
    // While suppressed, file writes are not reported: the program's own screenshots are not the
    // game's pictures.
    void setFileWritesSuppressed(bool suppressed) { suppressWrites_ = suppressed; }

    // --- the lines ---
    static std::string number(double value);
    static std::string frameLine(uint64_t number);
    static std::string sceneLine(const std::string& layerClass);
    static std::string transitionLine(float seconds, const std::string& layerClass);
    static std::string logLine(const engine::LogLine& line);
    static std::string fileWriteLine(const std::string& path, bool ok);
    // "nodes live N": the program's last line, written once the director has let go of the scene.
    static std::string liveNodesLine(long count);
    // Whether a written file is a picture the trace reports.
    static bool isPicturePath(const std::string& path);

private:
    std::FILE* out_;
    std::mutex mutex_;
    bool frames_ = false;
    bool attached_ = false;
    int logSink_ = 0;
    int hostListener_ = 0;
    std::atomic<bool> suppressWrites_{false};
};

}  // namespace lumetta
