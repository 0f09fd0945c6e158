#include "engine/physics/PhysicsWorld.h"

#include <btBulletCollisionCommon.h>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/ComponentTypes.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionShapeFactory.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PoseChain.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/TriggerEvents.h"

namespace peekaboo {

namespace {

// Rays longer than this lose too much precision to be worth casting.
constexpr float kMaxRayLength = 10000.0f;
constexpr int kPenetrationPasses = 6;
constexpr size_t kReservedBodies = 256;
constexpr size_t kReservedPairs = 64;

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

// What decides whether two bodies can ever make a trigger pair; the broadphase keeps only the
// overlaps of bodies whose keys allow one.
struct TriggerKey {
    bool canTrigger = false;  // a trigger that is not a mesh
    RigidBody* rigidBody = nullptr;
    bool operator==(const TriggerKey&) const = default;
};

// A collider's presence in the Bullet world.
struct PhysicsBody {
    Collider* collider = nullptr;
    std::uint64_t order = 0;  // join order, for a stable event order
    TriggerKey key;           // as the broadphase last saw it
    btCollisionObject object;
    CollisionShapeParts parts;
    ColliderShape desc;
    Vec3 scale{1.0f};
    Mat4 pose{0.0f};  // the object's localToWorld when last synced
    PoseChain chain;
    std::uint64_t fieldsSeen = 0;  // the collider settings' change count when last read
    bool built = false;
    bool hasShape = false;  // false while the collider describes nothing solid (an empty mesh)
};

struct TriggerPair {
    PhysicsBody* trigger = nullptr;
    PhysicsBody* other = nullptr;
    bool operator==(const TriggerPair&) const = default;
};

namespace {

const PhysicsBody* BodyOf(const btBroadphaseProxy* proxy) {
    return static_cast<const PhysicsBody*>(
        static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
}

// Two bodies whose overlap could raise trigger events: a trigger on one side, a rigid body on at
// least one side and not the same one on both, two different objects.
bool MayPair(const PhysicsBody& a, const PhysicsBody& b) {
    if (!a.key.canTrigger && !b.key.canTrigger) return false;
    if (!a.key.rigidBody && !b.key.rigidBody) return false;
    if (a.key.rigidBody == b.key.rigidBody) return false;
    return &a.collider->sceneObject() != &b.collider->sceneObject();
}

// The broadphase's pair cache holds trigger candidates only: walls touching the floor, coins
// resting on it and other overlaps that can never raise an event are never stored.
struct TriggerPairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const PhysicsBody* a = BodyOf(p0);
        const PhysicsBody* b = BodyOf(p1);
        return a && b && MayPair(*a, *b);
    }
};

// A query-only world holds no contact manifolds between steps and needs a collision algorithm
// only while a query runs: a small pool of each instead of Bullet's thousands (megabytes).
btDefaultCollisionConstructionInfo SmallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 64;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 64;
    return info;
}

}  // namespace

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration config{SmallPools()};
    btCollisionDispatcher dispatcher{&config};
    // The broadphase keeps the overlapping pairs the trigger step looks at (see TriggerPairFilter).
    btHashedOverlappingPairCache pairCache;
    TriggerPairFilter pairFilter;
    btDbvtBroadphase broadphase{&pairCache};
    btCollisionWorld world{&dispatcher, &broadphase, &config};
    // The hierarchy and rigid body counts when every body's rigid body was last resolved.
    std::uint64_t resolvedHierarchy = 0;
    std::uint64_t resolvedRigidBodies = 0;
    std::uint64_t keyedFields = 0;

    std::vector<PhysicsBody*> bodies;   // join order
    std::vector<PhysicsBody*> carried;  // the bodies with a rigid body
    std::uint64_t nextOrder = 1;
    std::vector<TriggerPair> pairs;  // current overlaps, in the order they began
    std::vector<TriggerPair> found;  // scratch for the trigger step
    std::vector<TriggerPair> kept;   // scratch for the trigger step
    TriggerEvents events;

    // Room for a busy level up front, so the trigger step does not grow buffers mid-match.
    Impl() {
        pairCache.setOverlapFilterCallback(&pairFilter);
        broadphase.m_deferedcollide = true;
        bodies.reserve(kReservedBodies);
        carried.reserve(kReservedBodies);
        pairs.reserve(kReservedPairs);
        found.reserve(kReservedPairs);
        kept.reserve(kReservedPairs);
        events.Reserve(kReservedPairs);
    }

    ~Impl() {
        for (PhysicsBody* b : bodies) {
            world.removeCollisionObject(&b->object);
            b->collider->body_ = nullptr;
            delete b;
        }
    }

    static bool Usable(const PhysicsBody& b) { return b.hasShape && b.collider->IsAlive(); }

    void BuildShape(PhysicsBody& b, const ColliderShape& desc, const Vec3& scale) {
        auto* meshCollider = desc.kind == ColliderShape::Kind::Mesh
                                 ? ComponentTypes::Cast<MeshCollider>(*b.collider)
                                 : nullptr;
        CollisionShapeParts parts = CollisionShapeFactory::Build(
            desc, scale, meshCollider ? meshCollider->mesh.value() : nullptr, b.collider->sceneObject().name);
        b.desc = desc;
        b.scale = scale;
        b.built = true;
        b.hasShape = parts.shape != nullptr;
        // An empty placeholder keeps the object in the broadphase until it describes something.
        if (!parts.shape) parts.shape = std::make_unique<btSphereShape>(0.0f);
        // Bullet keeps a raw pointer to the shape: swap it in before the old one goes.
        b.object.setCollisionShape(parts.shape.get());
        b.parts = std::move(parts);
    }

    // The pose and settings counts when every body was last synced; a query made before anything
    // changed again has nothing to sync.
    std::uint64_t syncedPoses = 0;
    std::uint64_t syncedFields = 0;
    bool syncedAll = false;

    void Sync(PhysicsBody& b) {
        Collider& c = *b.collider;
        const Transform& t = c.sceneObject().transform();
        const bool fieldsChanged = !b.built || b.fieldsSeen != ColliderFieldChanges::count();
        // An object marked static never moves once built: its pose is not looked at again.
        if (!fieldsChanged && c.sceneObject().isStatic) return;
        if (!fieldsChanged && b.chain.Unchanged(t)) return;
        ColliderShape desc = fieldsChanged ? c.Shape() : b.desc;
        b.fieldsSeen = ColliderFieldChanges::count();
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
        if (syncedAll && syncedPoses == Transform::poseChanges() &&
            syncedFields == ColliderFieldChanges::count()) {
            return;
        }
        for (PhysicsBody* b : bodies)
            Sync(*b);
        syncedPoses = Transform::poseChanges();
        syncedFields = ColliderFieldChanges::count();
        syncedAll = true;
    }

    static TriggerKey KeyOf(const PhysicsBody& b, RigidBody* rigidBody) {
        return {b.collider->isTrigger && b.desc.kind != ColliderShape::Kind::Mesh, rigidBody};
    }

    // Takes a body out of the broadphase and back in, so its pairs are looked for again under its
    // new key.
    void Rejoin(PhysicsBody& b, const TriggerKey& key) {
        world.removeCollisionObject(&b.object);
        b.key = key;
        world.addCollisionObject(&b.object);
    }

    // A rigid body is looked up when its collider joins and again only when one was added or
    // removed or an object changed parents; a body whose key changed rejoins the broadphase.
    // The trigger flags are settings: they are read again only after a setting changed.
    void RefreshKeys() {
        const bool resolve =
            resolvedHierarchy != Transform::hierarchyChanges() || resolvedRigidBodies != RigidBody::changes();
        if (!resolve && keyedFields == ColliderFieldChanges::count()) return;
        resolvedHierarchy = Transform::hierarchyChanges();
        resolvedRigidBodies = RigidBody::changes();
        keyedFields = ColliderFieldChanges::count();
        for (PhysicsBody* b : bodies) {
            RigidBody* rigidBody = resolve ? b->collider->attachedRigidbody() : b->key.rigidBody;
            TriggerKey key = KeyOf(*b, rigidBody);
            if (!(key == b->key)) Rejoin(*b, key);
        }
        carried.clear();
        for (PhysicsBody* b : bodies) {
            if (b->key.rigidBody) carried.push_back(b);
        }
    }

    // The broadphase moves a body that stood still for two steps into its tree of resting ones,
    // and back (a tree node freed and another made) when it moves again. Bodies that carry a rigid
    // body are the ones that move on and off all match: telling the broadphase where they are
    // every step keeps them among the moving ones, and the steps free of allocations.
    void KeepCarriedMoving() {
        for (PhysicsBody* b : carried)
            world.updateSingleAabb(&b->object);
    }

    // A destroyed rigid body is dead at once but freed only at the end of the frame.
    RigidBody* LiveRigidBody(PhysicsBody& b) {
        RigidBody* r = b.key.rigidBody;
        if (r && !r->IsAlive()) r = b.collider->attachedRigidbody();
        return r;
    }

    bool Overlaps(PhysicsBody& a, PhysicsBody& b);
    void ConsiderPair(PhysicsBody& a, PhysicsBody& b);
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

