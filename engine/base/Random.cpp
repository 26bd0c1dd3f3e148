#include "engine/base/Random.h"

#include <deque>
#include <mutex>
#include <random>

namespace engine {

namespace {

struct RandomState {
    std::mutex mutex;
    std::mt19937 uniform{std::random_device{}()};
    std::minstd_rand c{std::random_device{}()};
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
    std::uniform_int_distribution<int> dist(0, kCRandMax);
    return dist(s.c);
}

void seedRandom(uint64_t seed) {
    RandomState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.uniform.seed(static_cast<std::mt19937::result_type>(seed ^ (seed >> 32)));
    s.c.seed(static_cast<std::minstd_rand::result_type>((seed % 2147483646u) + 1));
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
