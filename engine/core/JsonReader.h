#pragma once

#include <fmt/format.h>

#include <cmath>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/ReadResult.h"

namespace peekaboo {

// Bounds on one JSON text from outside. Each reader sets them from what its own data can hold, so a
// broken or hostile text is refused early instead of being built into memory in full.
struct JsonLimits {
    size_t maxBytes = 64 * 1024;
    size_t maxDepth = 16;
    size_t maxItems = 1000;     // items of one list, fields of one object
    size_t maxValues = 20'000;  // values in the whole text
    // Whether a message may quote the bytes that failed; off for texts that hold secrets.
    bool quoteText = true;
};

// Inclusive bounds of a number, in the type the number is read into.
template <typename T>
struct Bounds {
    T lo = std::numeric_limits<T>::lowest();
    T hi = std::numeric_limits<T>::max();
};

// Reads JSON that comes from outside the program (files, the stored profile, remote values, commands)
// one field at a time. Every read checks the JSON type; a number must also fit the type it is read
// into (finite, in range) and lie within its bounds, compared in that type, so a bound written as
// 0.1 accepts the 0.1 of the file. The first problem is kept with the place it was found, as in
// "walls[3].size[0]: must lie in [0.1, 4], is 5"; after a problem, reads give nothing and record
// nothing more. A reader and the readers it hands out for fields and items share that one record.
class JsonReader {
  public:
    // Parses a whole text within `limits`. A duplicate field is refused with its name (which of two
    // values was meant is a guess); a problem reads as "line 3, column 7: unexpected ']'" or, where
    // the place is a field, "walls[3]: duplicate field 'size'". Never throws.
    static ReadResult<nlohmann::json> Parse(std::string_view text, const JsonLimits& limits = {});

    // `path` names `node` in messages; empty for the whole document.
    explicit JsonReader(const nlohmann::json& node, std::string path = {});

    bool ok() const { return error_->empty(); }
    // Empty while ok; otherwise "<path>: <problem>", or the problem alone at the document root.
    const std::string& error() const { return *error_; }
    // Records a problem with this node (only the first problem is kept).
    void Fail(std::string_view problem);

    const nlohmann::json& node() const { return *node_; }
    const std::string& path() const { return path_; }
    // False for a field that is not in its object or an item past the end of its list.
    bool present() const { return present_; }

    // This node as a value. Nothing (and a recorded problem) when it is of another type or out of range.
    template <typename T>
    requires std::integral<T> || std::floating_point<T> std::optional<T> Read(Bounds<T> bounds = {});
    std::optional<bool> ReadBool();
    std::optional<std::string> ReadText(bool allowEmpty = true);
    // Records a problem unless this node is an object / a list (of exactly `size` items when given).
    bool ExpectObject();
    bool ExpectList(std::optional<size_t> size = std::nullopt, std::string_view shape = "must be a list");

    // Fields of an object node.
    bool Has(std::string_view key) const;
    JsonReader Field(std::string_view key) const;
    // A field that must be there; a missing one is recorded as "missing field 'key'".
    JsonReader Require(std::string_view key);
    template <typename T>
    requires std::integral<T> || std::floating_point<T> std::optional<T> Required(std::string_view key,
                                                                                  Bounds<T> bounds = {});
    // An absent field gives `fallback`; a present one must be valid (a problem also gives `fallback`).
    template <typename T>
    requires std::integral<T> || std::floating_point<T> T Optional(std::string_view key, T fallback,
                                                                   Bounds<T> bounds = {});
    // Records the first field whose name is not one of `known` (typos should not pass as defaults).
    void RefuseUnknownFields(std::initializer_list<std::string_view> known);

    // Items of a list node.
    size_t Size() const { return node_->is_array() ? node_->size() : 0; }
    JsonReader Item(size_t index) const;

  private:
    JsonReader(const nlohmann::json& node, std::string path, bool present,
               std::shared_ptr<std::string> error);
    static std::string Describe(double value);
    template <typename T>
    static const char* TypeName();

    const nlohmann::json* node_;
    std::string path_;
    bool present_ = true;
    std::shared_ptr<std::string> error_;
};

template <typename T>
const char* JsonReader::TypeName() {
    if constexpr (std::floating_point<T>) {
        return sizeof(T) == 4 ? "a single-precision number" : "a number";
    } else if constexpr (std::is_signed_v<T>) {
        return sizeof(T) == 8 ? "a 64-bit integer" : sizeof(T) == 4 ? "a 32-bit integer" : "a small integer";
    } else {
        return sizeof(T) == 8   ? "a 64-bit unsigned integer"
               : sizeof(T) == 4 ? "a 32-bit unsigned integer"
                                : "a small unsigned integer";
    }
}

template <typename T>
requires std::integral<T> || std::floating_point<T> std::optional<T> JsonReader::Read(Bounds<T> bounds) {
    if (!ok()) return std::nullopt;
    const nlohmann::json& v = *node_;
    auto outOfBounds = [&](const std::string& value) {
        Fail(fmt::format("must lie in [{}, {}], is {}", bounds.lo, bounds.hi, value));
        return std::nullopt;
    };
    if constexpr (std::floating_point<T>) {
        if (!v.is_number()) {
            Fail("must be a number");
            return std::nullopt;
        }
        const double d = v.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max())) {
            Fail(fmt::format("does not fit {}, is {}", TypeName<T>(), Describe(d)));
            return std::nullopt;
        }
        const T t = static_cast<T>(d);
        if (t < bounds.lo || t > bounds.hi) return outOfBounds(Describe(d));
        return t;
    } else {
        if (!v.is_number_integer()) {
            Fail("must be a whole number");
            return std::nullopt;
        }
        if (v.is_number_unsigned()) {
            const auto u = v.get<std::uint64_t>();
            if (!std::in_range<T>(u)) {
                Fail(fmt::format("does not fit {}, is {}", TypeName<T>(), u));
                return std::nullopt;
            }
            const T t = static_cast<T>(u);
            if (t < bounds.lo || t > bounds.hi) return outOfBounds(std::to_string(u));
            return t;
        }
        const auto i = v.get<std::int64_t>();
        if (!std::in_range<T>(i)) {
            Fail(fmt::format("does not fit {}, is {}", TypeName<T>(), i));
            return std::nullopt;
        }
        const T t = static_cast<T>(i);
        if (t < bounds.lo || t > bounds.hi) return outOfBounds(std::to_string(i));
        return t;
    }
}

template <typename T>
requires std::integral<T> || std::floating_point<T> std::optional<T> JsonReader::Required(
    std::string_view key, Bounds<T> bounds) {
    JsonReader field = Require(key);
    if (!field.present()) return std::nullopt;
    return field.Read<T>(bounds);
}

template <typename T>
requires std::integral<T> || std::floating_point<T> T JsonReader::Optional(std::string_view key, T fallback,
                                                                           Bounds<T> bounds) {
    JsonReader field = Field(key);
    if (!field.present()) return fallback;
    return field.Read<T>(bounds).value_or(fallback);
}

}  // namespace peekaboo
