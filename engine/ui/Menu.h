#pragma once

#include <initializer_list>

#include "engine/scene/Layer.h"
#include "engine/ui/MenuItemImage.h"

namespace engine {

class EventListenerTouchOneByOne;

// A container of menu items that takes touches: it claims a touch that begins on a visible,
// enabled item (tested in the item's own space, front item first), shows the item selected while
// the finger is on it, and activates the item when the touch ends still inside it. Cascades
// opacity and colour. Positioned like a layer: its position is its bottom left, (0, 0) unless set.
class Menu : public Layer {
public:
    static Menu* create();
    static Menu* create(std::initializer_list<MenuItemImage*> items);

    void addItem(MenuItemImage* item);
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    void alignItemsVertically(float padding = 5.f);
    void alignItemsHorizontally(float padding = 5.f);

    void onEnter() override;
    void onExit() override;

protected:
    Menu() = default;
    bool initWithItems(std::initializer_list<MenuItemImage*> items);

private:
    MenuItemImage* itemForTouch(const Vec2& worldPoint) const;

    bool enabled_ = true;
    MenuItemImage* selectedItem_ = nullptr;  // one of the children, or null
    EventListenerTouchOneByOne* listener_ = nullptr;
};

}  // namespace engine
