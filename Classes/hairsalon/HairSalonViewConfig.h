#pragma once

#include <string>

#include "engine/base/Vec2.h"

// The hair salon's layout table "HairSalonConfig.plist": face-part positions and the roots of the
// front and back strands, in design units. Loaded once at start-up and kept for the process;
// every query reads it afresh and scales by POSX / POSY.
class HairSalonViewConfig {
public:
    HairSalonViewConfig() = delete;

    // The scene keeps per-strand storage for this many strands a layer.
    static constexpr int kMaxStrands = 300;

    // Reads "HairSalonConfig.plist" through the engine's file lookup once per process (start-up
    // calls it before the "Resources" search path is added). A missing or broken file leaves an
    // empty table (the file reader logs it): no strands and every position 0.
    static void Initialize();
    // Replaces the loaded table with the one read from `file` (a name found through the search
    // paths, or an absolute path), so tests and tools can swap layouts after start-up.
    static void Reload(const std::string& file = "HairSalonConfig.plist");
    // (PosX * POSX, PosY * POSY) of a face-part entry such as "Character_Lips"; 0 for absent values.
    static engine::Vec2 PositionOfObject(const char* key);
    static engine::Vec2 PositionOfFrontHair(int i);
    static engine::Vec2 PositionOfBackHair(int i);
    // Entries of the layer's "PosX" dictionary, at most kMaxStrands (more are clamped with a log
    // line); 0 without a table or dictionary.
    static int totalFrontHair();
    static int totalBackHair();
};
