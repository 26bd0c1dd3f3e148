#include <memory>
#include <string>

#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "fuzz/FuzzTargets.h"

namespace lumetta::fuzz {

int fuzzSkeletonJson(const uint8_t* data, std::size_t size) {
    std::string error;
    std::shared_ptr<const engine::SkeletonData> skeletonData =
        engine::SkeletonData::parse(std::string(reinterpret_cast<const char*>(data), size), 1.f, &error);
    if (!skeletonData) {
        if (error.empty()) fail("a refused skeleton gives no reason");
        return 0;
    }
    // What was read is posed as the player poses it: every timeline at its start, middle and end
    // and past it, looping and not.
    engine::Skeleton skeleton(skeletonData);
    skeleton.setToSetupPose();
    for (const engine::SkeletonData::Animation& animation : skeletonData->getAnimations()) {
        for (double time : {0.0, animation.duration * 0.5, static_cast<double>(animation.duration), 1e9})
            for (bool loop : {false, true}) skeleton.apply(animation, time, loop);
        skeleton.updateWorldTransforms();
    }
    skeleton.resetPose();
    return 0;
}

}  // namespace lumetta::fuzz
