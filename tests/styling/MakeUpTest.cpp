#include "styling/MakeUpTest.h"

#include <algorithm>

#include "engine/base/Random.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Slider.h"
#include "frame/Globals.h"
#include "styling/MakeUp.h"

namespace lumetta::test {

void MakeUpTest::SetUp() {
    game.launch();
    engine::seedRandom(20261227);
    ClearLookState();
    game.director().setTransitionObserver([this](float seconds, engine::Scene* incoming) {
        transitions.push_back({seconds, incoming ? incoming->getLayerClassName() : ""});
    });
}

MakeUp* MakeUpTest::enterMakeUp(int character) {
    WhichCharacter = character;
    game.director().replaceScene(MakeUp::createScene());
    game.frames(1);
    scene = game.findFirst<MakeUp>();
    EXPECT_NE(scene, nullptr) << game.dumpTree();
    return scene;
}

engine::Vec2 MakeUpTest::onScreen(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

void MakeUpTest::tapOn(const engine::Node* node) {
    const engine::Vec2 at = onScreen(node);
    game.tap(at.x, at.y);
}

void MakeUpTest::turnToolPage(int page) {
    while (scene->toolPage != page) {
        tapOn(page > scene->toolPage ? scene->toolNextArrow : scene->toolPrevArrow);
        game.seconds(0.45);
    }
}

void MakeUpTest::turnSubPage(int page) {
    for (int tries = 0; scene->subPage != page && tries < 5; ++tries) {
        tapOn(page > scene->subPage ? scene->subDownArrow : scene->subUpArrow);
        game.seconds(0.45);
    }
    ASSERT_EQ(scene->subPage, page);
}

void MakeUpTest::pickTool(int tool) {
    static const int kPage[13] = {0, 0, 0, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4};
    turnToolPage(kPage[tool]);
    tapOn(scene->toolIcon[tool]);
}

void MakeUpTest::showThumb(int c, int k) {
    if (mainTag != c) pickTool(c);
    const int perPage = (c == 1 || c == 11) ? 3 : 5;
    turnSubPage((k - 1) / perPage);
}

void MakeUpTest::tapThumb(int c, int k) {
    showThumb(c, k);
    tapOn(scene->thumb[c][k]);
}

void MakeUpTest::slideTo(float value) {
    engine::Slider* s = scene->hueSlider;
    const engine::Size size = s->getContentSize();
    auto at = [&](float v) { return s->convertToWorldSpace(engine::Vec2(size.width * v / s->getMaximumValue(), size.height / 2)); };
    const engine::Vec2 from = at(s->getValue()), to = at(value);
    game.drag(from.x, from.y, to.x, to.y, 0.1);
}

void MakeUpTest::waitOutVoiceGate() { game.seconds(2.05); }

unsigned MakeUpTest::countEffect(const std::string& file) const {
    const auto all = effects();
    return static_cast<unsigned>(std::count(all.begin(), all.end(), file));
}

}  // namespace lumetta::test
