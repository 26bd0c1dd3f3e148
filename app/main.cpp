// The desktop program: the game in a window, or headless for tests and checks.
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/DesktopApp.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const lumetta::CommandLine::Result parsed = lumetta::CommandLine::parse(args);
    if (!parsed.ok) {
        std::fprintf(stderr, "lumetta: %s (lumetta --help lists the options)\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(lumetta::CommandLine::helpText().c_str(), stdout);
        return 0;
    }
    lumetta::DesktopApp app(parsed.options);
    return app.run();
}
