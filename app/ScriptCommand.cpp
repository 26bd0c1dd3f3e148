/*
 * Holds the facts about each command kind that the parser and the runner share: its word in a
 * script, whether it counts as running frames, and whether it is a store command.
 */
#include "app/ScriptCommand.h"

namespace lumetta {

// The parser builds its lookup table from these words and both sides quote them in messages, so
// changing one changes the script language. Two kinds must not share a word, or the later one
// would replace the earlier in that table.
const char* ScriptCommand::keyword(Kind kind) {
    switch (kind) {
        case Kind::Wait: return "wait";
        case Kind::Frames: return "frames";
        case Kind::Down: return "down";
        case Kind::Move: return "move";
        case Kind::Up: return "up";
        case Kind::Cancel: return "cancel";
        case Kind::Tap: return "tap";
        case Kind::Drag: return "drag";
        case Kind::Key: return "key";
        case Kind::Shot: return "shot";
        case Kind::Background: return "background";
        case Kind::Foreground: return "foreground";
        case Kind::Native: return "native";
        case Kind::StoreBool: return "store-bool";
        case Kind::StoreInt: return "store-int";
        case Kind::StoreFloat: return "store-float";
        case Kind::StoreString: return "store-string";
        case Kind::ExpectScene: return "expect-scene";
    }
    return "?";
}

// Decides from which line on the parser refuses store commands; a new kind falls under default and
// does not count.
bool ScriptCommand::runsFrames(Kind kind) {
    switch (kind) {
        case Kind::Wait:
        case Kind::Frames:
        case Kind::Down:
        case Kind::Move:
        case Kind::Up:
        case Kind::Cancel:
        case Kind::Tap:
        case Kind::Drag:
        case Kind::Key: return true;
        default: return false;
    }
}

bool ScriptCommand::isStore(Kind kind) {
    return kind == Kind::StoreBool || kind == Kind::StoreInt || kind == Kind::StoreFloat || kind == Kind::StoreString;
}

}  // namespace lumetta
