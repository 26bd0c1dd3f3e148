// The salon's washing tools: the shampoo's foam, the towel that turns strands and wipes foam and
// water away, and the shower that hangs strands straight down and leaves drops on them.
#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/base/Random.h"
#include "engine/base/Rect.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatchNode.h"
#include "frame/Globals.h"
#include "hairsalon/HairSalon.h"
#include "hairsalon/HairSalonShared.h"
#include "hairsalon/HairStrand.h"

using engine::Node;
using engine::Sprite;
using engine::Vec2;
using namespace HairSalonShared;

namespace {

// The shower's drops vanish once they reach the face (design units, unscaled).
const engine::Rect kFaceRect(230, 574, 308, 80);

}  // namespace

// ------------------------------------------------------------------------------------------------
// Washing: shampoo, towel, shower

void HairSalon::Shampoo_Method(Vec2 point) {
    ShampooHand->setPosition(point);
    if (point.x >= 600 * POSX()) return;
    // At most one bubble a move, on the first front strand under the finger, stub or not.
    for (int i = 0; i < FrontHairCount; ++i) {
        if (!HairStrand::Hits(FrontHair[i], point)) continue;
        const float avg = AverageScale();
        Sprite* bubble = Sprite::createWithTexture(BubbleBatch->getTexture());
        bubble->setPosition(point);
        BubbleBatch->addChild(bubble, 0, BubbleTag);
        bubble->setScale(0.f);
        const float grow = 0.3f + 0.3f * DurationFraction();
        const float shrink = 0.3f + 0.3f * DurationFraction();
        bubble->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::ScaleTo::create(grow, 0.9f * avg), engine::ScaleTo::create(shrink, 0.7f * avg), nullptr)));
        ++BubbleTag;
        return;
    }
}

void HairSalon::DragRotate(Sprite* strand, float& dragRotation, float previousRotation, Vec2 point) {
    const float angle = std::atan2(point.x - DragStartPoint.x, point.y - DragStartPoint.y) * kDegreesPerRadian;
    dragRotation = angle;
    strand->setRotation(strand->getRotation() + (angle - previousRotation));
    SetPreviousRotation();
}

void HairSalon::DragStrandsUnder(Vec2 point) {
    for (int i = 0; i < FrontHairCount; ++i) {
        Sprite* strand = FrontHair[i];
        if (HairStrand::IsLive(strand) && HairStrand::Hits(strand, point))
            DragRotate(strand, FrontDragRotation[i], FrontPreviousRotation[i], point);
    }
    for (int j = 0; j < BackHairCount; ++j) {
        Sprite* strand = BackHair[j];
        if (HairStrand::IsLive(strand) && HairStrand::Hits(strand, point))
            DragRotate(strand, BackDragRotation[j], BackPreviousRotation[j], point);
    }
}

void HairSalon::Towel_Method(Vec2 point) {
    TowelOnFace->setPosition(point);
    DragStrandsUnder(point);
    // Wipe the foam and the water under the towel.
    const engine::Rect towel = TowelOnFace->getBoundingBox();
    for (auto& bubble : Snapshot(BubbleBatch))
        if (bubble->getBoundingBox().intersectsRect(towel)) RemoveChildBubble(bubble.get());
    for (auto& drop : Snapshot(WaterBatch))
        if (drop->getBoundingBox().intersectsRect(towel)) RemoveChildDrop(drop.get());
}

void HairSalon::MakeDrop(Sprite* strand, bool drips) {
    const float avg = AverageScale(), posy = POSY();
    const Vec2 root = strand->getPosition();
    const float h = strand->getContentSize().height;
    // Random draws, in this order: where along the strand, the two pulse durations, the size it
    // shrinks to, then for a dripping drop the fall of one drip and where later drips start.
    const float along = PositionFraction();
    const float grow = 0.3f + 0.3f * DurationFraction();
    const float shrink = 0.3f + 0.3f * DurationFraction();
    const float size = PositionFraction();

    Sprite* drop = Sprite::createWithTexture(WaterBatch->getTexture());
    drop->setPosition(Vec2(root.x, root.y - along * h * posy));
    WaterBatch->addChild(drop, 0, DropTag);
    drop->setScale(0.f);
    auto pulse = [&] {
        return engine::Sequence::create(engine::ScaleTo::create(grow, 0.9f * avg),
                                        engine::ScaleTo::create(shrink, size * avg), nullptr);
    };
    if (drips) {
        const float fall = 2.f + 3.f * PositionFraction();
        const float restart = PositionFraction();
        drop->runAction(engine::RepeatForever::create(pulse()));
        drop->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::MoveBy::create(grow + shrink, Vec2(0, -fall)),
                                     engine::Place::create(Vec2(root.x, root.y - restart * h * posy)), nullptr)));
    } else {
        drop->runAction(pulse());
    }
    ++DropTag;
}

void HairSalon::Shower_Method(Vec2 point) {
    const float posy = POSY(), avg = AverageScale();
    TouchProbe->setPosition(Vec2(point.x - 120 * posy, point.y + 11 * posy));
    TouchProbe->setScale(4 * avg);
    ShowerParticle->setPosition(Vec2(point.x - 90 * posy, point.y + 115 * posy));
    const engine::Rect wet = TouchProbe->getBoundingBox();

    for (auto& bubble : Snapshot(BubbleBatch))
        if (bubble->getBoundingBox().intersectsRect(wet)) RemoveChildBubble(bubble.get());

    // Strands under the spray hang straight down; one in fifteen gets a drop.
    auto wash = [&](Sprite* strand, bool drips) {
        if (!strand->getBoundingBox().intersectsRect(wet) || !HairStrand::IsLive(strand) ||
            strand->getRotation() == 180.f)
            return;
        strand->setRotation(180.f);
        if (engine::random32() % 3 == 1 && engine::random32() % 5 == 1) MakeDrop(strand, drips);
    };
    for (int i = 0; i < FrontHairCount; ++i) wash(FrontHair[i], true);
    for (int j = 0; j < BackHairCount; ++j) wash(BackHair[j], false);

    // Drops that reached the face dry up; one made this very move is still a point (scale 0, an
    // empty box), so it counts as on the face when it was made there.
    for (auto& drop : Snapshot(WaterBatch)) {
        const engine::Rect box = drop->getBoundingBox();
        const bool onFace =
            box.isEmpty() ? kFaceRect.containsPoint(drop->getPosition()) : box.intersectsRect(kFaceRect);
        if (onFace) RemoveChildDrop(drop.get());
    }
    SetPreviousRotation();
}

// Removed with cleanup: a bubble's pulse and a drop's drip repeat forever and must end with them.
void HairSalon::RemoveChildBubble(Node* bubble) {
    if (bubble) BubbleBatch->removeChild(bubble, true);
}

void HairSalon::RemoveChildDrop(Node* drop) {
    if (drop) WaterBatch->removeChild(drop, true);
}

void HairSalon::SetPreviousRotation() {
    for (int i = 0; i < FrontHairCount; ++i) FrontPreviousRotation[i] = FrontHair[i]->getRotation();
    for (int j = 0; j < BackHairCount; ++j) BackPreviousRotation[j] = BackHair[j]->getRotation();
}
