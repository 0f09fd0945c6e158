/*
 * Reads the fields of one JSON command as typed values and records what is wrong with them. Each
 * getter first asks Field for a reader of its field, then lets that reader check the type and
 * range. An empty result means an error is on record, so a handler can simply return.
 */
#include "app/automation/CommandArgs.h"

#include <limits>

namespace peekaboo {

// Once an error is recorded, later getters return nothing even for good fields. The first reason
// is thus the one reported, and a handler may read several fields before it checks.
std::optional<JsonReader> CommandArgs::Field(const char* field) {
    if (!ok()) return std::nullopt;
    if (!Has(field)) {
        Fail(std::string("missing field '") + field + "'");
        return std::nullopt;
    }
    return reader_.Field(field);
}

std::optional<int> CommandArgs::Int(const char* field, std::optional<int> min, std::optional<int> max) {
    auto v = Field(field);
    if (!v) return std::nullopt;
    return v->Read<int>(
        {min.value_or(std::numeric_limits<int>::min()), max.value_or(std::numeric_limits<int>::max())});
}

std::optional<double> CommandArgs::Number(const char* field, std::optional<double> min) {
    auto v = Field(field);
    if (!v) return std::nullopt;
    // The default is lowest() because min() of a floating-point type is its smallest positive
    // normal value, which would refuse zero and negatives.
    return v->Read<double>(
        {min.value_or(std::numeric_limits<double>::lowest()), std::numeric_limits<double>::max()});
}

std::optional<float> CommandArgs::Float(const char* field) {
    auto v = Field(field);
    if (!v) return std::nullopt;
    return v->Read<float>();
}

std::optional<bool> CommandArgs::Bool(const char* field) {
    auto v = Field(field);
    if (!v) return std::nullopt;
    return v->ReadBool();
}

std::optional<std::string> CommandArgs::String(const char* field) {
    auto v = Field(field);
    if (!v) return std::nullopt;
    return v->ReadText();
}

template <int N>
std::optional<glm::vec<N, float>> CommandArgs::Vector(const char* field, const char* shape) {
    auto v = Field(field);
    // The length is checked before the items are read, so the loop stays within the array.
    if (!v || !v->ExpectList(N, shape)) return std::nullopt;
    glm::vec<N, float> out(0.0f);
    for (int i = 0; i < N; ++i) {
        auto item = v->Item(static_cast<size_t>(i)).Read<float>();
        if (!item) return std::nullopt;
        out[i] = *item;
    }
    return out;
}

std::optional<Vec2> CommandArgs::Vector2(const char* field) {
    return Vector<2>(field, "must be an array of two numbers");
}

std::optional<Vec3> CommandArgs::Vector3(const char* field) {
    return Vector<3>(field, "must be an array of three numbers");
}

// Use the pointer only during the handler's call: the command it comes from is a local of
// HandleLine.
const nlohmann::json* CommandArgs::Object(const char* field) {
    auto v = Field(field);
    if (!v || !v->ExpectObject()) return nullptr;
    return &v->node();
}

}  // namespace peekaboo
