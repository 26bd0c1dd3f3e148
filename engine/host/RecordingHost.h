#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

#include "engine/host/HostEvent.h"
#include "engine/host/JavaHost.h"

namespace engine {

// A Java host for tests: the process's JavaHost emptied, methods registered one by one (and made
// absent one by one), and every lookup and call recorded with its arguments.
//
// Construction resets the JavaHost (no methods, no strings, no listeners) and starts recording;
// destruction stops recording and resets it again, so each test starts from an empty host.
// Use one at a time, and let threads that call the host finish before it goes. Recording is safe
// from any thread.
class RecordingHost {
public:
    RecordingHost();
    ~RecordingHost();
    RecordingHost(const RecordingHost&) = delete;
    RecordingHost& operator=(const RecordingHost&) = delete;

    // A method that answers `result` (void by default).
    void add(const std::string& className, const std::string& methodName, const std::string& signature,
             JavaValue result = JavaValue());
    void add(const std::string& className, const std::string& methodName, const std::string& signature,
             JavaHost::Method method);
    // Makes the method absent: later lookups miss.
    void remove(const std::string& className, const std::string& methodName, const std::string& signature);

    std::vector<HostEvent> events() const;   // every lookup and call, in order
    std::vector<HostEvent> calls() const;    // calls made
    std::vector<HostEvent> missing() const;  // lookups that found nothing
    std::vector<std::string> traceLines() const;
    std::size_t callCount(const std::string& methodName) const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<HostEvent> events_;
    int listener_ = 0;
};

}  // namespace engine
