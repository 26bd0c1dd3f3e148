/*
 * Keeps typed values in one in-memory map and mirrors it to a single property list file. Getters,
 * setters, flush, getKeys and getFilePath first go through ensureLoaded, which resolves the path
 * and fills the map once; setDirectory and reload undo that, so the next call loads afresh.
 * Setters change the map alone. Flush turns the map into XML and compares it with onDisk_, the
 * text last loaded or written, to decide whether to write. Sets and flushes end by telling the
 * observer.
 */
#include "engine/storage/UserDefault.h"

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/PropertyList.h"

namespace engine {

namespace {

// The C string constructor stops at the first NUL, so "ab\0cd" becomes "ab". Lookup and storing
// both cut keys this way; doing it in only one of them would make such a key impossible to find
// again.
std::string upToNul(const std::string& text) { return std::string(text.c_str()); }

// The case numbers follow the order of the variant's alternatives. A float is printed with %g, so
// 0.1f gives "0.1" and 1234567.f gives "1.23457e+06": good for a trace, too coarse for storage.
std::string traceText(const std::variant<bool, int, float, std::string>& v) {
    switch (v.index()) {
        case 0: return std::get<bool>(v) ? "true" : "false";
        case 1: return std::to_string(std::get<int>(v));
        case 2: {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%g", static_cast<double>(std::get<float>(v)));
            return buf;
        }
        default: return std::get<std::string>(v);
    }
}

}  // namespace

UserDefault& UserDefault::getInstance() {
    // Allocated once and never deleted, so no destructor runs at exit. Nothing is written then
    // either: values set after the last flush are lost.
    static UserDefault* instance = new UserDefault();  // used until the very end of the process
    return *instance;
}

template <class T>
T UserDefault::get(const std::string& key, T defaultValue) {
    ensureLoaded();
    auto it = values_.find(upToNul(key));
    if (it == values_.end()) return defaultValue;
    // get_if yields null when the variant holds another alternative, which sends the caller's
    // default back without converting. A key set to the int 1 and read as a bool with default
    // false gives false.
    const T* stored = std::get_if<T>(&it->second);
    return stored ? *stored : defaultValue;
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) { return get<bool>(key, defaultValue); }
int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) { return get<int>(key, defaultValue); }
float UserDefault::getFloatForKey(const std::string& key, float defaultValue) { return get<float>(key, defaultValue); }
std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
    return get<std::string>(key, defaultValue);
}

void UserDefault::set(const std::string& key, Stored value) {
    ensureLoaded();
    StoreEvent event;
    event.kind = StoreEvent::Kind::Set;
    event.key = upToNul(key);
    // The cast works because ValueType lists its names in the same order as the alternatives of
    // Stored. A type added or moved in one must be added or moved in the other, and in the
    // switches over index().
    event.type = static_cast<StoreEvent::ValueType>(value.index());
    // Made before the value is moved into the map on the next line; afterwards a string value
    // could be empty.
    event.value = traceText(value);
    values_[event.key] = std::move(value);
    notify(event);
}

void UserDefault::setBoolForKey(const std::string& key, bool value) { set(key, value); }
void UserDefault::setIntegerForKey(const std::string& key, int value) { set(key, value); }
void UserDefault::setFloatForKey(const std::string& key, float value) { set(key, value); }
void UserDefault::setStringForKey(const std::string& key, const std::string& value) { set(key, upToNul(value)); }

// Does not call ensureLoaded, since loadFrom uses it while loading. Floats are widened to double,
// which is exact, so 0.1f goes out as 0.10000000149011612. Sorted keys make equal stores give
// equal text, which flush relies on when comparing.
std::string UserDefault::toXml() const {
    std::vector<Value::Entry> entries;
    entries.reserve(values_.size());
    for (const auto& [key, stored] : values_) {
        Value v;
        switch (stored.index()) {
            case 0: v = Value::boolean(std::get<bool>(stored)); break;
            case 1: v = Value::integer(std::get<int>(stored)); break;
            case 2: v = Value::real(static_cast<double>(std::get<float>(stored))); break;
            default: v = Value::string(std::get<std::string>(stored)); break;
        }
        entries.push_back({key, std::move(v)});
    }
    return PropertyList::toXml(Value::dictionary(std::move(entries), Value::KeyOrder::Sorted));
}

bool UserDefault::flush() {
    ensureLoaded();
    const std::string xml = toXml();
    bool ok = true;
    // With no file loaded onDisk_ is empty, while the XML always has its header, so the first
    // flush writes even an empty store. onDisk_ changes only after a successful write; a failed
    // one therefore leaves the texts different and the next flush tries again.
    if (xml != onDisk_) {
        std::error_code ignored;
        std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ignored);
        ok = writer_ ? writer_(path_, xml) : FileUtils::writeFileAtomically(path_, xml);
        if (ok) onDisk_ = xml;
    }
    // Sent whether the file was written, left alone or failed to be written. The event carries no
    // result; only the return value does.
    StoreEvent event;
    event.kind = StoreEvent::Kind::Flush;
    notify(event);
    return ok;
}

