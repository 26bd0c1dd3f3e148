/*
 * Copies a node tree held by libplist into the engine's own Value tree, depth first, one recursive
 * call per node. A refusal inside the recursion is recorded in flags that all levels share; the
 * container loops see it and end, and the entry point then drops the partial tree and reports the
 * reason. The library's tree is only read and not freed here, so it stays with the caller.
 */
#include "engine/storage/LibraryPropertyTree.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/storage/PropertyList.h"

namespace engine {

namespace {

// State of one conversion. The flags are never reset, so each tree needs a fresh Converter.
struct Converter {
    bool tooDeep = false;
    bool nulInString = false;

    // Once true, no further node is converted, so at most one of the two flags is ever set.
    bool stopped() const { return tooDeep || nulInString; }

    // The root has depth 0 and each container adds one. The check covers scalars too: with a limit
    // of 2, an empty array at depth 2 passes, but a number inside it is at depth 3 and refuses the
    // whole tree.
    Value convert(plist_t node, int depth) {
        if (depth > PropertyList::kMaxDepth) {
            tooDeep = true;
            return Value();
        }
        switch (plist_get_node_type(node)) {
            case PLIST_BOOLEAN: {
                uint8_t b = 0;
                plist_get_bool_val(node, &b);
                return Value::boolean(b != 0);
            }
            case PLIST_UINT: {
                uint64_t u = 0;
                plist_get_uint_val(node, &u);
                // Keeps the 64 bits and reads them as signed: 18446744073709551615 becomes -1.
                return Value::integer(static_cast<int64_t>(u));
            }
            case PLIST_REAL: {
                double d = 0;
                plist_get_real_val(node, &d);
                return Value::real(d);
            }
            case PLIST_STRING: {
                // Read with its length: the library's copying getter asserts when a string holds
                // a NUL byte, and such a string is no text the game wrote.
                uint64_t length = 0;
                // Points into the node's own storage, so unlike the key and data copies below it
                // must not be freed.
                const char* s = plist_get_string_ptr(node, &length);
                if (!s) return Value::string("");
                if (std::memchr(s, 0, static_cast<std::size_t>(length))) {
                    nulInString = true;
                    return Value();
                }
                return Value::string(std::string(s, static_cast<std::size_t>(length)));
            }
            case PLIST_KEY: {
                char* s = nullptr;
                plist_get_key_val(node, &s);
                Value v = Value::string(s ? s : "");
                std::free(s);
                return v;
            }
            case PLIST_DATA: {
                char* bytes = nullptr;
                uint64_t length = 0;
                plist_get_data_val(node, &bytes, &length);
                Value v = Value::data(bytes ? std::string(bytes, static_cast<std::size_t>(length)) : std::string());
                std::free(bytes);
                return v;
            }
            case PLIST_DATE: {
                int32_t sec = 0, usec = 0;
                plist_get_date_val(node, &sec, &usec);
                // Seconds and microseconds join in one real: 10 and 500000 give 10.5.
                return Value::real(static_cast<double>(sec) + static_cast<double>(usec) / 1e6);
            }
            case PLIST_UID: {
                uint64_t u = 0;
                plist_get_uid_val(node, &u);
                // From here on a UID looks the same as an ordinary integer.
                return Value::integer(static_cast<int64_t>(u));
            }
            case PLIST_ARRAY: {
                // Walked in order: the library finds an item by index by walking from the first.
                std::vector<Value> items;
                items.reserve(plist_array_get_size(node));
                plist_array_iter iter = nullptr;
                plist_array_new_iter(node, &iter);
                while (iter && !stopped()) {
                    plist_t item = nullptr;
                    plist_array_next_item(node, iter, &item);
                    // A null item marks the end of the array.
                    if (!item) break;
                    items.push_back(convert(item, depth + 1));
                }
                std::free(iter);
                return Value::array(std::move(items));
            }
            case PLIST_DICT: {
                std::vector<Value::Entry> entries;
                entries.reserve(plist_dict_get_size(node));
                plist_dict_iter iter = nullptr;
                plist_dict_new_iter(node, &iter);
                while (iter && !stopped()) {
                    char* key = nullptr;
                    plist_t item = nullptr;
                    plist_dict_next_item(node, iter, &key, &item);
                    // The end shows as a null key, not a null item: a key without an item still
                    // gets an entry, with an empty Value.
                    if (!key) break;
                    entries.push_back({key, item ? convert(item, depth + 1) : Value()});
                    // The library allocates each key for the caller; it is released only after the
                    // entry has been built from it.
                    std::free(key);
                }
                std::free(iter);
                return Value::dictionary(std::move(entries));
            }
            case PLIST_NONE: break;
        }
        return Value();
    }
};

}  // namespace

Value LibraryPropertyTree::toValue(plist_t root, std::string* error) {
    Converter converter;
    Value tree = converter.convert(root, 0);
    const char* why = converter.tooDeep       ? "containers are nested too deeply"
                      : converter.nulInString ? "a string holds a NUL byte"
                                              : nullptr;
    // Success clears the caller's string, so an old message does not linger.
    if (error) *error = why ? why : "";
    return why ? Value() : tree;
}

}  // namespace engine
