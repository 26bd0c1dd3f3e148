#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Size.h"
#include "engine/scene/Director.h"

namespace engine {

// The director's view of the window: its name, its size in pixels and the design resolution laid
// over it. The platform layer (desktop window, headless context) sets the frame size; the game
// sets the design resolution. The director retains the view it is given.
class GLView : public Ref {
public:
    static GLView* create(const std::string& viewName);

    const std::string& getViewName() const { return name_; }
    void setFrameSize(float width, float height);
    Size getFrameSize() const;
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const;

private:
    explicit GLView(std::string name) : name_(std::move(name)) {}
    std::string name_;
};

}  // namespace engine
