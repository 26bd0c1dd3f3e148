#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of a screen. It covers the window: content size = the design size, position = its
// bottom left, scale and rotation about the window's centre.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

    // True for transition scenes, which the director treats specially when replacing.
    virtual bool isTransition() const { return false; }

protected:
    Scene() = default;
};

}  // namespace engine
