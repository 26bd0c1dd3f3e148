#pragma once

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Layer.h"

namespace engine {
class Event;
class Menu;
class MenuItemImage;
class Node;
class Touch;
struct Acceleration;
}  // namespace engine

// The language chooser: a popup of eleven flags over the main menu or the level map. A flag sets
// `LanguageID`, stores "IsLocalAppLanguage" = true and "MyMultiLanguageID" = the language (each
// write flushed), reports it to the host and, 0.1 s later, replaces the running scene with a new
// main menu directly (no transition). The close button removes the popup and changes nothing.
// No visible button opens it; the openers' back-key handlers close it.
//
// Ownership: the opener adds the popup to its layer and keeps a non-owning pointer in its global
// (`Language` or `Language1`); the popup clears that global when it is released. The popup owns
// its menus and items.
class LanguageSelection : public engine::Layer {
public:
    static LanguageSelection* create();
    bool init() override;

    // The callback of every item of the popup, by its tag: 0..10 a flag, 1000 the backdrop (does
    // nothing), 1001 the close button.
    void Button_TouchMethod(engine::Node* item);
    // Opens a new main menu in the chosen language.
    void navigate(float dt = 0);
    void OnAcceleration(engine::Acceleration* acceleration, engine::Event* event);
    // The popup leaves the back key to its opener.
    void onKeyReleased(int keyCode, engine::Event* event) override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);

    // The language a flag sets (flag index 0..10), or -1 for another index.
    static int LanguageForFlag(int flagIndex);

protected:
    LanguageSelection() = default;
    ~LanguageSelection() override;

private:
    engine::Vec2 toPopupSpace(engine::Touch* touch, engine::Event* event) const;
    engine::MenuItemImage* makeItem(const std::string& picture, int tag);

    engine::Size windowSize;
    float scaleFactorX = 0.f;
    float scaleFactorY = 0.f;
    engine::MenuItemImage* backdropItem = nullptr;
    engine::Menu* backdropMenu = nullptr;
    engine::MenuItemImage* closeItem = nullptr;
    engine::Menu* closeMenu = nullptr;
    engine::MenuItemImage* flagItem[11] = {};
    engine::Menu* flagMenu[11] = {};
    engine::Vec2 touchPoint;
};
