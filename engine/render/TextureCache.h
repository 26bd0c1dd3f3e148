#pragma once

#include <future>
#include <map>
#include <set>
#include <string>

#include "engine/base/Ref.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

namespace engine {

// Textures by resolved path, so "a.png" and the absolute path it resolves to share one texture.
//
// A picture that cannot be found or decoded gives the placeholder texture (Texture2D's checker)
// and one log line naming the file: one line per file name for the life of the process (until
// removeAllTextures, which forgets what was reported). The placeholder is not cached under that
// name, so a picture written later under the same name (a saved photo) is found by the next call.
//
// Ownership: the cache holds one reference to each texture it returns. A returned pointer stays
// valid while the cache or a holder keeps it; a node that shows a texture retains it. Purging
// drops only the cache's own reference: a texture held elsewhere lives on for its holders, and
// the next addImage of its file makes a fresh texture.
class TextureCache {
public:
    static TextureCache& getInstance();

    // The texture of a picture file (a name looked up through FileUtils' search paths, or an
    // absolute path). Never null.
    Texture2D* addImage(const std::string& file);
    // Starts decoding a picture file on a worker thread and returns at once, so that start-up can
    // do other work (make the GL context, say) meanwhile; the next addImage of that file waits for
    // the decode if it has not finished and takes its pixels without copying them. Nothing
    // happens for a file already loaded or being decoded, or one that cannot be found (addImage
    // reports it).
    void prefetchImage(const std::string& file);

    // The cached texture for a file, or null when it is not loaded (no lookup on disk beyond
    // resolving the name).
    Texture2D* getTextureForKey(const std::string& file) const;

    // Drops the textures no one else holds (reference count 1: only the cache's).
    void removeUnusedTextures();
    // Drops the cache's reference to every texture.
    void removeAllTextures();
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& file);

    std::size_t getTextureCount() const { return textures_.size(); }
    // The shared stand-in; made on first need.
    Texture2D* getPlaceholder();

private:
    TextureCache() = default;
    struct Decoded {
        Image image;
        bool ok = false;
        std::string reason;
    };
    std::string keyFor(const std::string& file) const;
    static Decoded decode(const std::string& path);

    std::map<std::string, std::future<Decoded>> pending_;  // prefetches by resolved path

    std::map<std::string, RefPtr<Texture2D>> textures_;
    RefPtr<Texture2D> placeholder_;
    std::set<std::string> reported_;
};

}  // namespace engine
