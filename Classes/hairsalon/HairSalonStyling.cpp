// The salon's styling tools: the dryer that blows every strand away from it, the comb, the three
// irons that change a strand's picture, and the colour spray.
#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"
#include "frame/Globals.h"
#include "hairsalon/HairSalon.h"
#include "hairsalon/HairSalonShared.h"
#include "hairsalon/HairStrand.h"

using engine::Node;
using engine::Sprite;
using engine::Vec2;
using namespace HairSalonShared;

// ------------------------------------------------------------------------------------------------
// Styling: dryer, comb, irons, colour

float HairSalon::changingAngleAccordingToCoordinateSystem(Vec2, Vec2, float angle) { return angle + 270.f; }

// The angle runs from root to dryer, is negated and then offset by 270. With the dryer straight
// above the root, atan2 gives 90, so the rotation is -90 + 270 = 180, the value the shower uses
// for hanging straight down. Distance plays no part in the turning.
void HairSalon::BlowerMethod(Vec2 point) {
    // Every live strand points straight away from the dryer; nearer front strands draw on top.
    auto blow = [&](Sprite* strand) {
        if (!HairStrand::IsLive(strand)) return;
        const Vec2 root = strand->getPosition();
        const float a = std::atan2(point.y - root.y, point.x - root.x) * kDegreesPerRadian;
        strand->setRotation(changingAngleAccordingToCoordinateSystem(root, point, -a));
    };
    for (int i = 0; i < FrontHairCount; ++i) {
        Sprite* strand = FrontHair[i];
        blow(strand);
        // Distance 300 gives order 1500; beyond 1799 the strand keeps the order it had. Stubs are
        // reordered too, since only the turning checks IsLive.
        const float k = 1800.f - strand->getPosition().distance(point);
        if (k >= 1.f) reorderChild(strand, static_cast<int>(k));
    }
    for (int j = 0; j < BackHairCount; ++j) blow(BackHair[j]);
}

// Turns strands through the same helper as the towel. The angle is measured from DragStartPoint,
// which is not set here and must already hold the start of the drag.
void HairSalon::CombMethod(Vec2 point) {
    TouchProbe->setPosition(point);
    DragStrandsUnder(point);
}

// Restyles every live strand under the point, in both layers. The isFrontHairStraight and
// isBackHairStraight entries hold the style number, not a yes or no, and change together with the
// texture so the two stay in step.
void HairSalon::StylePicture(Vec2 point, int style) {
    TouchProbe->setPosition(point);
    const char* picture = HairStrand::Picture(style, 1);
    for (int i = 0; i < FrontHairCount; ++i) {
        if (HairStrand::IsLive(FrontHair[i]) && HairStrand::Hits(FrontHair[i], point)) {
            FrontHair[i]->setTexture(picture);
            isFrontHairStraight[i] = style;
        }
    }
    for (int j = 0; j < BackHairCount; ++j) {
        if (HairStrand::IsLive(BackHair[j]) && HairStrand::Hits(BackHair[j], point)) {
            BackHair[j]->setTexture(picture);
            isBackHairStraight[j] = style;
        }
    }
}

void HairSalon::StraightMethod(Vec2 point) { StylePicture(point, HairStrand::kStraight); }
void HairSalon::CurlMethod(Vec2 point) { StylePicture(point, HairStrand::kCurl); }
void HairSalon::SoftCurlMethod(Vec2 point) { StylePicture(point, HairStrand::kSoftCurl); }

void HairSalon::ColorMethod(Vec2 point) {
    // Keeps the low byte of each channel: 255 stays 255, 256 would become 0.
    const engine::Color3B colour(static_cast<uint8_t>(SelectedColorR & 0xFF),
                                 static_cast<uint8_t>(SelectedColorG & 0xFF),
                                 static_cast<uint8_t>(SelectedColorB & 0xFF));
    const float avg = AverageScale();
    auto tint = [&](Sprite* strand) {
        if (!HairStrand::IsLive(strand) || !HairStrand::Hits(strand, point)) return;
        strand->setColor(colour);
        // A short spark just over the strand.
        Sprite* spark = Sprite::create("HV_HairParticleImage.png");
        spark->setPosition(point);
        spark->setScale(avg);
        spark->setColor(colour);
        // Each strand hit adds its own spark, so overlapping strands stack several at one point.
        addChild(spark, strand->getLocalZOrder() + 1);
        spark->runAction(engine::FadeOut::create(0.15f));
        // Runs beside the fade and waits the same 0.15 seconds, so a longer fade needs a longer
        // delay here.
        spark->runAction(engine::Sequence::create(engine::DelayTime::create(0.15f),
                                                  engine::CallFuncN::create([this](Node* n) { RemoveChildSeq(n); }),
                                                  nullptr));
    };
    for (int i = 0; i < FrontHairCount; ++i) tint(FrontHair[i]);
    for (int j = 0; j < BackHairCount; ++j) tint(BackHair[j]);
}
