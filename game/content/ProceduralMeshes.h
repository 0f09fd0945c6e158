#pragma once

#include <memory>

#include "engine/math/MathUtil.h"

namespace peekaboo {

class Mesh;
struct SkinDescription;

// The game's low-poly shapes, built in code. Plain shapes carry white vertex colours, so their
// material gives the colour; characters, coins and hands carry their own colours. Characters
// stand on the origin facing +Z; hands sit in camera space in front of the eye.
class ProceduralMeshes {
  public:
    // Centred on the origin.
    static std::shared_ptr<Mesh> Box(const Vec3& size = Vec3(1.0f));
    // Standing on the origin, round the Y axis.
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1.0f, int sides = 12);
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int sides = 10);
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int sides = 12, int rings = 8);
    // A flat disc lying on the floor, a hair above it.
    static std::shared_ptr<Mesh> Disc(float radius = 1.0f, int sides = 20);
    // Standing upright, its faces towards ±Z, centred on the origin.
    static std::shared_ptr<Mesh> Coin(float radius = 0.3f, float thickness = 0.08f);
    // Vertical bars round a character with a ring at the top and bottom, standing on the origin.
    static std::shared_ptr<Mesh> CageBars(float radius = 0.7f, float height = 2.0f, int bars = 10);
    // The body without its face: the face is a mesh of its own, one for each expression.
    static std::shared_ptr<Mesh> CharacterBody(const SkinDescription& skin);
    enum class Face { Calm, Scared, Sad, Cheer };
    static constexpr int kFaceCount = 4;
    static std::shared_ptr<Mesh> CharacterFace(const SkinDescription& skin, Face face);
    // A scarf round the neck in white, for a tint to colour (a hider's place in its team).
    static std::shared_ptr<Mesh> CharacterScarf(const SkinDescription& skin);
    static std::shared_ptr<Mesh> Hands(const SkinDescription& skin);
};

}  // namespace peekaboo
