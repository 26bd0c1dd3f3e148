// The salon's cutting tools: the scissors, the trimmer and the razor, the clippings they let fall,
// and the hair oil that grows cut and shaved strands back.
#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/base/Random.h"
#include "engine/base/Rect.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "frame/Globals.h"
#include "hairsalon/HairSalon.h"
#include "hairsalon/HairStrand.h"

using engine::Node;
using engine::Sprite;
using engine::Vec2;

namespace {

// The length a cut at the point leaves, in units of the full strand: the distance from the root
// in whole design units over the picture's height.
float CutFraction(const Sprite* strand, const Vec2& point) {
    return std::trunc(strand->getPosition().distance(point)) / strand->getContentSize().height;
}

bool LongerThanFifth(const Sprite* strand) {
    return static_cast<double>(strand->getScaleY()) > 0.2 * static_cast<double>(POSY());
}

}  // namespace

// ------------------------------------------------------------------------------------------------
// Cutting: scissors, trimmer, razor, hair oil

void HairSalon::SccisorMethod(Vec2 point) {
    TouchProbe->setPosition(point);
    const float avg = AverageScale();
    auto cut = [&](Sprite* strand) {
        if (!HairStrand::Hits(strand, point) || !strand->isVisible()) return;
        const float d = CutFraction(strand, point);
        if (!LongerThanFifth(strand) || !(strand->getScaleY() > d)) return;
        if (engine::random32() & 1u) ParticleGenerator(strand, point, d);
        strand->setScaleY(avg * d);
    };
    for (int i = 0; i < FrontHairCount; ++i) cut(FrontHair[i]);
    for (int j = 0; j < BackHairCount; ++j) cut(BackHair[j]);
}

void HairSalon::TrimmerMethod(Vec2 point) {
    TouchProbe->setPosition(point);
    const float avg = AverageScale();
    auto trim = [&](Sprite* strand) {
        if (!HairStrand::Hits(strand, point) || !strand->isVisible()) return;
        const float d = CutFraction(strand, point);
        if (LongerThanFifth(strand) && static_cast<double>(strand->getScaleY()) > 0.2) {
            if (engine::random32() & 1u) ParticleGenerator(strand, point, d);
            strand->setScaleY(avg * d);
        } else {
            // Shaved to a stub; the clipping is taken after the shave.
            strand->setScale(0.04f * avg);
            ParticleGenerator(strand, point, d);
        }
    };
    for (int i = 0; i < FrontHairCount; ++i) trim(FrontHair[i]);
    for (int j = 0; j < BackHairCount; ++j) trim(BackHair[j]);
}

void HairSalon::RazorMethod(Vec2 point) {
    TouchProbe->setPosition(point);
    const float avg = AverageScale(), posy = POSY();
    auto shave = [&](Sprite* strand) {
        bool hit;
        const bool stub = strand->getScaleX() < avg;
        if (stub) {
            // Stubs are caught by a probe three times its size, even beside the finger.
            TouchProbe->setScale(3 * avg);
            TouchProbe->setPosition(point);
            hit = TouchProbe->getBoundingBox().intersectsRect(strand->getBoundingBox()) && strand->isVisible();
        } else {
            hit = HairStrand::Hits(strand, point) && strand->isVisible();
        }
        if (hit) {
            const float d = CutFraction(strand, point);
            if (LongerThanFifth(strand)) {
                if (engine::random32() & 1u) ParticleGenerator(strand, point, d);
                strand->setScaleY(posy * d);
            } else {
                strand->setVisible(false);
                ParticleGenerator(strand, point, d);
            }
        }
        if (stub) TouchProbe->setScale(avg);
    };
    for (int i = 0; i < FrontHairCount; ++i) shave(FrontHair[i]);
    for (int j = 0; j < BackHairCount; ++j) shave(BackHair[j]);
}

void HairSalon::HairOilMethod(Vec2 point) {
    MagicParticle->setPosition(point);
    TouchProbe->setPosition(point);
    const float posx = POSX(), avg = AverageScale();
    const engine::Rect probe = TouchProbe->getBoundingBox();
    // Regrowth reaches every strand, removed or shaved, and stops between 1 and 1.1 x full length.
    auto regrow = [&](Sprite* strand) {
        if (!HairStrand::Hits(strand, point) && !probe.containsPoint(strand->getPosition())) return;
        if (!(strand->getScaleY() < avg)) return;
        strand->setScaleX(posx);
        strand->setScaleY(strand->getScaleY() + 0.1f * avg);
        strand->setVisible(true);
    };
    for (int i = 0; i < FrontHairCount; ++i) regrow(FrontHair[i]);
    for (int j = 0; j < BackHairCount; ++j) regrow(BackHair[j]);
}

void HairSalon::ParticleGenerator(Sprite* strand, Vec2 point, float cutFraction) {
    const float avg = AverageScale();
    Sprite* clipping = Sprite::createWithTexture(strand->getTexture());
    clipping->setPosition(point);
    clipping->setScaleX(strand->getScaleX());
    clipping->setScaleY(strand->getScaleY() - avg * cutFraction);
    clipping->setColor(strand->getColor());
    addChild(clipping, strand->getLocalZOrder());
    // Falls, turns and fades where the cut was made, then leaves.
    clipping->runAction(engine::FadeOut::create(0.5f));
    clipping->runAction(engine::MoveTo::create(0.5f, point - Vec2(0, 100 * POSY())));
    clipping->runAction(engine::RotateTo::create(0.5f, static_cast<float>(engine::random32() % 360)));
    clipping->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.5f), engine::CallFuncN::create([this](Node* n) { RemoveChildSeq(n); }), nullptr));
}

void HairSalon::RemoveChildSeq(Node* node) {
    if (node) removeChild(node, true);
}
