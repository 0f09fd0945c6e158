/*
 * Checks how a RenderTexture acquires and gives up its place on the graphics device, and what the
 * render system reports for whole frames, all on the null device. The texture tests watch
 * IsCreated() and the device's resident count move together through Create, Release, destruction
 * and a device swap. The last two tests build a small scene or schedule a screenshot, advance the
 * engine with Step, and read the results from the device's frame counters, the captured log and
 * the engine's quit flag.
 */
#include "engine/render/RenderTexture.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/WorldText.h"
#include "engine/render/null/NullGraphicsDevice.h"
#include "support/EngineFixture.h"

namespace peekaboo {
namespace {

using RenderTextureTest = testing::EngineTest;

TEST_F(RenderTextureTest, CreateAndReleaseOnTheNullDevice) {
    GraphicsDevice& device = RenderSystem::Get().device();
    ASSERT_TRUE(device.isNull());
    RenderTexture depth(512, 256, 16, RenderTextureFormat::RFloat);
    EXPECT_FALSE(depth.IsCreated());
    EXPECT_TRUE(depth.Create());
    EXPECT_TRUE(depth.IsCreated());
    // A second Create succeeds without allocating again, so the resident count below stays at 1.
    EXPECT_TRUE(depth.Create());
    EXPECT_EQ(device.residentResources(), 1);
    EXPECT_EQ(depth.format(), RenderTextureFormat::RFloat);
    EXPECT_EQ(depth.depth(), 16);

    // Releasing the active target must also clear the active pointer, or later drawing would aim
    // at a released texture.
    RenderTexture::SetActive(&depth);
    depth.Release();
    EXPECT_FALSE(depth.IsCreated());
    EXPECT_EQ(RenderTexture::active(), nullptr);
    EXPECT_EQ(device.residentResources(), 0);
}

TEST_F(RenderTextureTest, ImpossibleTexturesAreRefusedWithAnError) {
    struct Case {
        int width, height, depthBits;
    };
    // One bad value per case: zero width, negative height, a depth of 12 bits, and a width of
    // 100000. Each gets a fresh log, so exactly one error belongs to its single Create.
    for (const Case c : {Case{0, 256, 16}, Case{512, -1, 16}, Case{512, 256, 12}, Case{100000, 16, 0}}) {
        LogCapture log;
        RenderTexture t(c.width, c.height, c.depthBits);
        EXPECT_FALSE(t.Create());
        EXPECT_FALSE(t.IsCreated());
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << c.width << "x" << c.height << " depth " << c.depthBits;
    }
}

TEST_F(RenderTextureTest, ResourcesOutlivingTheirDeviceForgetIt) {
    auto texture = std::make_shared<RenderTexture>(64, 64, 0);
    {
        RenderTexture scoped(32, 32, 0);
        ASSERT_TRUE(scoped.Create());
        ASSERT_TRUE(texture->Create());
        EXPECT_EQ(RenderSystem::Get().device().residentResources(), 2);
    }
    EXPECT_EQ(RenderSystem::Get().device().residentResources(), 1);
    // Replacing the device destroys the old one while `texture` still counts as resident on it;
    // `scoped` already gave its place back at the end of its block.
    RenderSystem::Get().SetDevice(std::make_unique<NullGraphicsDevice>());
    EXPECT_FALSE(texture->IsCreated());
    texture.reset();  // must not reach the old device
}

TEST_F(RenderTextureTest, TheFrameDrawsWhatIsEnabledAndVisibleToEachCamera) {
    SceneObject& camObject = Create("Camera");
    Camera& camera = camObject.AddComponent<Camera>();
    // Clears bit 5, the layer given to Hidden below, and leaves the other layers visible.
    camera.cullingMask = ~(1u << 5);
    Create("Wall").AddComponent<MeshRenderer>();
    SceneObject& hidden = Create("Hidden");
    hidden.layer = 5;
    hidden.AddComponent<MeshRenderer>();
    Create("Off").AddComponent<MeshRenderer>().SetEnabled(false);
    ParticleEffect& effect = Create("Sparks").AddComponent<ParticleEffect>();
    effect.Emit(EmitParams{}, 4);
    Create("Label").AddComponent<WorldText>().text = "3";

    Step();
    const GraphicsDevice& device = RenderSystem::Get().device();
    EXPECT_EQ(device.framesRendered(), 1);
    EXPECT_EQ(device.lastFrame().cameras, 1);
    // Only Wall counts: Hidden is masked out and Off is disabled. Particles and texts have their
    // own counters.
    EXPECT_EQ(device.lastFrame().drawCalls, 1);
    EXPECT_EQ(device.lastFrame().particles, 4);
    EXPECT_EQ(device.lastFrame().texts, 1);

    camObject.SetActive(false);
    Step();
    EXPECT_EQ(device.lastFrame().cameras, 0);
}

TEST_F(RenderTextureTest, AHeadlessScreenshotIsAnErrorAndStillQuits) {
    LogCapture log;
    const std::string path = dataDir + "/shot.png";
    RenderSystem::Get().ScheduleScreenshot(path, 0.1);
    // At 0.02 s a frame, four steps reach 0.08 s, short of the 0.1 s delay; two more reach 0.12 s.
    Step(4);
    EXPECT_FALSE(engine->quitRequested());
    Step(2);
    EXPECT_TRUE(engine->quitRequested());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No screenshot"));
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace peekaboo
