#pragma once

#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/storage/StoreEvent.h"

namespace engine {

// The persistent key-value store: bool, int, float and string values under text keys.
//
// Behaviour:
// - Values live in memory; a setter never touches the disk. flush() writes the whole store to one
//   file, "UserDefault.plist" in the writable directory, as an XML property list with typed
//   values (<true/>/<false/>, <integer>, <real>, <string>) and keys in sorted order, through
//   FileUtils::writeFileAtomically (temporary file, fsync, rename): a crash at any moment leaves
//   the previous file or the new one. Keys and values are any UTF-8 text; the file format
//   escapes them. A NUL byte ends a key or a value, as in the C strings the game passes.
// - The file is read at the first use, not at construction, so the program can choose the
//   directory first.
// - A getter returns the caller's default when the key is absent AND when the key holds another
//   type (an int read as a float, a bool read as an int, ...): values are typed, as in the
//   phone's own store, and a mismatch is the caller's mistake, not a conversion request. A setter
//   replaces the key's value and type.
// - A missing file is a first run: the store starts empty. A file that cannot be read or is not a
//   property list with a dictionary at its root is renamed to "UserDefault.plist.corrupt"
//   (replacing an older one), logged with one line naming it, and the store starts empty.
//   Entries of other types (data, arrays, dates, integers beyond int) are dropped with one line.
//
// Threads: used from the engine's thread only (the host's notices reach it through the director's
// queue), so it has no lock.
class UserDefault {
public:
    static constexpr const char* kFileName = "UserDefault.plist";
    static constexpr const char* kCorruptSuffix = ".corrupt";

    static UserDefault& getInstance();

    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    float getFloatForKey(const std::string& key, float defaultValue = 0.f);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setStringForKey(const std::string& key, const std::string& value);

    // Every key held, in sorted order.
    std::vector<std::string> getKeys();

    // Writes the whole store, when it holds something other than what its file was read or last
    // written with (otherwise the file is left untouched: no write, no sync). False when the
    // file could not be replaced; the previous file then stays as it was and the values stay in
    // memory for the next flush.
    bool flush();

    // The store file's full path (resolving the directory if the store has not been used yet).
    std::string getFilePath();

    // Called with every set (even of an unchanged value) and every flush, after it happened. Used
    // for the desktop trace and by tests. Empty function: none.
    using Observer = std::function<void(const StoreEvent&)>;
    void setObserver(Observer observer);

    // --- Seams for the desktop program and tests ---

    // The directory holding the file ("" = FileUtils' writable directory); created when needed.
    // Drops what is in memory, unflushed values included; the file is read again at the next use.
    void setDirectory(const std::string& dir);
    // Drops what is in memory and reads the file again at the next use: a process restart.
    void reload();
    // Replaces the file writer (the default is FileUtils::writeFileAtomically), e.g. to stop a
    // write half-way as a crash would. Empty function: the default.
    using Writer = std::function<bool(const std::string& path, const std::string& bytes)>;
    void setWriterForTesting(Writer writer);
    // Back to the state of a fresh process: default directory, writer and no observer.
    void resetForTesting();

private:
    using Stored = std::variant<bool, int, float, std::string>;

    UserDefault() = default;
    void ensureLoaded();
    std::string toXml() const;
    void loadFrom(const std::string& path);
    void keepAside(const std::string& path, const std::string& why);
    template <class T>
    T get(const std::string& key, T defaultValue);
    void set(const std::string& key, Stored value);
    void notify(const StoreEvent& event);

    std::map<std::string, Stored> values_;
    bool loaded_ = false;
    std::string directory_;  // as given to setDirectory
    std::string path_;       // resolved when loaded
    std::string onDisk_;     // the file's text as flush would write it; "" while there is none
    Observer observer_;
    Writer writer_;
};

}  // namespace engine
