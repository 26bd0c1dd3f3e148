#include "engine/platform/GLView.h"

namespace engine {

GLView* GLView::create(const std::string& viewName) { return autoreleased(new GLView(viewName)); }

// The director keeps the sizes, so that code without a view (logic-only tests) sees the same.
void GLView::setFrameSize(float width, float height) { Director::getInstance().setFrameSize(Size(width, height)); }

Size GLView::getFrameSize() const { return Director::getInstance().getFrameSize(); }

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    Director::getInstance().setDesignResolutionSize(width, height, policy);
}

Size GLView::getDesignResolutionSize() const { return Director::getInstance().getWinSize(); }

}  // namespace engine
