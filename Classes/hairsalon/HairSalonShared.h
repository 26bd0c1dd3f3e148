// What more than one of the hair salon's sources uses: the panel's fixed layout and the small
// helpers. Internal to the salon's own sources; one definition each, shared by all of them.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Color.h"
#include "engine/base/Random.h"
#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"
#include "frame/Globals.h"

namespace HairSalonShared {

using engine::Node;
using engine::Vec2;

// --- the panel's fixed layout (design units) ---

constexpr int kTools = 12;
constexpr int kBottles = 12;

enum ToolNumber {
    kShampoo = 1,
    kTowel,
    kShower,
    kHairOil,
    kComb,
    kDryer,
    kScissors,
    kTrimmer,
    kStraightener,
    kCurler,
    kSoftCurler,
    kRazor,
};

struct ToolIcon {
    const char* picture;
    Vec2 slot;          // where the icon stands on its page
    float shadowShift;  // the shadow sits this far left of the icon
};

// Index 1..12 by tool number.
inline const ToolIcon kToolIcons[kTools + 1] = {
    {nullptr, {}, 0},
    {"HV_Panel_ShampooBottle.png", {123, 125}, 0},
    {"HV_Panel_Towel.png", {380, 100}, 0},
    {"HV_Panel_Shower.png", {600, 230}, 10},
    {"HV_Panel_Hairoil.png", {370, 125}, 0},
    {"HV_Panel_Comb.png", {580, 100}, 0},
    {"HV_Panel_Dryer.png", {180, 50}, 0},
    {"HV_Panel_Scissor.png", {200, 125}, 20},
    {"HV_Panel_Trimmer.png", {390, 120}, 20},
    {"HV_Panel_Straightner.png", {400, 130}, 0},
    {"HV_Panel_Curlytool.png", {175, 120}, 0},
    {"HV_Panel_SoftCurly.png", {590, 115}, 0},
    {"HV_ToolRazor.png", {600, 120}, 10},
};

struct Bottle {
    engine::Color3B colour;
    Vec2 slot;
};
inline const Bottle kBottleSlots[kBottles + 1] = {
    {{}, {}},
    {{135, 206, 250}, {120, 120}},
    {{184, 134, 111}, {240, 120}},
    {{138, 243, 26}, {340, 120}},
    {{218, 112, 214}, {440, 120}},
    {{26, 159, 202}, {540, 120}},
    {{6, 68, 185}, {640, 120}},
    {{255, 0, 0}, {120, 120}},
    {{0, 255, 0}, {240, 120}},
    {{0, 0, 255}, {340, 120}},
    {{0, 0, 0}, {440, 120}},
    {{255, 255, 255}, {540, 120}},
    {{166, 166, 166}, {640, 120}},
};

constexpr float kDegreesPerRadian = 57.29578f;

// --- small helpers ---

inline unsigned PlayEffect(const char* file, bool loop = false) {
    return engine::AudioEngine::getInstance().playEffect(file, loop, 1.0f, 0.0f, 1.0f);
}

// A per-character picture: "%d" becomes the chosen character.
inline std::string CharacterPicture(const char* format) {
    char name[128];
    std::snprintf(name, sizeof name, format, WhichCharacter);
    return name;
}

inline Vec2 Scaled(float x, float y) { return Vec2(x * POSX(), y * POSY()); }
inline Vec2 Scaled(const Vec2& p) { return Scaled(p.x, p.y); }

// Random fractions: durations divide by 2^32 - 1 (so 1 can be drawn), positions and sizes by
// 2^32.
inline float DurationFraction() { return static_cast<float>(engine::random32() / 4294967295.0); }
inline float PositionFraction() { return static_cast<float>(engine::random32() / 4294967296.0); }

// The wiggle of a chosen panel item, forever.
inline engine::Action* Wiggle() {
    return engine::RepeatForever::create(
        engine::Sequence::create(engine::RotateTo::create(1.0f, -10.f), engine::RotateTo::create(1.0f, 10.f), nullptr));
}

// Removed children of a batch, taken from a snapshot so removal does not disturb the walk.
inline std::vector<engine::RefPtr<Node>> Snapshot(Node* parent) {
    return std::vector<engine::RefPtr<Node>>(parent->getChildren().begin(), parent->getChildren().end());
}

}  // namespace HairSalonShared
