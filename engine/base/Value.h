#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A plain value or a tree of them: null, bool, int, double, string, data, array, dictionary.
// Property lists load into it and the key-value store writes from it.
//
// Ownership and lifetime:
// - A Value is a cheap handle to an immutable node; copying a Value shares the node, so copies
//   are as good as the original and may be read from any thread.
// - Every string (values and dictionary keys) lives in its own node and never moves, so
//   `c_str()` and `stringValue()` of any value in a tree stay valid, at the same address, for as
//   long as some Value holds that node; holding the root is enough for the whole tree. The game
//   keeps `const char*` into loaded tables on that promise.
// - Lookups that miss return a reference to a shared null Value, never a dangling one.
//
// Conversions are lenient only between numbers and bools (a number is true when non-zero; a
// double read as an int is truncated toward zero and clamped); anything else yields the fallback
// the caller gives. Strings never parse as numbers.
class Value {
public:
    enum class Type { Null, Bool, Int, Double, String, Data, Array, Dictionary };
    // Insertion keeps the order the entries were given (a file's order); Sorted orders the keys
    // bytewise, which gives files that do not depend on the order of writes.
    enum class KeyOrder { Insertion, Sorted };
    struct Entry;  // a dictionary's key and value, defined below

    Value() = default;  // null
    static Value boolean(bool value);
    static Value integer(int64_t value);
    static Value real(double value);
    static Value string(std::string text);
    static Value data(std::string bytes);
    static Value array(std::vector<Value> items);
    // A repeated key keeps its first position and its last value.
    static Value dictionary(std::vector<Entry> entries, KeyOrder order = KeyOrder::Insertion);

    Type type() const;
    bool isNull() const { return type() == Type::Null; }
    bool isNumber() const { return type() == Type::Int || type() == Type::Double; }
    bool isString() const { return type() == Type::String; }
    bool isArray() const { return type() == Type::Array; }
    bool isDictionary() const { return type() == Type::Dictionary; }

    bool boolValue(bool fallback = false) const;
    int intValue(int fallback = 0) const;
    int64_t int64Value(int64_t fallback = 0) const;
    float floatValue(float fallback = 0.f) const;
    double doubleValue(double fallback = 0.0) const;
    // The text of a string value; empty for every other type.
    const std::string& stringValue() const;
    const char* c_str() const { return stringValue().c_str(); }
    // The bytes of a data value; empty for every other type.
    const std::string& dataValue() const;

    // Arrays and dictionaries: the number of items or entries; 0 for every other type.
    std::size_t size() const;
    // An array's item; null when out of range or not an array.
    const Value& at(std::size_t index) const;
    const std::vector<Value>& items() const;

    // A dictionary's value under `key`; null (or nullptr for find) when absent or not a dictionary.
    const Value* find(std::string_view key) const;
    const Value& get(std::string_view key) const;
    const Value& operator[](std::string_view key) const { return get(key); }
    bool contains(std::string_view key) const { return find(key) != nullptr; }
    // Entries in the dictionary's key order.
    const std::vector<Entry>& entries() const;
    KeyOrder keyOrder() const;

    // Deep comparison. Int 1 and Double 1.0 differ; dictionaries compare as maps, whatever their
    // key order.
    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

    static const Value& null();

private:
    struct Node;
    explicit Value(std::shared_ptr<const Node> node) : node_(std::move(node)) {}
    std::shared_ptr<const Node> node_;
};

struct Value::Entry {
    std::string key;
    Value value;
};

const char* valueTypeName(Value::Type type);

}  // namespace engine
