/*
 * Answers whether a strand still counts, whether a point falls on it and which picture it shows,
 * from the sprite and the arguments alone, keeping no state of its own.
 */
#include "hairsalon/HairStrand.h"

#include "engine/base/Rect.h"
#include "engine/render/Sprite.h"
#include "frame/Globals.h"

namespace HairStrand {

bool IsLive(const engine::Sprite* strand) {
    return strand && strand->isVisible() && strand->getScaleX() > 0.05f * AverageScale();
}

bool Hits(const engine::Sprite* strand, const engine::Vec2& parentPoint) {
    if (!strand) return false;
    const engine::Vec2 local = strand->getParentToNodeTransform().apply(parentPoint);
    const engine::Size& size = strand->getContentSize();
    return engine::Rect(0.f, 0.f, size.width, size.height).containsPoint(local);
}

const char* Picture(int style, int frame) {
    static const char* const kPictures[3][2] = {
        {"HV_Straight_Hair_1.png", "HV_Straight_Hair_2.png"},
        {"HV_Curl_Hair_1.png", "HV_Curl_Hair_2.png"},
        {"HV_Soft_Curl_Hair_1.png", "HV_Soft_Curl_Hair_2.png"},
    };
    if (style < kStraight || style > kSoftCurl || (frame != 1 && frame != 2)) return nullptr;
    // Styles and frames count from 1, the table from 0: kCurl (2) with frame 2 gives
    // kPictures[1][1], HV_Curl_Hair_2.png.
    return kPictures[style - 1][frame - 1];
}

}  // namespace HairStrand
