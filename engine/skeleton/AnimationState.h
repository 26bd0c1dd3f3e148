#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>

#include "engine/skeleton/SkeletonData.h"

namespace engine {

class Skeleton;

// Which animation plays on each track, and how far it has got.
//
// - setAnimation replaces the track's current animation at once (from its start) and drops
//   whatever waits on the track.
// - addAnimation queues an animation behind the last one on the track. It starts when the one
//   before it has played to its end: a non-looping animation at its duration, a looping one at
//   the end of the loop it is in (it always plays at least one whole loop). `delay` adds that
//   many seconds of waiting after that end. On a track with nothing playing, or whose animation
//   has already played out, it starts at once (after its delay).
// - A non-looping animation that has played out, with nothing behind it, stays current and
//   holds its last pose. A looping one with nothing behind it loops for ever.
// - Time left over when one animation hands over to the next is carried into the next, so a
//   chain keeps its rhythm whatever the frame length.
// - Tracks apply in increasing number; a higher track's keys win where both set a value.
//
// Tracks are numbered from 0; a negative track is refused. Unknown names are refused and change
// nothing.
//
// Ownership: keeps the data alive (shared); entries point into it.
class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data);

    bool setAnimation(int track, const std::string& name, bool loop);
    bool addAnimation(int track, const std::string& name, bool loop, float delay = 0.f);
    void clearTrack(int track);
    void clearTracks();

    // Advances every track by dt seconds (negative steps count as 0).
    void update(float dt);
    // Sets every track's current animation onto the skeleton's pose.
    void apply(Skeleton& skeleton) const;

    // The current animation of the track, or null.
    const SkeletonData::Animation* getCurrent(int track) const;
    // Seconds since the current animation started (loops included; negative while its delay
    // runs); 0 when nothing plays.
    double getTrackTime(int track) const;
    // Animations waiting behind the current one.
    std::size_t getQueueLength(int track) const;

private:
    struct Entry {
        const SkeletonData::Animation* animation = nullptr;
        bool loop = false;
        float delay = 0.f;
        double time = 0.0;
    };
    struct Track {
        bool playing = false;
        Entry current;
        std::deque<Entry> queue;
    };

    // When the current entry hands over to the first queued one, in its own time.
    static double handOverTime(const Entry& entry);
    static bool playedOut(const Entry& entry);
    void start(Track& track, Entry entry, double carried);

    std::shared_ptr<const SkeletonData> data_;
    std::map<int, Track> tracks_;
};

}  // namespace engine
