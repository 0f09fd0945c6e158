#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshHolder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/XvfbDisplay.h"
#include "game/vision/RadarVisualizerObject.h"
#include "support/EngineFixture.h"

#if defined(__SANITIZE_ADDRESS__)
// The software GL driver and the X client libraries keep caches past the window's end; their
// allocations are passed over by the leak checker, everything of the game's own is still checked.
extern "C" const char* __lsan_default_suppressions() {
    // Each entry names a library, and leaks whose stack passes through it are ignored.
    return "leak:swrast_dri.so\nleak:libLLVM\nleak:libgallium\nleak:libdbus\n";
}
#endif

namespace peekaboo {
namespace {

// The visualiser as the game builds it, drawn on a real device: seen from above, the floor the
// seeker sees is brighter and redder than the rest, which keeps its own colour.
class RadarVisualizerRenderTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Without a display or a GL context the test is skipped, not failed, and device stays
        // null.
        if (!testing::XvfbDisplay::Ensure()) GTEST_SKIP() << "no X display and no Xvfb";
        device = testing::XvfbDisplay::InstallFlatLitDevice(180, 320);
        if (!device) GTEST_SKIP() << "no GL context";
    }

    // The corners go round clockwise as seen from the side that should face the viewer; the two
    // triangles share the diagonal from corner 0 to corner 2.
    void Quad(const char* layer, const std::array<Vec3, 4>& corners, const Color& color) {
        SceneObject& o = Create(layer);
        // The layer matters as much as the shape, because the radar's depth view draws only
        // certain layers.
        o.layer = Layers::NameToLayer(layer);
        auto mesh = std::make_shared<Mesh>();
        mesh->SetVertices(corners);
        const std::array<std::uint32_t, 6> tris{0, 1, 2, 0, 2, 3};
        mesh->SetTriangles(tris);
        o.AddComponent<MeshHolder>().sharedMesh = mesh;
        o.AddComponent<MeshRenderer>().SetSharedMaterial(Material::Make("Lit", color));
    }

    std::array<int, 3> PixelAt(const Camera& camera, const Vec3& world) {
        const Vec3 v = camera.WorldToViewportPoint(world);
        std::vector<std::uint8_t> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(device->ReadScreenPixels(rgba, w, h));
        // A failed read has already been recorded as a failure; returning black avoids indexing an
        // empty buffer.
        if (rgba.empty()) return {0, 0, 0};
        const int x = std::min(static_cast<int>(v.x * static_cast<float>(w)), w - 1);
        // Viewport y grows upwards while the rows are counted from the top, hence 1 - y. The clamp
        // keeps a point on the very edge, where the product equals h, inside the last row.
        const int y = std::min(static_cast<int>((1.0f - v.y) * static_cast<float>(h)), h - 1);
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }

    GlesDevice* device = nullptr;
};

TEST_F(RadarVisualizerRenderTest, MarksTheFloorInsideTheViewAngleAndNotBehindAWall) {
    SceneObject& top = Create("Main Camera");
    top.tag = "MainCamera";
    top.transform().SetPosition({0, 20, 2});
    top.transform().SetEulerAngles({90, 0, 0});
    Camera& camera = top.AddComponent<Camera>();
    camera.fieldOfView = 60;
    camera.nearClipPlane = 0.1f;
    camera.farClipPlane = 100;
    Quad("Floor", {Vec3{-10, 0, -10}, Vec3{-10, 0, 10}, Vec3{10, 0, 10}, Vec3{10, 0, -10}},
         {0.5f, 0.5f, 0.5f, 1});
    Quad("Wall", {Vec3{-1, 0, 4}, Vec3{-1, 2, 4}, Vec3{1, 2, 4}, Vec3{1, 0, 4}}, {0.2f, 0.2f, 1.0f, 1});

    RadarVisualizerSettings settings;
    settings.eyeHeight = 1.0f;
    Ref<RadarVisualizer> visualizer = MakeRadarVisualizer(*scene, settings);
    visualizer->sceneObject().SetActive(true);
    Step(2);

    const std::array<int, 3> plain{128, 128, 128};
    struct Case {
        Vec3 floor;
        bool seen;
        const char* where;
    };
    for (const Case& c :
         {Case{{0, 0, 2}, true, "ahead"}, Case{{4, 0, 7}, true, "ahead, past the wall's end"},
          Case{{0, 0, 7}, false, "behind the wall"}, Case{{0, 0, -3}, false, "behind the seeker"},
          Case{{-7, 0, 1}, false, "outside the view angle"}}) {
        const std::array<int, 3> got = PixelAt(camera, c.floor);
        if (c.seen) {
            // A light wash of the mark's red: plain to see, and the floor's own grey still shows.
            EXPECT_GT(got[0], plain[0] + 20) << c.where;
            EXPECT_GT(got[0], got[2] + 15) << c.where;
            EXPECT_LT(got[0], plain[0] + 60) << c.where << ": the mark floods the floor";
            EXPECT_NEAR(got[1], plain[1], 30) << c.where;
        } else {
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(got[i], plain[i], 6) << c.where << " channel " << i;
        }
    }
}

}  // namespace
}  // namespace peekaboo
