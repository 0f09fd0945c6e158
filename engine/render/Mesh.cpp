/*
 * Keeps the CPU side of a mesh: vertices, optional per-vertex data and indices split into
 * sub-meshes. Vertices go in first, because texture coordinates, colours and indices are checked
 * against the current vertex count. A setter that rejects its input logs why and leaves the mesh
 * as it was. Successful changes call MarkChanged, so the device knows its copy is old.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace peekaboo {

void Mesh::SetVertices(std::span<const Vec3> vertices) {
    vertices_.assign(vertices.begin(), vertices.end());
    RecalculateBounds();
    MarkChanged();
    // The new vertices stay even when this fails; the mismatch is logged, and IndicesFit stays
    // false until vertices or indices are set to match.
    if (!IndicesFit()) {
        Log::Error("Mesh '{}': {} vertices are fewer than its indices name", name, vertices_.size());
    }
}

bool Mesh::IndicesFit() const {
    for (const SubMesh& s : subMeshes_) {
        // The stored maximum spares a scan of the indices. An empty sub-mesh is skipped because
        // its maximum means nothing.
        if (!s.indices.empty() && s.maxIndex >= vertices_.size()) return false;
    }
    return true;
}

bool Mesh::SetUVs(int channel, std::span<const Vec2> uvs) {
    if (channel != 0) {
        Log::Error("Mesh '{}': only texture channel 0 is kept, not {}", name, channel);
        return false;
    }
    if (uvs.size() != vertices_.size()) {
        Log::Error("Mesh '{}': {} texture coordinates for {} vertices", name, uvs.size(), vertices_.size());
        return false;
    }
    uv_.assign(uvs.begin(), uvs.end());
    MarkChanged();
    return true;
}

bool Mesh::SetColors(std::span<const Color> colors) {
    if (colors.size() != vertices_.size()) {
        Log::Error("Mesh '{}': {} colours for {} vertices", name, colors.size(), vertices_.size());
        return false;
    }
    colors_.assign(colors.begin(), colors.end());
    MarkChanged();
    return true;
}

bool Mesh::SetIndices(std::span<const std::uint32_t> indices, MeshTopology topology, int subMesh) {
    if (subMesh < 0) {
        Log::Error("Mesh '{}': no sub-mesh {}", name, subMesh);
        return false;
    }
    const size_t group = topology == MeshTopology::Triangles ? 3 : topology == MeshTopology::Lines ? 2 : 1;
    // Seven indices make two triangles and one left over, so they are rejected; points accept any
    // number.
    if (indices.size() % group != 0) {
        Log::Error("Mesh '{}': {} indices do not make whole primitives", name, indices.size());
        return false;
    }
    for (std::uint32_t index : indices) {
        if (index >= vertices_.size()) {
            Log::Error("Mesh '{}': index {} names no vertex ({} vertices)", name, index, vertices_.size());
            return false;
        }
    }
    // Grows only after the checks pass. Setting sub-mesh 2 on a mesh with one creates three, and
    // the one between stays empty.
    if (static_cast<size_t>(subMesh) >= subMeshes_.size()) SetSubMeshCount(subMesh + 1);
    SubMesh& target = subMeshes_[static_cast<size_t>(subMesh)];
    target.topology = topology;
    target.indices.assign(indices.begin(), indices.end());
    // Must be refreshed with the indices, since IndicesFit relies on it; max_element cannot be
    // dereferenced on an empty range.
    target.maxIndex = indices.empty() ? 0 : *std::max_element(indices.begin(), indices.end());
    MarkChanged();
    return true;
}

void Mesh::SetSubMeshCount(int count) {
    // Zero or a negative count still leaves one sub-mesh. Shrinking drops the indices of those cut
    // off.
    subMeshes_.resize(static_cast<size_t>(std::max(count, 1)));
    MarkChanged();
}

std::vector<std::uint32_t> Mesh::triangles() const {
    std::vector<std::uint32_t> out;
    for (const SubMesh& s : subMeshes_)
        out.insert(out.end(), s.indices.begin(), s.indices.end());
    return out;
}

void Mesh::Clear() {
    vertices_.clear();
    uv_.clear();
    colors_.clear();
    // One empty triangle sub-mesh remains, keeping the minimum that SetSubMeshCount also holds.
    subMeshes_.resize(1);
    subMeshes_[0].indices.clear();
    subMeshes_[0].topology = MeshTopology::Triangles;
    bounds_ = {};
    MarkChanged();
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    // Starting from a real vertex keeps the origin out of the box when the mesh lies away from it.
    Vec3 lo = vertices_.front();
    Vec3 hi = lo;
    for (const Vec3& v : vertices_) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    bounds_ = Bounds::FromMinMax(lo, hi);
}

}  // namespace peekaboo
