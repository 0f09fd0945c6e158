#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/render/Bounds.h"
#include "engine/render/Color.h"
#include "engine/render/GpuResource.h"

namespace peekaboo {

enum class MeshTopology { Triangles, Lines, Points };

struct SubMesh {
    MeshTopology topology = MeshTopology::Triangles;
    std::vector<std::uint32_t> indices;
    std::uint32_t maxIndex = 0;  // highest index, 0 when empty
};

// Vertices, one texture-coordinate channel, optional vertex colours, and index lists (sub-meshes),
// each drawn with its renderer's material of the same number. Lighting is flat per face, so no
// normals are stored. Setters copy into buffers that keep their capacity, so a mesh rewritten every
// frame (a dynamic mesh) allocates nothing once it has reached its size.
class Mesh : public GpuResource {
  public:
    std::string name;

    // Also recomputes the bounds from the new vertices. Fewer vertices than the indices name is an
    // error in the log, and the mesh is not drawn until its indices fit again.
    void SetVertices(std::span<const Vec3> vertices);
    // Every index names an existing vertex.
    bool IndicesFit() const;
    // Channel 0 only; a count differing from the vertex count is refused with an error.
    bool SetUVs(int channel, std::span<const Vec2> uvs);
    bool SetColors(std::span<const Color> colors);
    // Indices must name existing vertices and, for triangles, come in threes; bad ones are refused
    // with an error and the sub-mesh keeps what it had.
    bool SetIndices(std::span<const std::uint32_t> indices, MeshTopology topology, int subMesh = 0);
    bool SetTriangles(std::span<const std::uint32_t> triangles, int subMesh = 0) {
        return SetIndices(triangles, MeshTopology::Triangles, subMesh);
    }

    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<Vec2>& uv() const { return uv_; }
    const std::vector<Color>& colors() const { return colors_; }
    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    void SetSubMeshCount(int count);
    const SubMesh& subMesh(int index) const { return subMeshes_.at(static_cast<size_t>(index)); }
    // Every index of every sub-mesh, in order (allocates; for tools and tests).
    std::vector<std::uint32_t> triangles() const;

    // A hint that the mesh is rewritten often; the device keeps it in streaming buffers.
    void MarkDynamic() { dynamic_ = true; }
    bool isDynamic() const { return dynamic_; }

    // Empties vertices, texture coordinates, colours and indices (keeping one empty sub-mesh and the
    // buffers' capacity).
    void Clear();

    const Bounds& bounds() const { return bounds_; }
    void RecalculateBounds();

  private:
    std::vector<Vec3> vertices_;
    std::vector<Vec2> uv_;
    std::vector<Color> colors_;
    std::vector<SubMesh> subMeshes_{1};
    Bounds bounds_;
    bool dynamic_ = false;
};

}  // namespace peekaboo
