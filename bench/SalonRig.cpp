/*
 * Puts a hair salon on the shared director for frame measurements: the constructor does all the
 * setup, and the destructor resets the director.
 */
#include "SalonRig.h"

#include "BenchContext.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/GL.h"
#include "engine/scene/Director.h"
#include "hairsalon/HairSalonViewConfig.h"

namespace bench {

SalonRig::SalonRig(bool draw) {
    prepareDirector();
    engine::Director& d = engine::Director::getInstance();
    HairSalonViewConfig::Reload();
    // Seeded before the scene exists, so random draws during its creation start from the same
    // state in each rig.
    engine::seedRandom(7);
    if (draw) {
        engine::GLContext* context = sharedContext();
        // Leaves salon_ null, so ready() returns false.
        if (!context) return;
        context->makeCurrent();
        renderer_ = std::make_unique<engine::Renderer>(engine::Size(768, 1024));
        d.setRenderer(renderer_.get());
    }
    salon_ = runScene<HairSalon>(HairSalon::createScene());
    warmUp(120, draw);
}

SalonRig::~SalonRig() {
    // The director was handed a raw pointer to renderer_, which is destroyed only after this body
    // ends.
    engine::Director::getInstance().reset();
    engine::AutoreleasePool::current().drain();
    engine::Log::setStderrEnabled(true);
}

void SalonRig::frame() { drawFinishedFrame(); }

unsigned long long SalonRig::fragmentsPerFrame() { return fragmentsOfSceneFrame(); }

}  // namespace bench
