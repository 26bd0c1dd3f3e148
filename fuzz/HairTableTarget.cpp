/*
 * Loads the input as the hair salon's table, then checks the strand counts and queries positions,
 * all through static functions that answer from what Reload read, so the reload has to come first.
 */
#include "fuzz/FuzzTargets.h"
#include "hairsalon/HairSalonViewConfig.h"

namespace lumetta::fuzz {

int fuzzHairTable(const uint8_t* data, std::size_t size) {
    // The table is read by file name only, as the game reads it.
    HairSalonViewConfig::Reload(scratchFile("HairSalonConfig.plist", data, size));
    const int front = HairSalonViewConfig::totalFrontHair();
    const int back = HairSalonViewConfig::totalBackHair();
    if (front < 0 || front > HairSalonViewConfig::kMaxStrands || back < 0 || back > HairSalonViewConfig::kMaxStrands)
        fail("a layer's strand count is outside 0 .. kMaxStrands");
    // Both loops start below zero and go up to the count itself: a count of 3 asks for -1, 0, 1, 2
    // and 3.
    for (int i = -1; i <= front; ++i) HairSalonViewConfig::PositionOfFrontHair(i);
    for (int i = -1; i <= back; ++i) HairSalonViewConfig::PositionOfBackHair(i);
    for (const char* key : {"Character_Body", "Character_EyeAnimation", "Character_EyeBrow", "Character_EyeLash",
                            "Character_EyeWhitePart", "Character_Lips", "FrontHair", "BackHair", ""})
        HairSalonViewConfig::PositionOfObject(key);
    return 0;
}

}  // namespace lumetta::fuzz
