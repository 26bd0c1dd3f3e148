#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace lumetta {

// What the command line asked of the desktop program (see CommandLine for the syntax).
struct DesktopOptions {
    bool help = false;
    bool headless = false;
    // Plays the program's own engine demo scene instead of the game.
    bool demo = false;
    // "" when there is no script; "-" for standard input.
    std::string scriptPath;
    // "" when no picture is wanted at the end.
    std::string screenshotPath;
    bool trace = false;
    // Adds "frame N" lines; turns the trace on.
    bool traceFrames = false;
    // The writable directory and the resource root (defaults filled in by CommandLine).
    std::string dataDir;
    std::string resourcesDir;
    std::optional<uint64_t> seed;
    // Frames to run before the program ends; empty: no limit.
    std::optional<uint64_t> frames;
    // The window's size in pixels (window mode only).
    int windowWidth = 576;
    int windowHeight = 768;
};

}  // namespace lumetta
