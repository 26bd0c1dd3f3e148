/*
 * Turns a font name into a file path by trying ever looser matches until one yields a path.
 * resolve() drives it: resource lookups through FileUtils come first, then an index of the font
 * directories keyed by normalised file stem, then the look-alike table, whose entries are looked
 * up in the same index, and last the fallback. The index is built on the first lookup that needs
 * it, and each answer is remembered by the exact name asked for. Replacing the directories drops
 * both.
 */
#include "engine/render/FontResolver.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace engine {

namespace {

std::string lower(std::string s) {
    // The lambda takes unsigned char because tolower is undefined for negative char values, which
    // bytes of UTF-8 names can be.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool hasFontExtension(const std::string& name) {
    std::string l = lower(name);
    for (const char* ext : {".ttf", ".otf", ".ttc"}) {
        std::size_t n = std::char_traits<char>::length(ext);
        // The strict size test wants at least one character before the extension, so a name that
        // is just ".ttf" does not count.
        if (l.size() > n && l.compare(l.size() - n, n, ext) == 0) return true;
    }
    return false;
}

// Letters and digits only, lower case: "Marker Felt", "marker-felt" and "MarkerFelt" meet.
std::string normalise(const std::string& name) {
    std::string out;
    for (unsigned char c : name)
        if (std::isalnum(c)) out.push_back(static_cast<char>(std::tolower(c)));
    return out;
}

bool isFile(const std::string& path) {
    std::error_code error;
    // With the error_code overload a path that cannot be examined gives false instead of throwing.
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

const std::map<std::string, std::vector<std::string>>& lookAlikes() {
    // Keys and candidates must be written as normalise() leaves them, for example "hpunk0" for
    // "hpunk_0"; any other spelling would never match. Candidates stand in order of preference.
    static const std::map<std::string, std::vector<std::string>> table = {
        // The game's own names: Arial for the level map's boards, hpunk_0 (a bold display face)
        // for the character names. DejaVu is what the build installs, so it is their chosen
        // stand-in, not a fallback worth a warning.
        {"arial", {"liberationsans", "arimo", "dejavusans"}},
        {"hpunk0", {"dejavusansbold", "dejavusans"}},
        {"helvetica", {"liberationsans", "arimo"}},
        {"helveticaneue", {"liberationsans", "arimo"}},
        {"timesnewroman", {"liberationserif", "tinos", "dejavuserif"}},
        {"times", {"liberationserif", "tinos", "dejavuserif"}},
        {"couriernew", {"liberationmono", "cousine", "dejavusansmono"}},
        {"courier", {"liberationmono", "cousine", "dejavusansmono"}},
    };
    return table;
}

}  // namespace

FontResolver& FontResolver::getInstance() {
    static FontResolver instance;
    return instance;
}

FontResolver::FontResolver() {
    directories_ = {"/usr/share/fonts", "/usr/local/share/fonts"};
    if (const char* home = std::getenv("HOME"); home && *home) {
        directories_.push_back(std::string(home) + "/.local/share/fonts");
        directories_.push_back(std::string(home) + "/.fonts");
    }
}

void FontResolver::setFontDirectories(const std::vector<std::string>& directories) {
    directories_ = directories;
    // The index and the answers both depend on the directories, so they are dropped together; the
    // next lookup scans again.
    indexed_ = false;
    index_.clear();
    answers_.clear();
}

void FontResolver::buildIndex() {
    if (indexed_) return;
    indexed_ = true;
    std::vector<std::string> files;
    for (const auto& dir : directories_) {
        std::error_code error;
        std::filesystem::recursive_directory_iterator it(
            dir, std::filesystem::directory_options::skip_permission_denied, error);
        // A missing or unreadable directory sets the error and ends the scan of that directory
        // only; files already found are kept and the next directory is still read.
        for (; !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            std::error_code fileError;
            if (it->is_regular_file(fileError) && hasFontExtension(it->path().filename().string()))
                files.push_back(it->path().string());
        }
    }
    std::sort(files.begin(), files.end());  // the same answer on every run
    // emplace keeps the first path for a stem, so the sort decides duplicates: with X.otf and
    // X.ttf in one folder, both have the key "x" and X.otf wins.
    for (const auto& path : files) index_.emplace(normalise(std::filesystem::path(path).stem().string()), path);
}

std::string FontResolver::findIndexed(const std::string& key) {
    if (key.empty()) return "";
    buildIndex();
    // The bare key is tried first, then the suffixed ones: "dejavusans" finds DejaVuSans.ttf, or
    // failing that DejaVuSans-Regular.ttf, indexed as "dejavusansregular".
    for (const char* suffix : {"", "regular", "book"}) {
        auto found = index_.find(key + suffix);
        if (found != index_.end()) return found->second;
    }
    return "";
}

std::string FontResolver::fallbackFont() {
    // The fixed path is tested before the index, so it wins even when setFontDirectories() has
    // named other places.
    if (isFile(FALLBACK_FONT)) return FALLBACK_FONT;
    std::string dejavu = findIndexed("dejavusans");
    if (!dejavu.empty()) return dejavu;
    buildIndex();
    // The map is ordered, so the last resort is the font with the smallest normalised stem, the
    // same one on each run over the same files.
    return index_.empty() ? "" : index_.begin()->second;
}

std::string FontResolver::resolve(const std::string& fontName) {
    auto cached = answers_.find(fontName);
    if (cached != answers_.end()) return cached->second;

    FileUtils& files = FileUtils::getInstance();
    std::string path;
    if (hasFontExtension(fontName)) {
        path = files.fullPathForFilename(fontName);
        // An absolute path is not retried under "fonts/". Indexing [0] is fine here, since a name
        // with a font extension is not empty.
        if (path.empty() && fontName[0] != '/') path = files.fullPathForFilename("fonts/" + fontName);
    } else if (!fontName.empty()) {
        path = files.fullPathForFilename(fontName + ".ttf");
        if (path.empty()) path = files.fullPathForFilename("fonts/" + fontName + ".ttf");
    }
    // Taking the stem drops folder and extension, so "fonts/Marker Felt.ttf" still finds an
    // installed MarkerFelt.ttf through the key "markerfelt".
    std::string key = normalise(std::filesystem::path(fontName).stem().string());
    if (path.empty()) path = findIndexed(key);
    if (path.empty()) {
        auto alike = lookAlikes().find(key);
        if (alike != lookAlikes().end())
            for (const auto& candidate : alike->second)
                if (path.empty()) path = findIndexed(candidate);
    }
    if (path.empty()) {
        path = fallbackFont();
        if (path.empty())
            ENGINE_LOGE("FontResolver", "no font file on this machine for \"%s\"; install fonts-dejavu-core",
                        fontName.c_str());
        else if (!fontName.empty())
            ENGINE_LOGW("FontResolver", "font \"%s\" not found; using %s", fontName.c_str(), path.c_str());
    }
    // Fallbacks and empty answers are stored too, which keeps the log to one line per name and
    // means a font installed later is not noticed until the directories are set again.
    answers_[fontName] = path;
    return path;
}

}  // namespace engine