std::string UserDefault::getFilePath() {
    ensureLoaded();
    return path_;
}

void UserDefault::setObserver(Observer observer) { observer_ = std::move(observer); }

void UserDefault::setDirectory(const std::string& dir) {
    directory_ = dir;
    reload();
}

// Clearing onDisk_ matters as much as clearing the values: text remembered from one directory must
// not make a flush into another look unnecessary.
void UserDefault::reload() {
    loaded_ = false;
    onDisk_.clear();
    values_.clear();
    path_.clear();
}

void UserDefault::setWriterForTesting(Writer writer) { writer_ = std::move(writer); }

void UserDefault::resetForTesting() {
    observer_ = nullptr;
    writer_ = nullptr;
    setDirectory("");
}

std::vector<std::string> UserDefault::getKeys() {
    ensureLoaded();
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& entry : values_) keys.push_back(entry.first);
    return keys;
}

void UserDefault::ensureLoaded() {
    if (loaded_) return;
    // Set before reading, so a load that ends with an empty store is not repeated on each call.
    // Only reload() clears it.
    loaded_ = true;
    values_.clear();
    std::string dir = directory_.empty() ? FileUtils::getInstance().getWritablePath() : directory_;
    if (!dir.empty() && dir.back() != '/') dir.push_back('/');
    // Held absolute: the file is checked, read and written by this one path, and a relative one
    // would be looked up through the resource search paths when read.
    std::error_code ignored;
    // With an error code argument, absolute() returns an empty path on failure instead of
    // throwing; the path as given is then used.
    const std::filesystem::path absolute = std::filesystem::absolute(dir + kFileName, ignored);
    path_ = absolute.empty() ? dir + kFileName : absolute.string();
    loadFrom(path_);
}

// Expects values_ and onDisk_ to be empty. Each early return leaves them so, which means the next
// flush writes a new file.
void UserDefault::loadFrom(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return;  // first run (a link is followed to its file)

    std::string bytes;
    // The file type is tested first, so a directory or a pipe under this name is never opened for
    // reading.
    if (!S_ISREG(st.st_mode) || !FileUtils::getInstance().getContents(path, bytes)) {
        keepAside(path, "cannot be read");
        return;
    }
    std::string why;
    Value root = PropertyList::parse(bytes, &why);
    if (root.isNull()) {
        keepAside(path, why);
        return;
    }
    if (!root.isDictionary()) {
        keepAside(path, std::string("its root is ") + valueTypeName(root.type()) + ", not a dictionary");
        return;
    }
    // Dropped entries stay in the file until a changed store is flushed, because onDisk_ is built
    // from the kept values and so matches an unchanged store.
    int dropped = 0;
    for (const auto& entry : root.entries()) {
        const Value& v = entry.value;
        switch (v.type()) {
            case Value::Type::Bool: values_[entry.key] = v.boolValue(); break;
            case Value::Type::Int: {
                int64_t i = v.int64Value();
                // Tested before narrowing: 3000000000 is counted as dropped rather than turned
                // into some other int.
                if (i < INT_MIN || i > INT_MAX)
                    ++dropped;
                else
                    values_[entry.key] = static_cast<int>(i);
                break;
            }
            case Value::Type::Double: values_[entry.key] = v.floatValue(); break;
            case Value::Type::String: values_[entry.key] = v.stringValue(); break;
            default: ++dropped; break;
        }
    }
    if (dropped > 0)
        ENGINE_LOGW("UserDefault", "%s: dropped %d entries that are not bool, int, float or string", path.c_str(),
                    dropped);
    // What the file holds, as flush would write it: a flush with nothing changed writes nothing.
    onDisk_ = toXml();
}

void UserDefault::keepAside(const std::string& path, const std::string& why) {
    // Once renamed, the file no longer exists under its own name, so a later load without a flush
    // in between sees a first run.
    const std::string aside = path + kCorruptSuffix;
    if (std::rename(path.c_str(), aside.c_str()) == 0)
        ENGINE_LOGE("UserDefault", "%s is unreadable (%s); kept aside as %s, starting empty", path.c_str(), why.c_str(),
                    aside.c_str());
    else
        ENGINE_LOGE("UserDefault", "%s is unreadable (%s) and cannot be moved aside (%s); starting empty", path.c_str(),
                    why.c_str(), std::strerror(errno));
}

void UserDefault::notify(const StoreEvent& event) {
    if (!observer_) return;
    // The copy keeps the running function alive if it calls setObserver. A setter called from
    // inside the observer comes back here at once, nested in the first call.
    Observer observer = observer_;  // the observer may replace itself
    observer(event);
}

}  // namespace engine