// The nearest hit along a ray, walked through the broadphase tree. Boxes and spheres, nearly every
// collider of a level, are hit exactly in closed form; other shapes go through Bullet's own ray
// test with the same settings as before. A ray that starts inside a collider does not hit it.
struct NearestRay : btBroadphaseRayCallback {
    NearestRay(const btVector3& from, const btVector3& to, QueryFilter f)
        : from(from), to(to), filter(f), single(from, to, f) {
        const btVector3 d = to - from;
        length = d.length();
        const btVector3 unit = d / length;
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] =
                unit[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / unit[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        m_lambda_max = length;
    }

    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!filter.Accepts(object)) return true;
        float fraction = 0.0f;
        btVector3 normal;
        const btCollisionShape* shape = object->getCollisionShape();
        bool got = false;
        if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            got = HitBox(*object, static_cast<const btBoxShape&>(*shape), fraction, normal);
        } else if (shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
            got = HitSphere(*object, static_cast<const btSphereShape&>(*shape), fraction, normal);
        } else {
            single.m_closestHitFraction = best;
            single.m_collisionObject = nullptr;
            btTransform a(btQuaternion::getIdentity(), from);
            btTransform b(btQuaternion::getIdentity(), to);
            btCollisionWorld::rayTestSingle(a, b, object, shape, object->getWorldTransform(), single);
            if (single.m_collisionObject) {
                got = true;
                fraction = single.m_closestHitFraction;
                normal = single.m_hitNormalWorld;
            }
        }
        if (got && fraction < best) {
            best = fraction;
            hitObject = object;
            hitNormal = normal;
            m_lambda_max = best * length;
        }
        return true;
    }

    bool HitBox(const btCollisionObject& object, const btBoxShape& box, float& fraction,
                btVector3& normal) const {
        const btTransform& t = object.getWorldTransform();
        const btVector3 a = t.invXform(from);
        const btVector3 d = t.invXform(to) - a;
        const btVector3 half = box.getHalfExtentsWithMargin();
        float enter = -1.0f;
        float exit = 2.0f;
        int axis = -1;
        for (int i = 0; i < 3; ++i) {
            if (std::fabs(d[i]) < 1e-12f) {
                if (a[i] < -half[i] || a[i] > half[i]) return false;
                continue;
            }
            float t0 = (-half[i] - a[i]) / d[i];
            float t1 = (half[i] - a[i]) / d[i];
            if (t0 > t1) std::swap(t0, t1);
            if (t0 > enter) {
                enter = t0;
                axis = i;
            }
            exit = std::min(exit, t1);
            if (enter > exit) return false;
        }
        if (axis < 0 || enter < 0.0f || enter > 1.0f) return false;  // starts inside, or out of reach
        btVector3 local(0, 0, 0);
        local[axis] = d[axis] > 0 ? -1.0f : 1.0f;
        fraction = enter;
        normal = t.getBasis() * local;
        return true;
    }

    bool HitSphere(const btCollisionObject& object, const btSphereShape& sphere, float& fraction,
                   btVector3& normal) const {
        const btVector3 centre = object.getWorldTransform().getOrigin();
        const btVector3 d = to - from;
        const btVector3 m = from - centre;
        const float r = sphere.getRadius();
        const float c = m.dot(m) - r * r;
        if (c <= 0.0f) return false;  // starts inside
        const float aa = d.dot(d);
        const float b = m.dot(d);
        const float disc = b * b - aa * c;
        if (b >= 0.0f || disc < 0.0f) return false;
        const float t = (-b - std::sqrt(disc)) / aa;
        if (t < 0.0f || t > 1.0f) return false;
        fraction = t;
        normal = (m + d * t) / r;
        return true;
    }

    btVector3 from;
    btVector3 to;
    QueryFilter filter;
    RayCallback single;
    float length = 0.0f;
    float best = 1.0f;
    const btCollisionObject* hitObject = nullptr;
    btVector3 hitNormal{0, 0, 0};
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

