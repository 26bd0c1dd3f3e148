#include "engine/storage/FileUtils.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <utility>

#include "engine/base/Log.h"

#ifndef LUMETTA_DEFAULT_RESOURCES
#define LUMETTA_DEFAULT_RESOURCES "Resources"
#endif

namespace engine {

namespace {

// The user's data folder, where no other is given.
std::string defaultWritablePath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (xdg && *xdg) return std::string(xdg) + "/lumetta/";
    if (home && *home) return std::string(home) + "/.local/share/lumetta/";
    return "/tmp/lumetta/";
}

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// An empty string stays empty, because adding a slash would turn "nothing set" into the filesystem
// root.
std::string withSeparator(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir.push_back('/');
    return dir;
}

// Creates each level in turn: "/a/b" makes "/a/" and then "/a/b". The size test skips the leading
// "/" alone, and EEXIST lets levels already there pass.
bool makeDirs(const std::string& dir) {
    std::string partial;
    for (std::size_t i = 0; i < dir.size(); ++i) {
        partial.push_back(dir[i]);
        if ((dir[i] == '/' || i + 1 == dir.size()) && partial.size() > 1) {
            if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return false;
        }
    }
    return true;
}

std::mutex& writeObserverMutex() {
    static std::mutex mutex;
    return mutex;
}

FileUtils::WriteObserver& writeObserver() {
    static FileUtils::WriteObserver observer;
    return observer;
}

constexpr const char* kTemporaryInfix = ".tmp-";
constexpr std::size_t kTemporaryRandomLength = 6;  // mkstemp's XXXXXX

// Makes a rename in `dir` survive a power loss: the rename lives in the folder, not the file.
// Folders whose file system cannot sync them (EINVAL) have nothing more to do.
bool syncFolder(const std::string& dir) {
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    const int error = errno;
    ::close(fd);
    errno = error;
    return ok;
}

// After a rename: the file is in place whatever the sync does, so a folder that cannot be synced
// (one that can be written but not read) is only a warning, said once a folder, since every
// flush of the store would repeat it.
void syncFolderAfterRename(const std::string& dir) {
    if (syncFolder(dir)) return;
    const int error = errno;
    static std::mutex mutex;
    static std::set<std::string> said;
    std::lock_guard<std::mutex> lock(mutex);
    if (!said.insert(dir).second) return;
    ENGINE_LOGW("FileUtils", "cannot sync the folder %s (%s); what is written there may not survive a power loss",
                dir.empty() ? "." : dir.c_str(), std::strerror(error));
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "" : slash == 0 ? "/" : path.substr(0, slash);
}

// A whole, flushed file beside the path it is for, not yet in place; `lock` holds its lock
// until it is (see writeTemporary).
struct Temporary {
    std::string path;
    int lock = -1;

    // Puts it at `target` in place of any file there.
    bool replace(const std::string& target) const { return std::rename(path.c_str(), target.c_str()) == 0; }
    // Puts it at `target` only while no file or link holds that name (errno EEXIST otherwise): a
    // rename that refuses to replace, or, where the file system cannot do that, a second link
    // and the temporary's own name removed.
    bool place(const std::string& target) const {
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return true;
        if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return false;
        if (::link(path.c_str(), target.c_str()) != 0) return false;
        ::unlink(path.c_str());
        return true;
    }
    // Gives up the lock; after a placing that failed, the file too.
    void finish(bool placed) const {
        const int error = errno;
        if (!placed) ::unlink(path.c_str());
        ::close(lock);
        errno = error;
    }
};

// The temporary file gets a fresh name made exclusively (mkstemp opens with O_CREAT | O_EXCL,
// which never follows a link), so nothing planted in the folder is written through, and two
// writers of one file never share, truncate or rename each other's temporary. It is locked
// (flock) from just after it is made until it is renamed, so that the clean-up of a later run
// tells a live temporary from one a killed writer left; one removed as stale in the instant
// before its lock is made again. False, with one line naming `path`, when it cannot be written
// whole; nothing is left then.
bool writeTemporary(const std::string& path, const std::string& data, Temporary& out) {
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 3; ++attempt) {
        temp = path + kTemporaryInfix + std::string(kTemporaryRandomLength, 'X');
        fd = ::mkostemp(temp.data(), O_CLOEXEC);
        if (fd < 0) break;
        struct stat st {};
        if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &st) == 0 && st.st_nlink > 0) break;
        ::unlink(temp.c_str());  // gone already, or unlockable: either way not to be used
        ::close(fd);
        fd = -1;
    }
    if (fd < 0) {
        // A data folder found unusable was said at start; each save into it fails quietly.
        const int error = errno;
        if (!FileUtils::getInstance().isInUnusableWritablePath(path))
            ENGINE_LOGE("FileUtils", "cannot write %s: no temporary file beside it (%s)", path.c_str(),
                        std::strerror(error));
        return false;
    }
    int lock = -1;  // holds the lock across the close that reports a late write error
    auto fail = [&]() {
        ENGINE_LOGE("FileUtils", "cannot write %s: %s", path.c_str(), std::strerror(errno));
        ::unlink(temp.c_str());
        if (fd >= 0) ::close(fd);
        if (lock >= 0) ::close(lock);
        return false;
    };
    // mkstemp makes the file private; the store and pictures are the user's ordinary files.
    if (::fchmod(fd, 0644) != 0) return fail();
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail();
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) return fail();
    lock = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (lock < 0) return fail();
    if (::close(std::exchange(fd, -1)) != 0) return fail();  // closed either way: not again
    out.path = temp;
    out.lock = lock;
    return true;
}

