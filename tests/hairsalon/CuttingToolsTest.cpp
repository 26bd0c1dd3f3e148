/*
 * Plays the scissors, trimmer, razor and hair oil on the salon's strands with simulated touches
 * and checks lengths, visibility, sounds and clippings. A test enters the salon, picks a tool,
 * puts the finger down and moves it, because a cut takes a move of at least 10 units from the last
 * acting point. Expected cuts are worked out from the strand's geometry before the move changes
 * it. Tests that need one known strand install a one-strand layout table before entering, as entry
 * builds the hair from it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "engine/audio/AudioEvent.h"
#include "engine/base/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "frame/Globals.h"
#include "hairsalon/HairSalon.h"
#include "hairsalon/SalonTest.h"

using engine::Sprite;
using engine::Vec2;
using lumetta::test::SalonTest;

namespace {

constexpr int kScissors = 7, kTrimmer = 8, kRazor = 12, kHairOil = 4;

struct StrandState {
    float scaleX, scaleY;
    bool visible;
};

StrandState stateOf(const Sprite* s) { return {s->getScaleX(), s->getScaleY(), s->isVisible()}; }

// The cut fraction, worked out from the strand's root and the picture's height.
float cutAt(const Sprite* strand, Vec2 point) {
    // The distance is cut down to whole units first, and the height is the unscaled one, so the
    // result can be compared with scaleY directly. On a picture 200 units high, a point 100.7
    // units from the root gives 100 / 200 = 0.5.
    return std::trunc(strand->getPosition().distance(point)) / strand->getContentSize().height;
}

// Whether the point lies on the strand as drawn, found through the world transform.
bool onStrand(const Sprite* strand, Vec2 point) {
    // Node space undoes the strand's rotation and scale, so the unscaled content size is the right
    // box to compare with, also for a strand that has been cut.
    const Vec2 local = strand->convertToNodeSpace(point);
    const engine::Size size = strand->getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

// Front strands come first, then back ones. The scissors test matches its expectations to strands
// by position in this list, so the order must not change between calls.
std::vector<Sprite*> allStrands(HairSalon* s) {
    std::vector<Sprite*> all(s->FrontHair, s->FrontHair + s->FrontHairCount);
    all.insert(all.end(), s->BackHair, s->BackHair + s->BackHairCount);
    return all;
}

}  // namespace

// The road of one event: a cut with the scissors, move by move.
TEST_F(SalonTest, ScissorsShortenExactlyTheStrandsUnderTheFingerThatAreLongEnough) {
    HairSalon* s = enterSalon();
    pickTool(kScissors);
    ASSERT_TRUE(s->isScissor);
    game.seconds(0.5);

    // Across the left side of the fringe and the long side strands, then the back hair.
    const std::vector<Vec2> path = {{230, 640}, {245, 660}, {262, 680}, {280, 700}, {300, 730},
                                    {330, 760}, {360, 790}, {520, 600}, {530, 640}};
    // The touch starts 25 units from the first path point, and the points are also more than 10
    // units apart, so none of the moves is ignored as too near.
    game.touchDown(215, 620);
    int cut = 0, hitButShort = 0;
    for (const Vec2& p : path) {
        std::vector<StrandState> before;
        std::vector<float> expected;
        for (Sprite* strand : allStrands(s)) {
            before.push_back(stateOf(strand));
            const float d = cutAt(strand, p);
            const bool hit = strand->isVisible() && onStrand(strand, p);
            // Both limits are strict. A strand at 0.8 touched at 0.5 becomes 0.5; touched there
            // again it is no longer greater than 0.5, so it keeps its length and counts as hit but
            // short.
            const bool longEnough = strand->getScaleY() > 0.2f && strand->getScaleY() > d;
            expected.push_back(hit && longEnough ? d : strand->getScaleY());
            if (hit) ++(longEnough ? cut : hitButShort);
        }
        game.touchMove(p.x, p.y);
        auto strands = allStrands(s);
        for (std::size_t k = 0; k < strands.size(); ++k) {
            EXPECT_FLOAT_EQ(strands[k]->getScaleY(), expected[k])
                << "strand " << k << " at (" << p.x << ", " << p.y << ")";
            EXPECT_FLOAT_EQ(strands[k]->getScaleX(), before[k].scaleX);
            EXPECT_EQ(strands[k]->isVisible(), before[k].visible);
        }
        EXPECT_EQ(s->TouchProbe->getPosition(), p);
    }
    game.touchUp(530, 640);
    // Without these counts a path that missed the hair would pass the loop above without testing a
    // single cut.
    EXPECT_GT(cut, 5);
    EXPECT_GT(hitButShort, 0);  // the strands already cut at earlier points keep their length
}

TEST_F(SalonTest, ScissorsSpeakOnceAVisitAndLoopTheirSoundOncePerTouchUntilTheFingerLifts) {
    HairSalon* s = enterSalon();
    pickTool(kScissors);
    game.clearSounds();
    game.drag(250, 700, 350, 780, 0.5);
    EXPECT_EQ(countEffect("THIS HAIR CUT LOOKS SO BEAUTIFUL .mp3"), 1u);
    EXPECT_EQ(countEffect("scissor cut.mp3"), 1u);
    // The loop is looping, and the lift stops it by its own id.
    unsigned loopId = 0;
    bool stopped = false;
    // The log is read in order: the play entry sets loopId, and a later stop must carry the same
    // id. The check against 0 keeps an earlier stop from matching the initial value.
    for (const auto& e : game.sounds()) {
        if (e.kind == engine::AudioEvent::Kind::EffectPlay && e.file == "scissor cut.mp3") {
            EXPECT_TRUE(e.loop);
            loopId = e.id;
        }
        if (e.kind == engine::AudioEvent::Kind::EffectStop && e.id == loopId && loopId != 0) stopped = true;
    }
    EXPECT_TRUE(stopped);
    EXPECT_EQ(s->LoopEffectId, loopId);
    // A second touch loops again but does not speak again, even after the cooldown.
    game.seconds(11.0);
    game.clearSounds();
    game.drag(250, 700, 350, 780, 0.5);
    EXPECT_EQ(countEffect("THIS HAIR CUT LOOKS SO BEAUTIFUL .mp3"), 0u);
    EXPECT_EQ(countEffect("scissor cut.mp3"), 1u);
    EXPECT_NE(s->LoopEffectId, loopId);
}

TEST_F(SalonTest, MovesNearerThanTenUnitsToTheLastActingPointDoNothing) {
    HairSalon* s = enterSalon();
    pickTool(kScissors);
    Sprite* strand = s->FrontHair[100];
    const Vec2 along = alongStrand(strand, 0.6f);
    // Whole coordinates keep the offsets exact, so that on.y + 5 to on.y - 5 is 10 units without
    // rounding error.
    const Vec2 on(std::round(along.x), std::round(along.y));
    const float length = strand->getScaleY();
    game.touchDown(on.x, on.y + 5);
    game.touchMove(on.x, on.y);         // 5 units from where the touch began
    game.touchMove(on.x, on.y - 4.9f);  // 9.9 units
    // TouchPoint follows the finger even on ignored moves, while LastMovePoint stays where the
    // touch began. If it followed too, a slow drag in small steps would never add up to 10 units.
    EXPECT_EQ(s->TouchPoint, Vec2(on.x, on.y - 4.9f));
    EXPECT_EQ(s->LastMovePoint, Vec2(on.x, on.y + 5));
    EXPECT_FLOAT_EQ(strand->getScaleY(), length);
    EXPECT_FALSE(s->isDragged);
    EXPECT_TRUE(s->HomeButton->isVisible());
    // Exactly 10 units acts.
    game.touchMove(on.x, on.y - 5);
    EXPECT_TRUE(s->isDragged);
    EXPECT_FALSE(s->HomeButton->isVisible());
    EXPECT_FALSE(s->isHintEnabled);
    EXPECT_LT(strand->getScaleY(), length);
    EXPECT_EQ(s->LastMovePoint, Vec2(on.x, on.y - 5));
    // The next acting point is measured from there, not from where the touch began.
    const float cutLength = strand->getScaleY();
    // This is 9 units from the last acting point, though 19 from where the touch began, so nothing
    // is cut.
    game.touchMove(on.x, on.y - 14);
    EXPECT_FLOAT_EQ(strand->getScaleY(), cutLength);
    EXPECT_EQ(s->LastMovePoint, Vec2(on.x, on.y - 5));
    game.touchUp(on.x, on.y);
    EXPECT_FALSE(s->isDragged);
    EXPECT_TRUE(s->HomeButton->isVisible());
}

namespace {

// The order must match the tool array in CutStateTest, which is indexed by these values.
enum class Tool { Scissors, Trimmer, Razor, HairOil };

struct CutCase {
    const char* name;
    Tool tool;
    StrandState start;
    // Where the finger goes: along the strand's axis, or beside its root.
    float along;
    // A nonzero value takes precedence over along. A positive one shifts the point in x alone, a
    // negative one in both x and y: -14 gives (-14, -14) from the root.
    float side;
    // What the strand becomes: scaleY < 0 means "the cut fraction" (times POSY or the average
    // scale, both 1 here).
    StrandState end;
    bool clipping;
};

const CutCase kCutCases[] = {
    {"scissors cut a grown strand", Tool::Scissors, {1, 0.8f, true}, 0.5f, 0, {1, -1, true}, true},
    {"scissors leave a strand of a fifth", Tool::Scissors, {1, 0.19f, true}, 0.5f, 0, {1, 0.19f, true}, false},
    {"scissors pass a removed strand", Tool::Scissors, {1, 0.8f, false}, 0.5f, 0, {1, 0.8f, false}, false},
    {"trimmer cuts a grown strand", Tool::Trimmer, {1, 0.8f, true}, 0.5f, 0, {1, -1, true}, true},
    {"trimmer shaves a short strand", Tool::Trimmer, {1, 0.19f, true}, 0.5f, 0, {0.04f, 0.04f, true}, true},
    {"trimmer shaves a stub again", Tool::Trimmer, {0.04f, 0.04f, true}, 0.5f, 0, {0.04f, 0.04f, true}, true},
    {"razor cuts a grown strand", Tool::Razor, {1, 0.8f, true}, 0.5f, 0, {1, -1, true}, true},
    {"razor removes a short strand", Tool::Razor, {1, 0.19f, true}, 0.5f, 0, {1, 0.19f, false}, true},
    {"razor removes a stub from beside it", Tool::Razor, {0.04f, 0.04f, true}, 0, 30, {0.04f, 0.04f, false}, true},
    {"razor misses a grown strand beside it", Tool::Razor, {1, 0.8f, true}, 0, 30, {1, 0.8f, true}, false},
    {"hair oil shows a removed strand", Tool::HairOil, {1, 0.19f, false}, 0.5f, 0, {1, 0.29f, true}, false},
    {"hair oil widens and grows a stub", Tool::HairOil, {0.04f, 0.04f, true}, 0.5f, 0, {1, 0.14f, true}, false},
    {"hair oil leaves a full strand", Tool::HairOil, {1, 1.0f, true}, 0.5f, 0, {1, 1.0f, true}, false},
    {"hair oil reaches a root under its probe", Tool::HairOil, {1, 0.19f, false}, 0, -14, {1, 0.29f, true}, false},
};

void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

class CutStateTest : public SalonTest, public ::testing::WithParamInterface<CutCase> {};

}  // namespace

TEST_P(CutStateTest, ToolsMoveAStrandBetweenGrownCutStubAndRemoved) {
    const CutCase c = GetParam();
    // One front strand and no back hair, set before entry, so neighbours cannot add clippings of
    // their own to the child count.
    useLayoutTable(layoutTable({Vec2(300, 700)}, {}));
    HairSalon* s = enterSalon();
    const int tool[] = {kScissors, kTrimmer, kRazor, kHairOil};
    pickTool(tool[static_cast<int>(c.tool)]);
    Sprite* strand = s->FrontHair[0];
    strand->setRotation(0.f);
    strand->setScale(c.start.scaleX, c.start.scaleY);
    strand->setVisible(c.start.visible);

    Vec2 point;
    if (c.side != 0) {
        point = strand->getPosition() + Vec2(c.side, c.side < 0 ? c.side : 0);
    } else {
        strand->setScaleX(1.f);  // measure along the full-width picture, then restore
        point = alongStrand(strand, c.along);
        strand->setScaleX(c.start.scaleX);
    }
    const float d = cutAt(strand, point);
    const std::size_t children = s->getChildrenCount();
    // About 28 units from the target point, so the move below passes the 10-unit threshold.
    game.touchDown(point.x + 20, point.y - 20);
    engine::scriptRandom32({1, 0});  // a cut drops its clipping; the clipping does not turn
    game.touchMove(point.x, point.y);

    const float endY = c.end.scaleY < 0 ? d : c.end.scaleY;
    EXPECT_NEAR(strand->getScaleX(), c.end.scaleX, 1e-5) << c.name;
    EXPECT_NEAR(strand->getScaleY(), endY, 1e-5) << c.name;
    EXPECT_EQ(strand->isVisible(), c.end.visible) << c.name;
    EXPECT_EQ(s->getChildrenCount(), children + (c.clipping ? 1 : 0)) << c.name;
    // Clippings leave the layer after half a second.
    game.touchUp(point.x, point.y);
    game.seconds(0.6);
    EXPECT_EQ(s->getChildrenCount(), children) << c.name;
}

INSTANTIATE_TEST_SUITE_P(States, CutStateTest, ::testing::ValuesIn(kCutCases));

TEST_F(SalonTest, ACutDropsAClippingOfTheCutOffPieceThatFallsTurnsAndFades) {
    useLayoutTable(layoutTable({Vec2(300, 700)}, {}));
    HairSalon* s = enterSalon();
    pickTool(kScissors);
    Sprite* strand = s->FrontHair[0];
    strand->setRotation(0.f);
    strand->setScaleY(0.8f);
    strand->setColor(engine::Color3B(10, 20, 30));
    const Vec2 point = alongStrand(strand, 0.5f);
    const float d = cutAt(strand, point);
    game.touchDown(point.x + 20, point.y);
    const std::size_t before = s->getChildrenCount();
    engine::scriptRandom32({3, 725});  // odd: a clipping; 725 mod 360 = 5 degrees
    game.touchMove(point.x, point.y);
    ASSERT_EQ(s->getChildrenCount(), before + 1);
    Sprite* clipping = dynamic_cast<Sprite*>(s->getChildren().back());
    ASSERT_NE(clipping, nullptr);
    EXPECT_EQ(clipping->getTexture(), strand->getTexture());
    // Made at the point; its fall has run one frame with the move.
    EXPECT_FLOAT_EQ(clipping->getPositionX(), point.x);
    EXPECT_NEAR(clipping->getPositionY(), point.y - 100.f / 30.f, 1e-3);
    // The clipping is as long as the piece the strand lost: a cut from 0.8 at 0.5 would give 0.3.
    EXPECT_NEAR(clipping->getScaleY(), 0.8f - d, 1e-5);
    EXPECT_EQ(clipping->getColor(), engine::Color3B(10, 20, 30));
    EXPECT_EQ(clipping->getLocalZOrder(), strand->getLocalZOrder());
    // Stops two frames short of the end, while the clipping is still in the layer and can be read.
    game.frames(27);  // 28 of its 30 frames
    const float t = 28.f / 30.f;
    EXPECT_NEAR(clipping->getPositionY(), point.y - 100.f * t, 1e-2);
    EXPECT_NEAR(clipping->getRotation(), 5.f * t, 1e-3);
    // At 28 of 30 frames, 255 * 2 / 30 = 17 is left.
    EXPECT_NEAR(clipping->getOpacity(), 255.f * (1 - t), 1.0f);
    // An even draw drops none.
    const Vec2 lower = alongStrand(strand, 0.5f);
    engine::scriptRandom32({2});
    game.touchMove(lower.x, lower.y);
    // These 12 frames carry the first clipping past its 30, so the old count shows both that it
    // has left and that the even draw added none.
    game.seconds(0.2);
    EXPECT_EQ(s->getChildrenCount(), before);
}

TEST_F(SalonTest, HairOilRegrowsAStubInTenStrokesToJustOverFullLength) {
    useLayoutTable(layoutTable({Vec2(300, 700)}, {}));
    HairSalon* s = enterSalon();
    pickTool(kHairOil);
    Sprite* strand = s->FrontHair[0];
    strand->setRotation(0.f);
    strand->setScale(0.04f);
    const Vec2 root = strand->getPosition();
    game.touchDown(root.x, root.y - 40);
    // The strokes alternate 12 units left and right of the root, 24 apart, so each one acts. There
    // are two more than needed, to show that growth stops.
    for (int stroke = 0; stroke < 12; ++stroke) game.touchMove(root.x + (stroke % 2 ? 12.f : -12.f), root.y);
    EXPECT_EQ(s->MagicParticle->getPosition(), Vec2(root.x + 12.f, root.y));
    game.touchUp(root.x, root.y);
    // From 0.04, nine strokes of 0.1 give 0.94, still under full length, so the tenth goes on to
    // 1.04; the last two change nothing.
    EXPECT_NEAR(strand->getScaleY(), 1.04f, 1e-4);
    EXPECT_FLOAT_EQ(strand->getScaleX(), 1.f);
}
