/*
 * Counts references and deletes the object at zero; autorelease() leaves the count alone and only
 * defers one release() to the pool.
 */
#include "engine/base/Ref.h"

#include <cassert>

#include "engine/base/AutoreleasePool.h"

namespace engine {

Ref::~Ref() = default;

void Ref::retain() {
    assert(refCount_ > 0 && "retain on a released object");
    ++refCount_;
}

void Ref::release() {
    assert(refCount_ > 0 && "release on a released object");
    if (--refCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::current().add(this);
    return this;
}

}  // namespace engine
