/*
 * Turns the argument list into a result holding the options or an error message, and composes the
 * help text. Defaults are filled in first, then a single left-to-right pass overwrites them, so a
 * repeated option keeps its last value, and the first bad argument ends the pass. Conflicts
 * between options are judged only after the pass, which makes their order irrelevant. The help
 * takes its default data and resource directories from the same functions the parser starts from,
 * so both agree.
 */
#include "app/CommandLine.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "app/DesktopHost.h"

#ifndef LUMETTA_DEFAULT_RESOURCES
#define LUMETTA_DEFAULT_RESOURCES "Resources"
#endif

namespace lumetta {

namespace {

// A whole decimal number without sign, blanks or trailing text.
bool parseUnsigned(const std::string& text, uint64_t& out) {
    // The largest 64-bit value, 18446744073709551615, has 20 digits, so longer text is refused
    // even when it is only leading zeros.
    if (text.empty() || text.size() > 20) return false;
    // strtoull itself would skip blanks and accept a sign, turning "-1" into the largest value, so
    // the characters are checked first.
    for (char c : text)
        if (c < '0' || c > '9') return false;
    // strtoull sets errno on overflow but does not clear it on success; without this reset an
    // older ERANGE would reject a good number.
    errno = 0;
    char* end = nullptr;
    unsigned long long value = std::strtoull(text.c_str(), &end, 10);
    // Twenty digits can still overflow: 99999999999999999999 passes the checks above and is caught
    // here. The output is written only on success.
    if (errno == ERANGE || *end != '\0') return false;
    out = value;
    return true;
}

// "WxH" with both sides positive and no larger than any screen we would open.
bool parseWindowSize(const std::string& text, int& width, int& height) {
    constexpr uint64_t kLargest = 16384;
    // Splits at the first x: "576x768" gives 576 and 768, while "5x6x7" leaves "6x7" for the
    // height, which the digit check refuses. A missing side is empty text and fails too.
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    uint64_t w = 0, h = 0;
    if (!parseUnsigned(text.substr(0, x), w) || !parseUnsigned(text.substr(x + 1), h)) return false;
    // The range is checked on the 64-bit values, so the casts to int below cannot lose anything;
    // 16384 itself is accepted.
    if (w == 0 || h == 0 || w > kLargest || h > kLargest) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

}  // namespace

std::string CommandLine::defaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A variable set to empty text counts as unset; otherwise the path would come out as
    // "/lumetta" at the root.
    if (xdg && *xdg) return std::string(xdg) + "/lumetta";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.local/share/lumetta";
    return "/tmp/lumetta";
}

std::string CommandLine::defaultResourcesDir() { return LUMETTA_DEFAULT_RESOURCES; }

// Returns the options with ok set, or ok false with a message. On failure the options still hold
// what was read before the bad argument, so ok has to be looked at first.
CommandLine::Result CommandLine::parse(const std::vector<std::string>& args) {
    Result result;
    DesktopOptions& o = result.options;
    o.dataDir = defaultDataDir();
    o.resourcesDir = defaultResourcesDir();
    // Remembers that a size was asked for, since the size fields alone cannot tell an explicit
    // 576x768 from the default.
    bool windowGiven = false;

    auto fail = [&result](const std::string& message) {
        result.ok = false;
        result.error = message;
        return result;
    };

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Options with a value take the next argument, whatever it looks like ("-" is stdin).
        auto value = [&](std::string& out) {
            // Stepping i below makes the loop skip the value. With nothing left, i and out stay as
            // they were.
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (arg == "--help") {
            o.help = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--demo") {
            o.demo = true;
        } else if (arg == "--trace") {
            o.trace = true;
        } else if (arg == "--trace-frames") {
            o.trace = true;
            o.traceFrames = true;
        } else if (arg == "--script") {
            if (!value(v) || v.empty()) return fail("--script needs a file (- for standard input)");
            o.scriptPath = v;
        } else if (arg == "--screenshot") {
            if (!value(v) || v.empty()) return fail("--screenshot needs a file");
            o.screenshotPath = v;
        } else if (arg == "--data") {
            // Only empty text is refused; whether the directory exists is not looked at here,
            // unlike for --resources.
            if (!value(v) || v.empty()) return fail("--data needs a directory");
            o.dataDir = v;
        } else if (arg == "--resources") {
            if (!value(v) || v.empty()) return fail("--resources needs a directory");
            // The overload with an error code does not throw on a file system error: a path that
            // cannot be examined, for example for lack of permission, gives false and is reported
            // as missing.
            std::error_code ignored;
            if (!std::filesystem::is_directory(v, ignored)) return fail("--resources " + v + ": no such directory");
            o.resourcesDir = v;
        } else if (arg == "--seed") {
            uint64_t seed = 0;
            if (!value(v)) return fail("--seed needs a number");
            if (!parseUnsigned(v, seed))
                return fail("--seed " + v + ": give a whole number from 0 to 18446744073709551615");
            o.seed = seed;
        } else if (arg == "--frames") {
            uint64_t frames = 0;
            if (!value(v)) return fail("--frames needs a number");
            if (!parseUnsigned(v, frames)) return fail("--frames " + v + ": give a whole number of frames (0 or more)");
            o.frames = frames;
        } else if (arg == "--window") {
            if (!value(v)) return fail("--window needs a size such as 576x768");
            if (!parseWindowSize(v, o.windowWidth, o.windowHeight))
                return fail("--window " + v + ": give the size as WIDTHxHEIGHT in pixels, such as 576x768");
            windowGiven = true;
        } else if (!arg.empty() && arg[0] == '-') {
            // A lone "-" lands here too: it means standard input only as the value of --script.
            return fail("unknown option " + arg);
        } else {
            return fail("unexpected argument " + arg + " (options start with --)");
        }
    }
    // Help is looked at only after every argument has been read, so "--help --bogus" still fails,
    // but before the conflict check, so "--help --headless --window 576x768" succeeds.
    if (o.help) {
        result.ok = true;
        return result;
    }
    if (windowGiven && o.headless)
        return fail("--window cannot be used with --headless: a headless run is always 768x1024");
    result.ok = true;
    return result;
}

std::string CommandLine::helpText() {
    // Raw string literals keep line breaks and spaces exactly as typed, so a comment or
    // indentation added inside would be printed. The text is cut where a directory found at run
    // time is inserted.
    return R"(Usage: lumetta [OPTION]...
Plays Lumetta in a 3:4 window: the mouse is the finger (left button down, move, up), Escape or
Backspace is the back key (code 6); the picture keeps its shape in a window of any size. Losing
the window's focus or minimising it sends the game to the background (nothing is drawn there);
regaining it brings the game back. Closing the window quits.

The photo booth's save button copies the photo into the gallery: a Lumetta folder in the pictures
folder the desktop names (XDG_PICTURES_DIR, else its line in ~/.config/user-dirs.dirs), else in
~/Pictures. For this user, saved photos go to )" +
           DesktopHost::defaultPicturesDir() + R"(

Options:
  --headless         no window: an offscreen GL context at 768x1024, no sound; the program ends
                     when its script ends or after --frames N (with neither, after one frame)
  --script FILE      drive the game from a script (below); - reads standard input
  --screenshot FILE  write the last frame as a PNG when the program ends
  --trace            print trace lines (below) on standard output, and nothing else there
  --trace-frames     the trace with a "frame N" line before each frame
  --data DIR         the writable directory (key-value store, "Image_Save.png");
                     default: )" +
           defaultDataDir() + R"(
  --resources DIR    the resource root; default: )" +
           defaultResourcesDir() + R"(
  --seed N           seed both random sources, so that a run can be repeated
  --frames N         end after N frames (window mode too)
  --window WxH       the window's size in pixels (default 576x768)
  --demo             play the engine's own demo scene (sprites, a label, particles, a render
                     texture) instead of the game
  --help             print this text

