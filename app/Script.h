#pragma once

#include <string>
#include <vector>

#include "app/ScriptCommand.h"

namespace lumetta {

// A script for the desktop program: one command a line, "#" starts a comment (anywhere on the
// line), blank lines are skipped, words are separated by blanks.
//
// The whole script is read and checked before anything runs, so a mistake on any line stops the
// program before the game starts: the message is "SOURCE:LINE: what is wrong". Checked then:
// the command word, the number and form of its arguments (finite numbers; seconds, frame counts
// not negative; integers within range; bools true/false/1/0), and that store commands come
// before the first command that runs a frame. The values of shot, native and store-string are
// the rest of the line, so they may hold spaces; a comment still ends them.
class Script {
public:
    struct ParseResult {
        bool ok = false;
        std::vector<ScriptCommand> commands;
        std::string error;  // when !ok: "SOURCE:LINE: ..." (or "SOURCE: ..." when unreadable)
    };

    // sourceName names the script in messages (its path, or "<stdin>").
    static ParseResult parse(const std::string& text, const std::string& sourceName);
    // Reads the whole file first ("-" reads standard input to its end), then parses it.
    static ParseResult load(const std::string& path);

    // The name messages use for a script path ("<stdin>" for "-").
    static std::string sourceNameFor(const std::string& path);
};

}  // namespace lumetta
