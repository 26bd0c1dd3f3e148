#pragma once

#include <vector>

namespace engine {

class Ref;

// Holds references handed over by Ref::autorelease() and drops them when drained. The director
// drains the pool once per frame, after drawing; tests drain it through the harness.
// Pools nest: a scoped pool pushed on the stack becomes current until it is destroyed.
class AutoreleasePool {
public:
    AutoreleasePool();
    ~AutoreleasePool();
    AutoreleasePool(const AutoreleasePool&) = delete;
    AutoreleasePool& operator=(const AutoreleasePool&) = delete;

    void add(Ref* object);
    // Releases every held reference. Objects released here may autorelease others; those are
    // drained in the same call.
    void drain();
    bool contains(const Ref* object) const;
    std::size_t size() const { return objects_.size(); }

    // The innermost pool; a process-wide pool exists from the first call.
    static AutoreleasePool& current();

private:
    std::vector<Ref*> objects_;
};

}  // namespace engine
