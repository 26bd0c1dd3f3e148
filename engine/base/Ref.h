#pragma once

#include <cstdint>

namespace engine {

// Intrusive reference count shared by every engine object (nodes, actions, textures, scenes).
//
// Ownership rules, used throughout the engine:
// - A new object starts with a count of 1 owned by its creator. `create()` factories hand that
//   reference to the current autorelease pool, so a freshly created object that nobody retains
//   is released at the end of the frame.
// - Containers (a parent's children, the action manager, the scheduler) retain what they hold.
// - Raw pointers returned by getters never own: they stay valid while the owner keeps the object.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain();
    // Drops one reference; deletes the object when the count reaches zero.
    void release();
    // Hands one reference to the current autorelease pool (released when the pool drains).
    Ref* autorelease();

    uint32_t getReferenceCount() const { return refCount_; }

protected:
    Ref() = default;
    virtual ~Ref();

private:
    uint32_t refCount_ = 1;
};

// Shorthand for the end of the create() pattern: hands the new object to the pool (null passes through).
template <class T>
T* autoreleased(T* object) {
    if (object) object->autorelease();
    return object;
}

// A retaining smart pointer for engine objects, for containers and members that own.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) {
        if (p_) p_->retain();
    }  // NOLINT: implicit by design
    RefPtr(const RefPtr& o) : p_(o.p_) {
        if (p_) p_->retain();
    }
    RefPtr(RefPtr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    ~RefPtr() {
        if (p_) p_->release();
    }
    RefPtr& operator=(RefPtr o) noexcept {
        T* t = p_;
        p_ = o.p_;
        o.p_ = t;
        return *this;
    }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    bool operator==(const RefPtr& o) const { return p_ == o.p_; }
    bool operator!=(const RefPtr& o) const { return p_ != o.p_; }

private:
    T* p_ = nullptr;
};

// Takes over the first reference of an object made with new (or a new...() factory), so the
// returned pointer is its only owner and no autorelease pool is involved.
template <class T>
RefPtr<T> adoptRef(T* object) {
    RefPtr<T> held(object);
    if (object) object->release();
    return held;
}

}  // namespace engine
