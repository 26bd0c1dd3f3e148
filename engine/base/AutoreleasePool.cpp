#include "engine/base/AutoreleasePool.h"

#include <algorithm>
#include <cassert>

#include "engine/base/Ref.h"

namespace engine {

namespace {
std::vector<AutoreleasePool*>& poolStack() {
    // Never destroyed, like the process pool it holds: objects may still autorelease during
    // static destruction, and the leak checker must still see the process pool as reachable.
    static auto* stack = new std::vector<AutoreleasePool*>();
    return *stack;
}
}  // namespace

AutoreleasePool::AutoreleasePool() { poolStack().push_back(this); }

AutoreleasePool::~AutoreleasePool() {
    drain();
    auto& stack = poolStack();
    assert(!stack.empty() && stack.back() == this && "autorelease pools must nest");
    stack.pop_back();
}

void AutoreleasePool::add(Ref* object) { objects_.push_back(object); }

void AutoreleasePool::drain() {
    while (!objects_.empty()) {
        std::vector<Ref*> batch;
        batch.swap(objects_);
        for (Ref* object : batch) object->release();
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

AutoreleasePool& AutoreleasePool::current() {
    auto& stack = poolStack();
    if (stack.empty()) {
        // Never destroyed: objects may autorelease during static destruction.
        static AutoreleasePool* processPool = new AutoreleasePool();
        (void)processPool;
    }
    return *stack.back();
}

}  // namespace engine
