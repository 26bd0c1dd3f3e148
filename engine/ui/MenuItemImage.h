#pragma once

#include <functional>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"

namespace engine {

// A picture button for a Menu: a normal and a selected picture (and an optional disabled one).
// The item's content size is its normal picture's; the selected picture shows while pressed.
// Opacity and colour cascade to its pictures. The callback runs when a touch that began on the
// item ends inside it; the item (and its menu) stay alive until the callback returns.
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
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // The rectangle that takes touches, in the parent's space (the bounding box).
    Rect rect() const;

    Sprite* getNormalImage() const { return normal_; }
    Sprite* getSelectedImage() const { return selectedImage_; }
    void setNormalImage(const std::string& file);
    void setSelectedImage(const std::string& file);

protected:
    MenuItemImage() = default;
    bool initWithImages(const std::string& normal, const std::string& selected, const std::string& disabled,
                        const Callback& callback);
    void updateImagesVisibility();

private:
    Callback callback_;
    Sprite* normal_ = nullptr;         // children: owned by this node
    Sprite* selectedImage_ = nullptr;
    Sprite* disabled_ = nullptr;
    bool selected_ = false;
    bool enabled_ = true;
};

}  // namespace engine
