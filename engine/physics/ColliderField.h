#pragma once

#include <cstdint>

namespace peekaboo {

// Counts every change of a collider's settings anywhere, so the collision world re-reads them only
// after one changed.
class ColliderFieldChanges {
  public:
    static std::uint64_t count() { return count_; }
    static void Bump() { ++count_; }

  private:
    static inline std::uint64_t count_ = 0;
};

// A collider setting (a size, a radius, the trigger flag). It reads as its value; assigning it
// tells the collision world, so the next query sees the new value.
template <typename T>
class ColliderField {
  public:
    ColliderField() = default;
    ColliderField(const T& value) : value_(value) {}  // NOLINT: reads and writes as a T
    ColliderField(const ColliderField&) = default;
    ColliderField& operator=(const ColliderField& other) { return *this = other.value_; }
    ColliderField& operator=(const T& value) {
        value_ = value;
        ColliderFieldChanges::Bump();
        return *this;
    }

    operator const T&() const { return value_; }  // NOLINT: reads as a T
    const T& value() const { return value_; }

  private:
    T value_{};
};

}  // namespace peekaboo
