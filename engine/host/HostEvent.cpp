/*
 * Turns one host event into its trace line; a call with arguments true, void and 7 ends in " true
 * 7", since voids are skipped.
 */
#include "engine/host/HostEvent.h"

namespace engine {

std::string formatHostEvent(const HostEvent& event) {
    if (event.kind == HostEvent::Kind::Lookup && event.found) return "";
    std::string line = "host " + event.className + " " + event.methodName + " " + event.signature;
    if (event.kind == HostEvent::Kind::Lookup) return line + " missing";
    for (const auto& arg : event.args)
        if (!arg.isVoid()) line += " " + arg.traceText();
    return line;
}

}  // namespace engine
