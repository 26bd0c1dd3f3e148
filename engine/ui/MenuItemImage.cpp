#include "engine/ui/MenuItemImage.h"

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"

namespace engine {

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                     const Callback& callback) {
    return create(normalImage, selectedImage, "", callback);
}

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                     const std::string& disabledImage, const Callback& callback) {
    auto* item = new MenuItemImage();
    if (!item->initWithImages(normalImage, selectedImage, disabledImage, callback)) {
        item->release();
        return nullptr;
    }
    return autoreleased(item);
}

bool MenuItemImage::initWithImages(const std::string& normal, const std::string& selected, const std::string& disabled,
                                   const Callback& callback) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    callback_ = callback;
    if (normal.empty()) {
        // An item always has a normal picture, if only the placeholder, so that it can be seen and hit.
        ENGINE_LOGE("MenuItemImage",
                    "the normal picture's file name is empty; showing a placeholder (give a "
                    "picture file)");
        normal_ = Sprite::createWithTexture(TextureCache::getInstance().getPlaceholder());
        normal_->setAnchorPoint(Vec2(0.f, 0.f));
        addChild(normal_);
        setContentSize(normal_->getContentSize());
    } else {
        replaceImage(normal_, normal);
    }
    replaceImage(selectedImage_, selected);
    replaceImage(disabled_, disabled);
    return true;
}

void MenuItemImage::replaceImage(Sprite*& slot, const std::string& file) {
    if (file.empty()) {
        if (slot) removeChild(slot, true);
        // Cleared before the visibility update, which goes through all three pointers and must not
        // meet a removed sprite.
        slot = nullptr;
        updateImagesVisibility();
        return;
    }
    if (!slot) {
        slot = Sprite::create(file);
        slot->setAnchorPoint(Vec2(0.f, 0.f));
        addChild(slot);
    } else {
        slot->setSpriteFrame(file);  // takes the new picture's size
    }
    // Only the normal picture sets the size, so a 120 x 50 selected picture on a 100 x 40 normal
    // one leaves the touch area at 100 x 40.
    if (slot == normal_) setContentSize(normal_->getContentSize());
    updateImagesVisibility();
}

void MenuItemImage::setNormalImage(const std::string& file) {
    if (file.empty()) {
        ENGINE_LOGE("MenuItemImage", "setNormalImage: the file name is empty; the item keeps its picture");
        return;
    }
    if (normal_ && normal_->getFileName() == file) return;
    replaceImage(normal_, file);
}

void MenuItemImage::setSelectedImage(const std::string& file) {
    if (selectedImage_ && selectedImage_->getFileName() == file) return;
    replaceImage(selectedImage_, file);
}

void MenuItemImage::setDisabledImage(const std::string& file) {
    if (disabled_ && disabled_->getFileName() == file) return;
    replaceImage(disabled_, file);
}

void MenuItemImage::updateImagesVisibility() {
    Sprite* shown = normal_;
    if (!enabled_ && disabled_)
        shown = disabled_;
    else if (selected_ && selectedImage_)
        shown = selectedImage_;
    for (Sprite* image : {normal_, selectedImage_, disabled_})
        if (image) image->setVisible(image == shown);
}

void MenuItemImage::activate() {
    if (!enabled_ || !callback_) return;
    // The callback may replace itself, or remove this item: both outlive the call.
    Callback callback = callback_;
    RefPtr<MenuItemImage> keep(this);
    callback(this);
}

void MenuItemImage::selected() {
    if (selected_) return;
    selected_ = true;
    updateImagesVisibility();
}

void MenuItemImage::unselected() {
    if (!selected_) return;
    selected_ = false;
    updateImagesVisibility();
}

void MenuItemImage::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // Cleared here rather than by unselected(), so one visibility update covers both flags.
    if (!enabled_) selected_ = false;
    updateImagesVisibility();
}

Rect MenuItemImage::rect() const { return getBoundingBox(); }

// Tighter than rect() for a turned item: a 100 x 100 item rotated by 45 degrees has a bounding box
// about 141 wide, whose corners lie outside the item and are refused here.
bool MenuItemImage::containsWorldPoint(const Vec2& worldPoint) const {
    const Size& size = getContentSize();
    return Rect(0.f, 0.f, size.width, size.height).containsPoint(convertToNodeSpace(worldPoint));
}

}  // namespace engine
