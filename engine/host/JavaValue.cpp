/*
 * Builds plain-text values, and prints and compares values by the one field their type selects.
 */
#include "engine/host/JavaValue.h"

namespace engine {

JavaValue JavaValue::text(std::string text) {
    JavaValue v;
    // The handle stays zero, which tells JavaHost there is no host string to look up and the text
    // stands as given.
    v.type_ = Type::String;
    v.text_ = std::move(text);
    return v;
}

std::string JavaValue::traceText() const {
    switch (type_) {
        case Type::Void: return "";
        case Type::Bool: return bool_ ? "true" : "false";
        case Type::Int: return std::to_string(int_);
        case Type::String: return text_;
    }
    return "";
}

// Strings compare by text: a resolved argument equals the text it carried.
bool JavaValue::operator==(const JavaValue& other) const {
    if (type_ != other.type_) return false;
    switch (type_) {
        case Type::Void: return true;
        case Type::Bool: return bool_ == other.bool_;
        case Type::Int: return int_ == other.int_;
        case Type::String: return text_ == other.text_;
    }
    return false;
}

}  // namespace engine
