#pragma once

#include "engine/base/Color.h"

// The hairstyle every visit to the hair salon starts from: one row per strand of the shipped
// layout table, front strands 0 to 127 then back strands 0 to 65, drawn to suit the strand roots
// of "HairSalonConfig.plist" and the face pictures.
struct DefaultHairRow {
    float rotation;  // degrees, clockwise, 0 up, 180 straight down
    float length;    // vertical scale in units of POSY (1 = the full strand)
    int style;       // 1 straight, 3 soft curl
};

namespace DefaultHair {

constexpr int kFrontRows = 128;
constexpr int kBackRows = 66;

extern const DefaultHairRow kFront[kFrontRows];
extern const DefaultHairRow kBack[kBackRows];

// Every row is tinted with this colour before the character's own hair colour replaces it.
constexpr engine::Color3B kRowColour{184, 134, 111};

// The hair colour of character 1, 2 or 3; the row colour for any other value.
engine::Color3B CharacterColour(int character);

}  // namespace DefaultHair
