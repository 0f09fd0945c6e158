/*
 * Holds a small set of typed shader values keyed by integer id. Setters pair each value with its
 * type tag and pass it to one private Put; getters check that tag and otherwise return a fallback.
 * The overloads taking a name turn it into an id through Shader::PropertyToID and forward to the
 * id versions, so both reach the same entry.
 */
#pragma once

#include <memory>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace peekaboo {

enum class PropertyType { Float, Vector, Color, Matrix, Texture };

// The type must agree with the alternative held in value, since getters trust it before calling
// std::get. Vector and Color both go with Vec4.
struct MaterialProperty {
    int id = -1;
    PropertyType type = PropertyType::Float;
    using Value = std::variant<float, Vec4, Mat4, std::shared_ptr<Texture>>;
    // Default-made, this holds the first alternative, float 0, which matches the default type.
    Value value;
};

// Named shader values: what a material holds, and what a renderer overrides for its own object
// without touching the shared material. Setting a property that exists overwrites it in place, so a
// per-frame update allocates nothing.
class MaterialPropertyBlock {
  public:
    void SetFloat(int id, float v) { Put(id, PropertyType::Float, v); }
    void SetVector(int id, const Vec4& v) { Put(id, PropertyType::Vector, v); }
    void SetColor(int id, const Color& c) { Put(id, PropertyType::Color, c); }
    void SetMatrix(int id, const Mat4& m) { Put(id, PropertyType::Matrix, m); }
    void SetTexture(int id, std::shared_ptr<Texture> t) { Put(id, PropertyType::Texture, std::move(t)); }
    // The name is resolved on each call; code that sets values often can keep the id and skip that
    // step.
    void SetFloat(std::string_view name, float v) { SetFloat(Shader::PropertyToID(name), v); }
    void SetVector(std::string_view name, const Vec4& v) { SetVector(Shader::PropertyToID(name), v); }
    void SetColor(std::string_view name, const Color& c) { SetColor(Shader::PropertyToID(name), c); }
    void SetMatrix(std::string_view name, const Mat4& m) { SetMatrix(Shader::PropertyToID(name), m); }
    void SetTexture(std::string_view name, std::shared_ptr<Texture> t) {
        SetTexture(Shader::PropertyToID(name), std::move(t));
    }

    // A missing property (or one of another type) reads as the given fallback.
    float GetFloat(int id, float fallback = 0.0f) const;
    Vec4 GetVector(int id, const Vec4& fallback = Vec4{0.0f}) const;
    Color GetColor(int id, const Color& fallback = Color{0.0f}) const;
    // The default fallback is the identity, so a missing matrix leaves points where they are.
    Mat4 GetMatrix(int id, const Mat4& fallback = Mat4{1.0f}) const;
    // Null stands for a missing property, one of another type, or a texture that was set to null.
    std::shared_ptr<Texture> GetTexture(int id) const;
    float GetFloat(std::string_view name, float fallback = 0.0f) const {
        return GetFloat(Shader::PropertyToID(name), fallback);
    }
    Vec4 GetVector(std::string_view name, const Vec4& fallback = Vec4{0.0f}) const {
        return GetVector(Shader::PropertyToID(name), fallback);
    }
    Color GetColor(std::string_view name, const Color& fallback = Color{0.0f}) const {
        return GetColor(Shader::PropertyToID(name), fallback);
    }
    Mat4 GetMatrix(std::string_view name, const Mat4& fallback = Mat4{1.0f}) const {
        return GetMatrix(Shader::PropertyToID(name), fallback);
    }
    std::shared_ptr<Texture> GetTexture(std::string_view name) const {
        return GetTexture(Shader::PropertyToID(name));
    }

    // True whatever the type: after SetColor on an id, Has is true yet GetFloat still returns its
    // fallback.
    bool Has(int id) const { return Find(id) != nullptr; }
    bool Has(std::string_view name) const { return Has(Shader::PropertyToID(name)); }
    // The pointer aims into the list, so adding a property or calling Clear can leave it dangling.
    const MaterialProperty* Find(int id) const;
    bool isEmpty() const { return properties_.empty(); }
    // The vector keeps its capacity, so refilling with as many properties does not grow it again.
    void Clear() { properties_.clear(); }
    const std::vector<MaterialProperty>& properties() const { return properties_; }

  private:
    void Put(int id, PropertyType type, MaterialProperty::Value value);

    // In order of first setting, with no id twice.
    std::vector<MaterialProperty> properties_;
};

}  // namespace peekaboo
