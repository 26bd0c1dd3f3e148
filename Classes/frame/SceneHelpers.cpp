/*
 * Builds and attaches the nodes that scenes have in common, and wraps their sounds, key input and
 * exit by the back key. The sprite makers go through place, which positions and scales before
 * attach adds the node; labels, skeletons and particles call attach directly. Makers return null
 * when the engine gives them no node, so callers must check before using the result.
 */
#include "frame/SceneHelpers.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/EaseBackOut.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/render/Label.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "frame/Globals.h"
#include "frame/SpriteWithHue.h"
#include "frame/TransitionRoundFade.h"
#include "frame/demoClass.h"

namespace {

constexpr const char* kTag = "SceneHelpers";

// Without a parent the node is just logged, yet the makers still return it, so that pointer is
// good only until the frame ends.
void attach(engine::Node* parent, engine::Node* node, int z) {
    if (parent) {
        parent->addChild(node, z);
    } else {
        ENGINE_LOGE(kTag,
                    "a %s made without a parent is dropped at the end of the frame; pass the node it "
                    "belongs to",
                    node->getClassName().c_str());
    }
}

// Being a template, it hands back the sprite's own type, so createSpriteWithHue needs no cast.
template <class S>
S* place(engine::Node* parent, S* sprite, engine::Vec2 position, int z) {
    if (!sprite) return nullptr;
    sprite->setPosition(position);
    // A child inherits its parent's scale, so scaling a sprite inside an already scaled sprite
    // would apply the factor twice: 1.5 would show as 2.25. A null parent fails the cast and
    // leaves the scale alone.
    if (dynamic_cast<engine::Layer*>(parent)) sprite->setScale(POSX(), POSY());
    attach(parent, sprite, z);
    return sprite;
}

}  // namespace

engine::Sprite* createSprite(engine::Node* parent, const std::string& file, engine::Vec2 position, int z) {
    // A missing picture already shows the texture cache's placeholder (and was logged).
    engine::Sprite* sprite = engine::Sprite::create(file);
    if (!sprite) sprite = engine::Sprite::createWithTexture(engine::TextureCache::getInstance().getPlaceholder());
    return place(parent, sprite, position, z);
}

SpriteWithHue* createSpriteWithHue(engine::Node* parent, const std::string& file, engine::Vec2 position, int z) {
    SpriteWithHue* sprite = SpriteWithHue::create(file);
    if (!sprite) sprite = SpriteWithHue::createWithTexture(engine::TextureCache::getInstance().getPlaceholder());
    return place(parent, sprite, position, z);
}

unsigned PlayEffectOnce(const char* file) {
    return engine::AudioEngine::getInstance().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

void TapSound() { PlayEffectOnce("Other button.mp3"); }

void TapEffect(engine::Node* node) {
    if (!node) return;
    // The bounce ends at this one factor on both axes, whatever scale the node had before. In a
    // 768 x 1536 window a sprite scaled 1.0 by 1.5 ends at 1.25 by 1.25.
    const float m = AverageScale();
    auto* bounce =
        engine::Sequence::create(engine::ScaleTo::create(0.2f, m * 1.1f), engine::ScaleTo::create(0.2f, m), nullptr);
    bounce->setTag(555);
    node->runAction(engine::EaseBackOut::create(bounce));
}

engine::Label* createLabelSystem(engine::Node* parent, const std::string& text, const std::string& font, float x,
                                 float y, float size, engine::Color3B colour, int tag) {
    engine::Label* label = engine::Label::createWithSystemFont(
        text, font, size, engine::Size(), engine::TextHAlignment::Left, engine::TextVAlignment::Top);
    if (!label) return nullptr;
    label->setAnchorPoint(engine::Vec2(0.5f, 0.7f));
    label->setPosition(x, y);
    label->setScale(POSX(), POSY());
    label->setTag(tag);
    label->setColor(colour);
    attach(parent, label, 1);
    return label;
}

engine::SkeletonAnimation* createSkeletonAnimation(engine::Node* parent, const char* jsonFile, const char* atlasFile,
                                                   float scale, engine::Vec2 position, int z) {
    // Null file names are passed on as empty strings.
    engine::SkeletonAnimation* skeleton =
        engine::SkeletonAnimation::createWithJsonFile(jsonFile ? jsonFile : "", atlasFile ? atlasFile : "", 1.0f);
    if (!skeleton) return nullptr;
    skeleton->setScale(scale);
    skeleton->setPosition(position);
    attach(parent, skeleton, z);
    return skeleton;
}

engine::ParticleSystem* AddParticle(engine::Node* parent, const char* file, engine::Vec2 position, bool stopAtOnce,
                                    bool removeWhenFinished, int z) {
    engine::ParticleSystem* system = engine::ParticleSystem::create(file ? file : "");
    if (!system) return nullptr;
    system->setPosition(position);
    attach(parent, system, z);
    // Set before the stop, so the removal rule is already in force when emission ends.
    system->setAutoRemoveOnFinish(removeWhenFinished);
    if (stopAtOnce) system->stopSystem();
    return system;
}

float GetAnimationDuration(engine::SkeletonAnimation* skeleton, const char* name) {
    // A 0 does not tell a missing skeleton from an unknown name, and a caller using it as a delay
    // would go on at once.
    if (!skeleton || !name) return 0.f;
    return skeleton->findAnimationDuration(name);
}

void wrapText(engine::Label* label, engine::Size size) {
    if (!label) return;
    const float width = label->getContentSize().width;
    // Guards the division below; written as a negation, it also turns away a width that is not a
    // number.
    if (!(width > 0.f)) return;
    const float f = label->getSystemFontSize();
    // Scales the font by the ratio of widths and rounds down, so the text does not end up wider
    // than asked. Font 30 on a 200 wide label gives 22 for a width of 150. A width of 300 gives
    // 45, which is not smaller, so nothing changes; a width of 2 gives 0, which is raised to 1.
    const float n = std::trunc(size.width / width * f);
    if (n < f) label->setSystemFontSize(std::max(1.f, n));
}

void ListenForKeys(engine::Layer* layer) {
    if (!layer) return;
    auto* keys = engine::EventListenerKeyboard::create();
    // The handler holds a plain pointer and does not keep the layer alive, so it relies on the
    // listener being tied to the layer below.
    keys->onKeyReleased = [layer](int code, engine::Event* e) { layer->onKeyReleased(code, e); };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, layer);
}

void LeaveByBackKey(engine::Node* screen, engine::Scene* (*makeNext)()) {
    demoClass::QIROPromotion_HideMoreButton();
    // Stops timers set on the screen node itself, so none of them can fire while the transition
    // runs; those of its children are not touched here. A null screen skips just this step.
    if (screen) screen->unscheduleAllCallbacks();
    engine::AudioEngine::getInstance().stopAllEffects();
    // makeNext is called without a check, so it must not be null. Calling it after stopAllEffects
    // means a sound the new scene starts while being made is not cut off.
    engine::Director::getInstance().replaceScene(TransitionRoundFade::create(1.0f, makeNext()));
}
