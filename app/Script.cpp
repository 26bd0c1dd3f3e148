/*
 * Turns script text into checked commands, or into one message that names the first bad line.
 * Loading takes in the whole source and hands it to the parser, which cuts the comment off each
 * line, splits the rest into words and lets the first word decide how the others are read. What
 * concerns a single line is settled while its command is filled in. The one rule that spans lines,
 * stores before frames, needs the line of the first frame command carried along the loop. A result
 * holds either the full list of commands or an error, not a partial list.
 */
#include "app/Script.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>

namespace lumetta {

namespace {

using Kind = ScriptCommand::Kind;

// '\r' counts as blank so that a script with CRLF line ends reads like one with plain line feeds.
// '\n' is not needed here, since getline has already taken it off.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// The words of a line, each with where it starts, so that "the rest of the line" can be taken.
struct Word {
    std::string text;
    std::size_t start;
};

// The offsets index the very string passed in, so a caller that cuts the rest of the line must use
// that same string. "tap 10 20" gives tap at 0, 10 at 4 and 20 at 7; a line of blanks gives no
// words.
std::vector<Word> splitWords(const std::string& line) {
    std::vector<Word> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i])) ++i;
        // Blanks at the end of the line lead here; without this check they would add an empty word
        // and upset the argument count.
        if (i >= line.size()) break;
        std::size_t start = i;
        while (i < line.size() && !isBlank(line[i])) ++i;
        words.push_back({line.substr(start, i - start), start});
    }
    return words;
}

std::string trimmed(const std::string& text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && isBlank(text[begin])) ++begin;
    while (end > begin && isBlank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

// The whole text must be a number: "1.5x" stops at the x and fails. strtod also accepts "inf" and
// "nan", which the finite check refuses. On failure out keeps its old value.
bool parseFloat(const std::string& text, double& out) {
    if (text.empty()) return false;
    // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
    // otherwise refuse a good number.
    errno = 0;
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    if (*end != '\0' || errno == ERANGE || !std::isfinite(value)) return false;
    out = value;
    return true;
}

// Both bounds are allowed values. "12.5" fails because reading stops at the point.
bool parseInteger(const std::string& text, long long low, long long high, long long& out) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    long long value = std::strtoll(text.c_str(), &end, 10);
    // Text too big for a long long comes back clamped to LLONG_MAX, which would pass when high is
    // LLONG_MAX, as it is for frame counts; only ERANGE tells the two apart.
    if (*end != '\0' || errno == ERANGE || value < low || value > high) return false;
    out = value;
    return true;
}

// Built once, on the first call, by turning ScriptCommand::keyword around, so the words are
// spelled in one place. A kind left out of the list here is refused as an unknown command even if
// it has a word.
const std::map<std::string, Kind>& keywords() {
    static const std::map<std::string, Kind> table = [] {
        std::map<std::string, Kind> t;
        for (Kind k : {Kind::Wait, Kind::Frames, Kind::Down, Kind::Move, Kind::Up, Kind::Cancel, Kind::Tap, Kind::Drag,
                       Kind::Key, Kind::Shot, Kind::Background, Kind::Foreground, Kind::Native, Kind::StoreBool,
                       Kind::StoreInt, Kind::StoreFloat, Kind::StoreString, Kind::ExpectScene})
            t[ScriptCommand::keyword(k)] = k;
        return t;
    }();
    return table;
}

