/*
 * Shares one texture per resolved picture path, with an optional decode ahead of need.
 * prefetchImage parks a future in pending_; addImage takes that result, or decodes on the spot,
 * and turns the pixels into a texture on the calling thread. The maps have no lock, so the calls
 * that touch them belong on one thread; only decode also runs on workers.
 */
#include "engine/render/TextureCache.h"

#include <SDL2/SDL_image.h>

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/storage/FileUtils.h"

namespace engine {

TextureCache& TextureCache::getInstance() {
    static TextureCache instance;
    return instance;
}

std::string TextureCache::keyFor(const std::string& file) const {
    return FileUtils::getInstance().fullPathForFilename(file);
}

Texture2D* TextureCache::getPlaceholder() {
    if (!placeholder_) placeholder_ = adoptRef(Texture2D::newPlaceholder());
    return placeholder_.get();
}

// Runs on the caller's thread or a prefetch worker: touches nothing shared.
TextureCache::Decoded TextureCache::decode(const std::string& path) {
    Decoded decoded;
    decoded.ok = decoded.image.initWithImageFile(path, &decoded.reason);
    // Done here rather than in addImage, so a prefetched picture has this pass over its pixels
    // behind it before the engine's thread takes it.
    if (decoded.ok) decoded.image.premultiplyAlpha();
    return decoded;
}

void TextureCache::prefetchImage(const std::string& file) {
    std::string path = keyFor(file);
    if (path.empty() || textures_.count(path) || pending_.count(path)) return;
    // The decoders' one-time set-up keeps unguarded state: done here, on the engine's thread,
    // before any worker decodes.
    static const bool decodersReady = (IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG), true);
    (void)decodersReady;
    // The path is captured by value because the worker can outlive this call.
    pending_[path] = std::async(std::launch::async, [path] {
        Decoded decoded = decode(path);
        // The worker ends here. SDL keeps a failed decode's error text per thread and frees it
        // only for threads it started itself, so this one's is freed before it goes.
        SDL_TLSCleanup();
        return decoded;
    });
}

Texture2D* TextureCache::addImage(const std::string& file) {
    std::string path = keyFor(file);
    if (!path.empty()) {
        auto found = textures_.find(path);
        if (found != textures_.end()) return found->second.get();
    }
    Decoded decoded;
    // Survives only when the path is empty: either branch below replaces the whole struct, reason
    // included.
    decoded.reason = "file not found";
    if (!path.empty()) {
        auto pending = pending_.find(path);
        if (pending != pending_.end()) {
            // Blocks until the worker is done. A future gives its result once, so the entry goes
            // at once, after a failed decode too; a later call then decodes the file afresh.
            decoded = pending->second.get();
            pending_.erase(pending);
        } else {
            decoded = decode(path);
        }
    }
    Image& image = decoded.image;
    std::string& reason = decoded.reason;
    if (decoded.ok && !image.isEmpty()) {
        // adoptRef takes over the first reference instead of adding one, so once this function
        // returns the map's reference is the only one, the count of 1 that removeUnusedTextures
        // looks for.
        RefPtr<Texture2D> texture = adoptRef(Texture2D::newWithImage(std::move(image)));
        texture->setPath(path);
        textures_[path] = texture;
        return texture.get();
    }
    if (image.isEmpty() && reason.empty()) reason = "empty picture";
    // Keyed by the name as passed, since a file that was not found has no path. Two names for the
    // same broken file therefore log one line each.
    if (reported_.insert(file).second)
        ENGINE_LOGE("TextureCache", "cannot load picture %s (%s); showing a placeholder", file.c_str(), reason.c_str());
    return getPlaceholder();
}

Texture2D* TextureCache::getTextureForKey(const std::string& file) const {
    auto found = textures_.find(keyFor(file));
    return found == textures_.end() ? nullptr : found->second.get();
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second->getReferenceCount() == 1)
            it = textures_.erase(it);
        else
            ++it;
    }
}

void TextureCache::removeAllTextures() {
    pending_.clear();  // each waits for its worker
    textures_.clear();
    placeholder_ = RefPtr<Texture2D>();
    reported_.clear();
}

void TextureCache::removeTexture(Texture2D* texture) {
    // The map is keyed by path, so finding a pointer takes a linear search. The placeholder is
    // never in the map; passing it changes nothing.
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second.get() == texture) {
            textures_.erase(it);
            return;
        }
    }
}

// Leaves pending_ alone: a prefetch under way for the file still serves the next addImage.
void TextureCache::removeTextureForKey(const std::string& file) { textures_.erase(keyFor(file)); }

}  // namespace engine