void PhysicsWorld::Impl::ConsiderPair(PhysicsBody& a, PhysicsBody& b) {
    if (!Usable(a) || !Usable(b)) return;
    // Which side is the trigger: two triggers make one pair, led by the one that joined first.
    PhysicsBody* t = &a;
    PhysicsBody* o = &b;
    if (!a.key.canTrigger || (b.collider->isTrigger && b.order < a.order)) std::swap(t, o);
    if (!t->key.canTrigger || (o->collider->isTrigger && o->order < t->order)) return;
    RigidBody* triggerBody = LiveRigidBody(*t);
    RigidBody* otherBody = LiveRigidBody(*o);
    if (!triggerBody && !otherBody) return;
    if (triggerBody == otherBody) return;
    if (Overlaps(*t, *o)) found.push_back({t, o});
}

void PhysicsWorld::Impl::FindTriggerPairs() {
    found.clear();
    broadphase.calculateOverlappingPairs(&dispatcher);
    btBroadphasePairArray& candidates = pairCache.getOverlappingPairArray();
    for (int i = 0; i < candidates.size(); ++i) {
        auto* a = const_cast<PhysicsBody*>(BodyOf(candidates[i].m_pProxy0));
        auto* b = const_cast<PhysicsBody*>(BodyOf(candidates[i].m_pProxy1));
        ConsiderPair(*a, *b);
    }
    // In the trigger's join order, then the other's.
    std::sort(found.begin(), found.end(), [](const TriggerPair& x, const TriggerPair& y) {
        return x.trigger->order != y.trigger->order ? x.trigger->order < y.trigger->order
                                                    : x.other->order < y.other->order;
    });
}

