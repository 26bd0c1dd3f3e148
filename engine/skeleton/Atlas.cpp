#include "engine/skeleton/Atlas.h"

#include <cstdlib>
#include <sstream>

namespace engine {

namespace {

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
    if (first.empty() || second.empty()) return false;
    char* end = nullptr;
    a = std::strtof(first.c_str(), &end);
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

    std::istringstream in(text);
    std::string raw;
    int lineNumber = 0;
    bool expectPage = true;
    Region* region = nullptr;
    while (std::getline(in, raw)) {
        ++lineNumber;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        const std::string line = trim(raw);
        if (line.empty()) {
            expectPage = true;
            region = nullptr;
            continue;
        }
        const bool indented = raw[0] == ' ' || raw[0] == '\t';
        const std::size_t colon = line.find(':');
        if (expectPage) {
            if (colon != std::string::npos || indented) return fail(lineNumber, "expected a page name");
            pages_.push_back(Page{line, Size()});
            expectPage = false;
            continue;
        }
        if (colon == std::string::npos) {
            regions_.push_back(Region());
            region = &regions_.back();
            region->name = line;
            region->page = pages_.size() - 1;
            continue;
        }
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
            if (key == "xy") region->xy = Vec2(a, b);
            else if (key == "size") region->size = Size(a, b);
            else if (key == "orig") region->original = Size(a, b);
            else region->offset = Vec2(a, b);
        }
    }
    if (pages_.empty()) return fail(lineNumber, "no page");
    for (Region& r : regions_)
        if (r.original.width <= 0.f || r.original.height <= 0.f) r.original = r.size;
    return true;
}

const Atlas::Region* Atlas::findRegion(const std::string& name) const {
    for (const Region& r : regions_)
        if (r.name == name) return &r;
    return nullptr;
}

}  // namespace engine