// Parses one line that holds a command; "" on success, else what is wrong.
std::string parseCommand(const std::string& line, const std::vector<Word>& words, ScriptCommand& c) {
    // Needs at least one word; parse skips the lines that have none.
    const std::string& word = words[0].text;
    auto found = keywords().find(word);
    if (found == keywords().end()) return "unknown command '" + word + "'";
    c.kind = found->second;
    const std::size_t args = words.size() - 1;
    auto usage = [&word](const std::string& form) { return word + " takes " + form; };
    // Cuts from the line, not from the words, so blanks inside a value survive: in "store-string k
    // a  b" the third word starts at 15 and the result is "a  b", with both blanks.
    auto restFrom = [&](std::size_t index) { return trimmed(line.substr(words[index].start)); };
    auto number = [&](std::size_t index, double& out) { return parseFloat(words[index].text, out); };
    auto badNumber = [&](std::size_t index, const char* what) {
        return word + ": '" + words[index].text + "' is not " + what;
    };

    switch (c.kind) {
        case Kind::Wait: {
            if (args != 1) return usage("one number of seconds: wait S");
            // The number is read first, so the sign test sees the new value: "wait -1" parses and
            // is then refused, while "wait 0" is accepted.
            if (!number(1, c.seconds) || c.seconds < 0) return badNumber(1, "a number of seconds (0 or more)");
            return "";
        }
        case Kind::Frames: {
            long long n = 0;
            if (args != 1) return usage("one number of frames: frames N");
            if (!parseInteger(words[1].text, 0, LLONG_MAX, n))
                return badNumber(1, "a whole number of frames (0 or more)");
            // The lower bound of 0 means the value is the same in the unsigned type.
            c.frames = static_cast<uint64_t>(n);
            return "";
        }
        case Kind::Down:
        case Kind::Move:
        case Kind::Up:
        case Kind::Cancel:
        case Kind::Tap: {
            if (args != 2) return usage("a point: " + word + " X Y");
            double x = 0, y = 0;
            if (!number(1, x)) return badNumber(1, "a coordinate");
            if (!number(2, y)) return badNumber(2, "a coordinate");
            c.x = static_cast<float>(x);
            c.y = static_cast<float>(y);
            return "";
        }
        case Kind::Drag: {
            if (args != 5) return usage("two points and seconds: drag X1 Y1 X2 Y2 S");
            double v[4];
            // Words 1 to 4 fill v[0] to v[3], which leaves word 5 for the seconds.
            for (std::size_t i = 0; i < 4; ++i)
                if (!number(i + 1, v[i])) return badNumber(i + 1, "a coordinate");
            if (!number(5, c.seconds) || c.seconds < 0) return badNumber(5, "a number of seconds (0 or more)");
            c.x = static_cast<float>(v[0]);
            c.y = static_cast<float>(v[1]);
            c.x2 = static_cast<float>(v[2]);
            c.y2 = static_cast<float>(v[3]);
            return "";
        }
        case Kind::Key: {
            long long code = 0;
            if (args != 1) return usage("one key code: key CODE (6 is the back key)");
            if (!parseInteger(words[1].text, INT_MIN, INT_MAX, code)) return badNumber(1, "a whole-number key code");
            c.code = static_cast<int>(code);
            return "";
        }
        case Kind::Shot:
            if (args < 1) return usage("a file: shot FILE");
            c.name = restFrom(1);
            return "";
        case Kind::Background:
        case Kind::Foreground:
            if (args != 0) return word + " takes nothing after it";
            return "";
        case Kind::Native:
            if (args < 1) return usage("a native's name and maybe an argument: native NAME [ARG]");
            c.name = words[1].text;
            // Everything after the name is one argument: "native f a b" passes the single text "a
            // b".
            c.hasArgument = args >= 2;
            if (c.hasArgument) c.text = restFrom(2);
            return "";
        case Kind::ExpectScene:
            if (args != 1) return usage("one layer class name: expect-scene NAME");
            c.name = words[1].text;
            return "";
        case Kind::StoreBool:
        case Kind::StoreInt:
        case Kind::StoreFloat:
        case Kind::StoreString: {
            if (args < 2) return usage("a key and a value: " + word + " K V");
            c.name = words[1].text;
            const std::string value = restFrom(2);
            // Taken before the exact count below, because a string may hold several words:
            // "store-string k a b" is fine, "store-int k 1 2" is not.
            if (c.kind == Kind::StoreString) {
                c.text = value;
                return "";
            }
            // From here on the value is exactly the third word, so the word badNumber quotes is
            // the text that was parsed.
            if (args != 2) return usage("a key and one value: " + word + " K V");
            if (c.kind == Kind::StoreBool) {
                if (value == "true" || value == "1")
                    c.boolValue = true;
                else if (value == "false" || value == "0")
                    c.boolValue = false;
                else
                    return badNumber(2, "a bool (true, false, 1 or 0)");
            } else if (c.kind == Kind::StoreInt) {
                long long v = 0;
                if (!parseInteger(value, INT_MIN, INT_MAX, v))
                    return badNumber(2, "a whole number within the int range");
                c.intValue = static_cast<int>(v);
            } else {
                double v = 0;
                // Checked while still a double: 3.5e38 is finite there, so parseFloat accepts it,
                // but it is over this limit and is refused before the cast to float.
                if (!parseFloat(value, v) || std::fabs(v) > 3.4028234663852886e38) return badNumber(2, "a float");
                c.floatValue = static_cast<float>(v);
            }
            return "";
        }
    }
    // Each kind in the keyword table has a case that returns, so this is reached only if a kind
    // joins the table without one.
    return "unknown command '" + word + "'";
}

}  // namespace

std::string Script::sourceNameFor(const std::string& path) { return path == "-" ? "<stdin>" : path; }

Script::ParseResult Script::parse(const std::string& text, const std::string& sourceName) {
    ParseResult result;
    int firstFrameLine = 0;
    std::istringstream in(text);
    std::string line;
    // Blank and comment lines are counted too, so the numbers match what an editor shows.
    for (int number = 1; std::getline(in, line); ++number) {
        const std::size_t hash = line.find('#');
        // Cut before the words are split, so no value can hold a '#': "shot a#b.png" names the
        // file "a".
        if (hash != std::string::npos) line.erase(hash);
        const std::vector<Word> words = splitWords(line);
        if (words.empty()) continue;

        ScriptCommand command;
        command.line = number;
        std::string problem = parseCommand(line, words, command);
        if (problem.empty()) {
            if (ScriptCommand::isStore(command.kind) && firstFrameLine > 0)
                problem = std::string(ScriptCommand::keyword(command.kind)) +
                          " must come before the first frame (line " + std::to_string(firstFrameLine) +
                          " already runs frames)";
            if (ScriptCommand::runsFrames(command.kind) && firstFrameLine == 0) firstFrameLine = number;
        }
        if (!problem.empty()) {
            result.error = sourceName + ":" + std::to_string(number) + ": " + problem;
            // Drops the commands already parsed, so a caller cannot run the first part of a script
            // that failed.
            result.commands.clear();
            return result;
        }
        result.commands.push_back(std::move(command));
    }
    result.ok = true;
    return result;
}

Script::ParseResult Script::load(const std::string& path) {
    const std::string source = sourceNameFor(path);
    auto unreadable = [&source](const std::string& why) {
        ParseResult failed;
        failed.error = source + ": cannot read the script" + why;
        return failed;
    };
    std::string text;
    if (path == "-") {
        // Stream buffer iterators keep blanks and line breaks, which parse needs for its line
        // numbers.
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        if (std::cin.bad()) return unreadable(" from standard input");
    } else {
        // With an error code the directory test does not throw. A missing path simply gives false
        // and is reported by the open below, with the system's reason.
        std::error_code ignored;
        if (std::filesystem::is_directory(path, ignored)) return unreadable(": it is a directory");
        std::ifstream file(path, std::ios::binary);
        if (!file) return unreadable(std::string(": ") + std::strerror(errno));
        text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        if (file.bad()) return unreadable("");
    }
    return parse(text, source);
}

}  // namespace lumetta
