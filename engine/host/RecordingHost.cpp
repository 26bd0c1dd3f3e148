/*
 * Subscribes to the process-wide JavaHost and appends a copy of each event it reports to a vector
 * guarded by a mutex. Registrations pass straight through to the JavaHost, so this object holds
 * just the recording and its listener id. The queries build on one another: callCount filters
 * calls, while calls, missing and traceLines start from the copy that events takes under the lock.
 */
#include "engine/host/RecordingHost.h"

namespace engine {

RecordingHost::RecordingHost() {
    JavaHost& host = JavaHost::getInstance();
    // The reset must come before addListener, because it would drop a listener added earlier.
    host.resetForTesting();
    listener_ = host.addListener([this](const HostEvent& event) {
        std::lock_guard<std::mutex> lock(mutex_);
        events_.push_back(event);
    });
}

RecordingHost::~RecordingHost() {
    JavaHost& host = JavaHost::getInstance();
    // The listener captures this, so it has to go before the mutex and the vector are destroyed.
    host.removeListener(listener_);
    host.resetForTesting();
}

void RecordingHost::add(const std::string& className, const std::string& methodName, const std::string& signature,
                        JavaValue result) {
    // The lambda keeps its own copy of the result and ignores the arguments.
    JavaHost::getInstance().registerStaticMethod(className, methodName, signature,
                                                 [result](const std::vector<JavaValue>&) { return result; });
}

void RecordingHost::add(const std::string& className, const std::string& methodName, const std::string& signature,
                        JavaHost::Method method) {
    JavaHost::getInstance().registerStaticMethod(className, methodName, signature, std::move(method));
}

void RecordingHost::remove(const std::string& className, const std::string& methodName, const std::string& signature) {
    JavaHost::getInstance().unregisterStaticMethod(className, methodName, signature);
}

std::vector<HostEvent> RecordingHost::events() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return events_;
}

std::vector<HostEvent> RecordingHost::calls() const {
    std::vector<HostEvent> out;
    for (auto& event : events())
        if (event.kind == HostEvent::Kind::Call) out.push_back(event);
    return out;
}

std::vector<HostEvent> RecordingHost::missing() const {
    std::vector<HostEvent> out;
    for (auto& event : events())
        if (event.kind == HostEvent::Kind::Lookup && !event.found) out.push_back(event);
    return out;
}

std::vector<std::string> RecordingHost::traceLines() const {
    std::vector<std::string> out;
    for (auto& event : events()) {
        std::string line = formatHostEvent(event);
        // Events that format to nothing leave no line, so the trace can be shorter than events().
        if (!line.empty()) out.push_back(line);
    }
    return out;
}

std::size_t RecordingHost::callCount(const std::string& methodName) const {
    std::size_t n = 0;
    // Compares the method name alone, so overloads and equal names in other classes count
    // together.
    for (auto& event : calls())
        if (event.methodName == methodName) ++n;
    return n;
}

void RecordingHost::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    events_.clear();
}

}  // namespace engine
