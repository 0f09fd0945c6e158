#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Shader.h"

namespace peekaboo {

enum class BlendMode { Opaque, Alpha, Additive };
enum class CullMode { Back, Off };

// A shader and the values it draws with. Shared between renderers (copy it for an instance of one's
// own); a renderer's property block overrides single values for its own object.
class Material {
  public:
    explicit Material(std::shared_ptr<Shader> shader) : shader(std::move(shader)) {}
    static std::shared_ptr<Material> Make(std::string_view shaderName, const Color& color = colors::kWhite);

    std::string name;
    std::shared_ptr<Shader> shader;
    BlendMode blend = BlendMode::Opaque;
    CullMode cull = CullMode::Back;
    bool depthWrite = true;
    // Opaque 2000, transparent 3000. Transparent materials (by queue or by blend) draw after the
    // opaque ones, back to front, and stay out of depth views.
    int renderQueue = 2000;

    // "_Color" and "_MainTex", the properties most shaders read.
    Color color() const { return properties_.GetColor(ColorId(), colors::kWhite); }
    void SetColor(const Color& c) { properties_.SetColor(ColorId(), c); }
    std::shared_ptr<Texture> mainTexture() const { return properties_.GetTexture(MainTexId()); }

    template <typename Key>
    void SetFloat(Key key, float v) {
        properties_.SetFloat(key, v);
    }
    template <typename Key>
    void SetVector(Key key, const Vec4& v) {
        properties_.SetVector(key, v);
    }
    template <typename Key>
    void SetColor(Key key, const Color& c) {
        properties_.SetColor(key, c);
    }
    template <typename Key>
    void SetMatrix(Key key, const Mat4& m) {
        properties_.SetMatrix(key, m);
    }
    template <typename Key>
    void SetTexture(Key key, std::shared_ptr<Texture> t) {
        properties_.SetTexture(key, std::move(t));
    }
    template <typename Key>
    float GetFloat(Key key) const {
        return properties_.GetFloat(key);
    }
    template <typename Key>
    Vec4 GetVector(Key key) const {
        return properties_.GetVector(key);
    }
    template <typename Key>
    Color GetColor(Key key) const {
        return properties_.GetColor(key);
    }
    template <typename Key>
    Mat4 GetMatrix(Key key) const {
        return properties_.GetMatrix(key);
    }
    template <typename Key>
    std::shared_ptr<Texture> GetTexture(Key key) const {
        return properties_.GetTexture(key);
    }

    const MaterialPropertyBlock& properties() const { return properties_; }

    static int ColorId();
    static int MainTexId();

    // Materials made earlier sort first, so draws group by material in the same order every run.
    std::uint64_t sortId() const { return sortId_; }

  private:
    std::uint64_t sortId_ = NextSortId();
    static std::uint64_t NextSortId();
    MaterialPropertyBlock properties_;
};

}  // namespace peekaboo
