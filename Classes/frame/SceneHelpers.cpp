#include "frame/SceneHelpers.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/EaseBackOut.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/audio/AudioEngine.h"
#include "engine/render/Label.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Layer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "frame/Globals.h"
#include "frame/SpriteWithHue.h"

namespace {

template <class S>
S* place(engine::Node* parent, S* sprite, engine::Vec2 position, int z) {
    sprite->setPosition(position);
    if (dynamic_cast<engine::Layer*>(parent)) sprite->setScale(POSX(), POSY());
    parent->addChild(sprite, z);
    return sprite;
}

}  // namespace

engine::Sprite* createSprite(engine::Node* parent, const std::string& file, engine::Vec2 position, int z) {
    return place(parent, engine::Sprite::create(file), position, z);
}

SpriteWithHue* createSpriteWithHue(engine::Node* parent, const std::string& file, engine::Vec2 position, int z) {
    return place(parent, SpriteWithHue::create(file), position, z);
}

void TapSound() { engine::AudioEngine::getInstance().playEffect("Other button.mp3", false, 1.0f, 0.0f, 1.0f); }

void TapEffect(engine::Node* node) {
    const float m = AverageScale();
    auto* bounce = engine::Sequence::create(engine::ScaleTo::create(0.2f, m * 1.1f),
                                            engine::ScaleTo::create(0.2f, m), nullptr);
    bounce->setTag(555);
    node->runAction(engine::EaseBackOut::create(bounce));
}

engine::Label* createLabelSystem(engine::Node* parent, const std::string& text, const std::string& font,
                                 float x, float y, float size, engine::Color3B colour, int tag) {
    engine::Label* label = engine::Label::createWithSystemFont(text, font, size, engine::Size(),
                                                               engine::TextHAlignment::Left,
                                                               engine::TextVAlignment::Top);
    label->setAnchorPoint(engine::Vec2(0.5f, 0.7f));
    label->setPosition(x, y);
    label->setScale(POSX(), POSY());
    label->setTag(tag);
    label->setColor(colour);
    parent->addChild(label, 1);
    return label;
}

engine::SkeletonAnimation* createSkeletonAnimation(engine::Node* parent, const char* jsonFile,
                                                   const char* atlasFile, float scale, engine::Vec2 position,
                                                   int z) {
    engine::SkeletonAnimation* skeleton =
        engine::SkeletonAnimation::createWithJsonFile(jsonFile ? jsonFile : "", atlasFile ? atlasFile : "", 1.0f);
    skeleton->setScale(scale);
    skeleton->setPosition(position);
    parent->addChild(skeleton, z);
    return skeleton;
}

engine::ParticleSystem* AddParticle(engine::Node* parent, const char* file, engine::Vec2 position,
                                    bool stopAtOnce, bool removeWhenFinished, int z) {
    engine::ParticleSystem* system = engine::ParticleSystem::create(file ? file : "");
    system->setPosition(position);
    parent->addChild(system, z);
    system->setAutoRemoveOnFinish(removeWhenFinished);
    if (stopAtOnce) system->stopSystem();
    return system;
}

float GetAnimationDuration(engine::SkeletonAnimation* skeleton, const char* name) {
    if (!skeleton || !name) return 0.f;
    return skeleton->findAnimationDuration(name);
}

void wrapText(engine::Label* label, engine::Size size) {
    const float width = label->getContentSize().width;
    if (!(width > 0.f)) return;
    const float f = label->getSystemFontSize();
    const float n = std::trunc(size.width / width * f);
    if (n < f) label->setSystemFontSize(std::max(1.f, n));
}
