/*
 * Defines the state that screens share as plain globals, with a few helpers that work on it. The
 * look state is held as item numbers and hues, which ClearLookState resets together, while the
 * lash helpers turn item numbers into a tint and a drawable style. The scale helpers store
 * nothing: they read the director's window size at each call, so a result kept by a caller goes
 * stale if that size changes.
 */
#include "frame/Globals.h"

#include "engine/scene/Director.h"

int WhichCharacter = 1;
int whichLevel = 0;
// This value holds just until launch: applicationDidFinishLaunching sets 13, and each
// QiroMultiLanguageString call sets the index again.
int LanguageID = 10;
engine::Value* towerPositions = nullptr;
bool isIphone5 = true;
bool isIphone = false;
int I5_Height = 0;
int music = 1;
int effects = 1;
float ScalePixels = 100.0f;
int mainTag = 1;
bool isMultiLanguagePopupOpen = false;
bool isMainScreen = false;
bool isLevelScreen = false;
bool isLanguageByDevice = false;
bool IsShare = false;
bool CustomPopManage = false;

int SetHair = 0, SetEyeColor = 0, SetEyeBrow = 0, SetEyeLiner = 0, SetEyeShadow = 0, SetEyeLash = 0,
    SetEyeLashColor = 0, SetEyeLashShader = 0, SetBlush = 0, SetLips = 0, SetLipsGlow = 0, SetEarRing = 0, SetCrown = 0,
    SetDress = 0, SetGlowes = 0, SetShoes = 0, SetBag = 0, SetBraclet = 0, SetNeckles = 0;
float HairColor = 0, EarRingColor = 0, CrownColor = 0, DressColor = 0, GlowesColor = 0, ShoesColor = 0, BagColor = 0,
      BracletColor = 0, NecklesColor = 0, BlushColor = 0, EyeBrowColor = 0, EyeColorColor = 0, EyeLashColor = 0,
      EyeLinerColor = 0, EyeShadowColor = 0;

engine::Color3B EyeLashTint(int row) {
    // Row 0 is white, which leaves a picture as drawn.
    static const engine::Color3B kEyeLashTint[11] = {{255, 255, 255}, {53, 123, 250}, {254, 192, 73}, {53, 250, 95},
                                                     {246, 5, 145},   {255, 108, 0},  {53, 250, 160}, {255, 0, 0},
                                                     {240, 254, 2},   {115, 2, 255},  {235, 18, 144}};
    // Keeps the index inside the table: row 10 gives the last entry, while 11 or -1 gives white.
    if (row < 1 || row > 10) return kEyeLashTint[0];
    return kEyeLashTint[row];
}

int TintedLashStyle() { return SetEyeLashShader >= 1 && SetEyeLashShader <= 10 ? SetEyeLashShader : 0; }

void ClearLookState() {
    // Both lists are kept by hand, so a look global missing from them would survive the reset.
    for (int* item : {&SetHair, &SetEyeColor, &SetEyeBrow, &SetEyeLiner, &SetEyeShadow, &SetEyeLash, &SetEyeLashColor,
                      &SetEyeLashShader, &SetBlush, &SetLips, &SetLipsGlow, &SetEarRing, &SetCrown, &SetDress,
                      &SetGlowes, &SetShoes, &SetBag, &SetBraclet, &SetNeckles})
        *item = 0;
    for (float* hue :
         {&HairColor, &EarRingColor, &CrownColor, &DressColor, &GlowesColor, &ShoesColor, &BagColor, &BracletColor,
          &NecklesColor, &BlushColor, &EyeBrowColor, &EyeColorColor, &EyeLashColor, &EyeLinerColor, &EyeShadowColor})
        *hue = 0.f;
}

float POSX() {
    const engine::Size& win = engine::Director::getInstance().getWinSize();
    // A 1536 x 2048 window gives 2.0 here. A square one takes the 1024 branch, as it does in POSY,
    // so both factors stay equal.
    return win.width < win.height ? win.width / 768.f : win.width / 1024.f;
}

float POSY() {
    const engine::Size& win = engine::Director::getInstance().getWinSize();
    return win.width <= win.height ? win.height / 1024.f : win.height / 768.f;
}

// A 768 x 1536 window has factors 1.0 and 1.5, so this gives 1.25.
float AverageScale() { return (POSX() + POSY()) / 2.f; }
