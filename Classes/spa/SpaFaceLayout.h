#pragma once

#include "engine/base/Vec2.h"

// Where the spa puts its hidden coverage dots, pimples, stray brow hairs and water drops, in
// design units of the 768 x 1024 portrait space. The three characters share one face, so the
// points are fixed. The 1-based tables keep index 0 empty so that a table's index is the index
// of the node it places; the brow hairs run from 0.
class SpaFaceLayout {
public:
    static constexpr int kMaskDots = 35;
    static constexpr int kCreamDots = 55;
    static constexpr int kPimples = 8;
    static constexpr int kBrowHairs = 30;
    static constexpr int kDrops = 15;

    static const engine::Vec2 maskDots[kMaskDots + 1];
    static const engine::Vec2 creamDots[kCreamDots + 1];
    static const engine::Vec2 pimples[kPimples + 1];
    // Even indices on the left brow, odd ones on the right.
    static const engine::Vec2 browHairs[kBrowHairs];
    // In the drop layer's space, which sits at the scene's origin.
    static const engine::Vec2 dropStarts[kDrops + 1];
};
