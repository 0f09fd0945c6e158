/*
 * Stores properties in a flat list searched by id. Every setter ends in Put, which keeps one entry
 * per id, and every getter goes through Find and checks the type before reading the value.
 */
#include "engine/render/MaterialPropertyBlock.h"

namespace peekaboo {

namespace {

bool IsVec4(PropertyType t) {
    return t == PropertyType::Vector || t == PropertyType::Color;
}

}  // namespace

const MaterialProperty* MaterialPropertyBlock::Find(int id) const {
    for (const MaterialProperty& p : properties_) {
        if (p.id == id) return &p;
    }
    return nullptr;
}

// Overwriting may also change the type: a float set over a texture replaces it and drops that
// texture reference.
void MaterialPropertyBlock::Put(int id, PropertyType type, MaterialProperty::Value value) {
    for (MaterialProperty& p : properties_) {
        if (p.id == id) {
            p.type = type;
            p.value = std::move(value);
            return;
        }
    }
    properties_.push_back(MaterialProperty{id, type, std::move(value)});
}

float MaterialPropertyBlock::GetFloat(int id, float fallback) const {
    const MaterialProperty* p = Find(id);
    // The type test must come first, because std::get throws when the variant holds another
    // alternative.
    return p && p->type == PropertyType::Float ? std::get<float>(p->value) : fallback;
}

Vec4 MaterialPropertyBlock::GetVector(int id, const Vec4& fallback) const {
    const MaterialProperty* p = Find(id);
    // Vectors and colours share the Vec4 alternative, so either getter reads what either setter
    // stored.
    return p && IsVec4(p->type) ? std::get<Vec4>(p->value) : fallback;
}

Color MaterialPropertyBlock::GetColor(int id, const Color& fallback) const {
    return GetVector(id, fallback);
}

Mat4 MaterialPropertyBlock::GetMatrix(int id, const Mat4& fallback) const {
    const MaterialProperty* p = Find(id);
    return p && p->type == PropertyType::Matrix ? std::get<Mat4>(p->value) : fallback;
}

std::shared_ptr<Texture> MaterialPropertyBlock::GetTexture(int id) const {
    const MaterialProperty* p = Find(id);
    return p && p->type == PropertyType::Texture ? std::get<std::shared_ptr<Texture>>(p->value) : nullptr;
}

}  // namespace peekaboo
