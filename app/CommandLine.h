#pragma once

#include <string>
#include <vector>

#include "app/DesktopOptions.h"

namespace lumetta {

// The desktop program's command line.
//
// Options take their value as the next argument ("--window 576x768"). A later option of the same
// name replaces an earlier one. Anything that is not a known option, a missing or malformed value,
// or --window together with --headless (whose size is fixed) is an error: one message naming the
// argument, and the program exits with status 2.
class CommandLine {
public:
    struct Result {
        bool ok = false;
        DesktopOptions options;
        std::string error;  // when !ok: one line, without the program's name
    };

    // args excludes the program name. Defaults come from the environment (the data directory) and
    // from the build (the resource root).
    static Result parse(const std::vector<std::string>& args);

    // The text --help prints.
    static std::string helpText();

    // The user's data directory with the program's folder: $XDG_DATA_HOME/lumetta, else
    // $HOME/.local/share/lumetta, else /tmp/lumetta.
    static std::string defaultDataDir();
    // The resource root the build knows (the source tree's Resources folder).
    static std::string defaultResourcesDir();
};

}  // namespace lumetta
