// Stand-in until the ui layer's menu items land.
#include "engine/ui/MenuItemImage.h"

namespace engine {
MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected, const Callback& cb) {
    return create(normal, selected, "", cb);
}
MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, const Callback& cb) {
    auto* item = new MenuItemImage();
    if (!item->initWithImages(normal, selected, disabled, cb)) {
        item->release();
        return nullptr;
    }
    return autoreleased(item);
}
bool MenuItemImage::initWithImages(const std::string& normal, const std::string& selected,
                                   const std::string& disabled, const Callback& cb) {
    if (!Node::init()) return false;
    callback_ = cb;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
    normal_ = Sprite::create(normal);
    normal_->setAnchorPoint(Vec2());
    addChild(normal_);
    setContentSize(normal_->getContentSize());
    if (!selected.empty()) {
        selectedImage_ = Sprite::create(selected);
        selectedImage_->setAnchorPoint(Vec2());
        addChild(selectedImage_);
    }
    if (!disabled.empty()) {
        disabled_ = Sprite::create(disabled);
        disabled_->setAnchorPoint(Vec2());
        addChild(disabled_);
    }
    updateImagesVisibility();
    return true;
}
void MenuItemImage::activate() {
    if (!enabled_ || !callback_) return;
    RefPtr<Node> keep(this);
    Callback cb = callback_;
    cb(this);
}
void MenuItemImage::selected() {
    selected_ = true;
    updateImagesVisibility();
}
void MenuItemImage::unselected() {
    selected_ = false;
    updateImagesVisibility();
}
void MenuItemImage::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    updateImagesVisibility();
}
Rect MenuItemImage::rect() const { return getBoundingBox(); }
void MenuItemImage::setNormalImage(const std::string& file) {
    if (normal_) normal_->setTexture(file);
    updateImagesVisibility();
}
void MenuItemImage::setSelectedImage(const std::string& file) {
    if (selectedImage_) selectedImage_->setTexture(file);
    updateImagesVisibility();
}
void MenuItemImage::updateImagesVisibility() {
    const bool showSelected = selected_ && selectedImage_ && enabled_;
    const bool showDisabled = !enabled_ && disabled_;
    if (normal_) normal_->setVisible(!showSelected && !showDisabled);
    if (selectedImage_) selectedImage_->setVisible(showSelected);
    if (disabled_) disabled_->setVisible(showDisabled);
}
}  // namespace engine
