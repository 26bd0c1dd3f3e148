// The two property-list tables and the default hair table.
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Generators.h"
#include "Layout.h"

namespace assetgen {

namespace {

// The language order of the table's arrays: entry i of every array is the text in language i.
const char* const kCodes[55] = {"ad", "af", "ar", "be", "bg", "bn", "bs", "ca", "cs", "da", "de", "el", "em", "en",
                                "eo", "es", "et", "fa", "fi", "fr", "he", "hi", "hr", "hu", "id", "it", "ja", "ka",
                                "kn", "ko", "lt", "lv", "mk", "mr", "nl", "no", "pa", "pl", "pt", "px", "ro", "ru",
                                "sk", "sl", "sq", "sr", "sv", "ta", "te", "th", "tr", "uk", "ur", "vi", "zh"};

// Works one byte at a time on the input, so an ampersand it has just written is not escaped again:
// "R&B <3" becomes "R&amp;B &lt;3". Quotes pass through because the results are used as element
// text, not inside attributes. Bytes of multi-byte UTF-8 characters cannot equal the three tested
// characters, so they stay whole.
std::string xmlEscape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

// Leaves the plist element open: a caller must write one dict after it and then the closing plist
// tag.
const char* kHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n";

// Binary mode keeps the newlines as written on every platform. If the open fails, the stream is
// already in a failed state, the output does nothing and the result is false.
bool writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

// Rounds to two decimals, so 3.14159 gives "3.14" and 2 gives "2.00".
std::string fmt2(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

}  // namespace

// Parses and checks the whole table first, then writes it; a malformed line, an unknown or
// repeated language, or a key without English text ends the run with false.
bool makeTexts(const std::string& tablePath, const std::string& outPath) {
    // The table: "[Key]" starts a key, then one "code = text" line per language; a language
    // without a line gets the English text.
    std::ifstream in(tablePath);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read\n", tablePath.c_str());
        return false;
    }
    // Key, then language code, then text. The outer map is sorted, so keys come out in byte order
    // and not in the order of the table.
    std::map<std::string, std::map<std::string, std::string>> texts;
    std::string line, key;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before blank lines and comments are skipped, so the number in a message matches
        // the line in the file.
        ++number;
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '[') {
            key = line.substr(1, line.find(']') - 1);
            // Creates the entry even if no text follows, so that a key with no lines is caught by
            // the English check below. A header that appears again continues the same entry.
            texts[key];
            continue;
        }
        // Splits at the first " = ", so the text itself may contain another one. A text line
        // before the first header finds key empty and is refused here too.
        size_t eq = line.find(" = ");
        if (eq == std::string::npos || key.empty()) {
            std::fprintf(stderr, "%s:%d: expected 'code = text'\n", tablePath.c_str(), number);
            return false;
        }
        std::string code = line.substr(0, eq);
        while (!code.empty() && code.front() == ' ') code.erase(code.begin());
        bool known = false;
        for (auto* c : kCodes) known |= code == c;
        if (!known) {
            std::fprintf(stderr, "%s:%d: unknown language '%s'\n", tablePath.c_str(), number, code.c_str());
            return false;
        }
        // Without this test the later line would silently replace the earlier one.
        if (texts[key].count(code)) {
            std::fprintf(stderr, "%s:%d: '%s' given twice\n", tablePath.c_str(), number, code.c_str());
            return false;
        }
        // Skips the three characters of the separator: in "en = Hello", eq is 2 and the text
        // starts at 5. Spaces beyond that are kept.
        texts[key][code] = line.substr(eq + 3);
    }
    // Built in memory, so a key that fails the English check leaves an existing output file as it
    // was.
    std::ostringstream out;
    out << kHeader << "<dict>\n";
    for (auto& [k, byCode] : texts) {
        if (!byCode.count("en")) {
            std::fprintf(stderr, "%s: key '%s' has no English text\n", tablePath.c_str(), k.c_str());
            return false;
        }
        out << "\t<key>" << xmlEscape(k) << "</key>\n\t<array>\n";
        // Walks kCodes and not byCode, because a text's position in the array is what tells its
        // language; each array therefore has 55 strings, gaps included.
        for (auto* c : kCodes) {
            auto it = byCode.find(c);
            out << "\t\t<string>" << xmlEscape(it == byCode.end() ? byCode["en"] : it->second) << "</string>\n";
        }
        out << "\t</array>\n";
    }
    out << "</dict>\n</plist>\n";
    return writeFile(outPath, out.str());
}

bool makeHairConfig(const std::string& outPath) {
    std::ostringstream out;
    out << kHeader << "<dict>\n";
    for (const auto& p : salon::faceParts()) {
        out << "\t<key>" << p.key << "</key>\n\t<dict>\n"
            << "\t\t<key>PosX</key>\n\t\t<string>" << fmt2(p.x) << "</string>\n"
            << "\t\t<key>PosY</key>\n\t\t<string>" << fmt2(p.y) << "</string>\n\t</dict>\n";
    }
    const HairLayout& hair = hairLayout();
    // Writes one layer as two dicts, PosX and PosY, both keyed by strand index; the index is what
    // ties the two halves of a point together. Strands at (1.5, 2) and (3, 4) give PosX 0: 1.50,
    // 1: 3.00 and PosY 0: 2.00, 1: 4.00. Names go out unescaped, so they must hold no markup
    // characters.
    auto layer = [&out](const char* name, const std::vector<Strand>& strands) {
        out << "\t<key>" << name << "</key>\n\t<dict>\n";
        for (int axis = 0; axis < 2; ++axis) {
            out << "\t\t<key>" << (axis ? "PosY" : "PosX") << "</key>\n\t\t<dict>\n";
            for (size_t i = 0; i < strands.size(); ++i)
                out << "\t\t\t<key>" << i << "</key>\n\t\t\t<string>"
                    << fmt2(axis ? strands[i].tableY : strands[i].tableX) << "</string>\n";
            out << "\t\t</dict>\n";
        }
        out << "\t</dict>\n";
    };
    layer("FrontHair", hair.front);
    layer("BackHair", hair.back);
    out << "</dict>\n</plist>\n";
    return writeFile(outPath, out.str());
}

bool writeDefaultHairTable(const std::string& outPath) {
    std::ostringstream out;
    out << "# A default hair table that suits the strand roots of HairSalonConfig.plist and the\n"
           "# face pictures (written by assetgen; the salon's code may take it over as it is).\n"
           "# One row per strand: layer, index, rotation (degrees, clockwise, 0 up), length factor,\n"
           "# style (1 straight, 3 soft curl). Every row's colour is (184, 134, 111).\n"
           "# Also listed: where the root shows on the tall screen (after the nudges), design units.\n";
    const HairLayout& hair = hairLayout();
    // Numbers the strands by their place in the same vectors makeHairConfig uses, so a layer and
    // index mean the same strand in both files. The root printed here is x, y, while the plist
    // holds tableX, tableY.
    auto rows = [&out](const char* name, const std::vector<Strand>& strands) {
        for (size_t i = 0; i < strands.size(); ++i) {
            char buf[160];
            std::snprintf(buf, sizeof buf, "%s %3zu %12.6f %.6f %d   # root %.2f, %.2f\n", name, i, strands[i].rotation,
                          strands[i].length, strands[i].style, strands[i].x, strands[i].y);
            out << buf;
        }
    };
    rows("front", hair.front);
    // The trailing space pads the name to the width of "front" and keeps the columns aligned.
    rows("back ", hair.back);
    return writeFile(outPath, out.str());
}

}  // namespace assetgen
