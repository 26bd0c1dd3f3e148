/*
 * Reads the asset list, a text table with one row per line and five columns split by '|', and
 * expands it into the files to make. Loading trims and splits a line, fills a Row from its columns
 * and stops at the first bad one with a message giving its line number. Listing the items then
 * turns a numbered family into one Item per number, each pointing back at its row.
 */
#include "Manifest.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace assetgen {

namespace {

std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

std::string unquote(const std::string& s) {
    // The length check leaves a lone quote mark, which is both first and last character, as it is.
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return s.substr(1, s.size() - 2);
    return s;
}

// Splits on '|' outside double quotes.
std::vector<std::string> splitColumns(const std::string& line) {
    std::vector<std::string> out;
    std::string cur;
    bool quoted = false;
    for (char c : line) {
        // The marks stay in the text, because unquote and parseParams still need them.
        if (c == '"') quoted = !quoted;
        if (c == '|' && !quoted) {
            out.push_back(trim(cur));
            cur.clear();
            continue;
        }
        cur += c;
    }
    out.push_back(trim(cur));
    return out;
}

// Reads key=value pairs, where a value in quotes may hold blanks. Empty text is fine, and a
// repeated key keeps its last value. A key without '=' or an unclosed quote returns false, with
// the pairs read so far left in the map.
bool parseParams(const std::string& text, std::map<std::string, std::string>& out) {
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        if (i >= text.size()) break;
        size_t eq = text.find('=', i);
        if (eq == std::string::npos) return false;
        std::string key = text.substr(i, eq - i);
        i = eq + 1;
        std::string value;
        if (i < text.size() && text[i] == '"') {
            size_t end = text.find('"', i + 1);
            if (end == std::string::npos) return false;
            value = text.substr(i + 1, end - i - 1);
            i = end + 1;
        } else {
            size_t end = text.find_first_of(" \t", i);
            if (end == std::string::npos) end = text.size();
            value = text.substr(i, end - i);
            i = end;
        }
        out[key] = value;
    }
    return true;
}

}  // namespace

std::string Row::param(const std::string& key, const std::string& fallback) const {
    auto it = params.find(key);
    return it == params.end() ? fallback : it->second;
}

// The fallback covers only a missing key; a value that is present but does not start with a number
// makes std::stod throw.
double Row::number(const std::string& key, double fallback) const {
    auto it = params.find(key);
    return it == params.end() ? fallback : std::stod(it->second);
}

namespace {

// Replaces the "%d"s in turn with the numbers; past the last number the last one repeats.
std::string fillNumbers(const std::string& pattern, const std::vector<int>& numbers) {
    std::string out;
    size_t used = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 'd') {
            // With {3, 5} the pattern a_%d_%d gives a_3_5, with {3} it gives a_3_3. The list must
            // not be empty, or size() - 1 would wrap round.
            out += std::to_string(numbers[std::min(used++, numbers.size() - 1)]);
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

size_t countNumbers(const std::string& pattern) {
    size_t n = 0;
    for (size_t at = pattern.find("%d"); at != std::string::npos; at = pattern.find("%d", at + 2)) ++n;
    return n;
}

}  // namespace

std::string expandPattern(const std::string& pattern, int n) { return fillNumbers(pattern, {n}); }

std::string expandPattern(const std::string& pattern, int n, int m) { return fillNumbers(pattern, {n, m}); }

// Rows are added to those already held, and the rows before a bad one stay.
bool Manifest::load(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read\n", path.c_str());
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::string t = trim(line);
        if (t.empty() || t[0] == '#') continue;
        auto cols = splitColumns(t);
        if (cols.size() != 5) {
            std::fprintf(stderr, "%s:%d: expected 5 columns, got %zu\n", path.c_str(), number, cols.size());
            return false;
        }
        Row row;
        row.line = number;
        row.pattern = unquote(cols[0]);
        if (cols[1] != "-") {
            const bool two = countNumbers(row.pattern) == 2;
            // sscanf returns how many numbers it read, and that has to match the pattern: "1-5"
            // gives 2 and leaves the second range at 0 to 0, so the check on it passes.
            const int read = std::sscanf(cols[1].c_str(), "%d-%d x %d-%d", &row.from, &row.to, &row.from2, &row.to2);
            if (read != (two ? 4 : 2) || row.to < row.from || row.to2 < row.from2) {
                std::fprintf(stderr, "%s:%d: bad range '%s' (a two-number name takes \"a-b x c-d\")\n", path.c_str(),
                             number, cols[1].c_str());
                return false;
            }
            row.family = true;
        }
        if (cols[2] != "-") {
            if (cols[2].back() == 's') {
                // std::stod stops at the trailing 's', so "1.5s" becomes 1.5.
                row.seconds = std::stod(cols[2]);
            } else if (std::sscanf(cols[2].c_str(), "%dx%d", &row.width, &row.height) != 2) {
                std::fprintf(stderr, "%s:%d: bad size '%s'\n", path.c_str(), number, cols[2].c_str());
                return false;
            }
        }
        row.kind = cols[3];
        if (!parseParams(cols[4], row.params)) {
            std::fprintf(stderr, "%s:%d: bad parameters\n", path.c_str(), number);
            return false;
        }
        rows_.push_back(row);
    }
    return true;
}

// The items point into rows_, so they are good only while the manifest lives and is not loaded
// again. The second number runs fastest: 1-2 x 1-3 gives (1, 1), (1, 2), (1, 3), then (2, 1).
std::vector<Item> Manifest::items() const {
    std::vector<Item> out;
    for (const Row& row : rows_) {
        if (!row.family) {
            out.push_back({row.pattern, 0, 0, &row});
            continue;
        }
        for (int n = row.from; n <= row.to; ++n) {
            if (row.to2 == 0) {
                out.push_back({expandPattern(row.pattern, n), n, 0, &row});
                continue;
            }
            for (int m = row.from2; m <= row.to2; ++m) out.push_back({expandPattern(row.pattern, n, m), n, m, &row});
        }
    }
    return out;
}

}  // namespace assetgen
