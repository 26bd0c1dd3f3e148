#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioEvent.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "support/GameHarness.h"

namespace lumetta::test {

// Drives the game from launch the way a player does: through the splash, the main menu's play
// button, a character and the level map, tapping pictures where they are drawn on the screen.
// Records every transition the director starts (its length and the screen it leads to) and every
// screen that becomes the running one.
class MenuTest : public GameTest {
protected:
    struct Transition {
        float seconds;
        std::string to;
    };

    void SetUp() override {
        game.director().setTransitionObserver([this](float seconds, engine::Scene* incoming) {
            transitions.push_back({seconds, incoming ? incoming->getLayerClassName() : ""});
        });
        game.director().setSceneObserver(
            [this](engine::Scene* scene) { screens.push_back(scene->getLayerClassName()); });
    }

    // The screen now running ("TransitionRoundFade" while an iris plays).
    std::string screen() const {
        engine::Scene* running = game.runningScene();
        return running ? running->getLayerClassName() : "";
    }
    bool inputOn() const { return game.director().getEventDispatcher().isEnabled(); }

    // Where the node's anchor is drawn, in design units of the window.
    static engine::Vec2 onScreen(engine::Node* node) {
        return node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : node->getPosition();
    }
    // A point of the node's own picture (0..1 of its content), in design units of the window.
    static engine::Vec2 onScreen(engine::Node* node, float fx, float fy) {
        const engine::Size s = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(s.width * fx, s.height * fy));
    }
    void tapOn(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        const engine::Vec2 p = onScreen(node);
        game.tap(p.x, p.y);
    }
    void tapAt(engine::Vec2 p) { game.tap(p.x, p.y); }
    // A tap at a point given in the node's own space (a screen's layer space for a layer).
    void tapIn(engine::Node* node, engine::Vec2 local) { tapAt(node->convertToWorldSpace(local)); }

    // The first sprite of the running screen (transitions included) showing the picture.
    engine::Sprite* picture(const std::string& file) const {
        for (engine::Sprite* s : game.findAll<engine::Sprite>())
            if (s->getFileName() == file) return s;
        return nullptr;
    }
    std::vector<engine::Sprite*> pictures(const std::string& file) const {
        std::vector<engine::Sprite*> found;
        for (engine::Sprite* s : game.findAll<engine::Sprite>())
            if (s->getFileName() == file) found.push_back(s);
        return found;
    }
    template <class T>
    T* layer() const {
        return game.findFirst<T>();
    }

    std::size_t effectCount(const std::string& file) const {
        std::size_t n = 0;
        for (const std::string& played : game.effectsPlayed())
            if (played == file) ++n;
        return n;
    }
    std::vector<std::string> musicPlayed() const {
        std::vector<std::string> files;
        for (const auto& e : game.sounds())
            if (e.kind == engine::AudioEvent::Kind::MusicPlay) files.push_back(e.file + (e.loop ? " loop" : ""));
        return files;
    }

    // --- the road from launch ---

    // Launch and the splash's play button: the main menu runs, entered without a transition.
    void toMainMenu() {
        game.launch();
        ASSERT_EQ(screen(), "SplashActivity");
        tapOn(picture("play_portrait.png"));
        ASSERT_EQ(screen(), "MainScreen");
    }
    // From a main menu whose input has come on: play, its 0.5 s spin and the 0.5 s iris.
    void playToCharacterChoice() {
        tapOn(picture("MainScreen_play.png"));
        game.seconds(1.05);
        ASSERT_EQ(screen(), "SelectCharecter");
    }
    void toCharacterChoice() {
        toMainMenu();
        game.seconds(3.6);
        playToCharacterChoice();
    }
    // Confirms character 2 (the left one) as soon as input is on; the level map follows 1.0 s
    // after the second tap through a 0.5 s iris.
    void toLevelMap() {
        toCharacterChoice();
        engine::Sprite* left = picture("charecter_selection_char2.png");
        tapOn(left);
        tapOn(left);
        game.seconds(1.6);
        ASSERT_EQ(screen(), "LevelScreen");
    }

    std::vector<Transition> transitions;
    std::vector<std::string> screens;
};

}  // namespace lumetta::test
