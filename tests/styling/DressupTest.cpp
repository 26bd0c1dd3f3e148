#include "styling/DressupTest.h"

#include <algorithm>

#include "engine/base/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Slider.h"
#include "frame/Globals.h"
#include "frame/ParticleSetup.h"
#include "styling/Dressup.h"

namespace lumetta::test {

void DressupTest::SetUp() {
    game.launch();
    engine::seedRandom(20261227);
    ClearLookState();
    game.director().setTransitionObserver([this](float seconds, engine::Scene* incoming) {
        transitions.push_back({seconds, incoming ? incoming->getLayerClassName() : ""});
    });
}

Dressup* DressupTest::enterDressup(int character) {
    WhichCharacter = character;
    game.director().replaceScene(Dressup::createScene());
    game.frames(1);
    scene = game.findFirst<Dressup>();
    EXPECT_NE(scene, nullptr) << game.dumpTree();
    return scene;
}

engine::Vec2 DressupTest::onScreen(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

void DressupTest::tapOn(const engine::Node* node) {
    const engine::Vec2 at = onScreen(node);
    game.tap(at.x, at.y);
}

void DressupTest::pickCategory(int category) {
    const bool secondPage = category >= 6;
    if (secondPage != (scene->mainUpArrow->getOpacity() == 255)) {
        tapOn(secondPage ? scene->mainDownArrow : scene->mainUpArrow);
        game.seconds(0.45);
    }
    tapOn(scene->mainItem[category]);
}

void DressupTest::turnSubPage(int page) {
    for (int tries = 0; scene->subPage != page && tries < 5; ++tries) {
        tapOn(page > scene->subPage ? scene->subDownArrow : scene->subUpArrow);
        game.seconds(0.45);
    }
    ASSERT_EQ(scene->subPage, page);
}

void DressupTest::tapThumb(int c, int k) {
    if (mainTag != c) pickCategory(c);
    const int perPage = c == 1 ? 4 : (c == 2 || c == 4) ? 3 : 5;
    turnSubPage((k - 1) / perPage);
    tapOn(scene->thumb[c][k]);
}

void DressupTest::chooseThumb(int c, int k) {
    tapThumb(c, k);
    game.seconds(1.05);
}

void DressupTest::chooseAll(const std::vector<std::pair<int, int>>& items) {
    for (const auto& [category, item] : items) chooseThumb(category, item);
}

void DressupTest::slideTo(float value) {
    engine::Slider* s = scene->hueSlider;
    const engine::Size size = s->getContentSize();
    auto at = [&](float v) { return s->convertToWorldSpace(engine::Vec2(size.width * v / s->getMaximumValue(), size.height / 2)); };
    const engine::Vec2 from = at(s->getValue()), to = at(value);
    game.drag(from.x, from.y, to.x, to.y, 0.1);
}

std::vector<int> DressupTest::shownThumbs(int c) const {
    std::vector<int> shown;
    for (int k = 1; k <= Dressup::itemsOf(c); ++k)
        if (scene->thumb[c][k]->getScaleX() == 1.0f && scene->thumb[c][k]->getScaleY() == 1.0f) shown.push_back(k);
    return shown;
}

std::vector<std::pair<int, int>> DressupTest::allShownThumbs() const {
    std::vector<std::pair<int, int>> shown;
    for (int c = 1; c <= Dressup::kCategories; ++c)
        for (int k = 1; k <= Dressup::itemsOf(c); ++k)
            if (scene->thumb[c][k]->getScaleX() != 0 || scene->thumb[c][k]->getScaleY() != 0) shown.push_back({c, k});
    return shown;
}

std::vector<engine::ParticleSystem*> DressupTest::bursts() const {
    return game.findAll<engine::ParticleSystem>(scene->particleLayer);
}

unsigned DressupTest::countEffect(const std::string& file) const {
    const auto all = effects();
    return static_cast<unsigned>(std::count(all.begin(), all.end(), file));
}

}  // namespace lumetta::test
