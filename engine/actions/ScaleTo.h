#pragma once

#include "engine/actions/PropertyTween.h"

namespace engine {

// Scales the target to one scale on both axes, or to an X and a Y scale.
class ScaleTo : public PropertyTween<ScaleTo, Vec2> {
public:
    static ScaleTo* create(float duration, float scale) { return make(duration, {scale, scale}); }
    static ScaleTo* create(float duration, float scaleX, float scaleY) { return make(duration, {scaleX, scaleY}); }

    static Vec2 read(const Node& node) { return {node.getScaleX(), node.getScaleY()}; }
    static void write(Node& node, const Vec2& scale) { node.setScale(scale.x, scale.y); }

protected:
    friend class PropertyTween<ScaleTo, Vec2>;
    ScaleTo() = default;
};

}  // namespace engine
