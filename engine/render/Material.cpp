/*
 * Builds materials by shader name, numbers them as they are made and caches two property ids.
 */
#include "engine/render/Material.h"

namespace peekaboo {

std::uint64_t Material::NextSortId() {
    static std::uint64_t next = 0;
    return ++next;
}

std::shared_ptr<Material> Material::Make(std::string_view shaderName, const Color& color) {
    auto material = std::make_shared<Material>(Shader::Find(shaderName));
    material->SetColor(color);
    return material;
}

int Material::ColorId() {
    // Looked up on the first call only, then kept for the run.
    static const int id = Shader::PropertyToID("_Color");
    return id;
}

int Material::MainTexId() {
    static const int id = Shader::PropertyToID("_MainTex");
    return id;
}

}  // namespace peekaboo
