#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace g2d {

// Reference-counted base of every engine object. Objects made by a static
// factory start with one reference owned by the autorelease pool, which the
// director drains at the end of each frame.
class Ref {
  public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    Ref* autorelease();
    unsigned int getReferenceCount() const { return referenceCount_; }

  protected:
    Ref() = default;

  private:
    unsigned int referenceCount_ = 1;
};

// Pending releases of autoreleased objects; drained once per frame.
class AutoreleasePool {
  public:
    static AutoreleasePool& getInstance();
    void addObject(Ref* object);
    // Releases every pending object (objects autoreleased during the drain wait for the next one).
    void clear();
    bool contains(const Ref* object) const;
    size_t size() const { return objects_.size(); }

  private:
    std::vector<Ref*> objects_;
};

// Retains a new value before releasing the old one, so assigning an object to itself is safe.
template <typename T>
void safeAssign(T*& slot, T* value) {
    if (slot == value) return;
    if (value) value->retain();
    if (slot) slot->release();
    slot = value;
}

// Hands a new object to the autorelease pool and returns it with its own type (for create factories).
template <typename T>
T* autoreleased(T* object) {
    object->autorelease();
    return object;
}

// Owning smart pointer for engine objects held outside the node tree.
template <typename T>
class RefPtr {
  public:
    RefPtr() = default;
    RefPtr(T* p) : ptr_(p) {
        if (ptr_) ptr_->retain();
    }  // NOLINT(google-explicit-constructor)
    RefPtr(const RefPtr& o) : RefPtr(o.ptr_) {}
    RefPtr(RefPtr&& o) noexcept : ptr_(o.ptr_) { o.ptr_ = nullptr; }
    ~RefPtr() {
        if (ptr_) ptr_->release();
    }
    RefPtr& operator=(const RefPtr& o) {
        safeAssign(ptr_, o.ptr_);
        return *this;
    }
    RefPtr& operator=(RefPtr&& o) noexcept {
        if (this != &o) {
            if (ptr_) ptr_->release();
            ptr_ = o.ptr_;
            o.ptr_ = nullptr;
        }
        return *this;
    }
    RefPtr& operator=(T* p) {
        safeAssign(ptr_, p);
        return *this;
    }
    T* get() const { return ptr_; }
    T* operator->() const { return ptr_; }
    T& operator*() const { return *ptr_; }
    explicit operator bool() const { return ptr_ != nullptr; }
    void reset() {
        if (ptr_) {
            ptr_->release();
            ptr_ = nullptr;
        }
    }

  private:
    T* ptr_ = nullptr;
};

}  // namespace g2d
