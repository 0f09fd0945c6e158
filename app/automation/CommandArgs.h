#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/math/MathUtil.h"

namespace peekaboo {

// Typed reads of a command's fields. Each getter records the first problem (missing field, wrong
// type, out of range) so a handler can check once and reply with a clear reason.
class CommandArgs {
  public:
    explicit CommandArgs(const nlohmann::json& command) : command_(command) {}

    bool Has(const char* field) const { return command_.contains(field) && !command_[field].is_null(); }
    // Present and null, which some commands read as "none".
    bool IsNull(const char* field) const { return command_.contains(field) && command_[field].is_null(); }
    std::optional<int> Int(const char* field, std::optional<int> min = std::nullopt);
    std::optional<double> Number(const char* field, std::optional<double> min = std::nullopt);
    std::optional<bool> Bool(const char* field);
    std::optional<std::string> String(const char* field);
    std::optional<Vec2> Vector2(const char* field);
    std::optional<Vec3> Vector3(const char* field);
    const nlohmann::json* Object(const char* field);

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    void Fail(std::string reason) {
        if (error_.empty()) error_ = std::move(reason);
    }

  private:
    const nlohmann::json* Field(const char* field);

    const nlohmann::json& command_;
    std::string error_;
};

}  // namespace peekaboo
