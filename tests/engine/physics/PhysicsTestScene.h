/*
 * Gives physics tests a collider in one call; the position is the middle of the box, so a face
 * lies half a size away, and the layer is the wall's unless another is given.
 */
#pragma once

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"

namespace peekaboo::testing {

// A box collider on its own object.
inline BoxCollider& AddBox(Scene& scene, const std::string& name, const Vec3& position, const Vec3& size,
                           int layer = Layers::kWall) {
    SceneObject& object = scene.CreateObject(name);
    object.layer = layer;
    object.transform().SetPosition(position);
    auto& box = object.AddComponent<BoxCollider>();
    box.size = size;
    return box;
}

}  // namespace peekaboo::testing
