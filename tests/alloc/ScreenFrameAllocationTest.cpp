// A steady frame on screen must not allocate. Only operator new is counted: the GL driver is C
// code with allocators of its own that the game does not control.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/WorldText.h"
#include "engine/render/XvfbDisplay.h"
#include "engine/render/gles/GlesDevice.h"
#include "support/AllocationCounter.h"
#include "support/EngineFixture.h"

namespace peekaboo {
namespace {

using ScreenFrameAllocationTest = testing::EngineTest;

TEST_F(ScreenFrameAllocationTest, ASteadyFrameOnScreenAllocatesNothing) {
    if (!testing::XvfbDisplay::Ensure()) GTEST_SKIP() << "no X display and no Xvfb";
    auto device = testing::XvfbDisplay::OpenDevice(180, 320);
    if (!device) GTEST_SKIP() << "no GL context";
    RenderSystem::Get().SetDevice(std::move(device));

    SceneObject& camObject = Create("Camera");
    camObject.transform().SetPosition({0, 2, -6});
    camObject.AddComponent<Camera>();
    SceneObject& floor = Create("Floor");
    auto mesh = std::make_shared<Mesh>();
    mesh->MarkDynamic();
    const std::array<Vec3, 4> quad{Vec3{-5, 0, -5}, Vec3{-5, 0, 5}, Vec3{5, 0, 5}, Vec3{5, 0, -5}};
    const std::array<std::uint32_t, 6> tris{0, 1, 2, 0, 2, 3};
    mesh->SetVertices(quad);
    mesh->SetTriangles(tris);
    floor.AddComponent<MeshHolder>().sharedMesh = mesh;
    floor.AddComponent<MeshRenderer>().SetSharedMaterial(Material::Make("Lit"));
    ParticleEffect& sparks = Create("Sparks").AddComponent<ParticleEffect>();
    sparks.looping = true;
    sparks.rateOverTime = 50;
    sparks.Play();
    Create("Label").AddComponent<WorldText>().text = "Caught!";
    const Font* font = Font::Default();
    RenderSystem::Get().overlayPainter = [font](SpriteBatch& out) {
        out.AddQuad({Vec3{0, 0, 0}, Vec3{0, 50, 0}, Vec3{50, 50, 0}, Vec3{50, 0, 0}}, Vec2{0}, Vec2{1},
                    Color32{});
        if (font) out.AddText(*font, "12", Mat4{1.0f}, Vec2{0}, Vec2{100}, 40, Vec2{0.5f}, Color32{});
    };

    Step(60);  // buffers reach their sizes; the effect fills up to its steady count
    const long long before = testing::OperatorNewCount();
    for (int i = 0; i < 20; ++i) {
        mesh->SetVertices(quad);  // a dynamic mesh rewritten every frame
        mesh->SetTriangles(tris);
        Step();
    }
    EXPECT_EQ(testing::OperatorNewCount() - before, 0);
    EXPECT_GT(sparks.particleCount(), 0);
}

}  // namespace
}  // namespace peekaboo
