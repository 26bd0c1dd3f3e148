/*
 * Maps (class, method) pairs to functions and runs them on the calling thread. Both ways of
 * calling copy the function under the lock and invoke it afterwards, so a native may itself
 * register, call or clear natives without deadlock.
 */
#include "engine/host/NativeRegistry.h"

namespace engine {

NativeRegistry& NativeRegistry::getInstance() {
    static NativeRegistry registry;
    return registry;
}

void NativeRegistry::registerNative(const std::string& className, const std::string& methodName, Native native) {
    std::lock_guard<std::mutex> lock(mutex_);
    natives_[{className, methodName}] = std::move(native);
}

bool NativeRegistry::call(const std::string& className, const std::string& methodName,
                          const std::vector<std::string>& args) {
    Native native;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = natives_.find({className, methodName});
        if (it == natives_.end()) return false;
        native = it->second;
    }
    native(args);
    return true;
}

bool NativeRegistry::callByName(const std::string& methodName, const std::vector<std::string>& args) {
    Native native;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The map sorts by class first, so when several classes share the method name, the one
        // whose class name comes first bytewise runs.
        for (auto& entry : natives_)
            if (entry.first.second == methodName) {
                native = entry.second;
                break;
            }
    }
    if (!native) return false;
    native(args);
    return true;
}

void NativeRegistry::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    natives_.clear();
}

}  // namespace engine
