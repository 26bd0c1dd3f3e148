/*
 * Formats log lines and hands them to standard error, an optional file and the registered sinks.
 * writef() builds the text and passes it to write(), which does the output. One process-wide
 * state, guarded by its mutex, holds the settings and the sinks. LogCapture is itself a sink: it
 * registers on construction, gathers lines under its own mutex and unregisters on destruction.
 */
#include "engine/base/Log.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace engine {

namespace {

struct LogState {
    std::mutex mutex;
    bool toStderr = true;
    FILE* file = nullptr;
    int nextSink = 1;
    std::map<int, Log::Sink> sinks;
};

LogState& state() {
    static LogState* s = new LogState();  // outlives static destructors that still log
    return *s;
}

}  // namespace

const char* logPriorityName(LogPriority p) {
    switch (p) {
        case LogPriority::Verbose: return "verbose";
        case LogPriority::Debug: return "debug";
        case LogPriority::Info: return "info";
        case LogPriority::Warn: return "warn";
        case LogPriority::Error: return "error";
        case LogPriority::Fatal: return "fatal";
    }
    // Reached only by a value outside the enumerators, such as one cast from an int.
    return "info";
}

void Log::write(LogPriority priority, const std::string& tag, const std::string& text) {
    LogState& s = state();
    // Sinks are copied under the lock and called after it is released. The mutex is not recursive,
    // so a sink that logs would otherwise deadlock.
    std::vector<Sink> sinks;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (s.toStderr) std::fprintf(stderr, "%s/%s: %s\n", logPriorityName(priority), tag.c_str(), text.c_str());
        if (s.file) {
            std::fprintf(s.file, "%s/%s: %s\n", logPriorityName(priority), tag.c_str(), text.c_str());
            // Flushed after each line so that the file is current even if the process then dies.
            std::fflush(s.file);
        }
        sinks.reserve(s.sinks.size());
        for (auto& entry : s.sinks) sinks.push_back(entry.second);
    }
    const LogLine line{priority, tag, text};
    for (auto& sink : sinks) sink(line);
}

void Log::writef(LogPriority priority, const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    // Measuring uses up the argument list, hence the copy; `args` is kept for the real pass.
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    if (n > 0) {
        // The count leaves out the terminator: for "%d" with 42, n is 2, the buffer is 3 and the
        // text is cut back to 2.
        text.resize(static_cast<std::size_t>(n) + 1);
        std::vsnprintf(text.data(), text.size(), format, args);
        text.resize(static_cast<std::size_t>(n));
    }
    va_end(args);
    write(priority, tag ? tag : "", text);
}

void Log::setStderrEnabled(bool enabled) {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().toStderr = enabled;
}

bool Log::setFile(const std::string& path) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // The old file is closed before the new one opens, so a failed open leaves file logging off.
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    if (path.empty()) return true;
    s.file = std::fopen(path.c_str(), "a");
    return s.file != nullptr;
}

int Log::addSink(Sink sink) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Ids are not reused after removal. The map is ordered by id, so sinks run in the order they
    // were added.
    int id = s.nextSink++;
    s.sinks[id] = std::move(sink);
    return id;
}

void Log::removeSink(int id) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.sinks.erase(id);
}

struct LogCapture::State {
    std::mutex mutex;
    std::vector<LogLine> lines;
};

LogCapture::LogCapture() : state_(new State()) {
    State* st = state_;
    sinkId_ = Log::addSink([st](const LogLine& line) {
        std::lock_guard<std::mutex> lock(st->mutex);
        st->lines.push_back(line);
    });
}

LogCapture::~LogCapture() {
    // The sink holds a raw pointer to the state, so it must be unregistered before the state is
    // deleted.
    Log::removeSink(sinkId_);
    delete state_;
}

std::vector<LogLine> LogCapture::lines() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->lines;
}

// Counts matching lines, not occurrences: a fragment found twice in one line adds 1. An empty
// fragment matches any text.
std::size_t LogCapture::count(const std::string& fragment, const std::string& tag) const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    std::size_t n = 0;
    for (const auto& line : state_->lines)
        if ((tag.empty() || line.tag == tag) && line.text.find(fragment) != std::string::npos) ++n;
    return n;
}

void LogCapture::clear() {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->lines.clear();
}

}  // namespace engine
