#include "engine/physics/PhysicsWorld.h"

#include <btBulletCollisionCommon.h>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"

namespace peekaboo {

namespace {

// Rays longer than this lose too much precision to be worth casting.
constexpr float kMaxRayLength = 10000.0f;
constexpr float kBoxMargin = 0.04f;
constexpr int kPenetrationPasses = 6;

btVector3 ToBt(const Vec3& v) {
    return {v.x, v.y, v.z};
}
Vec3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

bool InHierarchyOf(const SceneObject& object, const SceneObject* root) {
    if (!root) return false;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        if (&t->sceneObject() == root) return true;
    }
    return false;
}

// A rotation taking local +Y onto `axis` (unit length).
btQuaternion YToAxis(const Vec3& axis) {
    const Vec3 up(0, 1, 0);
    float cosAngle = glm::dot(up, axis);
    if (cosAngle > 0.99999f) return btQuaternion::getIdentity();
    if (cosAngle < -0.99999f) return {btVector3(1, 0, 0), SIMD_PI};
    return {ToBt(glm::normalize(glm::cross(up, axis))), std::acos(cosAngle)};
}

}  // namespace

// The local poses along a transform's parent chain when last seen. Comparing them is far cheaper
// than composing the world matrix, and every query checks every collider.
struct PoseChain {
    static constexpr int kDepth = 4;
    struct Link {
        const Transform* transform = nullptr;
        Vec3 position{0.0f};
        Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        Vec3 scale{1.0f};
    };
    Link links[kDepth];
    int length = -1;  // -1: nothing remembered, or a chain too deep to remember

    bool Unchanged(const Transform& t) const {
        if (length < 0) return false;
        const Transform* at = &t;
        for (int i = 0; i < length; ++i, at = at->parent()) {
            const Link& l = links[i];
            if (at != l.transform || at->localPosition() != l.position || at->localRotation() != l.rotation ||
                at->localScale() != l.scale) {
                return false;
            }
        }
        return at == nullptr;
    }

    void Remember(const Transform& t) {
        length = 0;
        for (const Transform* at = &t; at; at = at->parent()) {
            if (length == kDepth) {
                length = -1;
                return;
            }
            links[length++] = {at, at->localPosition(), at->localRotation(), at->localScale()};
        }
    }
};

// A collider's presence in the Bullet world.
struct PhysicsBody {
    Collider* collider = nullptr;
    std::uint64_t order = 0;  // join order, for a stable event order
    btCollisionObject object;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleIndexVertexArray> meshInterface;
    std::shared_ptr<const CollisionMesh> mesh;
    ColliderShape desc;
    Vec3 scale{1.0f};
    Mat4 pose{0.0f};  // the object's localToWorld when last synced
    PoseChain chain;
    bool built = false;
    bool hasShape = false;  // false while the collider describes nothing solid (an empty mesh)
};

struct TriggerPair {
    PhysicsBody* trigger = nullptr;
    PhysicsBody* other = nullptr;
    bool operator==(const TriggerPair&) const = default;
};

