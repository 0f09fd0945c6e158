#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace peekaboo {

template <typename Signature, std::size_t Capacity>
class InlineFunction;

// A callable kept inside the object itself, never on the heap: like std::function, but a callable
// larger than `Capacity` bytes does not compile instead of allocating. For callbacks made and
// dropped many times a frame.
template <typename R, typename... Args, std::size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
  public:
    InlineFunction() = default;
    InlineFunction(std::nullptr_t) {}  // NOLINT: empty, like std::function

    template <typename F, typename D = std::decay_t<F>,
              typename = std::enable_if_t<!std::is_same_v<D, InlineFunction> &&
                                          std::is_invocable_r_v<R, D&, Args...>>>
    InlineFunction(F&& f) {  // NOLINT: converts from any callable, like std::function
        static_assert(sizeof(D) <= Capacity, "the callable is too big to keep in place");
        static_assert(alignof(D) <= alignof(std::max_align_t), "the callable needs a stricter alignment");
        static_assert(std::is_nothrow_move_constructible_v<D>, "the callable must move without throwing");
        ::new (static_cast<void*>(storage_)) D(std::forward<F>(f));
        ops_ = &OpsFor<D>::kOps;
    }

    InlineFunction(InlineFunction&& other) noexcept { MoveFrom(other); }
    InlineFunction& operator=(InlineFunction&& other) noexcept {
        if (this != &other) {
            Reset();
            MoveFrom(other);
        }
        return *this;
    }
    InlineFunction& operator=(std::nullptr_t) {
        Reset();
        return *this;
    }
    InlineFunction(const InlineFunction&) = delete;
    InlineFunction& operator=(const InlineFunction&) = delete;
    ~InlineFunction() { Reset(); }

    explicit operator bool() const { return ops_ != nullptr; }
    R operator()(Args... args) const { return ops_->call(storage_, std::forward<Args>(args)...); }

  private:
    struct Ops {
        R (*call)(const unsigned char*, Args&&...);
        void (*move)(unsigned char* to, unsigned char* from);  // also destroys `from`
        void (*destroy)(unsigned char*);
    };
    template <typename D>
    struct OpsFor {
        static R Call(const unsigned char* s, Args&&... args) {
            // The stored callable is not const: a mutable lambda may change its own state.
            return (*std::launder(reinterpret_cast<D*>(const_cast<unsigned char*>(s))))(
                std::forward<Args>(args)...);
        }
        static void Move(unsigned char* to, unsigned char* from) {
            D* source = std::launder(reinterpret_cast<D*>(from));
            ::new (static_cast<void*>(to)) D(std::move(*source));
            source->~D();
        }
        static void Destroy(unsigned char* s) { std::launder(reinterpret_cast<D*>(s))->~D(); }
        static constexpr Ops kOps{&Call, &Move, &Destroy};
    };

    void Reset() {
        if (ops_) ops_->destroy(storage_);
        ops_ = nullptr;
    }
    void MoveFrom(InlineFunction& other) {
        if (!other.ops_) return;
        other.ops_->move(storage_, other.storage_);
        ops_ = other.ops_;
        other.ops_ = nullptr;
    }

    alignas(std::max_align_t) unsigned char storage_[Capacity];
    const Ops* ops_ = nullptr;
};

}  // namespace peekaboo
