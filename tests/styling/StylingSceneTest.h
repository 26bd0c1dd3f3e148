#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Random.h"
#include "engine/base/Vec2.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Slider.h"
#include "frame/Globals.h"
#include "support/GameHarness.h"

namespace lumetta::test {

// A paged styling scene (make-up, dress-up) as a player meets it: the game is launched, the look
// state starts bare (as after the hair salon), and enter() puts a fresh scene of the class on
// screen directly, so its timers count from that frame. The helpers tap where a node shows on the
// screen, through the layer's squeeze, as a finger would. The scene class has a sub panel with
// `subPage`, `subUpArrow` and `subDownArrow`, and a `hueSlider`.
template <class Screen>
class StylingSceneTest : public GameTest {
protected:
    void SetUp() override {
        game.launch();
        engine::seedRandom(20261227);
        ClearLookState();
        game.director().setTransitionObserver([this](float seconds, engine::Scene* incoming) {
            transitions.push_back({seconds, incoming ? incoming->getLayerClassName() : ""});
        });
    }

    // Runs a new scene for the character and returns it once it is running (one frame).
    Screen* enter(int character) {
        WhichCharacter = character;
        game.director().replaceScene(Screen::createScene());
        game.frames(1);
        scene = game.template findFirst<Screen>();
        EXPECT_NE(scene, nullptr) << game.dumpTree();
        return scene;
    }

    // Where the centre of the node shows on the screen (design units of the window).
    static engine::Vec2 onScreen(const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    }
    // A tap on the node's centre.
    void tapOn(const engine::Node* node) {
        const engine::Vec2 at = onScreen(node);
        game.tap(at.x, at.y);
    }

    // Turns the sub panel of the current category to the page, waiting out each arrow's bounce.
    void turnSubPage(int page) {
        for (int tries = 0; scene->subPage != page && tries < 5; ++tries) {
            tapOn(page > scene->subPage ? scene->subDownArrow : scene->subUpArrow);
            game.seconds(0.45);
        }
        ASSERT_EQ(scene->subPage, page);
    }

    // A drag on the hue slider to the value's place on its track (clamped by the slider).
    void slideTo(float value) {
        engine::Slider* s = scene->hueSlider;
        const engine::Size size = s->getContentSize();
        auto at = [&](float v) {
            return s->convertToWorldSpace(engine::Vec2(size.width * v / s->getMaximumValue(), size.height / 2));
        };
        const engine::Vec2 from = at(s->getValue()), to = at(value);
        game.drag(from.x, from.y, to.x, to.y, 0.1);
    }

    // The host calls of an entry, in order: the screen's name reported (once), the home-screen
    // popup refused, the more-games button hidden; the popup is never allowed.
    void expectEntryHostCalls(const std::string& screenName) {
        EXPECT_EQ(game.hostCallArgs("sendScreen"), std::vector<std::string>{screenName});
        const auto& lines = game.timeline();
        auto first = [&lines](const std::string& text) {
            return std::find_if(lines.begin(), lines.end(),
                                [&](const std::string& l) { return l.find(text) != std::string::npos; }) -
                   lines.begin();
        };
        const auto screen = first("sendScreen"), popup = first("mainScreenFalse"), more = first("hideMore");
        ASSERT_LT(more, static_cast<std::ptrdiff_t>(lines.size()));
        EXPECT_LT(screen, popup);
        EXPECT_LT(popup, more);
        EXPECT_EQ(game.host().callCount("mainScreenTrue"), 0u);
    }

    // Effects played since the last clearSounds().
    std::vector<std::string> effects() const { return game.effectsPlayed(); }
    unsigned countEffect(const std::string& file) const {
        const auto all = effects();
        return static_cast<unsigned>(std::count(all.begin(), all.end(), file));
    }
    // The scene replacements asked for so far: (seconds of the transition, incoming layer class).
    std::vector<std::pair<float, std::string>> transitions;

    Screen* scene = nullptr;
};

}  // namespace lumetta::test
