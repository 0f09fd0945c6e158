#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"

namespace peekaboo {

// A callback handed to the ad manager, optionally tied to the object that asked: an ad is closed
// long after the request, and by then the screen that asked may be gone, so a callback whose owner
// has died is skipped rather than called into freed memory.
class AdCallback {
  public:
    AdCallback() = default;
    AdCallback(std::nullptr_t) {}
    template <typename F, typename = std::enable_if_t<std::is_invocable_v<F&> &&
                                                      !std::is_same_v<std::decay_t<F>, AdCallback>>>
    AdCallback(F&& fn) : fn_(std::forward<F>(fn)) {}
    AdCallback(std::function<void()> fn, const Object& owner)
        : fn_(std::move(fn)), owner_(owner.objectId()) {}

    // Set, and its owner (if any) still alive.
    explicit operator bool() const { return fn_ && (owner_.IsEmpty() || owner_.IsAlive()); }
    void operator()() const {
        if (*this) fn_();
    }
    void Reset() {
        fn_ = nullptr;
        owner_ = {};
    }

  private:
    std::function<void()> fn_;
    ObjectId owner_;
};

}  // namespace peekaboo
