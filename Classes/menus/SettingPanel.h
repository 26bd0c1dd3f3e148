#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Menu;
class MenuItemImage;
class Node;
}  // namespace engine

// The main menu's settings panel: a gear that slides out (and back) three buttons: music on or
// off, sound effects on or off, and share, which draws the main menu into "Image_Save.png" and
// hands the file's bare name to the host's share sheet. The switches set the engine's volumes
// and the globals `music` and `effects`; nothing is stored.
//
// The panel assumes its parent is the main menu (the share hides the menu's play and language
// buttons while it draws). The share writes the picture through a temporary file renamed over
// the target; when that fails it logs the path and does not call the host.
//
// Ownership: the parent owns the panel; the panel owns its menu and items (member pointers do
// not own). The global MainPanel is cleared when this panel is released.
class SettingPanel : public engine::Layer {
public:
    static SettingPanel* create();
    bool init() override;

    // Builds the items; the game calls it once, with (false, false, 1). Other kinds place the
    // panel elsewhere and are not built by the game.
    void setSettingPanel(bool showPrevious, bool showNext, int kind);
    // The callback of every item: acts on the sender's tag.
    void ActionOnSettingPanel(engine::Node* sender);
    void EnabledPanel(float dt = 0);
    void DisabledPanel();
    // 3.0 s after a share: input on again.
    void setIsShare(float dt = 0);

protected:
    SettingPanel() = default;
    ~SettingPanel() override;

private:
    void openPanel();
    void closePanel();
    void toggleMusic();
    void toggleEffects();
    void share();
    // Press bounce of a switch: to 0.9 and then 1.05 of POSX (back to POSX on small layouts).
    void bounceSwitch(engine::MenuItemImage* item);
    engine::MenuItemImage* makeItem(const char* picture, int tag);

    int kind = 0;
    int lastTag = 0;
    int isOpen = 0;
    engine::MenuItemImage* gearItem = nullptr;
    engine::MenuItemImage* musicItem = nullptr;
    engine::MenuItemImage* soundItem = nullptr;
    engine::MenuItemImage* shareItem = nullptr;
    engine::Menu* panelMenu = nullptr;
};
