/*
 * Turns a collider description and its object's scale into a Bullet shape, together with whatever
 * data that shape points into. Box, sphere and capsule are sized from the absolute scale up front,
 * while a mesh is scaled by Bullet on top of its unscaled vertices. The description's center is
 * not read here, so the caller has to place the shape. A null shape in the result means there was
 * nothing usable to build.
 */
#include "engine/physics/CollisionShapeFactory.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace peekaboo {

namespace {
constexpr float kBoxMargin = 0.04f;
}  // namespace

// Defaulted here because the header only forward-declares the Bullet types, and unique_ptr needs
// them complete to delete them.
CollisionShapeParts::CollisionShapeParts() = default;
CollisionShapeParts::~CollisionShapeParts() = default;
CollisionShapeParts::CollisionShapeParts(CollisionShapeParts&&) noexcept = default;
CollisionShapeParts& CollisionShapeParts::operator=(CollisionShapeParts&&) noexcept = default;

CollisionShapeParts CollisionShapeFactory::Build(const ColliderShape& desc, const Vec3& scale,
                                                 std::shared_ptr<const CollisionMesh> mesh,
                                                 const std::string& owner) {
    const Vec3 s = glm::abs(scale);
    CollisionShapeParts parts;
    switch (desc.kind) {
        case ColliderShape::Kind::Box: {
            // The floor keeps a flat box from having zero thickness. A size of 0.04 at scale 1
            // gives a half extent of 0.02, and so a margin of 0.01.
            Vec3 half = glm::max(glm::abs(desc.size) * s * 0.5f, Vec3(1e-4f));
            auto box = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
            // The margin lives inside the box; a thin box needs a thinner one.
            box->setMargin(std::min(kBoxMargin, 0.5f * std::min({half.x, half.y, half.z})));
            parts.shape = std::move(box);
            break;
        }
        case ColliderShape::Kind::Sphere:
            // A sphere cannot stretch, so the largest axis scale wins: radius 0.5 under scale (1,
            // 2, 1) becomes 1.
            parts.shape =
                std::make_unique<btSphereShape>(std::max(1e-4f, desc.radius * std::max({s.x, s.y, s.z})));
            break;
        case ColliderShape::Kind::Capsule: {
            int axis = std::clamp(desc.direction, 0, 2);
            float along = s[axis];
            float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
            float r = std::max(1e-4f, desc.radius * across);
            // Bullet's capsule height leaves out the round ends: height 2 with radius 0.5 gives a
            // segment of 1. A height below the diameter gives 0, which is a sphere.
            float segment = std::max(0.0f, desc.height * along - 2.0f * r);
            if (axis == 0) parts.shape = std::make_unique<btCapsuleShapeX>(r, segment);
            if (axis == 1) parts.shape = std::make_unique<btCapsuleShape>(r, segment);
            if (axis == 2) parts.shape = std::make_unique<btCapsuleShapeZ>(r, segment);
            break;
        }
        case ColliderShape::Kind::Mesh: {
            if (!mesh || mesh->indices.size() < 3 || mesh->vertices.empty()) break;
            // Bullet does not check indices against the vertex count, so one bad index rejects the
            // whole mesh before it can cause a read past the array.
            for (unsigned i : mesh->indices) {
                if (i >= mesh->vertices.size()) {
                    Log::Error(
                        "MeshCollider on \"{}\": a triangle index is out of range; the mesh is ignored",
                        owner);
                    return parts;
                }
            }
            btIndexedMesh part;
            part.m_numTriangles = int(mesh->indices.size() / 3);
            // Bullet keeps these pointers without copying the arrays, so the result must hold the
            // mesh for as long as the shape lives.
            part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh->indices.data());
            part.m_triangleIndexStride = 3 * sizeof(unsigned);
            part.m_numVertices = int(mesh->vertices.size());
            part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh->vertices.data());
            part.m_vertexStride = sizeof(Vec3);
            part.m_indexType = PHY_INTEGER;
            part.m_vertexType = PHY_FLOAT;
            parts.meshInterface = std::make_unique<btTriangleIndexVertexArray>();
            parts.meshInterface->addIndexedMesh(part, PHY_INTEGER);
            auto triangles = std::make_unique<btBvhTriangleMeshShape>(parts.meshInterface.get(), true);
            triangles->setLocalScaling(btVector3(scale.x, scale.y, scale.z));
            parts.shape = std::move(triangles);
            parts.mesh = std::move(mesh);
            break;
        }
    }
    return parts;
}

}  // namespace peekaboo
