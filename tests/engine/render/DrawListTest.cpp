/*
 * Builds small scenes of quads and checks which draw items the render system's BuildFrame lists
 * for a camera and for the sun's shadow, with no pixels read. The fixture makes one quad mesh that
 * its objects share, so they differ by position, material and flags. Each test then builds a frame
 * and turns the listed items back into object names, which lets it compare both membership and
 * order. RenderSystem::Get() is shared, so a setting or transform changed midway shows in the next
 * BuildFrame.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshHolder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "support/EngineFixture.h"

namespace peekaboo {
namespace {

// The render system decides what each camera and the sun's map draw; these run headless, on the
// list itself.
class DrawListTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        mesh = std::make_shared<Mesh>();
        mesh->SetVertices(
            std::array<Vec3, 4>{Vec3{-0.5f, 0, 0}, Vec3{-0.5f, 1, 0}, Vec3{0.5f, 1, 0}, Vec3{0.5f, 0, 0}});
        const std::array<std::uint32_t, 6> tris{0, 1, 2, 0, 2, 3};
        mesh->SetTriangles(tris);
    }

    // Returns the renderer by reference so a test can still change its layer, static flag or
    // shadow flag before building a frame, and can pass its address to Names.
    MeshRenderer& Thing(const std::string& name, const Vec3& at, std::shared_ptr<Material> material) {
        SceneObject& o = Create(name);
        o.transform().SetPosition(at);
        o.AddComponent<MeshHolder>().sharedMesh = mesh;
        MeshRenderer& r = o.AddComponent<MeshRenderer>();
        r.SetSharedMaterial(std::move(material));
        return r;
    }

    // At the origin, looking along +Z.
    Camera& Eye() {
        SceneObject& o = Create("Eye");
        Camera& c = o.AddComponent<Camera>();
        c.nearClipPlane = 0.1f;
        c.farClipPlane = 50.0f;
        return c;
    }

    // Finds each item's object by comparing its model matrix with every renderer's, and keeps the
    // item order. Objects therefore need distinct transforms: two at the same place would both be
    // named for one item. An item that matches none of the given renderers adds no name.
    static std::vector<std::string> Names(const std::vector<DrawItem>& items,
                                          const std::vector<const MeshRenderer*>& renderers) {
        std::vector<std::string> out;
        for (const DrawItem& d : items) {
            for (const MeshRenderer* r : renderers) {
                if (r->transform().localToWorldMatrix() == d.model) out.push_back(r->name());
            }
        }
        return out;
    }

    std::shared_ptr<Mesh> mesh;
};

TEST_F(DrawListTest, ACameraDrawsWhatItsLayersAndViewHoldGroupedByMaterialNearToFarThenTransparentFarToNear) {
    Camera& eye = Eye();
    // Clears bit 5 alone, so objects on layer 5 are masked out and all other layers stay visible.
    eye.cullingMask = ~(1u << 5);
    auto stone = Material::Make("Lit");
    auto grass = Material::Make("Lit");
    auto glass = Material::Make("Lit");
    glass->blend = BlendMode::Alpha;
    std::vector<const MeshRenderer*> all{
        &Thing("far stone", {0, 0, 20}, stone), &Thing("grass", {1, 0, 6}, grass),
        &Thing("near stone", {0, 0, 4}, stone), &Thing("behind", {0, 0, -5}, stone),
        &Thing("aside", {40, 0, 5}, stone),     &Thing("past far plane", {0, 0, 80}, stone),
        &Thing("near glass", {0, 0, 3}, glass), &Thing("far glass", {0, 0, 9}, glass),
    };
    // Stands at depth 5, straight ahead and inside the clip range, so only its layer can keep it
    // out.
    MeshRenderer& hidden = Thing("hidden layer", {0, 0, 5}, stone);
    hidden.sceneObject().layer = 5;
    all.push_back(&hidden);

    const FrameDraws& frame = RenderSystem::Get().BuildFrame();
    ASSERT_EQ(frame.cameraCount, 1u);
    const CameraDraws& draws = frame.cameras[0];
    // Grass at depth 6 lies between the stones at 4 and 20, yet comes last: sorting by distance
    // alone would split the stone group.
    EXPECT_EQ(Names(draws.opaque, all), (std::vector<std::string>{"near stone", "far stone", "grass"}));
    // Blending needs the farther surface first, so depth 9 comes before depth 3.
    EXPECT_EQ(Names(draws.transparent, all), (std::vector<std::string>{"far glass", "near glass"}));

    // A depth view draws the opaque ones with its own program and nothing transparent.
    eye.SetReplacementShader(Shader::Find("RadarDepth"), "");
    const CameraDraws& depth = RenderSystem::Get().BuildFrame().cameras[0];
    // The same two stones and the grass: culling still applies with the replacement shader.
    EXPECT_EQ(depth.opaque.size(), 3u);
    EXPECT_TRUE(depth.transparent.empty());
    for (const DrawItem& d : depth.opaque)
        EXPECT_EQ(d.shader, Shader::Find("RadarDepth").get());
}

TEST_F(DrawListTest, TheSunsCastersAreThoseInItsBoxAndTheStaticOnesKeepTheirKeyUntilTheyChange) {
    Eye();
    RenderSettings& settings = RenderSystem::Get().settings;
    settings.shadows = true;
    settings.shadowCenter = Vec3{0.0f};
    settings.shadowRadius = 10.0f;
    settings.lightDirection = Vec3{0.3f, 1.0f, 0.2f};
    auto stone = Material::Make("Lit");
    MeshRenderer& wall = Thing("wall", {2, 0, 2}, stone);
    wall.sceneObject().isStatic = true;
    MeshRenderer& walker = Thing("walker", {-2, 0, 1}, stone);
    Thing("far away", {200, 0, 0}, stone).sceneObject().isStatic = true;
    // Lies well within the radius of 10, so the flag is what excludes it, not the distance.
    Thing("no shadow", {1, 0, 1}, stone).castShadows = false;

    const ShadowDraws& shadow = RenderSystem::Get().BuildFrame().shadow;
    ASSERT_TRUE(shadow.enabled);
    EXPECT_EQ(Names(shadow.staticCasters, {&wall, &walker}), (std::vector<std::string>{"wall"}));
    EXPECT_EQ(Names(shadow.movingCasters, {&wall, &walker}), (std::vector<std::string>{"walker"}));
    // Copied by value, to compare with the keys of later frames.
    const std::uint64_t key = shadow.staticKey;

    walker.transform().SetPosition({-3, 0, 1});
    EXPECT_EQ(RenderSystem::Get().BuildFrame().shadow.staticKey, key) << "a moving caster leaves it";
    wall.transform().SetPosition({2, 0, 3});
    // Becomes the new baseline, so the next comparison tests the light's turn apart from the
    // wall's move.
    const std::uint64_t moved = RenderSystem::Get().BuildFrame().shadow.staticKey;
    EXPECT_NE(moved, key) << "a static caster that moved is drawn again";
    settings.lightDirection = Vec3{0.0f, 1.0f, 0.0f};
    EXPECT_NE(RenderSystem::Get().BuildFrame().shadow.staticKey, moved) << "so is a sun that turned";
    wall.sceneObject().SetActive(false);
    // The other static object is 200 units from the shadow centre, so without the wall the list is
    // empty.
    EXPECT_TRUE(RenderSystem::Get().BuildFrame().shadow.staticCasters.empty());
}

}  // namespace
}  // namespace peekaboo
