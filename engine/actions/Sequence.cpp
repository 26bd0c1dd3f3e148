#include "engine/actions/Sequence.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& parts) {
    Sequence* sequence = new Sequence();
    double total = 0.0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        FiniteTimeAction* part = parts[i];
        if (!part) {
            bool trailing = true;
            for (std::size_t j = i + 1; j < parts.size(); ++j) trailing = trailing && !parts[j];
            if (!trailing) ENGINE_LOGE("Action", "Sequence: part %zu is null (a failed create?); it is skipped", i);
            continue;
        }
        sequence->parts_.emplace_back(part);
        sequence->starts_.push_back(total);
        total += part->getDuration();
    }
    if (sequence->parts_.empty()) ENGINE_LOGE("Action", "Sequence: no parts; the sequence does nothing");
    sequence->total_ = total;
    sequence->initWithDuration(static_cast<float>(total));
    return autoreleased(sequence);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    next_ = 0;
    partRunning_ = false;
    // The first part starts with the sequence, so that what a part does when it starts comes at
    // the same distance from its predecessor's end for the first part as for the others.
    if (parts_.empty()) return;
    const unsigned run = generation();
    ++next_;
    parts_.front()->startWithTarget(target);
    if (generation() != run) return;
    partRunning_ = true;
}

void Sequence::update(float t) {
    const unsigned run = generation();
    const std::size_t n = parts_.size();
    // At t >= 1 every part but the last is over whatever rounding did to the split points.
    const bool atEnd = t >= 1.f || total_ <= 0.0;
    const double now = static_cast<double>(t) * total_;
    for (;;) {
        if (!partRunning_) {
            if (next_ >= n) return;
            FiniteTimeAction* part = parts_[next_].get();
            ++next_;
            part->startWithTarget(target_);
            if (generation() != run) return;
            partRunning_ = true;
        }
        const std::size_t index = next_ - 1;
        FiniteTimeAction* part = parts_[index].get();
        const double length = part->getDuration();
        const bool last = index + 1 == n;
        if (length <= 0.0 || (!last && (atEnd || now >= starts_[index] + length))) {
            part->update(1.f);
            if (generation() != run) return;
            part->stop();
            if (generation() != run) return;
            partRunning_ = false;
            continue;
        }
        const float local = (last && t == 1.f) ? 1.f : static_cast<float>((now - starts_[index]) / length);
        part->update(local);
        return;
    }
}

void Sequence::stop() {
    if (partRunning_) {
        partRunning_ = false;
        parts_[next_ - 1]->stop();
    }
    ActionInterval::stop();
}

Sequence* Sequence::clone() const {
    Sequence* copy = create(copiesOf(parts_, false));
    copy->setTag(getTag());
    return copy;
}

Sequence* Sequence::reverse() const {
    // A sequence undone runs its parts undone, last first.
    std::vector<FiniteTimeAction*> reversed = copiesOf(parts_, true);
    std::reverse(reversed.begin(), reversed.end());
    return create(reversed);
}

}  // namespace engine
