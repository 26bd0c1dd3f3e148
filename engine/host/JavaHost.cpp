/*
 * Keeps callable methods, host strings and listeners behind one mutex and carries each call from
 * lookup to result. A lookup puts a shared pointer to the function in a handle; the call then
 * turns string ids into text, compares the arguments with the signature, tells the listeners and
 * runs the function. Strings must be made before the call and released after it, since their text
 * is fetched during the call. The mutex is not recursive, so outside code runs on copies or shared
 * pointers taken under the lock, after it is released.
 */
#include "engine/host/JavaHost.h"

#include "engine/base/Log.h"

namespace engine {

namespace {

// callStaticMethod compares these names with the ones parameterTypes() gives, so the two must stay
// spelled alike. No value is named "?", so a parameter of an unsupported type counts as a
// mismatch.
const char* typeName(JavaValue::Type type) {
    switch (type) {
        case JavaValue::Type::Void: return "void";
        case JavaValue::Type::Bool: return "bool";
        case JavaValue::Type::Int: return "int";
        case JavaValue::Type::String: return "string";
    }
    return "void";
}

// Parameter types of a JNI signature, as far as the bridge passes them; "?" for any other type.
std::vector<std::string> parameterTypes(const std::string& signature) {
    // A malformed signature yields a lone "?", which matches no argument list. A good one is read
    // left to right: "(I[ILjava/lang/String;)V" gives int, ?, string.
    std::vector<std::string> types;
    if (signature.empty() || signature[0] != '(') return {"?"};
    std::size_t i = 1;
    while (i < signature.size() && signature[i] != ')') {
        char c = signature[i];
        if (c == 'Z')
            types.push_back("bool");
        else if (c == 'I')
            types.push_back("int");
        else if (c == 'L' || c == '[') {
            // Remembering the start keeps the brackets in the comparison below, so an array of
            // strings is "?" and not "string".
            std::size_t start = i;
            while (i < signature.size() && signature[i] == '[') ++i;
            if (i < signature.size() && signature[i] == 'L') {
                std::size_t end = signature.find(';', i);
                if (end == std::string::npos) return {"?"};
                i = end;
            }
            types.push_back(signature.compare(start, i + 1 - start, "Ljava/lang/String;") == 0 ? "string" : "?");
        } else
            types.push_back("?");
        ++i;
    }
    // The loop ran off the end without meeting the closing parenthesis.
    if (i >= signature.size()) return {"?"};
    return types;
}

}  // namespace

JavaHost& JavaHost::getInstance() {
    static JavaHost* instance = new JavaHost();  // host threads may still call in at exit
    return *instance;
}

void JavaHost::registerStaticMethod(const std::string& className, const std::string& methodName,
                                    const std::string& signature, Method method) {
    // Calling an empty std::function throws, so one is refused here and every registered entry
    // stays callable. A method already under the key is left in place.
    if (!method) {
        ENGINE_LOGW("JavaHost", "registering %s.%s%s without a function; use unregisterStaticMethod to make it absent",
                    className.c_str(), methodName.c_str(), signature.c_str());
        return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // Replacing a method stores a new object, so handles found earlier go on calling the old
    // function.
    methods_[Key(className, methodName, signature)] = std::make_shared<const Method>(std::move(method));
}

bool JavaHost::unregisterStaticMethod(const std::string& className, const std::string& methodName,
                                      const std::string& signature) {
    std::lock_guard<std::mutex> lock(mutex_);
    return methods_.erase(Key(className, methodName, signature)) > 0;
}

void JavaHost::clearStaticMethods() {
    std::lock_guard<std::mutex> lock(mutex_);
    methods_.clear();
}

bool JavaHost::hasStaticMethod(const std::string& className, const std::string& methodName,
                               const std::string& signature) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return methods_.count(Key(className, methodName, signature)) > 0;
}

JavaMethod JavaHost::findStaticMethod(const std::string& className, const std::string& methodName,
                                      const std::string& signature) {
    JavaMethod method;
    {
        // The inner scope ends the lock before notify(), which takes the same mutex and would
        // otherwise deadlock.
        std::lock_guard<std::mutex> lock(mutex_);
        auto found = methods_.find(Key(className, methodName, signature));
        if (found != methods_.end()) {
            method.className_ = className;
            method.methodName_ = methodName;
            method.signature_ = signature;
            method.function_ = found->second;
        }
    }
    HostEvent event;
    event.kind = HostEvent::Kind::Lookup;
    event.className = className;
    event.methodName = methodName;
    event.signature = signature;
    event.found = static_cast<bool>(method);
    notify(event);
    return method;
}

JavaValue JavaHost::callStaticMethod(const JavaMethod& method, const std::vector<JavaValue>& args) {
    // An empty handle returns before any event is built, so listeners do not hear of it.
    if (!method) {
        ENGINE_LOGW("JavaHost", "call of a host method that was not found; check the handle findStaticMethod returns");
        return JavaValue();
    }
    HostEvent event;
    event.kind = HostEvent::Kind::Call;
    event.className = method.className_;
    event.methodName = method.methodName_;
    event.signature = method.signature_;
    event.found = true;
    // Text is filled in on this copy, which both the listeners and the method receive; the
    // caller's values stay unchanged.
    event.args = args;
    std::vector<uint32_t> released;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto& arg : event.args) {
            // Values made from plain text have the zero handle and already carry their text.
            if (arg.type() != JavaValue::Type::String || !arg.handle_) continue;
            auto live = strings_.find(arg.handle_.id);
            if (live != strings_.end())
                arg.text_ = live->second;
            else
                released.push_back(arg.handle_.id);
        }
    }
    for (uint32_t id : released)
        ENGINE_LOGW("JavaHost", "%s.%s%s was passed host string %u after its release; release strings after the call",
                    event.className.c_str(), event.methodName.c_str(), event.signature.c_str(), id);

    const std::vector<std::string> expected = parameterTypes(event.signature);
    // A differing count keeps the loop from starting, so event.args is not indexed past its end.
    // For "(I)V" called with true, the counts agree but int and bool do not.
    bool matches = expected.size() == event.args.size();
    for (std::size_t i = 0; matches && i < expected.size(); ++i)
        matches = expected[i] == typeName(event.args[i].type());
    if (!matches) {
        std::string given;
        for (const auto& arg : event.args) given += std::string(given.empty() ? "" : ", ") + typeName(arg.type());
        ENGINE_LOGW("JavaHost", "%s.%s%s called with (%s); pass one argument per parameter of the signature",
                    event.className.c_str(), event.methodName.c_str(), event.signature.c_str(), given.c_str());
    }

    notify(event);
    // The handle holds its own reference to the function, so it can still run if a listener has
    // just unregistered the method.
    return (*method.function_)(event.args);
}

