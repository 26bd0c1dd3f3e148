#pragma once

#include <memory>

#include "FramePercent.h"
#include "engine/render/GLContext.h"
#include "engine/render/Renderer.h"
#include "hairsalon/HairSalon.h"

namespace bench {

// A hair salon running on the director, as the level map leaves it, past the intro, the first
// hint and the choice's slow turns: a scene in steady, idle play. With `draw`, frames are drawn
// into the shared offscreen context, and every warm-up frame is finished before the rig is
// ready, so the first timed frame does not pay for them.
class SalonRig {
public:
    explicit SalonRig(bool draw);
    ~SalonRig();
    SalonRig(const SalonRig&) = delete;
    SalonRig& operator=(const SalonRig&) = delete;

    bool ready(bool draw) const { return salon_ && (!draw || renderer_); }
    HairSalon* salon() const { return salon_; }
    engine::Renderer* renderer() const { return renderer_.get(); }

    // One whole frame (timers, actions, particles, drawing), waited for with glFinish.
    void frame();
    // The fragments one frame fills.
    unsigned long long fragmentsPerFrame();

private:
    std::unique_ptr<engine::Renderer> renderer_;
    HairSalon* salon_ = nullptr;
};

}  // namespace bench
