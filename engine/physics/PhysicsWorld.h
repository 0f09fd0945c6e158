#pragma once

#include <limits>
#include <memory>

#include "engine/core/EngineSystem.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

namespace peekaboo {

class Collider;
class SceneObject;

// The collision world (World::Get().GetSystem<PhysicsWorld>()): ray casts against layer masks,
// capsule sweeps for the character mover, and trigger events. Colliders sync their transforms
// lazily, before every query and before the trigger step, so nothing lags a frame behind; only
// what moved or had a setting changed since the last query is synced again.
//
// Trigger events run in EarlyUpdate. A pair is a trigger and another collider, where either one
// has a rigid body (and not the same one). For every change, in a fixed order (ended pairs first,
// in the order they began; then new pairs, by the trigger's join order and the other's join
// order), the trigger's object gets OnTriggerEnter/Exit(other) and then the other collider's
// object (and its rigid body's object, if that is a different one) gets OnTriggerEnter/Exit
// (trigger). A collider that is disabled or destroyed ends its pairs with exits at once; a dead
// component is never called.
class PhysicsWorld : public EngineSystem {
  public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    SystemOrder Order() const override { return SystemOrder::Physics; }
    void EarlyUpdate() override;

    Vec3 gravity{0.0f, -9.81f, 0.0f};

    // The nearest hit along a ray on the layers of `layerMask`; the direction need not be unit
    // length (a zero direction hits nothing). Triggers are skipped unless hitTriggers is set. A
    // collider the ray starts inside is not hit.
    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask, RaycastHit& hit,
                 bool hitTriggers = false);
    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                 int layerMask = LayerMask::kEverything, bool hitTriggers = false);

    // Sweeps a capsule with end-sphere centres point1 and point2 along `direction` and reports the
    // first non-trigger collider it touches. Colliders on `ignore` and its descendants are skipped.
    bool CapsuleCast(const Vec3& point1, const Vec3& point2, float radius, const Vec3& direction,
                     float maxDistance, int layerMask, RaycastHit& hit, const SceneObject* ignore = nullptr);

    // The smallest translation that takes the capsule out of every non-trigger collider it
    // overlaps (zero when it overlaps none); resolved a few times over, so corners work out.
    // Returns whether it overlapped anything.
    bool ComputeCapsulePenetration(const Vec3& point1, const Vec3& point2, float radius, int layerMask,
                                   const SceneObject* ignore, Vec3& correction);

    // Moves every registered collider's body to its object's current pose.
    void SyncTransforms();

    int colliderCount() const;
    // Current trigger overlaps, for tests and the snapshot.
    int triggerPairCount() const;

  private:
    friend class Collider;
    friend class CharacterMover;
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    // The mover syncs once and then sweeps several times.
    bool CapsuleCastNoSync(const Vec3& point1, const Vec3& point2, float radius, const Vec3& direction,
                           float maxDistance, int layerMask, RaycastHit& hit, const SceneObject* ignore);
    bool ComputeCapsulePenetrationNoSync(const Vec3& point1, const Vec3& point2, float radius, int layerMask,
                                         const SceneObject* ignore, Vec3& correction);

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace peekaboo
