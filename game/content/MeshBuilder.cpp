/*
 * Grows parallel lists of positions and colours plus an index list, and hands them to a new Mesh
 * at the end. Boxes, frustums and spheres are cut into quads and triangles, and all of these end
 * in AddTriangle, the one place that appends to the lists. Shape code may therefore list corners
 * either way round, as long as the direction it passes points out of the solid. Shapes can be
 * added in any order and may overlap, since nothing is merged or clipped.
 */
#include "game/content/MeshBuilder.h"

#include <cmath>

#include "engine/render/Mesh.h"

namespace peekaboo {

void MeshBuilder::AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c, const Color& color,
                              const Vec3& outward) {
    // Taken before the pushes, so it is the index of this triangle's first corner: the third
    // triangle added starts at 6.
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    // Clockwise seen from the front, with X right and Y up on a left-handed screen, is the order whose
    // cross product points at the viewer.
    const bool flip = glm::dot(glm::cross(b - a, c - a), outward) < 0.0f;
    vertices_.push_back(a);
    // Swapping two corners reverses the winding without moving the face. Only the sign of the dot
    // product counts, so `outward` needs no unit length.
    vertices_.push_back(flip ? c : b);
    vertices_.push_back(flip ? b : c);
    for (int i = 0; i < 3; ++i)
        colors_.push_back(color);
    for (std::uint32_t i = 0; i < 3; ++i)
        indices_.push_back(base + i);
}

void MeshBuilder::AddQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Color& color,
                          const Vec3& outward) {
    // Both halves share the diagonal from a to c, so corners given out of ring order would make
    // them overlap.
    AddTriangle(a, b, c, color, outward);
    AddTriangle(a, c, d, color, outward);
}

void MeshBuilder::AddBox(const Vec3& centre, const Vec3& size, const Color& color, const Quat& rotation) {
    const Vec3 h = size * 0.5f;
    const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis) {
        // The two axes that span this face, scaled to half extents. For size (2, 4, 6) and axis 0
        // they are (0, 2, 0) and (0, 0, 3), which puts the corners at (±1, ±2, ±3).
        const Vec3 t1 = axes[(axis + 1) % 3] * h[(axis + 1) % 3];
        const Vec3 t2 = axes[(axis + 2) % 3] * h[(axis + 2) % 3];
        for (float sign : {1.0f, -1.0f}) {
            const Vec3 n = axes[axis] * sign;
            const Vec3 c = n * h[axis];
            auto at = [&](const Vec3& local) { return centre + rotation * local; };
            AddQuad(at(c - t1 - t2), at(c + t1 - t2), at(c + t1 + t2), at(c - t1 + t2), color, rotation * n);
        }
    }
}

void MeshBuilder::AddFrustum(const Vec3& base, float radiusBottom, float radiusTop, float height, int sides,
                             const Color& color, const Quat& rotation) {
    auto ring = [&](int i, float radius, float y) {
        const float a = 2.0f * math::kPi * static_cast<float>(i) / static_cast<float>(sides);
        return base + rotation * Vec3(std::cos(a) * radius, y, std::sin(a) * radius);
    };
    const Vec3 up = rotation * Vec3(0, 1, 0);
    const Vec3 bottomCentre = base;
    const Vec3 topCentre = base + up * height;
    for (int i = 0; i < sides; ++i) {
        const Vec3 b0 = ring(i, radiusBottom, 0.0f);
        const Vec3 b1 = ring(i + 1, radiusBottom, 0.0f);
        const Vec3 t0 = ring(i, radiusTop, height);
        const Vec3 t1 = ring(i + 1, radiusTop, height);
        // Middle of the side panel; less its projection on the axis, it leaves a purely radial
        // direction. The slope of a cone is ignored, as only the sign matters.
        const Vec3 mid = (b0 + b1 + t0 + t1) * 0.25f;
        const Vec3 axisPoint = base + up * glm::dot(mid - base, up);
        // At a zero top radius t0 and t1 meet in one point, so a single triangle replaces the quad
        // and the top cap is dropped.
        if (radiusTop > 0.0f) {
            AddQuad(b0, b1, t1, t0, color, mid - axisPoint);
            AddTriangle(topCentre, t0, t1, color, up);
        } else {
            AddTriangle(b0, b1, topCentre, color, mid - axisPoint);
        }
        if (radiusBottom > 0.0f) AddTriangle(bottomCentre, b0, b1, color, -up);
    }
}

void MeshBuilder::AddSphere(const Vec3& centre, const Vec3& radii, int sides, int rings, const Color& color,
                            const Quat& rotation) {
    auto point = [&](int side, int ring) {
        // Latitude runs from -90 degrees at ring 0 to +90 at ring `rings`, so an even ring count
        // puts one ring exactly on the equator.
        const float lat = math::kPi * (static_cast<float>(ring) / static_cast<float>(rings) - 0.5f);
        const float lon = 2.0f * math::kPi * static_cast<float>(side) / static_cast<float>(sides);
        const Vec3 unit(std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon));
        return centre + rotation * (unit * radii);
    };
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < sides; ++s) {
            const Vec3 a = point(s, r), b = point(s + 1, r), c = point(s + 1, r + 1), d = point(s, r + 1);
            const Vec3 outward = (a + b + c + d) * 0.25f - centre;
            if (r == 0) {
                AddTriangle(a, c, d, color, outward);  // the pole collapses a and b
            } else if (r == rings - 1) {
                // Here c and d meet at the upper pole, so the quad's second half would have no
                // area.
                AddTriangle(a, b, c, color, outward);
            } else {
                AddQuad(a, b, c, d, color, outward);
            }
        }
    }
}

std::shared_ptr<Mesh> MeshBuilder::Build(const char* name) const {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = name;
    mesh->SetVertices(vertices_);
    mesh->SetColors(colors_);
    mesh->SetTriangles(indices_);
    return mesh;
}

}  // namespace peekaboo
