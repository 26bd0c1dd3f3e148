#pragma once

#include <cstdarg>
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class LogPriority { Verbose = 2, Debug = 3, Info = 4, Warn = 5, Error = 6, Fatal = 7 };

// The lower-case name printed in log output and trace lines ("debug", "error", ...).
const char* logPriorityName(LogPriority priority);

struct LogLine {
    LogPriority priority;
    std::string tag;
    std::string text;
};

// The engine's log: lines with a priority and a tag, like a phone's system log. Every line goes
// to standard error (unless turned off), to a file when one is set, and to every sink. Safe to
// call from any thread; sinks are called with the log's lock released, in the caller's thread.
class Log {
public:
    static void write(LogPriority priority, const std::string& tag, const std::string& text);
    // printf-style; the format is always a literal of the caller's, never outside text.
    static void writef(LogPriority priority, const char* tag, const char* format, ...)
        __attribute__((format(printf, 3, 4)));

    static void setStderrEnabled(bool enabled);
    // Appends lines to the file (empty path: stop). Returns false when it cannot be opened.
    static bool setFile(const std::string& path);

    using Sink = std::function<void(const LogLine&)>;
    // Returns an id for removeSink. A sink must not add or remove sinks.
    static int addSink(Sink sink);
    static void removeSink(int id);
};

// Records every line while alive, for tests: `LogCapture cap; ...; cap.contains("text")`.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> lines() const;
    // Lines whose text contains the fragment (and whose tag equals `tag` when it is given).
    std::size_t count(const std::string& fragment, const std::string& tag = "") const;
    bool contains(const std::string& fragment, const std::string& tag = "") const { return count(fragment, tag) > 0; }
    void clear();

private:
    struct State;
    State* state_;
    int sinkId_;
};

}  // namespace engine

// Short forms used across the engine.
#define ENGINE_LOGD(tag, ...) ::engine::Log::writef(::engine::LogPriority::Debug, tag, __VA_ARGS__)
#define ENGINE_LOGI(tag, ...) ::engine::Log::writef(::engine::LogPriority::Info, tag, __VA_ARGS__)
#define ENGINE_LOGW(tag, ...) ::engine::Log::writef(::engine::LogPriority::Warn, tag, __VA_ARGS__)
#define ENGINE_LOGE(tag, ...) ::engine::Log::writef(::engine::LogPriority::Error, tag, __VA_ARGS__)
