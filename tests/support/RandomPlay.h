#pragma once

#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace testsupport {

// A step a player takes on purpose: what it does and its script lines (design units, with the
// waits the scene needs before it takes the next input). Random play takes these often enough to
// get through the scenes; where a step does not fit the running scene it is only more taps.
struct PlayStep {
    const char* what;
    const char* lines;
};

// The steps of the scenes on main (the menus' layers are squeezed to 0.85 about y 512, so their
// buttons sit a little off their layout positions). A new scene's steps go here.
inline const std::vector<PlayStep>& playSteps() {
    static const std::vector<PlayStep> steps = {
        {"splash: play, then the menu's input gate", "tap 398 236\nwait 3.6\n"},
        {"main menu: play", "tap 349 589\nwait 1.05\n"},
        {"character: the left princess, confirmed", "tap 130 354\ntap 130 354\nwait 4.1\n"},
        {"character: the right princess, confirmed", "tap 600 354\ntap 600 354\nwait 4.1\n"},
        {"level map: spa", "tap 214 257\nwait 2.1\n"},
        {"level map: hair salon", "tap 608 321\nwait 2.1\n"},
        {"level map: make-up", "tap 104 493\nwait 2.1\n"},
        {"level map: dress-up", "tap 574 597\nwait 2.1\n"},
        {"level map: camera", "tap 253 687\nwait 2.1\n"},
        {"home", "tap 56 971\nwait 1.05\n"},
        {"language", "tap 156 971\nwait 0.5\n"},
        {"next", "tap 700 956\nwait 1.6\n"},
        {"tool panel: a page on", "tap 718 75\nwait 0.4\n"},
        {"tool panel: a tool", "tap 384 75\nwait 0.4\n"},
        {"across the hair", "drag 230 640 360 790 0.5\n"},
        {"make-up: a tool and its first choice", "tap 528 54\ntap 670 802\n"},
        {"make-up: the tool page on", "tap 718 67\nwait 0.45\n"},
        {"make-up: next", "tap 555 980\nwait 1.1\n"},
        {"dress-up: a category and its first choice", "tap 59 612\ntap 697 703\nwait 1.05\n"},
        {"dress-up: the category page on", "tap 59 225\n"},
    };
    return steps;
}

// A script of random player input from launch: steps, taps, drags, touches
// cancelled half-way, back keys, trips to the background and pauses, from a fixed seed (the same
// seed gives the same script on every machine). `events` counts the commands after the first
// frame.
inline std::string randomPlayScript(uint32_t seed, int events) {
    std::mt19937 rng(seed);
    auto below = [&rng](uint32_t n) { return static_cast<uint32_t>(rng() % n); };
    auto coordinate = [&below](uint32_t extent) { return std::to_string(below(extent)); };
    auto seconds = [&below](uint32_t tenths) { return std::to_string(0.1 + below(tenths) / 10.0).substr(0, 3); };
    const auto& steps = playSteps();

    std::ostringstream out;
    out << "# random play, seed " << seed << "\nframes 1\n";
    for (int i = 0; i < events; ++i) {
        const uint32_t roll = below(100);
        if (roll < 45) {
            const PlayStep& step = steps[below(static_cast<uint32_t>(steps.size()))];
            out << "# " << step.what << '\n' << step.lines;
        } else if (roll < 57) {
            out << "tap " << coordinate(768) << ' ' << coordinate(1024) << '\n';
        } else if (roll < 67) {
            out << "drag " << coordinate(768) << ' ' << coordinate(1024) << ' ' << coordinate(768) << ' '
                << coordinate(1024) << " 0." << 1 + below(9) << '\n';
        } else if (roll < 72) {
            out << "down " << coordinate(768) << ' ' << coordinate(1024) << "\nmove " << coordinate(768) << ' '
                << coordinate(1024) << "\ncancel " << coordinate(768) << ' ' << coordinate(1024) << '\n';
        } else if (roll < 76) {
            out << "key 6\n";
        } else if (roll < 79) {
            out << "background\nwait " << seconds(20) << "\nforeground\n";
        } else {
            out << "wait " << seconds(20) << '\n';
        }
    }
    return out.str();
}

}  // namespace testsupport
