#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "engine/host/HostEvent.h"
#include "engine/host/JavaMethod.h"
#include "engine/host/JavaString.h"
#include "engine/host/JavaValue.h"

namespace engine {

// The stand-in for the Java side of the phone: a registry of static methods keyed by (class path,
// method name, JNI signature), and the host strings passed to them.
//
// - The game looks a method up with findStaticMethod and, as on the phone, skips the call when
//   the handle is empty. Which classes and methods exist is the registering side's choice (the
//   desktop program, or a RecordingHost in tests).
// - Arguments are checked against the signature's parameter types (Z bool, I int,
//   Ljava/lang/String; string); a mismatch logs a line saying what to pass, and the call is made
//   all the same, as the method decides what it can use.
// - Host strings model Java local references: newString makes one, releaseString drops it, and
//   liveStringCount lets tests check that a bridge releases everything it makes. Passing a
//   released string logs a line and the method sees "".
// - Every lookup and call is reported to the listeners (the desktop trace, RecordingHost) in the
//   calling thread, a call just before the method runs.
//
// Threads: the registry, the strings and the listeners are guarded by one lock, so any thread may
// use the host; the lock is never held while a method or a listener runs, so both may call back
// into the host.
class JavaHost {
public:
    using Method = JavaMethod::Function;
    using Listener = std::function<void(const HostEvent&)>;

    static JavaHost& getInstance();

    // Adds the method, replacing one with the same key.
    void registerStaticMethod(const std::string& className, const std::string& methodName, const std::string& signature,
                              Method method);
    // Removes the method: later lookups miss. Handles already found keep working. False when absent.
    bool unregisterStaticMethod(const std::string& className, const std::string& methodName,
                                const std::string& signature);
    void clearStaticMethods();
    // Whether the method is there, without a lookup event.
    bool hasStaticMethod(const std::string& className, const std::string& methodName,
                         const std::string& signature) const;

    // The method, or an empty handle when the host has none under that key.
    JavaMethod findStaticMethod(const std::string& className, const std::string& methodName,
                                const std::string& signature);
    // Calls a found method with the arguments; string arguments reach it as their text. Calling an
    // empty handle is a mistake of the caller's: it logs a line and returns void.
    JavaValue callStaticMethod(const JavaMethod& method, const std::vector<JavaValue>& args = {});

    JavaString newString(const std::string& text);
    // Releasing a string twice, or one never made, logs a line saying how to fix the caller.
    void releaseString(JavaString string);
    std::size_t liveStringCount() const;

    // Returns an id for removeListener.
    int addListener(Listener listener);
    void removeListener(int id);

    // A fresh process, for tests: no methods, no strings, no listeners.
    void resetForTesting();

private:
    using Key = std::tuple<std::string, std::string, std::string>;

    JavaHost() = default;
    void notify(const HostEvent& event);

    mutable std::mutex mutex_;
    std::map<Key, std::shared_ptr<const Method>> methods_;
    std::map<uint32_t, std::string> strings_;
    uint32_t nextString_ = 1;
    std::map<int, Listener> listeners_;
    int nextListener_ = 1;
};

}  // namespace engine
