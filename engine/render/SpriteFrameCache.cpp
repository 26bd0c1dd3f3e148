/*
 * Keeps a process-wide map from names to retained frames; lookups lend the stored pointer without
 * adding a reference.
 */
#include "engine/render/SpriteFrameCache.h"

#include "engine/base/Log.h"

namespace engine {

SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache instance;
    return instance;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame || name.empty()) {
        ENGINE_LOGE("SpriteFrameCache", "addSpriteFrame: give a frame and a name (got %s, \"%s\")",
                    frame ? "a frame" : "no frame", name.c_str());
        return;
    }
    // Replacing an entry drops the cache's hold on the former frame, so a pointer lent earlier
    // under this name may die here.
    frames_[name] = RefPtr<SpriteFrame>(frame);
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    // Uses find because operator[] would insert a null frame for each unknown name.
    auto found = frames_.find(name);
    return found == frames_.end() ? nullptr : found->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { frames_.erase(name); }

void SpriteFrameCache::removeSpriteFrames() { frames_.clear(); }

}  // namespace engine
