// Stand-in until the ui layer's menu lands.
#include "engine/ui/Menu.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"

namespace engine {
Menu* Menu::create() { return create({}); }
Menu* Menu::create(std::initializer_list<MenuItemImage*> items) {
    auto* menu = new Menu();
    if (!menu->initWithItems(items)) {
        menu->release();
        return nullptr;
    }
    return autoreleased(menu);
}
bool Menu::initWithItems(std::initializer_list<MenuItemImage*> items) {
    if (!Layer::init()) return false;
    setCascadeOpacityEnabled(true);
    for (MenuItemImage* item : items)
        if (item) addItem(item);
    return true;
}
void Menu::addItem(MenuItemImage* item) { addChild(item); }
void Menu::alignItemsVertically(float) {}
void Menu::alignItemsHorizontally(float) {}
static bool visibleChain(const Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}
MenuItemImage* Menu::itemForTouch(const Vec2& worldPoint) const {
    const auto& children = getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItemImage*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        if (item->rect().containsPoint(convertToNodeSpace(worldPoint))) return item;
    }
    return nullptr;
}
void Menu::onEnter() {
    Layer::onEnter();
    if (listener_) return;
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* t, Event*) {
        if (!enabled_ || !visibleChain(this)) return false;
        selectedItem_ = itemForTouch(t->getLocation());
        if (!selectedItem_) return false;
        selectedItem_->selected();
        return true;
    };
    listener_->onTouchMoved = [this](Touch* t, Event*) {
        MenuItemImage* now = itemForTouch(t->getLocation());
        if (now == selectedItem_) return;
        if (selectedItem_) selectedItem_->unselected();
        selectedItem_ = now;
        if (selectedItem_) selectedItem_->selected();
    };
    listener_->onTouchEnded = [this](Touch*, Event*) {
        if (!selectedItem_) return;
        RefPtr<Node> keep(this);
        MenuItemImage* item = selectedItem_;
        selectedItem_ = nullptr;
        item->unselected();
        item->activate();
    };
    listener_->onTouchCancelled = [this](Touch*, Event*) {
        if (selectedItem_) selectedItem_->unselected();
        selectedItem_ = nullptr;
    };
    Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_, this);
}
void Menu::onExit() { Layer::onExit(); }
}  // namespace engine
