#pragma once

#include <cassert>
#include <cstddef>
#include <utility>

namespace engine {

// Base of every shared engine object: an intrusive reference count.
// Ownership rule: objects are held through RefPtr; the last RefPtr to go deletes the object.
// Game code never calls retain/release itself.
class Ref {
  public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;

    void retain() const { ++refs_; }
    void release() const {
        assert(refs_ > 0 && "release() on an object that is not retained");
        if (--refs_ == 0) delete this;
    }
    int referenceCount() const { return refs_; }

  private:
    mutable int refs_ = 0;
};

// RAII holder of one reference to a Ref-derived object.
template <class T>
class RefPtr {
  public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* p) : p_(p) {
        if (p_) p_->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U>
    RefPtr(const RefPtr<U>& o) : RefPtr(static_cast<T*>(o.get())) {}
    ~RefPtr() {
        if (p_) p_->release();
    }

    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    operator T*() const { return p_; }

  private:
    T* p_ = nullptr;
};

// Allocates and initialises an object the engine way: T() then t->init(args...).
// Returns null when init fails, so callers write `static RefPtr<T> create()` in one line.
template <class T, class... Args>
RefPtr<T> makeRef(Args&&... args) {
    RefPtr<T> obj(new T());
    if (!obj->init(std::forward<Args>(args)...)) return nullptr;
    return obj;
}

}  // namespace engine
