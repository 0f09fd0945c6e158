/*
 * Checks how a mesh keeps its vertices, indices, UVs and bounds consistent, and how a renderer
 * builds on them with world bounds, a shared material and per-object overrides. The mesh tests set
 * vertices first, because index and UV calls are checked against the current vertex count. A
 * refused call returns false, logs an error and leaves the earlier data in place. The last two
 * tests turn to property blocks, whose values are found by shader property id and belong to one
 * renderer.
 */
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include <array>

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "support/EngineFixture.h"

namespace peekaboo {
namespace {

using MeshTest = testing::EngineTest;

// Uneven on purpose in effect: x, y and z have different ranges, so swapped axes or a lost sign
// would change the expected bounds. Centre (1, 0.25, 1).
const std::array<Vec3, 4> kQuad{Vec3{-1, 0, -2}, Vec3{3, 0, -2}, Vec3{3, 0.5f, 4}, Vec3{-1, 0.5f, 4}};

TEST_F(MeshTest, BoundsFollowTheVertices) {
    Mesh mesh;
    mesh.SetVertices(kQuad);
    EXPECT_EQ(mesh.bounds().min(), Vec3(-1, 0, -2));
    EXPECT_EQ(mesh.bounds().max(), Vec3(3, 0.5f, 4));
    EXPECT_EQ(mesh.bounds().center, Vec3(1, 0.25f, 1));

    // One point gives a box of zero size at that point, so new vertices replace the old bounds and
    // are not merged into them.
    const std::array<Vec3, 1> single{Vec3{5, 5, 5}};
    mesh.SetVertices(single);
    EXPECT_EQ(mesh.bounds().center, Vec3(5, 5, 5));
    EXPECT_EQ(mesh.bounds().extents, Vec3(0));

    // Clearing leaves one empty submesh, so submesh 0 can still be read.
    mesh.Clear();
    EXPECT_TRUE(mesh.vertices().empty());
    EXPECT_EQ(mesh.subMeshCount(), 1);
    EXPECT_TRUE(mesh.subMesh(0).indices.empty());
    EXPECT_EQ(mesh.bounds().extents, Vec3(0));
}

// Scale applies before position: x runs from -1 * 2 + 10 = 8 to 3 * 2 + 10 = 16.
TEST_F(MeshTest, RendererBoundsAreTheMeshBoundsInWorldSpace) {
    SceneObject& o = Create();
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(kQuad);
    o.AddComponent<MeshHolder>().sharedMesh = mesh;
    MeshRenderer& r = o.AddComponent<MeshRenderer>();
    o.transform().SetPosition({10, 0, 0});
    o.transform().SetLocalScale({2, 2, 2});
    EXPECT_EQ(r.bounds().min(), Vec3(8, 0, -4));
    EXPECT_EQ(r.bounds().max(), Vec3(16, 1, 8));
}

TEST_F(MeshTest, BadIndicesAndCountsAreRefusedAndTheOldDataKept) {
    Mesh mesh;
    mesh.name = "fan";
    mesh.SetVertices(kQuad);
    const std::array<std::uint32_t, 6> good{0, 1, 2, 0, 2, 3};
    ASSERT_TRUE(mesh.SetTriangles(good));

    LogCapture log;
    // Four vertices allow indices 0 to 3, so 4 is the first one out of range.
    const std::array<std::uint32_t, 3> outOfRange{0, 1, 4};
    // Every index here is valid; the call fails because four indices don't make whole triangles.
    const std::array<std::uint32_t, 4> notWhole{0, 1, 2, 3};
    EXPECT_FALSE(mesh.SetTriangles(outOfRange));
    EXPECT_FALSE(mesh.SetTriangles(notWhole));
    EXPECT_FALSE(mesh.SetIndices(good, MeshTopology::Triangles, -1));
    // Three UVs for four vertices: the count is what gets refused, and each of the four bad calls
    // logs exactly one error.
    const std::array<Vec2, 3> shortUv{};
    EXPECT_FALSE(mesh.SetUVs(0, shortUv));
    EXPECT_EQ(log.Count(LogLevel::Error), 4);
    EXPECT_TRUE(log.Contains("Mesh 'fan': index 4 names no vertex"));
    EXPECT_EQ(mesh.triangles(), std::vector<std::uint32_t>(good.begin(), good.end()));
    EXPECT_TRUE(mesh.uv().empty());

    // Shrinking the vertices under the indices is reported, and the mesh no longer counts as whole.
    log.Clear();
    const std::array<Vec3, 2> two{Vec3{0}, Vec3{1}};
    mesh.SetVertices(two);
    EXPECT_FALSE(mesh.IndicesFit());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "fewer than its indices name"));
    // The indices survived the shrink, so giving back four vertices makes them fit again without
    // another SetTriangles.
    mesh.SetVertices(kQuad);
    EXPECT_TRUE(mesh.IndicesFit());

