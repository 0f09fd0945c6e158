#pragma once

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <type_traits>

#include "engine/core/Object.h"

namespace peekaboo {

// A reference to a scene object or component that may outlive it: the target's pointer and its id in
// the slot table (16 bytes; copying touches nothing shared). It reads as false once its target is
// destroyed; dereferencing a dead Ref is a programming error and stops the program with a message.
template <typename T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target) id_ = target->objectId();
    }
    Ref(T& target) : Ref(&target) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : ptr_(other.ptr_), id_(other.id_) {}

    explicit operator bool() const { return id_.IsAlive(); }
    T* Get() const { return *this ? ptr_ : nullptr; }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    void Reset() {
        ptr_ = nullptr;
        id_ = {};
    }

    // Identity compares the target's id, which stays the same after it died (a stale reference
    // still names it) and never matches a later object, even one made at the same address.
    template <typename U>
    bool operator==(const Ref<U>& other) const {
        return id_ == other.id_;
    }
    // The target's id; empty for an unset Ref.
    ObjectId objectId() const { return id_; }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return !*this; }

    // Downcast; empty when the target is not a U.
    template <typename U>
    Ref<U> As() const {
        Ref<U> out;
        if (U* cast = dynamic_cast<U*>(Get())) out = Ref<U>(cast);
        return out;
    }

  private:
    template <typename U>
    friend class Ref;

    T* Checked() const {
        if (!*this) {
            std::fprintf(stderr, "fatal: dereferenced a Ref whose target is destroyed or unset\n");
            std::abort();
        }
        return ptr_;
    }

    T* ptr_ = nullptr;
    ObjectId id_;
};

}  // namespace peekaboo
