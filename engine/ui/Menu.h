#pragma once

#include <initializer_list>

#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/ui/MenuItemImage.h"

namespace engine {

class EventListenerTouchOneByOne;
class Touch;

// A container of menu items that takes touches.
//
// - It listens with scene-graph priority (so it ranks where it is drawn) and swallows what it
//   claims: a touch that begins on one of its items that is visible and enabled, tested in the
//   item's own space (rotation and scale honoured), front item first (the reverse of the drawing
//   order: higher z, then later arrival). The menu itself must be enabled and shown (it and
//   every ancestor visible). A touch beginning anywhere else is not claimed and goes on to the
//   listeners behind.
// - One touch at a time. The item it began on is selected (shows its selected picture) while the
//   finger is on it, unselected while the finger is off it, selected again when it comes back.
//   When the touch ends on that item (still visible and enabled, menu still enabled), the item
//   is unselected and activated; a touch ending elsewhere, or cancelled, only unselects it.
//   Sliding onto another item does not switch to it.
// - Removing the menu or the item from inside the item's callback is safe: both are retained
//   until the callback returns (and the dispatcher retains the menu for the whole dispatch).
// - Cascades opacity and colour to its items.
// - Positioned like a layer: its position is its bottom left, (0, 0) unless set; items are
//   placed in its space.
//
// Ownership: create() returns an autoreleased menu; items are its children (it retains them).
// The listener is the menu's own; it is registered when the menu enters (again after a
// cleanup removed it) and paused by the dispatcher while the menu is not running.
class Menu : public Layer {
public:
    static Menu* create();
    static Menu* create(std::initializer_list<MenuItemImage*> items);

    void addItem(MenuItemImage* item);
    // A disabled menu claims no touches; disabling it while an item is pressed unselects it.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // Stacks the items top to bottom (left to right), centred on the menu's origin, with
    // `padding` between their scaled boxes.
    void alignItemsVertically(float padding = 5.f);
    void alignItemsHorizontally(float padding = 5.f);
    // The item being pressed (the one the current touch began on), or null. Non-owning.
    MenuItemImage* getPressedItem() const { return pressed_.get(); }

    void onEnter() override;
    void onExit() override;

protected:
    Menu() = default;
    ~Menu() override;
    bool initWithItems(std::initializer_list<MenuItemImage*> items);

private:
    MenuItemImage* itemForTouch(const Vec2& worldPoint) const;
    bool isShown() const;
    bool takes(const MenuItemImage* item, const Vec2& worldPoint) const;
    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch);
    void onTouchCancelled(Touch* touch);
    void dropPressed();

    bool enabled_ = true;
    RefPtr<MenuItemImage> pressed_;  // retained while pressed: it may be removed meanwhile
    int touchId_ = -1;
    // The menu's own; the node's destructor takes it out of the dispatcher.
    RefPtr<EventListenerTouchOneByOne> listener_;
};

}  // namespace engine
