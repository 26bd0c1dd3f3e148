#pragma once

#include "engine/base/Color.h"
#include "engine/base/Value.h"

// State that outlives a screen: plain globals with external linkage, touched only on the
// engine's thread. Values at load are those a fresh process starts with.

extern int WhichCharacter;             // chosen character 1..3 ("%d" in per-character pictures)
extern int whichLevel;                 // activity chosen on the level map: 1 spa .. 5 photo booth
extern int LanguageID;                 // index into the 55 languages; 13 = English
extern engine::Value* towerPositions;  // the language table, loaded at start-up, never released
extern bool isIphone5;                 // tall-screen layout: true on every device
extern bool isIphone;                  // small-phone layout: never set
extern int I5_Height;                  // vertical offset of the tall layout (44 once the menus ran)
extern int music;                      // settings panel switches, 1 on (not stored)
extern int effects;
extern float ScalePixels;  // percent of the scene's height left by the host's banner
extern int mainTag;        // current category of the make-up / dress-up panels
extern bool isMultiLanguagePopupOpen;
extern bool isMainScreen;
extern bool isLevelScreen;
extern bool isLanguageByDevice;
extern bool IsShare;
extern bool CustomPopManage;

// --- look state: item numbers (0 = default or none) ---
extern int SetHair, SetEyeColor, SetEyeBrow, SetEyeLiner, SetEyeShadow, SetEyeLash, SetEyeLashColor, SetEyeLashShader,
    SetBlush, SetLips, SetLipsGlow, SetEarRing, SetCrown, SetDress, SetGlowes, SetShoes, SetBag, SetBraclet, SetNeckles;
// --- look state: hues, radians (0 = untinted) ---
extern float HairColor, EarRingColor, CrownColor, DressColor, GlowesColor, ShoesColor, BagColor, BracletColor,
    NecklesColor, BlushColor, EyeBrowColor, EyeColorColor, EyeLashColor, EyeLinerColor, EyeShadowColor;

// The colour of a lash-colour row (SetEyeLashColor 1..10), with which every scene that builds the
// character from the look state tints; rows outside 1..10 leave the picture untinted (white).
engine::Color3B EyeLashTint(int row);
// The lash style drawn under the lash colour. A colour chosen before any style leaves
// SetEyeLashShader at 0, a number no lash picture has; 0 is returned then (and for any value
// outside 1..10), and each builder tints a stand-in of its own: the face close-up its "up" lash,
// the full figure the character's own lashes.
int TintedLashStyle();

// Sets all nineteen item numbers and all fifteen hues to 0; mainTag is left alone.
void ClearLookState();

// Design-space scale factors, computed from the director's window size at each call
// (1.0 at the 768 x 1024 design window).
float POSX();
float POSY();
float AverageScale();