    // Submesh 1 is one past the last existing submesh, so setting it adds a submesh, with a
    // topology of its own.
    const std::array<std::uint32_t, 2> line{1, 3};
    EXPECT_TRUE(mesh.SetIndices(line, MeshTopology::Lines, 1));
    EXPECT_EQ(mesh.subMeshCount(), 2);
    EXPECT_EQ(mesh.subMesh(1).topology, MeshTopology::Lines);
}

// A dynamic mesh is cleared and refilled every rebuild; its buffers must not move once sized.
TEST_F(MeshTest, RewritingADynamicMeshKeepsItsBuffers) {
    Mesh mesh;
    mesh.MarkDynamic();
    const std::array<std::uint32_t, 6> tris{0, 1, 2, 0, 2, 3};
    const std::array<Vec2, 4> uv{};
    mesh.SetVertices(kQuad);
    mesh.SetUVs(0, uv);
    mesh.SetTriangles(tris);
    // Addresses are taken after the first fill, once the buffers have their size. The refill has
    // the same counts, so a changed address would mean a reallocation. The version must still
    // grow, since neither address nor size reveals the rewrite.
    const Vec3* vertexData = mesh.vertices().data();
    const std::uint32_t* indexData = mesh.subMesh(0).indices.data();
    const auto version = mesh.version();

    mesh.Clear();
    mesh.SetVertices(kQuad);
    mesh.SetUVs(0, uv);
    mesh.SetTriangles(tris);
    EXPECT_EQ(mesh.vertices().data(), vertexData);
    EXPECT_EQ(mesh.subMesh(0).indices.data(), indexData);
    EXPECT_GT(mesh.version(), version);
    EXPECT_TRUE(mesh.isDynamic());
}

TEST_F(MeshTest, RendererOverridesLeaveTheSharedMaterialAlone) {
    auto shared = Material::Make("Lit", Color{0.2f, 0.4f, 0.6f, 1.0f});
    SceneObject& a = Create("A");
    SceneObject& b = Create("B");
    MeshRenderer& ra = a.AddComponent<MeshRenderer>();
    MeshRenderer& rb = b.AddComponent<MeshRenderer>();
    ra.SetSharedMaterial(shared);
    rb.SetSharedMaterial(shared);

    MaterialPropertyBlock block;
    ra.GetPropertyBlock(block);
    block.SetColor("_Color", Color{1, 0, 0, 1});
    ra.SetPropertyBlock(block);

    EXPECT_EQ(ra.overrides().GetColor("_Color"), Color(1, 0, 0, 1));
    EXPECT_FALSE(rb.HasPropertyBlock());
    EXPECT_EQ(shared->color(), Color(0.2f, 0.4f, 0.6f, 1.0f));
    // Only one material was set, yet slot 3 resolves to it: a slot without its own material falls
    // back to the shared one.
    EXPECT_EQ(ra.MaterialFor(3), shared.get());
}

TEST_F(MeshTest, PropertiesAreTypedAndOverwrittenInPlace) {
    const int id = Shader::PropertyToID("_FovCosine");
    EXPECT_EQ(Shader::PropertyToID("_FovCosine"), id);
    EXPECT_EQ(Shader::PropertyName(id), "_FovCosine");
    EXPECT_NE(Shader::PropertyToID("_CamPos"), id);

    MaterialPropertyBlock block;
    block.SetFloat(id, 0.5f);
    block.SetMatrix("_VP_Mat", Mat4{2.0f});
    // Found after both properties are in, so the next SetFloat has to reuse this entry. Three
    // writes to two names leave two properties.
    const MaterialProperty* stored = block.Find(id);
    block.SetFloat(id, 0.25f);
    EXPECT_EQ(block.Find(id), stored);
    EXPECT_EQ(block.properties().size(), 2u);
    EXPECT_FLOAT_EQ(block.GetFloat(id), 0.25f);
    // Read as another type, or missing: the fallback.
    EXPECT_EQ(block.GetVector(id, Vec4{7.0f}), Vec4{7.0f});
    EXPECT_EQ(block.GetMatrix("_VP_Mat"), Mat4{2.0f});
    EXPECT_FLOAT_EQ(block.GetFloat("_Missing", -1.0f), -1.0f);
    EXPECT_EQ(block.GetTexture("_DepthTex"), nullptr);
}

}  // namespace
}  // namespace peekaboo