void PhysicsWorld::Impl::TriggerStep() {
    SyncAll();
    RefreshKeys();
    KeepCarriedMoving();
    FindTriggerPairs();
    kept.clear();
    for (const TriggerPair& p : pairs) {
        if (std::find(found.begin(), found.end(), p) != found.end()) {
            kept.push_back(p);
        } else {
            events.Queue(false, *p.trigger->collider, *p.other->collider);
        }
    }
    for (const TriggerPair& p : found) {
        if (std::find(pairs.begin(), pairs.end(), p) != pairs.end()) continue;
        kept.push_back(p);
        events.Queue(true, *p.trigger->collider, *p.other->collider);
    }
    pairs.swap(kept);
    events.Dispatch();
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
    b->key = Impl::KeyOf(*b, collider.attachedRigidbody());
    impl_->world.addCollisionObject(&b->object);
    impl_->bodies.push_back(b);
    if (b->key.rigidBody) impl_->carried.push_back(b);
}

void PhysicsWorld::Unregister(Collider& collider) {
    PhysicsBody* b = collider.body_;
    if (!b) return;
    auto& pairs = impl_->pairs;
    for (size_t i = 0; i < pairs.size();) {
        if (pairs[i].trigger == b || pairs[i].other == b) {
            impl_->events.Queue(false, *pairs[i].trigger->collider, *pairs[i].other->collider);
            pairs.erase(pairs.begin() + std::ptrdiff_t(i));
        } else {
            ++i;
        }
    }
    impl_->world.removeCollisionObject(&b->object);
    std::erase(impl_->bodies, b);
    std::erase(impl_->carried, b);
    collider.body_ = nullptr;
    delete b;
    impl_->events.Dispatch();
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
    NearestRay cb(from, to, QueryFilter{layerMask, hitTriggers, nullptr});
    impl_->broadphase.rayTest(from, to, cb);
    if (!cb.hitObject) return false;
    auto* body = static_cast<const PhysicsBody*>(cb.hitObject->getUserPointer());
    hit.point = FromBt(from.lerp(to, cb.best));
    hit.normal = math::Normalized(FromBt(cb.hitNormal));
    hit.distance = cb.best * reach;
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
