/*
 * Plays skeleton animations on numbered tracks, each with a current entry and a queue of
 * followers. Setting or adding fills a track, update moves its time on and hands over to queued
 * entries, and apply then poses a skeleton from the times reached. Time left over at a hand-over
 * goes to the next entry, so a chain does not drift with the step size.
 */
#include "engine/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/skeleton/Skeleton.h"

namespace engine {

namespace {

// Steps of 1/60 s do not add up to whole seconds exactly; an end this close counts as reached.
constexpr double kSlack = 1e-6;

}  // namespace

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

// Track time at which the current entry gives way to a queued one. For a 2 s loop at time 3, loops
// is 1 and 2 lies before 3, so the end is 4; at time 4, loops is 2 and nothing is added, so it
// ends there at once.
double AnimationState::handOverTime(const Entry& e) {
    const double d = e.animation->duration;
    if (!e.loop) return d;
    if (d <= 0.0) return std::max(0.0, e.time);
    // The end of the loop it is in; at least the end of its first.
    const double loops = std::floor(std::max(0.0, e.time) / d + kSlack);
    return std::max(1.0, loops + (loops * d <= e.time - kSlack ? 1.0 : 0.0)) * d;
}

bool AnimationState::playedOut(const Entry& e) {
    return !e.loop && e.time >= static_cast<double>(e.animation->duration) - kSlack;
}

void AnimationState::start(Track& track, Entry entry, double carried) {
    // A delay is a negative start time: 0.5 s gives -0.5, and apply skips the track until the time
    // reaches 0.
    entry.time = carried - entry.delay;
    track.current = entry;
    track.playing = true;
}

bool AnimationState::setAnimation(int track, const std::string& name, bool loop) {
    if (track < 0) return false;
    // Looked up before the track is touched, so an unknown name leaves what is playing and queued
    // as it was.
    const SkeletonData::Animation* animation = data_->findAnimation(name);
    if (!animation) return false;
    Track& t = tracks_[track];
    t.queue.clear();
    start(t, Entry{animation, loop, 0.f, 0.0}, 0.0);
    return true;
}

bool AnimationState::addAnimation(int track, const std::string& name, bool loop, float delay) {
    if (track < 0) return false;
    const SkeletonData::Animation* animation = data_->findAnimation(name);
    if (!animation) return false;
    Track& t = tracks_[track];
    Entry entry{animation, loop, std::max(0.f, delay), 0.0};
    if (!t.playing || (t.queue.empty() && playedOut(t.current)))
        start(t, entry, 0.0);
    else
        t.queue.push_back(entry);
    return true;
}

void AnimationState::clearTrack(int track) { tracks_.erase(track); }

void AnimationState::clearTracks() { tracks_.clear(); }

void AnimationState::update(float dt) {
    const double step = std::max(0.f, dt);
    for (auto& [index, track] : tracks_) {
        if (!track.playing) continue;
        double left = step;
        // Each pass either spends what is left or hands over to one queued entry, so it ends.
        while (true) {
            Entry& cur = track.current;
            if (track.queue.empty()) {
                cur.time += left;
                // Held at its end, so a later addAnimation starts it afresh, not part-way.
                if (!cur.loop) cur.time = std::min(cur.time, static_cast<double>(cur.animation->duration));
                break;
            }
            const double end = handOverTime(cur);
            if (cur.time + left < end - kSlack) {
                cur.time += left;
                break;
            }
            // With 0.9 s played of a 1 s one-shot and a step of 0.25, 0.15 s is left for the next
            // entry. The clamp covers an end accepted slightly early through kSlack.
            left = std::max(0.0, cur.time + left - end);
            Entry next = track.queue.front();
            track.queue.pop_front();
            // Carries 0 because the next pass spends the remainder; passing it here too would
            // count it twice.
            start(track, next, 0.0);
        }
    }
}

void AnimationState::apply(Skeleton& skeleton) const {
    for (const auto& [index, track] : tracks_) {
        if (!track.playing || track.current.time < 0.0) continue;
        skeleton.apply(*track.current.animation, track.current.time, track.current.loop);
    }
}

const SkeletonData::Animation* AnimationState::getCurrent(int track) const {
    auto it = tracks_.find(track);
    return it == tracks_.end() || !it->second.playing ? nullptr : it->second.current.animation;
}

// Negative while a delay runs, and beyond the duration for a loop, whose time is not wrapped.
double AnimationState::getTrackTime(int track) const {
    auto it = tracks_.find(track);
    return it == tracks_.end() || !it->second.playing ? 0.0 : it->second.current.time;
}

std::size_t AnimationState::getQueueLength(int track) const {
    auto it = tracks_.find(track);
    return it == tracks_.end() ? 0 : it->second.queue.size();
}

}  // namespace engine
