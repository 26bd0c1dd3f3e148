/*
 * Finds resource files through an ordered list of folders, reads them whole, and replaces files on
 * disk in one step. The single instance holds the root, the search paths and the writable folder;
 * a name is resolved by trying the folders in turn, and reading builds on that lookup. Setting the
 * root resets the search list, so extra paths have to be added after it. Writes go through a
 * temporary file and then report to one process-wide observer, which has its own mutex.
 */
#include "engine/storage/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>
#include <utility>

#include "engine/base/Log.h"

#ifndef LUMETTA_DEFAULT_RESOURCES
#define LUMETTA_DEFAULT_RESOURCES "Resources"
#endif

namespace engine {

namespace {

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

// The temporary file gets a fresh name made exclusively (mkstemp opens with O_CREAT | O_EXCL,
// which never follows a link), so nothing planted in the folder is written through, and two
// writers of one file never share, truncate or rename each other's temporary.
bool writeThroughTemporary(const std::string& path, const std::string& data) {
    // Placed beside the target so that both are on one filesystem, which rename needs to replace
    // the file in a single step.
    std::string temp = path + ".tmp-XXXXXX";
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        ENGINE_LOGE("FileUtils", "cannot write %s: no temporary file beside it (%s)", path.c_str(), std::strerror(errno));
        return false;
    }
    auto fail = [&]() {
        // Logged before close and unlink, since either may overwrite errno.
        ENGINE_LOGE("FileUtils", "cannot write %s: %s", path.c_str(), std::strerror(errno));
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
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
        // write may take fewer bytes than asked, so the loop goes on from where it stopped. Empty
        // data skips the loop and gives an empty file.
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    // The contents are flushed before the rename; otherwise a crash could leave the final name on
    // a file whose data had not reached the disk.
    if (::fsync(fd) != 0) return fail();
    if (::close(std::exchange(fd, -1)) != 0) return fail();  // closed either way: not again
    if (std::rename(temp.c_str(), path.c_str()) == 0) return true;
    ENGINE_LOGE("FileUtils", "cannot replace %s: %s", path.c_str(), std::strerror(errno));
    ::unlink(temp.c_str());
    return false;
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
    // Cleared first, so a failed call does not leave old contents behind. An existing empty file
    // gives true with an empty string.
    out.clear();
    std::string path = fullPathForFilename(name);
    if (path.empty()) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    out = buffer.str();
    return true;
}

// A folder set by setWritablePath goes before the environment, and empty variables count as unset.
// The folder is created on each call; if that fails, the path is still returned and the error
// logged.
std::string FileUtils::getWritablePath() const {
    std::string dir = writable_;
    if (dir.empty()) {
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        if (xdg && *xdg) dir = std::string(xdg) + "/lumetta/";
        else if (home && *home) dir = std::string(home) + "/.local/share/lumetta/";
        else dir = "/tmp/lumetta/";
    }
    if (!makeDirs(dir)) ENGINE_LOGE("FileUtils", "cannot create writable directory %s", dir.c_str());
    return dir;
}

void FileUtils::setWritablePath(const std::string& dir) { writable_ = withSeparator(dir); }

void FileUtils::setWriteObserver(WriteObserver observer) {
    std::lock_guard<std::mutex> lock(writeObserverMutex());
    writeObserver() = std::move(observer);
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