bool writeThroughTemporary(const std::string& path, const std::string& data) {
    Temporary temp;
    if (!writeTemporary(path, data, temp)) return false;
    const bool replaced = temp.replace(path);
    if (!replaced) ENGINE_LOGE("FileUtils", "cannot replace %s: %s", path.c_str(), std::strerror(errno));
    temp.finish(replaced);
    if (replaced) syncFolderAfterRename(folderOf(path));
    return replaced;
}

// A name writeTemporary gives a temporary of `file`: "FILE.tmp-" and mkstemp's six
// letters and digits.
bool isTemporaryOf(const std::string& name, const std::string& file) {
    const std::string prefix = file + kTemporaryInfix;
    if (name.size() != prefix.size() + kTemporaryRandomLength || name.compare(0, prefix.size(), prefix) != 0)
        return false;
    for (std::size_t i = prefix.size(); i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

// What makes `dir` unusable as the writable directory, made if missing; "" when it is usable.
std::string unusableBecause(const std::string& dir) {
    std::string bare = dir;
    while (bare.size() > 1 && bare.back() == '/') bare.pop_back();
    struct stat st {};
    if (::stat(bare.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) return "it is a file, not a folder";
    if (!makeDirs(dir)) return std::string("it cannot be made (") + std::strerror(errno) + ")";
    if (::access(dir.c_str(), W_OK | X_OK) != 0)
        return std::string("it cannot be written (") + std::strerror(errno) + ")";
    return "";
}

}  // namespace

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

FileUtils::FileUtils() { setResourceRoot(LUMETTA_DEFAULT_RESOURCES); }

void FileUtils::setResourceRoot(const std::string& dir) {
    // Held absolute, so that every path lookup hands out can be looked up again as it is (a
    // picture found beside its particle file, say) without the search paths being put in front
    // of it a second time.
    std::string absolute = dir;
    if (!absolute.empty() && absolute[0] != '/') {
        char cwd[4096];
        // The working directory is read once, so a later chdir does not move the root. If getcwd
        // fails, the path stays relative.
        if (::getcwd(cwd, sizeof cwd)) absolute = std::string(cwd) + "/" + absolute;
    }
    root_ = withSeparator(absolute);
    searchPaths_.assign(1, root_);
}

void FileUtils::addSearchPath(const std::string& dir) {
    // Relative folders are joined to the root as it is at this moment. An empty one becomes the
    // root itself, already listed and so skipped below.
    std::string path = (!dir.empty() && dir[0] == '/') ? withSeparator(dir) : withSeparator(root_ + dir);
    for (const auto& existing : searchPaths_)
        if (existing == path) return;
    searchPaths_.push_back(path);
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return "";
    if (name[0] == '/') return isRegularFile(name) ? name : "";
    // The first folder holding the file wins, and the root is tried before added paths.
    for (const auto& dir : searchPaths_) {
        std::string candidate = dir + name;
        if (isRegularFile(candidate)) return candidate;
    }
    return "";
}

// Example: if "fx/a.plist" is found as "/res/fx/a.plist", then "a.png" becomes "/res/fx/a.png"
// when that file exists. Otherwise, or if the neighbour is not found, the name comes back
// unchanged for the ordinary lookup.
std::string FileUtils::pathBeside(const std::string& name, const std::string& neighbour) const {
    if (name.empty() || name[0] == '/') return name;
    const std::string found = fullPathForFilename(neighbour);
    const std::size_t slash = found.find_last_of('/');
    if (slash == std::string::npos) return name;
    const std::string beside = found.substr(0, slash + 1) + name;
    return isFileExist(beside) ? beside : name;
}

bool FileUtils::getContents(const std::string& name, std::string& out) const {
    out.clear();
    std::string path = fullPathForFilename(name);
    if (path.empty()) return false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    // Read to the end, so that a read error part-way gives no torn file content as a whole one.
    char chunk[65536];
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        out.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (!ok) out.clear();
    return ok;
}

std::string FileUtils::getWritablePath() const {
    const std::string dir = writable_.empty() ? defaultWritablePath() : writable_;
    if (!makeDirs(dir)) {
        // Said once a folder: every save would otherwise repeat it.
        std::lock_guard<std::mutex> lock(reportedMutex_);
        if (reportedUnusable_ != dir) ENGINE_LOGE("FileUtils", "cannot create writable directory %s", dir.c_str());
        reportedUnusable_ = dir;
    }
    return dir;
}

void FileUtils::setWritablePath(const std::string& dir) { writable_ = withSeparator(dir); }

bool FileUtils::openWritablePath(const std::string& dir, const std::vector<std::string>& ownFiles) {
    setWritablePath(dir);
    const std::string folder = writable_.empty() ? defaultWritablePath() : writable_;
    if (const std::string why = unusableBecause(folder); !why.empty()) {
        ENGINE_LOGE("FileUtils", "the data folder %s is not usable: %s; nothing will be saved this run", folder.c_str(),
                    why.c_str());
        std::lock_guard<std::mutex> lock(reportedMutex_);
        reportedUnusable_ = folder;
        return false;
    }
    {
        std::lock_guard<std::mutex> lock(reportedMutex_);
        reportedUnusable_.clear();
    }
    removeStaleTemporaries(folder, ownFiles);
    return true;
}

bool FileUtils::isInUnusableWritablePath(const std::string& path) const {
    std::lock_guard<std::mutex> lock(reportedMutex_);
    return !reportedUnusable_.empty() && withSeparator(folderOf(path)) == reportedUnusable_;
}

int FileUtils::removeStaleTemporaries(const std::string& dir, const std::vector<std::string>& ownFiles) {
    DIR* listing = ::opendir(dir.c_str());
    if (!listing) return 0;
    const std::string folder = withSeparator(dir);
    int removed = 0;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        bool ours = false;
        for (const auto& file : ownFiles) ours = ours || isTemporaryOf(name, file);
        if (!ours) continue;
        const std::string path = folder + name;
        // Never through a link, never a folder or a device; only a file no writer holds locked.
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::unlink(path.c_str()) == 0)
            ++removed;
        ::close(fd);
    }
    ::closedir(listing);
    if (removed > 0) {
        syncFolder(dir);
        ENGINE_LOGI("FileUtils", "removed %d temporary files left in %s by an interrupted save", removed, dir.c_str());
    }
    return removed;
}

