#pragma once

#include <algorithm>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "frame/SpriteWithHue.h"
#include "styling/StyledFigure.h"

namespace lumetta::test {

// The file name of the picture a sprite shows ("" for none).
inline std::string PictureOf(const engine::Sprite* sprite) {
    if (!sprite || !sprite->getTexture()) return "";
    const std::string& path = sprite->getTexture()->getPath();
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The figure's 19 layers by the name of their member without "Sprite".
constexpr const char* kFigureLayers[] = {
    "eyeBack", "eyeColor", "eyeShadow", "eyeLiner", "eyeLash",      "eyeLashColor", "lips",
    "blush",   "shoes",    "gloves",    "dress",    "defaultCloth", "eyeBrow",      "necklace",
    "hair",    "earRing",  "crown",     "bag",      "bracelet",
};

inline engine::Sprite* FigureLayer(const StyledFigure& f, const std::string& name) {
    const std::pair<const char*, engine::Sprite*> layers[] = {
        {"eyeBack", f.eyeBackSprite},   {"eyeColor", f.eyeColorSprite}, {"eyeShadow", f.eyeShadowSprite},
        {"eyeLiner", f.eyeLinerSprite}, {"eyeLash", f.eyeLashSprite},   {"eyeLashColor", f.eyeLashColorSprite},
        {"lips", f.lipsSprite},         {"blush", f.blushSprite},       {"shoes", f.shoesSprite},
        {"gloves", f.glovesSprite},     {"dress", f.dressSprite},       {"defaultCloth", f.defaultClothSprite},
        {"eyeBrow", f.eyeBrowSprite},   {"necklace", f.necklaceSprite}, {"hair", f.hairSprite},
        {"earRing", f.earRingSprite},   {"crown", f.crownSprite},       {"bag", f.bagSprite},
        {"bracelet", f.braceletSprite},
    };
    for (const auto& [layerName, sprite] : layers)
        if (name == layerName) return sprite;
    return nullptr;
}

// Where a node was added among its siblings: of two at the same depth the later one draws on top.
inline long DrawIndex(const engine::Node* node) {
    if (!node || !node->getParent()) return -1;
    const auto& children = node->getParent()->getChildren();
    auto it = std::find(children.begin(), children.end(), node);
    return it == children.end() ? -1 : static_cast<long>(it - children.begin());
}

}  // namespace lumetta::test
