#pragma once

#include <string>

#include "engine/base/Vec2.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine
class SpriteWithHue;

// The full-body character in the current look, rebuilt from the look state each time a scene that
// shows her is created (dress-up, photo booth).
//
// Ownership: the struct holds plain pointers into the scene graph and keeps nothing alive. The
// body sprite is a child of the parent passed to BuildStyledFigure; the 19 layers are children of
// the body, placed in the body picture's own space. All go with the parent's scene, so the struct
// must not outlive it. A pointer is null only where the variant builds no such layer
// (defaultClothSprite in the photo booth while a dress is worn).
struct StyledFigure {
    engine::Sprite* characterSprite = nullptr;

    engine::Sprite* eyeBackSprite = nullptr;
    engine::Sprite* eyeColorSprite = nullptr;
    engine::Sprite* eyeShadowSprite = nullptr;
    engine::Sprite* eyeLinerSprite = nullptr;
    engine::Sprite* eyeLashSprite = nullptr;
    engine::Sprite* eyeLashColorSprite = nullptr;
    engine::Sprite* lipsSprite = nullptr;
    engine::Sprite* blushSprite = nullptr;
    SpriteWithHue* shoesSprite = nullptr;
    SpriteWithHue* glovesSprite = nullptr;
    SpriteWithHue* dressSprite = nullptr;
    SpriteWithHue* defaultClothSprite = nullptr;
    engine::Sprite* eyeBrowSprite = nullptr;
    SpriteWithHue* necklaceSprite = nullptr;
    SpriteWithHue* hairSprite = nullptr;
    SpriteWithHue* earRingSprite = nullptr;
    SpriteWithHue* crownSprite = nullptr;
    SpriteWithHue* bagSprite = nullptr;
    SpriteWithHue* braceletSprite = nullptr;
};

// Which scene the figure is built for. The photo booth draws the gloves over the clothes and
// makes the default clothes only when no dress is worn.
enum class StyledFigureVariant { Dressup, PhotoBooth };

// Builds the body on `parent` at `position` (depth 2, scaled like any createSprite on a layer)
// and its 19 layers from WhichCharacter and the look state; fills `figure`. Writes nothing
// global.
void BuildStyledFigure(engine::Node* parent, engine::Vec2 position, StyledFigure& figure,
                       StyledFigureVariant variant = StyledFigureVariant::Dressup);

// Where the layers the play code moves stand in the body's space.
constexpr float kIrisRestX = 372, kIrisRestY = 804;
constexpr float kDefaultHairX = 372, kDefaultHairY = 781;

// A numbered picture: "%d" in the format replaced by n.
std::string NumberedPicture(const char* format, int n);
// The character's default hair ("character_defualt_hair_%d.png" with WhichCharacter).
std::string DefaultHairPicture();

// Changes the picture of an existing sprite: the file is fetched through the texture cache and set
// as its texture; position, depth, size, visibility and hue stay. A null sprite is left alone.
void SwapPicture(engine::Sprite* sprite, const std::string& file);
