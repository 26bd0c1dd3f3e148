#pragma once

#include <map>
#include <string>

#include "engine/base/Ref.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

// Sprite frames by name, so that a sprite can be made from a frame's name alone.
//
// Ownership: the cache retains every frame added until it is removed or replaced by another of
// the same name; getSpriteFrameByName lends the frame (retain it to keep it past a removal).
// Used from the engine's thread only.
class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();

    // Replaces a frame held under the same name. A null frame or an empty name is refused with
    // a log line.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null when no frame has the name.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    // Drops every frame (their textures go when nothing else holds them).
    void removeSpriteFrames();

private:
    SpriteFrameCache() = default;
    std::map<std::string, RefPtr<SpriteFrame>> frames_;
};

}  // namespace engine