struct TriggerEvent {
    bool enter = false;
    Collider* trigger = nullptr;
    Collider* other = nullptr;
};

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &config};

    std::vector<PhysicsBody*> bodies;  // join order
    std::uint64_t nextOrder = 1;
    std::vector<TriggerPair> pairs;  // current overlaps, in the order they began
    std::vector<TriggerPair> found;  // scratch for the trigger step
    std::vector<TriggerPair> kept;   // scratch for the trigger step
    std::vector<TriggerEvent> events;
    bool dispatching = false;

    ~Impl() {
        for (PhysicsBody* b : bodies) {
            world.removeCollisionObject(&b->object);
            b->collider->body_ = nullptr;
            delete b;
        }
    }

    static bool Usable(const PhysicsBody& b) { return b.hasShape && b.collider->IsAlive(); }

    void BuildShape(PhysicsBody& b, const ColliderShape& desc, const Vec3& scale) {
        const Vec3 s = glm::abs(scale);
        std::unique_ptr<btCollisionShape> shape;
        switch (desc.kind) {
            case ColliderShape::Kind::Box: {
                Vec3 half = glm::max(glm::abs(desc.size) * s * 0.5f, Vec3(1e-4f));
                auto box = std::make_unique<btBoxShape>(ToBt(half));
                // The margin lives inside the box; a thin box needs a thinner one.
                box->setMargin(std::min(kBoxMargin, 0.5f * std::min({half.x, half.y, half.z})));
                shape = std::move(box);
                break;
            }
            case ColliderShape::Kind::Sphere:
                shape =
                    std::make_unique<btSphereShape>(std::max(1e-4f, desc.radius * std::max({s.x, s.y, s.z})));
                break;
            case ColliderShape::Kind::Capsule: {
                int axis = std::clamp(desc.direction, 0, 2);
                float along = s[axis];
                float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
                float r = std::max(1e-4f, desc.radius * across);
                float segment = std::max(0.0f, desc.height * along - 2.0f * r);
                if (axis == 0) shape = std::make_unique<btCapsuleShapeX>(r, segment);
                if (axis == 1) shape = std::make_unique<btCapsuleShape>(r, segment);
                if (axis == 2) shape = std::make_unique<btCapsuleShapeZ>(r, segment);
                break;
            }
            case ColliderShape::Kind::Mesh: {
                auto* meshCollider = dynamic_cast<MeshCollider*>(b.collider);
                b.mesh = meshCollider ? meshCollider->mesh : nullptr;
                b.meshInterface.reset();
                if (!b.mesh || b.mesh->indices.size() < 3 || b.mesh->vertices.empty()) break;
                for (unsigned i : b.mesh->indices) {
                    if (i >= b.mesh->vertices.size()) {
                        Log::Error(
                            "MeshCollider on \"{}\": a triangle index is out of range; the mesh is ignored",
                            b.collider->sceneObject().name);
                        b.mesh.reset();
                        break;
                    }
                }
                if (!b.mesh) break;
                btIndexedMesh part;
                part.m_numTriangles = int(b.mesh->indices.size() / 3);
                part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(b.mesh->indices.data());
                part.m_triangleIndexStride = 3 * sizeof(unsigned);
                part.m_numVertices = int(b.mesh->vertices.size());
                part.m_vertexBase = reinterpret_cast<const unsigned char*>(b.mesh->vertices.data());
                part.m_vertexStride = sizeof(Vec3);
                part.m_indexType = PHY_INTEGER;
                part.m_vertexType = PHY_FLOAT;
                b.meshInterface = std::make_unique<btTriangleIndexVertexArray>();
                b.meshInterface->addIndexedMesh(part, PHY_INTEGER);
                auto tri = std::make_unique<btBvhTriangleMeshShape>(b.meshInterface.get(), true);
                tri->setLocalScaling(ToBt(scale));
                shape = std::move(tri);
                break;
            }
        }
        b.desc = desc;
        b.scale = scale;
        b.built = true;
        b.hasShape = shape != nullptr;
        // An empty placeholder keeps the object in the broadphase until it describes something.
        if (!shape) shape = std::make_unique<btSphereShape>(0.0f);
        // Bullet keeps a raw pointer to the shape: swap it in before the old one goes.
        b.object.setCollisionShape(shape.get());
        b.shape = std::move(shape);
    }

    void Sync(PhysicsBody& b) {
        Collider& c = *b.collider;
        const Transform& t = c.sceneObject().transform();
        ColliderShape desc = c.Shape();
        if (b.built && desc == b.desc && b.chain.Unchanged(t)) return;
        b.chain.Remember(t);
        Mat4 m = t.localToWorldMatrix();
        if (b.built && m == b.pose && desc == b.desc) return;
        Vec3 scale(glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2])));
        if (!b.built || !(desc == b.desc) ||
            glm::any(glm::greaterThan(glm::abs(scale - b.scale), Vec3(1e-5f)))) {
            BuildShape(b, desc, scale);
        }
        b.pose = m;
        Vec3 safe = glm::max(scale, Vec3(1e-8f));
        btMatrix3x3 basis(m[0][0] / safe.x, m[1][0] / safe.y, m[2][0] / safe.z,  //
                          m[0][1] / safe.x, m[1][1] / safe.y, m[2][1] / safe.z,  //
                          m[0][2] / safe.x, m[1][2] / safe.y, m[2][2] / safe.z);
        Vec3 origin =
            math::MultiplyPoint(m, desc.kind == ColliderShape::Kind::Mesh ? Vec3(0.0f) : desc.center);
        b.object.setWorldTransform(btTransform(basis, ToBt(origin)));
        if (b.object.getBroadphaseHandle()) world.updateSingleAabb(&b.object);
    }

    void SyncAll() {
        for (PhysicsBody* b : bodies)
            Sync(*b);
    }

    // Deliver to every live component of `object`; the list may grow while we walk it.
    static void Deliver(SceneObject& object, bool enter, Collider& argument) {
        if (!object.IsAlive()) return;
        const auto& components = object.components();
        for (size_t i = 0; i < components.size(); ++i) {
            Component* c = components[i].get();
            if (!c->IsAlive()) continue;
            if (enter) {
                c->OnTriggerEnter(argument);
            } else {
                c->OnTriggerExit(argument);
            }
        }
    }

    static void DeliverSide(Collider& self, bool enter, Collider& argument) {
        SceneObject& object = self.sceneObject();
        Deliver(object, enter, argument);
        RigidBody* body = self.attachedRigidbody();
        if (body && &body->sceneObject() != &object) Deliver(body->sceneObject(), enter, argument);
    }

    // Runs queued events; events queued by the callbacks run in the same call.
    void Dispatch() {
        if (dispatching) return;
        dispatching = true;
        for (size_t i = 0; i < events.size(); ++i) {
            TriggerEvent e = events[i];
            DeliverSide(*e.trigger, e.enter, *e.other);
            DeliverSide(*e.other, e.enter, *e.trigger);
        }
        events.clear();
        dispatching = false;
    }

    bool Overlaps(PhysicsBody& a, PhysicsBody& b);
    void FindTriggerPairs();
    void TriggerStep();
};

