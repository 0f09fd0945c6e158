#include "game/content/ProceduralMeshes.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <tuple>
#include <vector>

#include "engine/render/Mesh.h"
#include "game/content/MeshBuilder.h"
#include "game/content/SkinLibrary.h"

namespace peekaboo {
namespace {

// Triangles whose front (the side from which their corners run clockwise on the engine's screen)
// looks away from `centre`; for a convex shape around that centre, every triangle.
int OutwardTriangles(const Mesh& mesh, const Vec3& centre) {
    const auto& v = mesh.vertices();
    const auto& idx = mesh.subMesh(0).indices;
    int outward = 0;
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        const Vec3 a = v[idx[i]], b = v[idx[i + 1]], c = v[idx[i + 2]];
        if (glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - centre) > 0.0f) ++outward;
    }
    return outward;
}

struct ConvexCase {
    const char* name;
    std::function<std::shared_ptr<Mesh>()> make;
    Vec3 centre;
    Vec3 size;
};

TEST(ProceduralMeshesTest, ConvexShapesFaceOutwardAndHaveTheirSize) {
    const ConvexCase cases[] = {
        {"box",
         [] {
             return ProceduralMeshes::Box({2, 1, 3});
         },
         {0, 0, 0},
         {2, 1, 3}},
        {"cylinder", [] { return ProceduralMeshes::Cylinder(0.5f, 2.0f, 12); }, {0, 1, 0}, {1, 2, 1}},
        {"sphere", [] { return ProceduralMeshes::Sphere(1.0f, 12, 8); }, {0, 0, 0}, {2, 2, 2}},
        {"disc", [] { return ProceduralMeshes::Disc(1.5f, 20); }, {0, 0.015f, 0}, {3, 0.02f, 3}},
    };
    for (const ConvexCase& c : cases) {
        auto mesh = c.make();
        const int triangles = static_cast<int>(mesh->subMesh(0).indices.size() / 3);
        ASSERT_GT(triangles, 0) << c.name;
        EXPECT_EQ(OutwardTriangles(*mesh, c.centre), triangles) << c.name;
        EXPECT_EQ(mesh->colors().size(), mesh->vertices().size()) << c.name;
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(mesh->bounds().size()[axis], c.size[axis], 0.02f) << c.name << " axis " << axis;
        }
    }
}

TEST(ProceduralMeshesTest, FloorFacingUpIsClockwiseSeenFromAbove) {
    // The engine's rule written out: seen from above with X right and Z up the screen, the corners
    // of an upward face run clockwise: +Z, then +X, then -Z.
    MeshBuilder b;
    b.AddTriangle({0, 0, 1}, {0, 0, -1}, {1, 0, 0}, Color(1.0f), {0, 1, 0});
    auto mesh = b.Build("t");
    const auto& v = mesh->vertices();
    EXPECT_EQ(v[0], Vec3(0, 0, 1));
    EXPECT_EQ(v[1], Vec3(1, 0, 0));
    EXPECT_EQ(v[2], Vec3(0, 0, -1));
}

TEST(ProceduralMeshesTest, CoinStandsUprightFacingZ) {
    auto coin = ProceduralMeshes::Coin(0.3f, 0.08f);
    EXPECT_NEAR(coin->bounds().size().x, 0.6f, 0.01f);
    EXPECT_NEAR(coin->bounds().size().y, 0.6f, 0.01f);
    EXPECT_LT(coin->bounds().size().z, 0.15f);
    EXPECT_NEAR(coin->bounds().center.z, 0.0f, 1e-4f);
}

TEST(ProceduralMeshesTest, CageSurroundsACharacter) {
    auto cage = ProceduralMeshes::CageBars(0.7f, 2.0f, 10);
    EXPECT_GE(cage->bounds().min().x, -0.85f);
    EXPECT_LE(cage->bounds().min().x, -0.7f);
    EXPECT_NEAR(cage->bounds().min().y, 0.0f, 1e-4f);
    EXPECT_GE(cage->bounds().max().y, 2.0f);
}

TEST(ProceduralMeshesTest, EveryShippedSkinIsACharacterOfItsOwn) {
    SkinLibrary skins = SkinLibrary::LoadFile(SkinLibrary::DefaultPath());
    ASSERT_GE(skins.hiders.size(), 6u);
    ASSERT_GE(skins.seekers.size(), 4u);
    std::set<std::tuple<size_t, float, float, float, float>> looks;
    std::set<std::string> controllers;
    for (const auto* role : {&skins.hiders, &skins.seekers}) {
        for (const SkinDescription& skin : *role) {
            auto body = ProceduralMeshes::CharacterBody(skin);
            const Bounds bounds = body->bounds();
            // About 1.8 tall (more with a hat or long ears), standing on the floor, within reach of a
            // 0.5 radius body.
            EXPECT_NEAR(bounds.min().y, 0.0f, 0.02f) << skin.name;
            EXPECT_GT(bounds.max().y, 1.5f * skin.height) << skin.name;
            EXPECT_LT(bounds.max().y, 2.6f) << skin.name;
            EXPECT_LT(bounds.extents.x, 0.65f * skin.width) << skin.name;
            EXPECT_LT(bounds.extents.z, 0.65f * skin.width) << skin.name;
            // It looks along +Z: every face has its eyes on the front, and no two faces are alike.
            std::set<std::pair<size_t, float>> faces;  // vertex count and a weighted sum of positions
            for (int f = 0; f < ProceduralMeshes::kFaceCount; ++f) {
                auto face = ProceduralMeshes::CharacterFace(skin, static_cast<ProceduralMeshes::Face>(f));
                int eyes = 0;
                for (size_t i = 0; i < face->vertices().size(); ++i) {
                    if (face->colors()[i] != skin.eyes) continue;
                    ++eyes;
                    EXPECT_GT(face->vertices()[i].z, 0.15f) << skin.name << " face " << f;
                }
                EXPECT_GT(eyes, 0) << skin.name << " face " << f;
                float sum = 0.0f;
                for (const Vec3& v : face->vertices())
                    sum += v.x * 1.3f + v.y * 3.1f + v.z * 7.7f;
                faces.insert({face->vertices().size(), sum});
            }
            EXPECT_EQ(faces.size(), static_cast<size_t>(ProceduralMeshes::kFaceCount)) << skin.name;
            looks.insert({body->vertices().size(), skin.body.r, skin.body.g, skin.body.b, bounds.max().y});
            controllers.insert(skin.controller);
            auto hands = ProceduralMeshes::Hands(skin);
            ASSERT_FALSE(hands->vertices().empty());
            // In front of the eye, one each side.
            EXPECT_GT(hands->bounds().min().z, 0.2f) << skin.name;
            EXPECT_LT(hands->bounds().min().x, -0.1f);
            EXPECT_GT(hands->bounds().max().x, 0.1f);
            EXPECT_EQ(hands->colors().front(), skin.accent) << skin.name;
        }
    }
    const size_t total = skins.hiders.size() + skins.seekers.size();
    EXPECT_EQ(looks.size(), total);
    EXPECT_EQ(controllers.size(), total);
}

}  // namespace
}  // namespace peekaboo
