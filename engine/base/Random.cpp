#include "engine/base/Random.h"

#include <deque>
#include <mutex>
#include <random>

namespace engine {

namespace {

// The C-style source: a 64-bit linear congruential generator (Knuth's MMIX constants) whose top
// 31 bits are the value. Spelled out here rather than taken from a library distribution, whose
// mapping each standard library chooses for itself, so that one seed gives one sequence with
// every compiler and library.
class CRandGenerator {
public:
    explicit CRandGenerator(uint64_t seed = 1) : state_(seed) {}
    void seed(uint64_t seed) { state_ = seed; }
    int next() {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<int>(state_ >> 33);
    }

private:
    uint64_t state_;
};

struct RandomState {
    std::mutex mutex;
    std::mt19937 uniform{std::random_device{}()};
    CRandGenerator c{(static_cast<uint64_t>(std::random_device{}()) << 32) | std::random_device{}()};
    std::deque<uint32_t> script32;
    std::deque<int> scriptC;
};

RandomState& state() {
    static RandomState s;
    return s;
}

}  // namespace

uint32_t random32() {
    RandomState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.script32.empty()) {
        uint32_t v = s.script32.front();
        s.script32.pop_front();
        return v;
    }
    return static_cast<uint32_t>(s.uniform());
}

int crand() {
    RandomState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.scriptC.empty()) {
        int v = s.scriptC.front();
        s.scriptC.pop_front();
        return v;
    }
    return s.c.next();
}

void seedRandom(uint64_t seed) {
    RandomState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.uniform.seed(static_cast<std::mt19937::result_type>(seed ^ (seed >> 32)));
    s.c.seed(seed);
    s.script32.clear();
    s.scriptC.clear();
}

void scriptRandom32(const std::vector<uint32_t>& values) {
    RandomState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.script32.assign(values.begin(), values.end());
}

void scriptCRand(const std::vector<int>& values) {
    RandomState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.scriptC.assign(values.begin(), values.end());
}

}  // namespace engine