namespace {

// Skips what a query must not see: dead or untracked colliders, other layers, triggers (unless
// asked for) and the caller's own hierarchy.
struct QueryFilter {
    int layerMask = -1;
    bool hitTriggers = false;
    const SceneObject* ignore = nullptr;

    bool Accepts(const btCollisionObject* object) const {
        auto* body = static_cast<const PhysicsBody*>(object->getUserPointer());
        if (!body || !body->hasShape) return false;
        const Collider& c = *body->collider;
        if (!c.IsAlive()) return false;
        if (c.isTrigger && !hitTriggers) return false;
        if (!LayerMask::Contains(layerMask, c.sceneObject().layer)) return false;
        if (ignore && InHierarchyOf(c.sceneObject(), ignore)) return false;
        return true;
    }
};

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, QueryFilter f)
        : ClosestRayResultCallback(from, to), filter(f) {
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces |
                  btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    QueryFilter filter;
};

struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const btVector3& from, const btVector3& to, QueryFilter f)
        : ClosestConvexResultCallback(from, to), filter(f), direction((to - from).normalized()) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace ? result.m_hitNormalLocal
                                         : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                               result.m_hitNormalLocal;
        // Touching a surface we are moving away from is no hit.
        if (n.dot(direction) > 0) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    QueryFilter filter;
    btVector3 direction;
};

// The deepest overlap of one object with the rest of the world.
struct DeepestContact : btCollisionWorld::ContactResultCallback {
    DeepestContact(const btCollisionObject* self, QueryFilter f) : self(self), filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        float d = cp.getDistance();
        if (d >= depth) return 0;
        depth = d;
        // The normal points from B to A: push whichever of the two is us along it, out.
        push = a->getCollisionObject() == self ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        return 0;
    }
    const btCollisionObject* self;
    QueryFilter filter;
    float depth = 0.0f;
    btVector3 push{0, 0, 0};
};

struct AnyOverlap : btCollisionWorld::ContactResultCallback {
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (cp.getDistance() < 0) overlap = true;
        return 0;
    }
    bool overlap = false;
};

}  // namespace

