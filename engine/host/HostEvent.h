#pragma once

#include <string>
#include <vector>

#include "engine/host/JavaValue.h"

namespace engine {

// One lookup or call of a static host method, as JavaHost reports it to its listeners.
struct HostEvent {
    enum class Kind { Lookup, Call };

    Kind kind = Kind::Lookup;
    std::string className;
    std::string methodName;
    std::string signature;
    std::vector<JavaValue> args;  // Call only; strings carry their text
    bool found = false;           // Lookup: whether the host has the method; Call: always true
};

// The trace line of an event, or "" for events the trace leaves out (a lookup that found its
// method: the call that follows is the line). A call gives "host CLASS METHOD SIGNATURE" and its
// arguments, space-separated; a failed lookup gives "host CLASS METHOD SIGNATURE missing".
std::string formatHostEvent(const HostEvent& event);

}  // namespace engine
