#include "app/automation/CommandArgs.h"

#include <cmath>
#include <limits>

namespace peekaboo {

const nlohmann::json* CommandArgs::Field(const char* field) {
    if (!Has(field)) {
        Fail(std::string("missing field \"") + field + "\"");
        return nullptr;
    }
    return &command_[field];
}

std::optional<int> CommandArgs::Int(const char* field, std::optional<int> min) {
    const nlohmann::json* v = Field(field);
    if (!v) return std::nullopt;
    if (!v->is_number_integer()) {
        Fail(std::string("field \"") + field + "\" must be an integer");
        return std::nullopt;
    }
    auto value = v->get<long long>();
    if (v->is_number_unsigned() &&
        v->get<unsigned long long>() > static_cast<unsigned long long>(std::numeric_limits<int>::max())) {
        value = std::numeric_limits<long long>::max();
    }
    if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min()) {
        Fail(std::string("field \"") + field + "\" is out of range");
        return std::nullopt;
    }
    if (min && value < *min) {
        Fail(std::string("field \"") + field + "\" must be at least " + std::to_string(*min));
        return std::nullopt;
    }
    return static_cast<int>(value);
}

std::optional<double> CommandArgs::Number(const char* field, std::optional<double> min) {
    const nlohmann::json* v = Field(field);
    if (!v) return std::nullopt;
    if (!v->is_number()) {
        Fail(std::string("field \"") + field + "\" must be a number");
        return std::nullopt;
    }
    double value = v->get<double>();
    if (!std::isfinite(value)) {
        Fail(std::string("field \"") + field + "\" must be finite");
        return std::nullopt;
    }
    if (min && value < *min) {
        Fail(std::string("field \"") + field + "\" must be at least " + std::to_string(*min));
        return std::nullopt;
    }
    return value;
}

std::optional<bool> CommandArgs::Bool(const char* field) {
    const nlohmann::json* v = Field(field);
    if (!v) return std::nullopt;
    if (!v->is_boolean()) {
        Fail(std::string("field \"") + field + "\" must be true or false");
        return std::nullopt;
    }
    return v->get<bool>();
}

std::optional<std::string> CommandArgs::String(const char* field) {
    const nlohmann::json* v = Field(field);
    if (!v) return std::nullopt;
    if (!v->is_string()) {
        Fail(std::string("field \"") + field + "\" must be a string");
        return std::nullopt;
    }
    return v->get<std::string>();
}

namespace {
template <int N>
bool ReadArray(const nlohmann::json& v, float (&out)[N]) {
    if (!v.is_array() || v.size() != N) return false;
    for (int i = 0; i < N; ++i) {
        if (!v[i].is_number()) return false;
        double d = v[i].get<double>();
        if (!std::isfinite(d)) return false;
        out[i] = static_cast<float>(d);
    }
    return true;
}
}  // namespace

std::optional<Vec2> CommandArgs::Vector2(const char* field) {
    const nlohmann::json* v = Field(field);
    if (!v) return std::nullopt;
    float a[2];
    if (!ReadArray<2>(*v, a)) {
        Fail(std::string("field \"") + field + "\" must be an array of two numbers");
        return std::nullopt;
    }
    return Vec2(a[0], a[1]);
}

std::optional<Vec3> CommandArgs::Vector3(const char* field) {
    const nlohmann::json* v = Field(field);
    if (!v) return std::nullopt;
    float a[3];
    if (!ReadArray<3>(*v, a)) {
        Fail(std::string("field \"") + field + "\" must be an array of three numbers");
        return std::nullopt;
    }
    return Vec3(a[0], a[1], a[2]);
}

const nlohmann::json* CommandArgs::Object(const char* field) {
    const nlohmann::json* v = Field(field);
    if (!v) return nullptr;
    if (!v->is_object()) {
        Fail(std::string("field \"") + field + "\" must be an object");
        return nullptr;
    }
    return v;
}

}  // namespace peekaboo
