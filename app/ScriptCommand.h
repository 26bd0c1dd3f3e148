#pragma once

#include <cstdint>
#include <string>

namespace lumetta {

// One parsed line of a script. Only the fields of its kind are meaningful.
struct ScriptCommand {
    enum class Kind {
        Wait,
        Frames,
        Down,
        Move,
        Up,
        Cancel,
        Tap,
        Drag,
        Key,
        Shot,
        Background,
        Foreground,
        Native,
        StoreBool,
        StoreInt,
        StoreFloat,
        StoreString,
        ExpectScene,
    };

    Kind kind = Kind::Frames;
    int line = 0;  // 1-based line in the script's source

    float x = 0.f, y = 0.f;    // Down, Move, Up, Cancel, Tap; Drag's start (design units)
    float x2 = 0.f, y2 = 0.f;  // Drag's end
    double seconds = 0.0;      // Wait, Drag
    uint64_t frames = 0;       // Frames
    int code = 0;              // Key

    // Shot: the file; Native: the native's name; Store*: the key; ExpectScene: the layer class.
    std::string name;
    // Native: the argument, when hasArgument; StoreString: the value.
    std::string text;
    bool hasArgument = false;
    bool boolValue = false;  // StoreBool
    int intValue = 0;        // StoreInt
    float floatValue = 0.f;  // StoreFloat

    // The command's word as written in a script ("store-int", "expect-scene", ...).
    static const char* keyword(Kind kind);
    // Whether the command runs at least one frame (wait, frames, and the touch and key commands).
    static bool runsFrames(Kind kind);
    // Whether the command writes the key-value store (store-bool, -int, -float, -string).
    static bool isStore(Kind kind);
};

}  // namespace lumetta
