/*
 * Turns atlas text into pages and regions, and finds regions by name. The text is first split into
 * lines; one pass then sorts them into page names, region names and "key: value" lines. The region
 * open at that moment decides where a key goes: to it, or to the last page when none is open. A
 * bad line leaves through a single failure path that empties both lists, so a caller gets a whole
 * atlas or none.
 */
#include "engine/skeleton/Atlas.h"

#include <cstdlib>
#include <sstream>

namespace engine {

namespace {

// Strips spaces and tabs only. A line made of nothing else comes back empty, which is how parse
// recognises a blank line.
std::string trim(const std::string& s) {
    const std::size_t first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return std::string();
    const std::size_t last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

// "a, b" or "a,b" as two numbers.
bool readPair(const std::string& value, float& a, float& b) {
    const std::size_t comma = value.find(',');
    if (comma == std::string::npos) return false;
    const std::string first = trim(value.substr(0, comma));
    const std::string second = trim(value.substr(comma + 1));
    // An empty half has to be refused here: strtof would stop at once on the terminator, which the
    // checks below take for a number read in full.
    if (first.empty() || second.empty()) return false;
    char* end = nullptr;
    a = std::strtof(first.c_str(), &end);
    // The number must use up its whole text, so "12px" fails. The same test on the second half
    // refuses "1, 2, 3", where "2, 3" is left after the first comma.
    if (*end != '\0') return false;
    b = std::strtof(second.c_str(), &end);
    return *end == '\0';
}

}  // namespace

bool Atlas::parse(const std::string& text, std::string* error) {
    pages_.clear();
    regions_.clear();
    auto fail = [&](int line, const std::string& why) {
        if (error) *error = "line " + std::to_string(line) + ": " + why;
        pages_.clear();
        regions_.clear();
        return false;
    };

    std::vector<std::string> lines;
    {
        std::istringstream in(text);
        std::string raw;
        while (std::getline(in, raw)) {
            if (!raw.empty() && raw.back() == '\r') raw.pop_back();
            lines.push_back(raw);
        }
    }
    auto isIndented = [](const std::string& raw) { return !raw.empty() && (raw[0] == ' ' || raw[0] == '\t'); };
    // A page header line: "key: value" at the start of the line.
    auto isPageLine = [&](std::size_t i) { return !isIndented(lines[i]) && lines[i].find(':') != std::string::npos; };

    int lineNumber = 0;
    bool afterBlank = true;
    Region* region = nullptr;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        lineNumber = static_cast<int>(i) + 1;
        const std::string& raw = lines[i];
        const std::string line = trim(raw);
        if (line.empty()) {
            afterBlank = true;
            continue;
        }
        const bool indented = isIndented(raw);
        const std::size_t colon = line.find(':');
        const bool nameLine = colon == std::string::npos && !indented;
        // The first line that is not blank has to open a page, because a region needs a page to
        // refer to.
        bool startsPage = pages_.empty();
        if (!startsPage && afterBlank && nameLine) {
            // A blank line may end a page or just sit between regions: a name followed by page
            // header lines starts a page.
            std::size_t next = i + 1;
            while (next < lines.size() && trim(lines[next]).empty()) ++next;
            // After a blank line, "b.png" followed by "size: 32,32" opens a page, while "arm"
            // followed by an indented "rotate: false" stays a region.
            startsPage = next < lines.size() && isPageLine(next);
        }
        afterBlank = false;
        if (startsPage) {
            if (!nameLine) return fail(lineNumber, "expected a page name");
            pages_.push_back(Page{line, Size()});
            // With no region open, the key lines that follow go to the new page.
            region = nullptr;
            continue;
        }
        if (nameLine) {
            regions_.push_back(Region());
            // Points into regions_, where a later push_back may move the elements, so it is set
            // anew after each one.
            region = &regions_.back();
            region->name = line;
            region->page = pages_.size() - 1;
            continue;
        }
        if (colon == std::string::npos) return fail(lineNumber, "expected \"key: value\"");
        const std::string key = trim(line.substr(0, colon));
        const std::string value = trim(line.substr(colon + 1));
        if (!region) {
            if (key == "size") {
                float w = 0, h = 0;
                if (!readPair(value, w, h)) return fail(lineNumber, "page size is not \"w, h\"");
                pages_.back().size = Size(w, h);
            }
            continue;  // format, filter, repeat and anything newer
        }
        float a = 0, b = 0;
        if (key == "rotate") {
            region->rotated = value == "true" || value == "90";
        } else if (key == "xy" || key == "size" || key == "orig" || key == "offset") {
            if (!readPair(value, a, b)) return fail(lineNumber, key + " of " + region->name + " is not two numbers");
            if (key == "xy")
                region->xy = Vec2(a, b);
            else if (key == "size")
                region->size = Size(a, b);
            else if (key == "orig")
                region->original = Size(a, b);
            else
                region->offset = Vec2(a, b);
        }
    }
    if (pages_.empty()) return fail(lineNumber, "no page");
    // Without a usable "orig" the picture counts as untrimmed. If either side is missing both are
    // replaced, so the two always come from the same source.
    for (Region& r : regions_)
        if (r.original.width <= 0.f || r.original.height <= 0.f) r.original = r.size;
    return true;
}

// The pointer refers into regions_ and is good only until the next parse or the end of this atlas.
const Atlas::Region* Atlas::findRegion(const std::string& name) const {
    for (const Region& r : regions_)
        if (r.name == name) return &r;
    return nullptr;
}

}  // namespace engine
