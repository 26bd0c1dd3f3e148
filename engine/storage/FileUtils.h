#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// Finds packaged resources and owns the writable directory.
//
// Lookup order: an absolute path is used as it is; otherwise each search path in order (the
// resource root first, then those added with addSearchPath), and the first existing file wins.
// Lookup is case-sensitive, as on the phone's file system. A search path given relative is taken
// relative to the resource root ("Resources" under the root is its own folder).
class FileUtils {
public:
    static FileUtils& getInstance();

    // Replaces every search path with the root (the packaged resource folder).
    void setResourceRoot(const std::string& dir);
    const std::string& getResourceRoot() const { return root_; }
    void addSearchPath(const std::string& dir);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // Full path of an existing file, or "" when none of the search paths holds it.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }
    // Where a file names another (a particle file its picture, an atlas its pages): `name` in the
    // folder of `neighbour` when it is there, else `name` for the usual lookup, so a file and the
    // files it names can live in any folder together. An absolute `name` is kept as it is.
    std::string pathBeside(const std::string& name, const std::string& neighbour) const;

    // Reads a whole file found by lookup; false (and `out` empty) when missing or unreadable.
    bool getContents(const std::string& name, std::string& out) const;

    // The writable directory, always ending in a separator; created on first use (a folder
    // that cannot be made is logged once).
    std::string getWritablePath() const;
    void setWritablePath(const std::string& dir);
    // Sets the writable directory as a program opens its data folder for a run: makes it when
    // missing and, when it cannot be used (a file stands at its path, it cannot be made or
    // written), says so in one line naming it and what is wrong, and returns false; the run goes
    // on, and each write then fails without a line of its own. A usable folder is cleared of the temporaries
    // that writeFileAtomically left beside `ownFiles` (names in the folder) when a kill or a
    // power loss cut a write short. "" keeps the default directory.
    bool openWritablePath(const std::string& dir, const std::vector<std::string>& ownFiles);
    // Whether `path` lies in the writable directory, found unusable and said so: a write there
    // fails without a line of its own.
    bool isInUnusableWritablePath(const std::string& path) const;
    // Removes from `dir` the temporaries writeFileAtomically makes for `ownFiles` ("NAME.tmp-" and
    // six letters or digits) that are plain files no live writer holds; nothing else is touched,
    // and no link is followed. The number removed, with one line when there were any.
    static int removeStaleTemporaries(const std::string& dir, const std::vector<std::string>& ownFiles);

    // Writes through a temporary file in the same directory, flushes it to disk and renames it
    // over `path`, so a crash leaves either the old or the new content, never a torn file. The
    // temporary file is created exclusively under a fresh name ("PATH.tmp-" and six characters),
    // never through a link planted in the folder, and two writers of one path (two instances on
    // one data folder) each rename a whole file of their own. After the rename the folder is
    // synced too, so that the rename survives a power loss; the write is done once the rename is,
    // and a folder that cannot be synced (one that can be written but not read) is a warning said
    // once a folder. False, with one log line naming the path, when it cannot be written; no
    // temporary file is left then.
    static bool writeFileAtomically(const std::string& path, const std::string& data);
    // A write as writeFileAtomically's that replaces no file: the whole file is put in place under
    // nameAt(0) only while no file or link holds that name, else under nameAt(1), nameAt(2), ...
    // until a name is free or nameAt gives "" (all names in one folder), so writers of the same
    // names at once (two copies of the program saving into one gallery) each get a name of their
    // own. Not told to the write observer: for files the desktop host writes for itself (a copy
    // into the gallery), which are not the game's. The path written, or "" with one log line
    // when nothing was.
    static std::string writeNewFileAtomically(const std::function<std::string(int)>& nameAt, const std::string& data);

    // Told of every writeFileAtomically, after it finished, with the path and whether the file was
    // written (the desktop trace reports the pictures the game writes through it). Called in the
    // writing thread; an empty function removes it.
    using WriteObserver = std::function<void(const std::string& path, bool ok)>;
    static void setWriteObserver(WriteObserver observer);

private:
    FileUtils();
    std::string root_;
    std::vector<std::string> searchPaths_;
    std::string writable_;
    mutable std::mutex reportedMutex_;
    mutable std::string reportedUnusable_;  // the writable folder already logged as unusable
};

}  // namespace engine