void FileUtils::setWriteObserver(WriteObserver observer) {
    std::lock_guard<std::mutex> lock(writeObserverMutex());
    writeObserver() = std::move(observer);
}

std::string FileUtils::writeNewFileAtomically(const std::function<std::string(int)>& nameAt, const std::string& data) {
    const std::string first = nameAt(0);
    Temporary temp;
    if (!writeTemporary(first, data, temp)) return "";
    std::string target = first;
    bool placed = false;
    for (int n = 1; !target.empty(); target = nameAt(n++)) {
        placed = temp.place(target);
        if (placed || errno != EEXIST) break;
    }
    if (!placed && target.empty())
        ENGINE_LOGE("FileUtils", "cannot write %s: every name for it is taken", first.c_str());
    else if (!placed)
        ENGINE_LOGE("FileUtils", "cannot write %s: %s", target.c_str(), std::strerror(errno));
    temp.finish(placed);
    if (!placed) return "";
    syncFolderAfterRename(folderOf(target));
    return target;
}

bool FileUtils::writeFileAtomically(const std::string& path, const std::string& data) {
    const bool ok = writeThroughTemporary(path, data);
    WriteObserver observer;
    {
        std::lock_guard<std::mutex> lock(writeObserverMutex());
        // Copied under the lock but called after it is released, so an observer may itself write a
        // file or replace the observer without deadlocking. It is told of failed writes too.
        observer = writeObserver();
    }
    if (observer) observer(path, ok);
    return ok;
}

}  // namespace engine
