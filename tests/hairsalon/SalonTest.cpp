/*
 * Drives the salon through the game harness: it loads a layout table, puts the scene on screen,
 * and turns sprite positions into taps and drags. The helpers that touch the panel read the salon
 * pointer, so enterSalon() has to run before them, and a test with its own table loads it before
 * entering. Touch points are worked out from the sprites as they stand at that moment, so they
 * follow strands that were turned or cut. Sounds are read back from the harness's record.
 */
#include "hairsalon/SalonTest.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioEvent.h"
#include "engine/base/Random.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/PropertyList.h"
#include "frame/Globals.h"
#include "hairsalon/HairSalon.h"
#include "hairsalon/HairSalonViewConfig.h"

namespace lumetta::test {

namespace {

// Pages of the tool icons, by tool number 1..12.
const int kToolPage[13] = {0, 1, 1, 1, 2, 2, 2, 3, 3, 4, 4, 4, 3};

// Whole design units survive the trip through view coordinates unchanged.
engine::Vec2 whole(engine::Vec2 p) { return engine::Vec2(std::round(p.x), std::round(p.y)); }

// Keys count up from "0" and values are text with two decimals, so 7.5 becomes "7.50" and anything
// finer is rounded. No points give an empty dictionary, hence a layer without strands.
engine::Value coordinates(const std::vector<engine::Vec2>& points, bool x) {
    std::vector<engine::Value::Entry> entries;
    for (std::size_t i = 0; i < points.size(); ++i) {
        char number[32];
        std::snprintf(number, sizeof number, "%.2f", x ? points[i].x : points[i].y);
        entries.push_back({std::to_string(i), engine::Value::string(number)});
    }
    return engine::Value::dictionary(entries);
}

}  // namespace

// Seeding comes last so that random numbers drawn during launch cannot shift the sequence a test
// sees.
void SalonTest::SetUp() {
    game.launch();
    HairSalonViewConfig::Reload();
    engine::seedRandom(20240601);
}

// A table loaded by useLayoutTable() would otherwise stay in the static config for the next test.
void SalonTest::TearDown() { HairSalonViewConfig::Reload(); }

HairSalon* SalonTest::enterSalon(int character) {
    WhichCharacter = character;
    game.director().replaceScene(HairSalon::createScene());
    game.frames(1);
    salon = game.findFirst<HairSalon>();
    // ASSERT_NE cannot be used in a function that returns a value, so after a failure here the
    // caller still gets the null pointer.
    EXPECT_NE(salon, nullptr) << game.dumpTree();
    return salon;
}

void SalonTest::useLayoutTable(const engine::Value& table) {
    const std::string path = game.writablePath() + "/HairSalonConfigTest.plist";
    // A failed write leaves this helper only, not the calling test, and the table loaded before
    // stays in use.
    ASSERT_TRUE(engine::FileUtils::writeFileAtomically(path, engine::PropertyList::toXml(table)));
    HairSalonViewConfig::Reload(path);
}

engine::Value SalonTest::layoutTable(const std::vector<engine::Vec2>& front, const std::vector<engine::Vec2>& back) {
    engine::Value packaged = engine::PropertyList::load("HairSalonConfig.plist");
    std::vector<engine::Value::Entry> entries;
    // The packaged strand layers are left out so that the ones appended below do not repeat their
    // keys.
    for (const auto& e : packaged.entries())
        if (e.key != "FrontHair" && e.key != "BackHair") entries.push_back(e);
    auto layer = [](const std::vector<engine::Vec2>& roots) {
        return engine::Value::dictionary({{"PosX", coordinates(roots, true)}, {"PosY", coordinates(roots, false)}});
    };
    entries.push_back({"FrontHair", layer(front)});
    entries.push_back({"BackHair", layer(back)});
    return engine::Value::dictionary(entries);
}

engine::Vec2 SalonTest::alongStrand(const engine::Sprite* strand, float along) {
    const engine::Size size = strand->getContentSize();
    const float rootY = strand->getAnchorPoint().y * size.height;
    // With a height of 200 and an anchor y of 0.1 the root lies at 20, so `along` 0.5 gives 20 +
    // 0.5 * 180 = 110. The transform then adds the strand's present turn and scale.
    const engine::Vec2 local(size.width / 2, rootY + along * (size.height - rootY));
    return whole(strand->getNodeToParentTransform().apply(local));
}

engine::Vec2 SalonTest::besideStrand(const engine::Sprite* strand, float side) {
    const engine::Size size = strand->getContentSize();
    const float rootY = strand->getAnchorPoint().y * size.height;
    // Dividing by the x scale cancels the scaling in the transform: at scale 0.5 a `side` of 30
    // becomes 60 locally and 30 again in the layer. The scale must not be 0.
    return whole(
        strand->getNodeToParentTransform().apply(engine::Vec2(size.width / 2 + side / strand->getScaleX(), rootY)));
}

void SalonTest::turnTo(int page) {
    // After each tap the arrow's bounce must end before the arrow answers again.
    for (int taps = 0; salon->Page != page; ++taps) {
        // Six taps without arriving end the loop with a failure, so a panel that does not respond
        // cannot hang the run.
        if (taps == 6) {
            ADD_FAILURE() << "the panel does not reach page " << page << " (stuck on " << salon->Page << ")";
            return;
        }
        const engine::Sprite* arrow = salon->Page < page ? salon->NextArrow : salon->PrevArrow;
        const engine::Vec2 at = whole(salon->convertToWorldSpace(arrow->getPosition()));
        game.tap(at.x, at.y);
        game.seconds(0.4);
    }
}

void SalonTest::foamLeftStrands(int steps) {
    game.touchDown(230, 560);
    // Three steps move to y 572, 584 and 596, and the finger lifts at the last of these.
    for (int k = 1; k <= steps; ++k) game.touchMove(230.f, 560.f + 12.f * k);
    game.touchUp(230, 560.f + 12.f * steps);
}

void SalonTest::pickTool(int tool) {
    turnTo(kToolPage[tool]);
    engine::Sprite* icon = salon->Tool[tool];
    // A running action on the icon is taken as the mark of the chosen tool, which is only
    // meaningful once turnTo() has brought up its page.
    if (icon->getNumberOfRunningActions() > 0) return;  // the page's default, already chosen
    // Where the icon shows on the screen, whatever squeezes the scene.
    const engine::Vec2 at = whole(salon->convertToWorldSpace(icon->getPosition()));
    game.tap(at.x, at.y);
}

std::vector<std::pair<std::string, bool>> SalonTest::effects() const {
    std::vector<std::pair<std::string, bool>> out;
    for (const auto& e : game.sounds())
        if (e.kind == engine::AudioEvent::Kind::EffectPlay) out.emplace_back(e.file, e.loop);
    return out;
}

// The whole file name has to match, and looped and single plays count alike.
unsigned SalonTest::countEffect(const std::string& file) const {
    auto all = effects();
    return static_cast<unsigned>(std::count_if(all.begin(), all.end(), [&](const auto& e) { return e.first == file; }));
}

}  // namespace lumetta::test
