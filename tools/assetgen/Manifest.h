#pragma once

#include <map>
#include <string>
#include <vector>

namespace assetgen {

// One row of the manifest: a file, or a numbered family of files ("%d" in the pattern).
//
//   pattern | range | size | kind | key=value ...
//
// range is "-" for a single file or "a-b" for the family members a to b; a pattern with two
// "%d" takes "a-b x c-d": the first number runs from a to b and, for each, the second from c to
// d. size is "WxH" for a picture, a duration such as "1.5s" for a sound, "-" for anything else.
struct Row {
    std::string pattern;
    int from = 0, to = 0;
    int from2 = 0, to2 = 0;  // the second number's range; both 0 for a one-number family
    bool family = false;
    int width = 0, height = 0;
    double seconds = 0;
    std::string kind;
    std::map<std::string, std::string> params;
    int line = 0;

    std::string param(const std::string& key, const std::string& fallback = "") const;
    double number(const std::string& key, double fallback) const;
};

// One file to make: a row with its family number filled in.
struct Item {
    std::string name;
    int index = 0;   // the family number, 0 for a single file
    int index2 = 0;  // the second family number of a two-number family, else 0
    const Row* row = nullptr;
};

class Manifest {
public:
    // Reads the manifest; on a malformed row prints the line and returns false.
    bool load(const std::string& path);
    const std::vector<Row>& rows() const { return rows_; }
    std::vector<Item> items() const;

private:
    std::vector<Row> rows_;
};

// The name of family member n: every "%d" of the pattern replaced by n.
std::string expandPattern(const std::string& pattern, int n);
// The name of member (n, m) of a two-number family: the first "%d" becomes n, the second m.
std::string expandPattern(const std::string& pattern, int n, int m);

}  // namespace assetgen
