/*
 * Builds immutable value trees and reads them back, answering a type mismatch with a fallback, an
 * empty object or the shared null. Each factory fills one fresh Node and wraps it as a pointer to
 * const, after which handles share it without locking. Readers check type() before touching a
 * field of node_, because a null value may have no node at all. Dictionaries do their hard work at
 * construction: repeated keys are merged, entries are ordered and a key-sorted index is built,
 * which lookups and dictionary comparison then depend on.
 */
#include "engine/base/Value.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numeric>

namespace engine {

// One layout serves all types: only the fields belonging to `type` carry meaning, the rest keep
// their defaults. The factories are the one place where a node is still writable.
struct Value::Node {
    Type type = Type::Null;
    bool boolean = false;
    int64_t integer = 0;
    double real = 0.0;
    std::string bytes;            // String and Data
    std::vector<Value> items;     // Array
    std::vector<Entry> entries;   // Dictionary, in key order
    // These are positions in `entries`, so reordering the entries means rebuilding this too.
    // Entries given as b, a have byKey 1, 0.
    std::vector<uint32_t> byKey;  // Dictionary: entry indices sorted by key, for lookup
    KeyOrder order = KeyOrder::Insertion;
};

namespace {

const std::string& emptyString() {
    // Allocated and not freed, so references handed out earlier stay valid even while static
    // objects are destroyed at exit.
    static const std::string* empty = new std::string();
    return *empty;
}

template <class T>
const std::vector<T>& emptyVector() {
    static const std::vector<T>* empty = new std::vector<T>();
    return *empty;
}

}  // namespace

Value Value::boolean(bool value) {
    auto node = std::make_shared<Node>();
    node->type = Type::Bool;
    node->boolean = value;
    return Value(std::move(node));
}

Value Value::integer(int64_t value) {
    auto node = std::make_shared<Node>();
    node->type = Type::Int;
    node->integer = value;
    return Value(std::move(node));
}

Value Value::real(double value) {
    auto node = std::make_shared<Node>();
    node->type = Type::Double;
    node->real = value;
    return Value(std::move(node));
}

Value Value::string(std::string text) {
    auto node = std::make_shared<Node>();
    node->type = Type::String;
    node->bytes = std::move(text);
    return Value(std::move(node));
}

Value Value::data(std::string bytes) {
    auto node = std::make_shared<Node>();
    node->type = Type::Data;
    node->bytes = std::move(bytes);
    return Value(std::move(node));
}

Value Value::array(std::vector<Value> items) {
    auto node = std::make_shared<Node>();
    node->type = Type::Array;
    node->items = std::move(items);
    return Value(std::move(node));
}

Value Value::dictionary(std::vector<Entry> entries, KeyOrder order) {
    auto node = std::make_shared<Node>();
    node->type = Type::Dictionary;
    node->order = order;
    // Reserved up front so that the views in `seen` keep pointing at keys that do not move.
    node->entries.reserve(entries.size());
    std::map<std::string_view, std::size_t> seen;
    for (auto& entry : entries) {
        // A repeated key only overwrites the value in the slot already taken: a=1, b=2, a=3 ends
        // as a=3, b=2.
        auto found = seen.find(entry.key);
        if (found != seen.end()) {
            node->entries[found->second].value = std::move(entry.value);
            continue;
        }
        node->entries.push_back(std::move(entry));
        // The view has to come from the stored key, since entry.key was emptied by the move one
        // line up.
        seen.emplace(node->entries.back().key, node->entries.size() - 1);
    }
    auto& list = node->entries;
    std::vector<uint32_t> byKey(list.size());
    std::iota(byKey.begin(), byKey.end(), 0u);
    // Keys are unique by now, so no two compare equal and the unstable sort still has a single
    // possible result.
    std::sort(byKey.begin(), byKey.end(), [&list](uint32_t a, uint32_t b) { return list[a].key < list[b].key; });
    if (order == KeyOrder::Sorted) {
        std::vector<Entry> sorted;
        sorted.reserve(list.size());
        // Moving the strings can leave the views in `seen` dangling, so `seen` must not be read
        // from here on.
        for (uint32_t i : byKey) sorted.push_back(std::move(list[i]));
        list = std::move(sorted);
        // The entries now stand in key order, so the index becomes the identity. For b, a, c it
        // was 1, 0, 2; after the move the list is a, b, c and the index 0, 1, 2.
        std::iota(byKey.begin(), byKey.end(), 0u);
    }
    node->byKey = std::move(byKey);
    return Value(std::move(node));
}

// A default-constructed Value has no node and counts as null. Any other answer therefore proves
// that node_ can be dereferenced, which the readers below rely on.
Value::Type Value::type() const { return node_ ? node_->type : Type::Null; }

bool Value::boolValue(bool fallback) const {
    switch (type()) {
        case Type::Bool: return node_->boolean;
        case Type::Int: return node_->integer != 0;
        // NaN compares unequal to 0.0 and would read as true without the second test.
        case Type::Double: return node_->real != 0.0 && !std::isnan(node_->real);
        default: return fallback;
    }
}

int64_t Value::int64Value(int64_t fallback) const {
    switch (type()) {
        case Type::Bool: return node_->boolean ? 1 : 0;
        case Type::Int: return node_->integer;
        case Type::Double: {
            double d = node_->real;
            if (std::isnan(d)) return fallback;
            // 2^63 is exact as a double; anything at or beyond it clamps.
            if (d >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
            if (d <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
            // Converting an out-of-range double to an integer is undefined, so the checks above
            // must come first. The cast drops the fraction: -2.9 gives -2.
            return static_cast<int64_t>(d);
        }
        default: return fallback;
    }
}

int Value::intValue(int fallback) const {
    if (!isNumber() && type() != Type::Bool) return fallback;
    if (type() == Type::Double && std::isnan(node_->real)) return fallback;
    int64_t v = int64Value(fallback);
    // The clamp runs in 64 bits before narrowing, so with a 32-bit int 3000000000 becomes
    // 2147483647 instead of wrapping to a negative number.
    return static_cast<int>(std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

double Value::doubleValue(double fallback) const {
    switch (type()) {
        case Type::Bool: return node_->boolean ? 1.0 : 0.0;
        case Type::Int: return static_cast<double>(node_->integer);
        // NaN is returned as it is here, whereas the integer reads replace it with the fallback.
        case Type::Double: return node_->real;
        default: return fallback;
    }
}

float Value::floatValue(float fallback) const {
    if (!isNumber() && type() != Type::Bool) return fallback;
    return static_cast<float>(doubleValue(fallback));
}

// Strings and data share the `bytes` field, so the type test is what keeps data from being read as
// text, and the reverse in dataValue().
const std::string& Value::stringValue() const { return type() == Type::String ? node_->bytes : emptyString(); }

const std::string& Value::dataValue() const { return type() == Type::Data ? node_->bytes : emptyString(); }

std::size_t Value::size() const {
    switch (type()) {
        case Type::Array: return node_->items.size();
        case Type::Dictionary: return node_->entries.size();
        default: return 0;
    }
}

const Value& Value::at(std::size_t index) const {
    if (type() != Type::Array || index >= node_->items.size()) return null();
    return node_->items[index];
}

const std::vector<Value>& Value::items() const { return type() == Type::Array ? node_->items : emptyVector<Value>(); }

const Value* Value::find(std::string_view key) const {
    if (type() != Type::Dictionary) return nullptr;
    const auto& list = node_->entries;
    const auto& byKey = node_->byKey;
    // Bisects the index rather than the entries, so lookup takes logarithmic time in either key
    // order.
    auto it = std::lower_bound(byKey.begin(), byKey.end(), key,
                               [&list](uint32_t i, std::string_view k) { return std::string_view(list[i].key) < k; });
    // lower_bound stops at the first key not less than the one sought, which need not be equal:
    // with keys a and c, looking for b lands on c and must report a miss. The end test comes first
    // because *it is invalid there.
    if (it == byKey.end() || list[*it].key != key) return nullptr;
    return &list[*it].value;
}

// A key stored with a null value and an absent key look alike here; find() tells them apart.
const Value& Value::get(std::string_view key) const {
    const Value* found = find(key);
    return found ? *found : null();
}

const std::vector<Value::Entry>& Value::entries() const {
    return type() == Type::Dictionary ? node_->entries : emptyVector<Entry>();
}

Value::KeyOrder Value::keyOrder() const { return type() == Type::Dictionary ? node_->order : KeyOrder::Insertion; }

bool Value::operator==(const Value& other) const {
    // Handles sharing a node are equal without walking the tree. This also makes a NaN value equal
    // to its own copies, while two separately built NaN values differ.
    if (node_ == other.node_) return true;
    if (type() != other.type()) return false;
    switch (type()) {
        case Type::Null: return true;
        case Type::Bool: return node_->boolean == other.node_->boolean;
        case Type::Int: return node_->integer == other.node_->integer;
        case Type::Double: return node_->real == other.node_->real;
        case Type::String:
        case Type::Data: return node_->bytes == other.node_->bytes;
        case Type::Array: return node_->items == other.node_->items;
        case Type::Dictionary: {
            // With equal sizes and unique keys on both sides, finding each of our keys in the
            // other is enough: it has no room for an extra one.
            if (size() != other.size()) return false;
            for (const auto& entry : node_->entries) {
                const Value* theirs = other.find(entry.key);
                if (!theirs || *theirs != entry.value) return false;
            }
            return true;
        }
    }
    return false;
}

const Value& Value::null() {
    // Misses return a reference to this one object, so it is kept for the life of the process.
    static const Value* none = new Value();
    return *none;
}

const char* valueTypeName(Value::Type type) {
    switch (type) {
        case Value::Type::Null: return "null";
        case Value::Type::Bool: return "bool";
        case Value::Type::Int: return "int";
        case Value::Type::Double: return "double";
        case Value::Type::String: return "string";
        case Value::Type::Data: return "data";
        case Value::Type::Array: return "array";
        case Value::Type::Dictionary: return "dictionary";
    }
    // Reached only by a number cast to Type that matches no enumerator.
    return "null";
}

}  // namespace engine
