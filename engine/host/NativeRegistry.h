#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// The game's native methods as the host sees them: the phone's host calls exported natives of
// its bridge class by name; here the game registers each one (as a JNI library does from its load
// hook) and the desktop program or a test calls it by (class, method), from any thread. A native
// must hand anything that touches engine state to the engine's thread itself.
class NativeRegistry {
public:
    using Native = std::function<void(const std::vector<std::string>& args)>;

    static NativeRegistry& getInstance();

    void registerNative(const std::string& className, const std::string& methodName, Native native);
    // Calls the native on the calling thread; false (and nothing happens) when none is registered.
    bool call(const std::string& className, const std::string& methodName, const std::vector<std::string>& args = {});
    // Finds a native by method name alone, whatever its class (the desktop script names only it).
    bool callByName(const std::string& methodName, const std::vector<std::string>& args = {});
    void clear();

private:
    NativeRegistry() = default;
    std::mutex mutex_;
    std::map<std::pair<std::string, std::string>, Native> natives_;
};

}  // namespace engine
