#pragma once

#include <optional>
#include <string>
#include <utility>

namespace peekaboo {

// What every reader of outside data (files, stored values, remote values, commands) gives back: the
// value, or the reason it could not be read, with the place in the data where that applies. Readers
// never throw; a caller checks once.
template <typename T>
class [[nodiscard]] ReadResult {
  public:
    ReadResult(T value) : value_(std::move(value)) {}  // NOLINT: a value is a success
    static ReadResult Failure(std::string error) {
        ReadResult r;
        r.error_ = error.empty() ? std::string("unreadable") : std::move(error);
        return r;
    }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    // Empty on success.
    const std::string& error() const { return error_; }

    // Only on success.
    T& value() & { return *value_; }
    const T& value() const& { return *value_; }
    T&& value() && { return std::move(*value_); }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }
    T& operator*() & { return *value_; }
    const T& operator*() const& { return *value_; }

  private:
    ReadResult() = default;
    std::optional<T> value_;
    std::string error_;
};

}  // namespace peekaboo
