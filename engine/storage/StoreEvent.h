#pragma once

#include <string>

namespace engine {

// One change to the key-value store, as its observer sees it.
struct StoreEvent {
    enum class Kind { Set, Flush };
    enum class ValueType { Bool, Int, Float, String };

    Kind kind = Kind::Set;
    std::string key;                   // Set only
    ValueType type = ValueType::Bool;  // Set only
    std::string value;                 // Set only: the value as the trace prints it
};

const char* storeValueTypeName(StoreEvent::ValueType type);  // "bool", "int", "float", "string"

// The trace line: "store set KEY TYPE VALUE" (bools print true/false, floats with up to 6
// significant digits, strings as they are) or "store flush".
std::string formatStoreEvent(const StoreEvent& event);

}  // namespace engine
