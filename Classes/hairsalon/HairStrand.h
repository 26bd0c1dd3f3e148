#pragma once

#include "engine/base/Vec2.h"

namespace engine {
class Sprite;
}

// A hair strand is a plain sprite hung directly under the hair salon's layer: its position is
// its root, its vertical scale its length (POSY is the full strand), its horizontal scale its
// width, its rotation the direction it points (0 up, 180 straight down, clockwise). These are the
// tests and pictures the tools share; the scene keeps the strands and their styles.
namespace HairStrand {

// Styles as the scene stores them per strand.
constexpr int kStraight = 1;
constexpr int kCurl = 2;
constexpr int kSoftCurl = 3;

// Anchors: the root sits just above the bottom edge of the picture.
constexpr float kFrontAnchorY = 0.05f;
constexpr float kBackAnchorY = 0.04f;

// Visible and wider than 0.05 x the average scale: a shaved stub and a removed strand are not.
bool IsLive(const engine::Sprite* strand);

// Whether a point, given in the space of the strand's parent (the salon layer), lies on the
// strand's picture as drawn: converted into the strand's own space (undoing its root, anchor,
// rotation and scale) it falls inside or on the edge of (0, 0, w, h). A strand scaled to 0 on
// an axis is hit by nothing.
bool Hits(const engine::Sprite* strand, const engine::Vec2& parentPoint);

// The picture of a style: frame 1 is the still picture, frame 2 the dryer's flutter frame.
// Null for a style outside 1 to 3.
const char* Picture(int style, int frame);

}  // namespace HairStrand
