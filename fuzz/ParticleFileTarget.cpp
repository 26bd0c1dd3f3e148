#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextureCache.h"
#include "fuzz/FuzzTargets.h"

namespace lumetta::fuzz {

int fuzzParticleFile(const uint8_t* data, std::size_t size) {
    using engine::ParticleSystem;
    engine::Texture2D* picture = nullptr;
    {
        engine::RefPtr<ParticleSystem> system(ParticleSystem::create(scratchFile("particles.plist", data, size)));
        if (!system) {
            fail("a particle file gives no system");
        } else {
            for (int frame = 0; frame < 60; ++frame) {
                system->update(1.f / 60.f);
                if (system->getParticleCount() > static_cast<std::size_t>(ParticleSystem::kMaxParticles))
                    fail("a system holds more particles than its bound");
            }
            picture = system->getTexture();
        }
    }
    engine::AutoreleasePool::current().drain();
    // A picture the file named leaves the cache, so that inputs naming ever more pictures keep
    // the process's memory flat.
    if (picture) engine::TextureCache::getInstance().removeTexture(picture);
    return 0;
}

}  // namespace lumetta::fuzz
