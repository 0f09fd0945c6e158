#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/MathUtil.h"
#include "engine/render/Color.h"

namespace peekaboo {

class Mesh;

// Collects flat-shaded, vertex-coloured faces and turns them into a Mesh. Every face gets vertices
// of its own, so colours never bleed between faces. Each face is given the direction it faces, and
// the builder winds it so that front is clockwise seen from that side, the engine's convention.
class MeshBuilder {
  public:
    void AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c, const Color& color, const Vec3& outward);
    // Corners in order round the face.
    void AddQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Color& color,
                 const Vec3& outward);
    void AddBox(const Vec3& centre, const Vec3& size, const Color& color,
                const Quat& rotation = Quat(1, 0, 0, 0));
    // A capped cylinder or cone round the local Y axis, from `base` up `height`.
    void AddFrustum(const Vec3& base, float radiusBottom, float radiusTop, float height, int sides,
                    const Color& color, const Quat& rotation = Quat(1, 0, 0, 0));
    void AddSphere(const Vec3& centre, const Vec3& radii, int sides, int rings, const Color& color,
                   const Quat& rotation = Quat(1, 0, 0, 0));

    size_t triangleCount() const { return indices_.size() / 3; }
    std::shared_ptr<Mesh> Build(const char* name) const;

  private:
    std::vector<Vec3> vertices_;
    std::vector<Color> colors_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace peekaboo
