#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/ColliderField.h"

namespace peekaboo {

class RigidBody;
class PhysicsWorld;
struct PhysicsBody;

// Triangles for a static mesh collider (and for navigation builds). Front faces wind clockwise
// seen from their front.
struct CollisionMesh {
    std::vector<Vec3> vertices;
    std::vector<unsigned> indices;  // three a triangle
};

// What a collider looks like in its object's local space; the collision world rebuilds its shape
// when this (or the object's scale) changes.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::Box;
    Vec3 center{0.0f};
    Vec3 size{1.0f};      // box
    float radius = 0.5f;  // sphere, capsule
    float height = 2.0f;  // capsule, end to end
    int direction = 1;    // capsule axis: 0 X, 1 Y, 2 Z
    const CollisionMesh* mesh = nullptr;

    bool operator==(const ColliderShape&) const = default;
};

// Base of every collider. It joins the collision world while it is active and enabled and leaves
// it in OnDisable (also on destruction), ending its trigger overlaps with exit events. It follows
// its object's transform: a moved object is where it is at the next query. Its object's `layer`
// decides which masks see it.
class Collider : public Component {
  public:
    ColliderField<Vec3> center{Vec3(0.0f)};
    // A trigger reports overlaps instead of blocking rays and movers.
    ColliderField<bool> isTrigger{false};

    ~Collider() override;

    // The RigidBody on this object or the nearest parent that has one.
    RigidBody* attachedRigidbody() const;
    // Whether the collision world currently holds this collider.
    bool registered() const { return body_ != nullptr; }

    virtual ColliderShape Shape() const = 0;

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;
    PhysicsBody* body_ = nullptr;
};

}  // namespace peekaboo
