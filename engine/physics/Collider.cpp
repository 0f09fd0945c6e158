#include "engine/physics/Collider.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace peekaboo {

Collider::~Collider() {
    // Normally OnDisable has left the world already; this covers a collider freed without it.
    if (body_) {
        if (World* world = World::Current()) {
            if (PhysicsWorld* physics = world->FindSystem<PhysicsWorld>()) physics->Unregister(*this);
        }
    }
}

RigidBody* Collider::attachedRigidbody() const {
    return sceneObject().GetComponentInParent<RigidBody>();
}

void Collider::OnEnable() {
    World::Get().GetSystem<PhysicsWorld>().Register(*this);
}

void Collider::OnDisable() {
    if (!body_) return;
    if (PhysicsWorld* physics = World::Get().FindSystem<PhysicsWorld>()) physics->Unregister(*this);
}

}  // namespace peekaboo
