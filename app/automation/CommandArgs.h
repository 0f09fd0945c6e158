#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/JsonReader.h"
#include "engine/math/MathUtil.h"

namespace peekaboo {

// Typed reads of a command's fields. Each getter records the first problem (missing field, wrong
// type, a number out of range or too large for its type) so a handler can check once and reply with
// a clear reason.
class CommandArgs {
  public:
    explicit CommandArgs(const nlohmann::json& command) : command_(command), reader_(command) {}

    bool Has(const char* field) const { return command_.contains(field) && !command_[field].is_null(); }
    // Present and null, which some commands read as "none".
    bool IsNull(const char* field) const { return command_.contains(field) && command_[field].is_null(); }
    std::optional<int> Int(const char* field, std::optional<int> min = std::nullopt,
                           std::optional<int> max = std::nullopt);
    std::optional<double> Number(const char* field, std::optional<double> min = std::nullopt);
    // A number that must fit a single-precision float (positions, stick input, angles).
    std::optional<float> Float(const char* field);
    std::optional<bool> Bool(const char* field);
    std::optional<std::string> String(const char* field);
    std::optional<Vec2> Vector2(const char* field);
    std::optional<Vec3> Vector3(const char* field);
    const nlohmann::json* Object(const char* field);

    bool ok() const { return reader_.ok(); }
    const std::string& error() const { return reader_.error(); }
    void Fail(const std::string& reason) { reader_.Fail(reason); }

  private:
    // The field's reader; a missing or null field is recorded as missing.
    std::optional<JsonReader> Field(const char* field);
    template <int N>
    std::optional<glm::vec<N, float>> Vector(const char* field, const char* shape);

    const nlohmann::json& command_;
    JsonReader reader_;
};

}  // namespace peekaboo
