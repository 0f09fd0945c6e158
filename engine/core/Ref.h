#pragma once

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace peekaboo {

// A reference to a scene object or component that may outlive it. It reads as false once its target
// is destroyed; dereferencing a dead Ref is a programming error and stops the program with a message.
template <typename T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target) lifeline_ = target->GetLifeline();
    }
    Ref(T& target) : Ref(&target) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : lifeline_(other.lifeline_), ptr_(other.ptr_) {}

    explicit operator bool() const { return ptr_ && lifeline_ && lifeline_->alive; }
    T* Get() const { return *this ? ptr_ : nullptr; }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    void Reset() {
        ptr_ = nullptr;
        lifeline_.reset();
    }

    // Identity compares the target even after it died, as a stale reference still names it.
    template <typename U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(ptr_) == static_cast<const void*>(other.ptr_);
    }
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

    std::shared_ptr<Lifeline> lifeline_;
    T* ptr_ = nullptr;
};

}  // namespace peekaboo
