/*
 * Turns store events into trace lines; a set names its key, type and value.
 */
#include "engine/storage/StoreEvent.h"

namespace engine {

const char* storeValueTypeName(StoreEvent::ValueType type) {
    switch (type) {
        case StoreEvent::ValueType::Bool: return "bool";
        case StoreEvent::ValueType::Int: return "int";
        case StoreEvent::ValueType::Float: return "float";
        case StoreEvent::ValueType::String: return "string";
    }
    // Reached only by a value outside the enum.
    return "string";
}

std::string formatStoreEvent(const StoreEvent& event) {
    // The other fields carry nothing for a flush.
    if (event.kind == StoreEvent::Kind::Flush) return "store flush";
    return "store set " + event.key + " " + storeValueTypeName(event.type) + " " + event.value;
}

}  // namespace engine
