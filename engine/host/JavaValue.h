#pragma once

#include <string>

#include "engine/host/JavaString.h"

namespace engine {

// A value crossing the bridge to the Java host: an argument or a method's result. Void, bool,
// int or string. An argument string is passed as a host string (a JavaString); the method then
// sees its text. Results and texts made on the host side are plain text (JavaValue::text).
class JavaValue {
public:
    enum class Type { Void, Bool, Int, String };

    JavaValue() = default;                                                  // void
    JavaValue(bool value) : type_(Type::Bool), bool_(value) {}              // NOLINT: argument lists
    JavaValue(int value) : type_(Type::Int), int_(value) {}                 // NOLINT
    JavaValue(JavaString string) : type_(Type::String), handle_(string) {}  // NOLINT
    // A literal would turn into a bool: make a host string, or use text().
    JavaValue(const char*) = delete;
    static JavaValue text(std::string text);

    Type type() const { return type_; }
    bool isVoid() const { return type_ == Type::Void; }
    bool boolValue() const { return type_ == Type::Bool && bool_; }
    int intValue() const { return type_ == Type::Int ? int_ : 0; }
    // The text of a string (resolved from its host string when the call was made); "" otherwise.
    const std::string& stringValue() const { return text_; }
    // The host string this value was made from; the zero handle for text values.
    JavaString handle() const { return handle_; }

    // The value as the trace prints an argument: text as it is, ints in decimal, true/false.
    std::string traceText() const;

    bool operator==(const JavaValue& other) const;
    bool operator!=(const JavaValue& other) const { return !(*this == other); }

private:
    friend class JavaHost;  // fills in the text of host strings when a call is made
    Type type_ = Type::Void;
    bool bool_ = false;
    int int_ = 0;
    JavaString handle_;
    std::string text_;
};

}  // namespace engine
