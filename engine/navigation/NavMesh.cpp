/*
 * Hands each static query to the NavSystem of the current World, looked up afresh on every call,
 * so no state is kept here and the caller's `hit` or `path` is passed straight through.
 */
#include "engine/navigation/NavMesh.h"

#include "engine/core/World.h"
#include "engine/navigation/NavSystem.h"

namespace peekaboo {

bool NavMesh::SamplePosition(const Vec3& source, NavMeshHit& hit, float maxDistance) {
    return World::Get().GetSystem<NavSystem>().SamplePosition(source, hit, maxDistance);
}

bool NavMesh::CalculatePath(const Vec3& source, const Vec3& target, NavMeshPath& path) {
    return World::Get().GetSystem<NavSystem>().CalculatePath(source, target, path);
}

bool NavMesh::Raycast(const Vec3& source, const Vec3& target, NavMeshHit& hit) {
    return World::Get().GetSystem<NavSystem>().Raycast(source, target, hit);
}

}  // namespace peekaboo