bool PhysicsWorld::Impl::Overlaps(PhysicsBody& a, PhysicsBody& b) {
    btVector3 amin, amax, bmin, bmax;
    a.object.getCollisionShape()->getAabb(a.object.getWorldTransform(), amin, amax);
    b.object.getCollisionShape()->getAabb(b.object.getWorldTransform(), bmin, bmax);
    if (!TestAabbAgainstAabb2(amin, amax, bmin, bmax)) return false;
    AnyOverlap result;
    world.contactPairTest(&a.object, &b.object, result);
    return result.overlap;
}

void PhysicsWorld::Impl::FindTriggerPairs() {
    found.clear();
    for (PhysicsBody* t : bodies) {
        if (!Usable(*t) || !t->collider->isTrigger || t->desc.kind == ColliderShape::Kind::Mesh) continue;
        RigidBody* triggerBody = t->collider->attachedRigidbody();
        for (PhysicsBody* o : bodies) {
            if (o == t || !Usable(*o)) continue;
            // Two triggers make one pair, found from the one that joined first.
            if (o->collider->isTrigger && o->order < t->order) continue;
            if (&o->collider->sceneObject() == &t->collider->sceneObject()) continue;
            RigidBody* otherBody = o->collider->attachedRigidbody();
            if (!triggerBody && !otherBody) continue;
            if (triggerBody == otherBody) continue;
            if (Overlaps(*t, *o)) found.push_back({t, o});
        }
    }
}