JavaString JavaHost::newString(const std::string& text) {
    std::lock_guard<std::mutex> lock(mutex_);
    JavaString string{nextString_++};
    // Zero means no string, so the counter skips it when it wraps: after 4294967295 comes 1.
    if (nextString_ == 0) nextString_ = 1;
    strings_[string.id] = text;
    return string;
}

void JavaHost::releaseString(JavaString string) {
    bool known;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The zero handle is not in the map either, so releasing it logs the same warning.
        known = strings_.erase(string.id) > 0;
    }
    if (!known)
        ENGINE_LOGW("JavaHost", "host string %u released twice or never made; release each newString result once",
                    string.id);
}

std::size_t JavaHost::liveStringCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return strings_.size();
}

int JavaHost::addListener(Listener listener) {
    std::lock_guard<std::mutex> lock(mutex_);
    int id = nextListener_++;
    listeners_[id] = std::move(listener);
    return id;
}

void JavaHost::removeListener(int id) {
    std::lock_guard<std::mutex> lock(mutex_);
    listeners_.erase(id);
}

void JavaHost::resetForTesting() {
    // Both id counters carry on, so a listener id or string handle from before the reset does not
    // soon match a new one.
    std::lock_guard<std::mutex> lock(mutex_);
    methods_.clear();
    strings_.clear();
    listeners_.clear();
}

void JavaHost::notify(const HostEvent& event) {
    // Listeners are called from a snapshot, in id order. One removed during the round may still
    // get this event, even after removeListener() has returned, and one added waits for the next.
    std::vector<Listener> listeners;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        listeners.reserve(listeners_.size());
        for (const auto& entry : listeners_) listeners.push_back(entry.second);
    }
    for (const auto& listener : listeners)
        if (listener) listener(event);
}

}  // namespace engine
