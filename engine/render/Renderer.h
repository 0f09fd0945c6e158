#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace peekaboo {

// Base of the components that draw their object with materials. Per-object overrides live in the
// renderer's property block: read it, change values, write it back; the shared materials stay as
// they are.
class Renderer : public Component {
  public:
    // One material a sub-mesh; a sub-mesh past the end uses the last one.
    std::vector<std::shared_ptr<Material>> sharedMaterials;

    std::shared_ptr<Material> sharedMaterial() const {
        return sharedMaterials.empty() ? nullptr : sharedMaterials.front();
    }
    void SetSharedMaterial(std::shared_ptr<Material> material) {
        sharedMaterials.assign(1, std::move(material));
    }
    const Material* MaterialFor(int subMesh) const;
    // Opaque renderers throw a shadow from the sun unless this is cleared.
    bool castShadows = true;

    // Copies the overrides into block (replacing what it held); writes them back from block.
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = overrides_; }
    void SetPropertyBlock(const MaterialPropertyBlock& block) { overrides_ = block; }
    bool HasPropertyBlock() const { return !overrides_.isEmpty(); }
    const MaterialPropertyBlock& overrides() const { return overrides_; }

    // World-space box around what is drawn.
    virtual Bounds bounds() const = 0;

    void OnEnable() override;
    void OnDisable() override;

  private:
    MaterialPropertyBlock overrides_;
};

}  // namespace peekaboo
