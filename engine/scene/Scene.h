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

    // The class of the scene's first child that is a layer ("MainScreen"), or the scene's own
    // class when it holds no layer: the name a screen goes by in traces.
    std::string getLayerClassName() const;

protected:
    Scene() = default;
};

}  // namespace engine