void PhysicsWorld::Impl::TriggerStep() {
    SyncAll();
    FindTriggerPairs();
    kept.clear();
    for (const TriggerPair& p : pairs) {
        if (std::find(found.begin(), found.end(), p) != found.end()) {
            kept.push_back(p);
        } else {
            events.push_back({false, p.trigger->collider, p.other->collider});
        }
    }
    for (const TriggerPair& p : found) {
        if (std::find(pairs.begin(), pairs.end(), p) != pairs.end()) continue;
        kept.push_back(p);
        events.push_back({true, p.trigger->collider, p.other->collider});
    }
    pairs.swap(kept);
    Dispatch();
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::EarlyUpdate() {
    impl_->TriggerStep();
}

void PhysicsWorld::Register(Collider& collider) {
    if (collider.body_) return;
    auto* b = new PhysicsBody();
    b->collider = &collider;
    b->order = impl_->nextOrder++;
    b->object.setUserPointer(b);
    collider.body_ = b;
    impl_->Sync(*b);
    impl_->world.addCollisionObject(&b->object);
    impl_->bodies.push_back(b);
}

void PhysicsWorld::Unregister(Collider& collider) {
    PhysicsBody* b = collider.body_;
    if (!b) return;
    auto& pairs = impl_->pairs;
    for (size_t i = 0; i < pairs.size();) {
        if (pairs[i].trigger == b || pairs[i].other == b) {
            impl_->events.push_back({false, pairs[i].trigger->collider, pairs[i].other->collider});
            pairs.erase(pairs.begin() + std::ptrdiff_t(i));
        } else {
            ++i;
        }
    }
    impl_->world.removeCollisionObject(&b->object);
    std::erase(impl_->bodies, b);
    collider.body_ = nullptr;
    delete b;
    impl_->Dispatch();
}

void PhysicsWorld::SyncTransforms() {
    impl_->SyncAll();
}

int PhysicsWorld::colliderCount() const {
    return int(impl_->bodies.size());
}

int PhysicsWorld::triggerPairCount() const {
    return int(impl_->pairs.size());
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask,
                           RaycastHit& hit, bool hitTriggers) {
    float len = glm::length(direction);
    if (!(len > 0.0f) || !(maxDistance > 0.0f) || !std::isfinite(len)) return false;
    Vec3 dir = direction / len;
    float reach = std::min(maxDistance, kMaxRayLength);
    impl_->SyncAll();
    btVector3 from = ToBt(origin);
    btVector3 to = ToBt(origin + dir * reach);
    RayCallback cb(from, to, QueryFilter{layerMask, hitTriggers, nullptr});
    impl_->world.rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    auto* body = static_cast<const PhysicsBody*>(cb.m_collisionObject->getUserPointer());
    hit.point = FromBt(cb.m_hitPointWorld);
    hit.normal = math::Normalized(FromBt(cb.m_hitNormalWorld));
    hit.distance = cb.m_closestHitFraction * reach;
    hit.collider = body->collider;
    return true;
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask,
                           bool hitTriggers) {
    RaycastHit hit;
    return Raycast(origin, direction, maxDistance, layerMask, hit, hitTriggers);
}

bool PhysicsWorld::CapsuleCast(const Vec3& point1, const Vec3& point2, float radius, const Vec3& direction,
                               float maxDistance, int layerMask, RaycastHit& hit, const SceneObject* ignore) {
    impl_->SyncAll();
    return CapsuleCastNoSync(point1, point2, radius, direction, maxDistance, layerMask, hit, ignore);
}

bool PhysicsWorld::CapsuleCastNoSync(const Vec3& point1, const Vec3& point2, float radius,
                                     const Vec3& direction, float maxDistance, int layerMask, RaycastHit& hit,
                                     const SceneObject* ignore) {
    float len = glm::length(direction);
    if (!(len > 0.0f) || !(maxDistance > 0.0f) || !std::isfinite(len)) return false;
    Vec3 dir = direction / len;
    Vec3 axis = point2 - point1;
    float segment = glm::length(axis);
    btQuaternion rotation = segment > 1e-6f ? YToAxis(axis / segment) : btQuaternion::getIdentity();
    btCapsuleShape capsule(radius, segment);
    Vec3 mid = (point1 + point2) * 0.5f;
    btTransform from(rotation, ToBt(mid));
    btTransform to(rotation, ToBt(mid + dir * std::min(maxDistance, kMaxRayLength)));
    SweepCallback cb(from.getOrigin(), to.getOrigin(), QueryFilter{layerMask, false, ignore});
    impl_->world.convexSweepTest(&capsule, from, to, cb);
    if (!cb.hasHit()) return false;
    auto* body = static_cast<const PhysicsBody*>(cb.m_hitCollisionObject->getUserPointer());
    hit.point = FromBt(cb.m_hitPointWorld);
    hit.normal = math::Normalized(FromBt(cb.m_hitNormalWorld));
    hit.distance = cb.m_closestHitFraction * std::min(maxDistance, kMaxRayLength);
    hit.collider = body->collider;
    return true;
}

bool PhysicsWorld::ComputeCapsulePenetration(const Vec3& point1, const Vec3& point2, float radius,
                                             int layerMask, const SceneObject* ignore, Vec3& correction) {
    impl_->SyncAll();
    return ComputeCapsulePenetrationNoSync(point1, point2, radius, layerMask, ignore, correction);
}

bool PhysicsWorld::ComputeCapsulePenetrationNoSync(const Vec3& point1, const Vec3& point2, float radius,
                                                   int layerMask, const SceneObject* ignore,
                                                   Vec3& correction) {
    correction = Vec3(0.0f);
    Vec3 axis = point2 - point1;
    float segment = glm::length(axis);
    btQuaternion rotation = segment > 1e-6f ? YToAxis(axis / segment) : btQuaternion::getIdentity();
    btCapsuleShape capsule(radius, segment);
    btCollisionObject probe;
    probe.setCollisionShape(&capsule);
    Vec3 mid = (point1 + point2) * 0.5f;
    bool overlapped = false;
    for (int pass = 0; pass < kPenetrationPasses; ++pass) {
        probe.setWorldTransform(btTransform(rotation, ToBt(mid + correction)));
        DeepestContact deepest(&probe, QueryFilter{layerMask, false, ignore});
        impl_->world.contactTest(&probe, deepest);
        // Overlaps thinner than this are the contact margin, not a penetration.
        if (deepest.depth > -1e-4f) break;
        overlapped = true;
        correction += math::Normalized(FromBt(deepest.push)) * (-deepest.depth + 1e-4f);
    }
    return overlapped;
}

}  // namespace peekaboo
