/*
 * Turns touches into presses on a menu's image items and lays its children out in a column or a
 * row. The listener made in initWithItems is registered on entering the scene and passes touch
 * events to the onTouch methods. A press lives in pressed_ and touchId_, which are set and cleared
 * together: began picks the item, moved updates its highlight, and ended, cancelled, disabling or
 * leaving the scene clears it. Only ended can activate an item.
 */
#include "engine/ui/Menu.h"

#include <cmath>
#include <vector>

#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"

namespace engine {

Menu* Menu::create() { return create({}); }

Menu* Menu::create(std::initializer_list<MenuItemImage*> items) {
    auto* menu = new Menu();
    if (!menu->initWithItems(items)) {
        // Gives up the reference that came with new, as autoreleased() has not been reached on
        // this path.
        menu->release();
        return nullptr;
    }
    return autoreleased(menu);
}

bool Menu::initWithItems(std::initializer_list<MenuItemImage*> items) {
    if (!Layer::init()) return false;
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    for (MenuItemImage* item : items) addItem(item);

    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    // The lambdas hold a bare this, so the menu and its own listener form no reference cycle; they
    // may run only while the menu lives.
    listener_->onTouchBegan = [this](Touch* touch, Event*) { return onTouchBegan(touch); };
    listener_->onTouchMoved = [this](Touch* touch, Event*) { onTouchMoved(touch); };
    listener_->onTouchEnded = [this](Touch* touch, Event*) { onTouchEnded(touch); };
    listener_->onTouchCancelled = [this](Touch* touch, Event*) { onTouchCancelled(touch); };
    return true;
}

Menu::~Menu() = default;

void Menu::addItem(MenuItemImage* item) {
    if (!item) {
        ENGINE_LOGE("Menu", "addItem: the item is null; create it first");
        return;
    }
    addChild(item);
}

void Menu::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // Disabling in mid-press ends the press without activating; the later events of that touch
    // find no pressed item and are ignored.
    if (!enabled_) dropPressed();
}

void Menu::onEnter() {
    Layer::onEnter();
    // onExit does not remove the listener, so a menu that enters again may find it still
    // registered; the test avoids adding it twice.
    if (listener_ && !listener_->isRegistered())
        Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_.get(), this);
}

void Menu::onExit() {
    dropPressed();
    Layer::onExit();
}

void Menu::dropPressed() {
    if (pressed_) pressed_->unselected();
    pressed_ = RefPtr<MenuItemImage>();
    touchId_ = -1;
}

// Walks up to the root, since a menu whose own flag is visible is still hidden when an ancestor is
// not.
bool Menu::isShown() const {
    for (const Node* node = this; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

bool Menu::takes(const MenuItemImage* item, const Vec2& worldPoint) const {
    // The parent test matters for the pressed item: its RefPtr keeps it alive after removal from
    // the menu, but it must no longer activate.
    return item->getParent() == this && item->isVisible() && item->isEnabled() && item->containsWorldPoint(worldPoint);
}

MenuItemImage* Menu::itemForTouch(const Vec2& worldPoint) const {
    // Front first: the item drawn last takes the touch.
    const std::vector<Node*> children = getChildrenInDrawOrder();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItemImage*>(*it);
        // A hidden or disabled item does not block the touch; the search goes on to the items
        // behind it.
        if (item && takes(item, worldPoint)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
    // One press at a time: while an item is held, a second finger is refused.
    if (pressed_ || !enabled_ || !isShown()) return false;
    MenuItemImage* item = itemForTouch(touch->getLocation());
    if (!item) return false;
    pressed_ = RefPtr<MenuItemImage>(item);
    touchId_ = touch->getID();
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (!pressed_ || touch->getID() != touchId_) return;
    // Only the item first pressed is considered. Sliding off removes its highlight, sliding back
    // restores it, and sliding onto a neighbour does not select that one.
    if (takes(pressed_.get(), touch->getLocation()))
        pressed_->selected();
    else
        pressed_->unselected();
}

void Menu::onTouchEnded(Touch* touch) {
    if (!pressed_ || touch->getID() != touchId_) return;
    RefPtr<MenuItemImage> item = pressed_;
    // activate() may run code that releases this menu or starts something new on it. Hence the two
    // local references, and the press is cleared before the call.
    RefPtr<Menu> keep(this);
    pressed_ = RefPtr<MenuItemImage>();
    touchId_ = -1;
    item->unselected();
    if (enabled_ && takes(item.get(), touch->getLocation())) item->activate();
}

void Menu::onTouchCancelled(Touch* touch) {
    if (!pressed_ || touch->getID() != touchId_) return;
    dropPressed();
}

void Menu::alignItemsVertically(float padding) {
    const auto& items = getChildren();
    // Starting at -padding cancels the one gap too many that the loop adds. Heights 40 and 20 with
    // padding 10 give 70, so top starts at 35 and the positions are 15 and -25, centred on 0. The
    // absolute scale keeps flipped items from counting as negative.
    float height = items.empty() ? 0.f : -padding;
    for (const Node* item : items) height += item->getContentSize().height * std::fabs(item->getScaleY()) + padding;
    float top = height * 0.5f;
    for (Node* item : items) {
        const float h = item->getContentSize().height * std::fabs(item->getScaleY());
        item->setPosition(0.f, top - h * 0.5f);
        top -= h + padding;
    }
}

void Menu::alignItemsHorizontally(float padding) {
    const auto& items = getChildren();
    float width = items.empty() ? 0.f : -padding;
    for (const Node* item : items) width += item->getContentSize().width * std::fabs(item->getScaleX()) + padding;
    // Runs left to right from half the width below 0: widths 30 and 50 with padding 10 total 90,
    // so the positions are -30 and 20.
    float left = -width * 0.5f;
    for (Node* item : items) {
        const float w = item->getContentSize().width * std::fabs(item->getScaleX());
        item->setPosition(left + w * 0.5f, 0.f);
        left += w + padding;
    }
}

}  // namespace engine