Script: one command a line, # starts a comment; X Y are design units (768x1024, origin bottom
left, y up); time advances only by the commands that run frames.
  wait S                     run frames for S seconds
  frames N                   run N frames
  down X Y | move X Y | up X Y | cancel X Y
                             touch began / moved / ended / cancelled at the point, then one frame
  tap X Y                    down, one frame, up, one frame
  drag X1 Y1 X2 Y2 S         down at the first point, a move each frame along the line for S
                             seconds, up at the second point
  key CODE                   key pressed and released (6 is the back key), then one frame
  shot FILE                  write the current frame as a PNG
  background | foreground    the app goes to the background / comes back
  native NAME [ARG]          call the host-to-game native NAME from another thread
                             (e.g. native ScaleMyView 80)
  store-bool K V | store-int K V | store-float K V | store-string K V
                             write the key-value store before the game reads it (only before the
                             first frame; a string value is the rest of the line)
  expect-scene NAME          fail unless the running scene's layer class is NAME

Trace lines: frame N (only with --trace-frames) | scene NAME | transition SECONDS NAME |
  effect play ID FILE loop=0|1 | effect stop ID | effect stopall | effect pauseall |
  effect resumeall | effect volume V | music play FILE loop=0|1 | music stop | music pause |
  music resume | music volume V | host CLASS METHOD SIGNATURE [ARG] [missing] |
  store set KEY TYPE VALUE | store flush | log PRIORITY TAG TEXT | file write PATH ok|failed |
  nodes live N (the last line: nodes still alive once the scene is gone; 0 when none leaked)

Exit status: 0 done; 1 an expect-scene failed; 2 a bad option, an unreadable script, a script
error (the message names the line) or no display for a window; 3 no GL context could be made.
)";
}

}  // namespace lumetta
