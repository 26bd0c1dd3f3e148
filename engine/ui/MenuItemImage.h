#pragma once

#include <functional>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"

namespace engine {

// A picture button for a Menu: a normal and a selected picture, and an optional disabled one.
//
// - The item's content size is its normal picture's; its anchor is its centre, so its position
//   is where its centre goes. The pictures are children at the item's origin.
// - Shown picture: the disabled one while the item is disabled (when it has one), else the
//   selected one while it is selected (pressed; when it has one), else the normal one.
// - An empty file name means "no such picture" (the normal one then shows in its place); a file
//   that cannot be loaded shows the texture cache's placeholder and is logged once by the cache.
// - Opacity and colour cascade from the item to its pictures.
// - activate() runs the callback (only while the item is enabled) with the item as sender. The
//   item is retained while its callback runs, so the callback may remove the item or its menu.
//   The menu calls activate when a touch that began on the item ends inside it.
//
// Ownership: create() returns an autoreleased item; its menu (its parent) keeps it alive. The
// pictures are its children; getters hand out non-owning pointers (null for a picture it lacks).
class MenuItemImage : public Node {
public:
    using Callback = std::function<void(Node* sender)>;

    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                                 const Callback& callback);
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                                 const std::string& disabledImage, const Callback& callback);

    void setCallback(const Callback& callback) { callback_ = callback; }
    virtual void activate();
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return selected_; }
    // A disabled item takes no touches; disabling a pressed item unselects it.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // The rectangle that takes touches, as a box in the parent's space (the bounding box).
    Rect rect() const;
    // Whether the point (world space) lies on the item's content rectangle, tested in the item's
    // own space, so rotation and scale are honoured exactly; an item scaled to 0 holds no point.
    bool containsWorldPoint(const Vec2& worldPoint) const;

    Sprite* getNormalImage() const { return normal_; }
    Sprite* getSelectedImage() const { return selectedImage_; }
    Sprite* getDisabledImage() const { return disabled_; }
    // Replaces a picture; the normal one also gives the item its new content size.
    void setNormalImage(const std::string& file);
    void setSelectedImage(const std::string& file);
    void setDisabledImage(const std::string& file);

protected:
    MenuItemImage() = default;
    bool initWithImages(const std::string& normal, const std::string& selected, const std::string& disabled,
                        const Callback& callback);
    void updateImagesVisibility();

private:
    // Puts the picture of `file` into `slot` (made on first use, removed for an empty name).
    void replaceImage(Sprite*& slot, const std::string& file);

    Callback callback_;
    Sprite* normal_ = nullptr;  // children: owned by this node
    Sprite* selectedImage_ = nullptr;
    Sprite* disabled_ = nullptr;
    bool selected_ = false;
    bool enabled_ = true;
};

}  // namespace engine
