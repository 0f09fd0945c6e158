/*
 * Pins down the camera's conventions with points worked out by hand: +Z is ahead, the viewport
 * centre is (0.5, 0.5), viewport z is the distance along the view axis, and clip depth runs from
 * -1 to 1. A world point goes through worldToCameraMatrix, then projectionMatrix, then the
 * division by w, and one test takes the way back. The remaining tests cover the source of the
 * aspect ratio, the choice of the main camera and the drawing order.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "engine/platform/Screen.h"
#include "engine/render/RenderSystem.h"
#include "support/EngineFixture.h"

namespace peekaboo {
namespace {

class CameraTest : public testing::EngineTest {
  protected:
    // A 90° field of view has a half-angle tangent of 1, so at aspect 1 the clip x and y equal the
    // camera-space x and y. Setting the aspect here also keeps the tests independent of the screen
    // size.
    Camera& MakeCamera(const Vec3& position, const Vec3& euler, float fov = 90.0f) {
        SceneObject& o = Create("Camera");
        o.transform().SetPosition(position);
        o.transform().SetEulerAngles(euler);
        Camera& c = o.AddComponent<Camera>();
        c.fieldOfView = fov;
        c.SetAspect(1.0f);
        c.nearClipPlane = 1.0f;
        c.farClipPlane = 101.0f;
        return c;
    }
};

void ExpectNear(const Vec4& a, const Vec4& b, float eps = 1e-4f) {
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(a[i], b[i], eps) << "component " << i;
}

TEST_F(CameraTest, PointOnTheViewAxisIsTheViewportCentre) {
    struct Case {
        Vec3 position;
        Vec3 euler;
    };
    // The cases go from no rotation through yaw alone and pitch with yaw to all three angles, so a
    // wrong rotation order shows up.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{3, 2, 5}, {0, 90, 0}},
        {{-4, 6, 1}, {35, 200, 0}},
        {{1, 1, 1}, {-20, 45, 30}},
    };
    for (const Case& c : cases) {
        Camera& camera = MakeCamera(c.position, c.euler);
        const Vec3 ahead = camera.transform().position() + camera.transform().forward() * 7.0f;
        const Vec3 v = camera.WorldToViewportPoint(ahead);
        EXPECT_NEAR(v.x, 0.5f, 1e-5f);
        EXPECT_NEAR(v.y, 0.5f, 1e-5f);
        EXPECT_NEAR(v.z, 7.0f, 1e-4f);
    }
}

// A camera at (1, 0, 2) turned 90° faces +X, so its right is -Z. The world
// point (11, 2, -1) lies 10 ahead, 3 to the right and 2 up. With a 90° field of view, aspect 1 and
// clip planes 1 and 101, the clip point is (3, 2, 10·(102/100) − 2·101/100, 10) = (3, 2, 8.18, 10).
TEST_F(CameraTest, ProjectionTimesViewMapsAWorldPointAsTheCameraSeesIt) {
    Camera& camera = MakeCamera({1, 0, 2}, {0, 90, 0});
    const Vec4 world{11, 2, -1, 1};

    // Camera-space z is positive ahead of the camera, unlike the usual OpenGL view space, and the
    // projection relies on that sign to get w = 10.
    ExpectNear(camera.worldToCameraMatrix() * world, Vec4{3, 2, 10, 1});
    ExpectNear(camera.projectionMatrix() * camera.worldToCameraMatrix() * world, Vec4{3, 2, 8.18f, 10});
    const Vec3 v = camera.WorldToViewportPoint(Vec3(world));
    // The division by w gives 3/10 = 0.3 and 2/10 = 0.2, which map to viewport x = 0.65 and y =
    // 0.6.
    EXPECT_NEAR(v.x, 0.5f + 0.5f * 0.3f, 1e-5f);
    EXPECT_NEAR(v.y, 0.5f + 0.5f * 0.2f, 1e-5f);
    EXPECT_NEAR(v.z, 10.0f, 1e-4f);
}

// Tilted 30° down, a point level with the camera 10 ahead is seen above the centre:
// camera-space y = 10·sin 30° = 5, z = 10·cos 30°, so viewport y = 0.5 + 0.5·5/8.660.
TEST_F(CameraTest, PositivePitchLooksDown) {
    Camera& camera = MakeCamera({0, 0, 0}, {30, 0, 0});
    const Vec3 v = camera.WorldToViewportPoint({0, 0, 10});
    EXPECT_NEAR(v.x, 0.5f, 1e-5f);
    EXPECT_NEAR(v.y, 0.5f + 0.5f * 5.0f / 8.6602540f, 1e-4f);
    EXPECT_NEAR(v.z, 8.6602540f, 1e-4f);
}

TEST_F(CameraTest, NearAndFarPlanesMapToTheEndsOfClipDepth) {
    Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0});
    // With planes 1 and 101, clip z is 1.02·z - 2.02. At z = 1 that is -1 over w = 1, and at z =
    // 101 it is 101 over w = 101, giving the ends -1 and 1.
    const Mat4 vp = camera.projectionMatrix() * camera.worldToCameraMatrix();
    const Vec4 nearPoint = vp * Vec4{0, 0, 1, 1};
    const Vec4 farPoint = vp * Vec4{0, 0, 101, 1};
    EXPECT_NEAR(nearPoint.z / nearPoint.w, -1.0f, 1e-5f);
    EXPECT_NEAR(farPoint.z / farPoint.w, 1.0f, 1e-5f);
}

TEST_F(CameraTest, ViewportToWorldPointUndoesWorldToViewportPoint) {
    Camera& camera = MakeCamera({2, 3, -1}, {15, 130, 0}, 60.0f);
    // A ratio other than 1 and a field of view other than 90° keep the x and y scales away from 1,
    // so an inverse that leaves one out is noticed.
    camera.SetAspect(0.5625f);
    const Vec3 world{-3, 1, -6};
    const Vec3 back = camera.ViewportToWorldPoint(camera.WorldToViewportPoint(world));
    EXPECT_NEAR(back.x, world.x, 1e-3f);
    EXPECT_NEAR(back.y, world.y, 1e-3f);
    EXPECT_NEAR(back.z, world.z, 1e-3f);
}

TEST_F(CameraTest, AspectComesFromTheTargetTextureElseTheScreen) {
    // MakeCamera is not used because it sets an aspect, and a set aspect wins over both the
    // texture (512/256 = 2) and the screen (540/960).
    Camera& camera = Create().AddComponent<Camera>();
    Screen::SetSize(540, 960);
    EXPECT_FLOAT_EQ(camera.aspect(), 540.0f / 960.0f);
    Screen::Reset();
    camera.targetTexture = std::make_shared<RenderTexture>(512, 256, 16, RenderTextureFormat::RFloat);
    EXPECT_FLOAT_EQ(camera.aspect(), 2.0f);
    EXPECT_EQ(camera.pixelWidth(), 512);
    camera.SetAspect(1.5f);
    EXPECT_FLOAT_EQ(camera.aspect(), 1.5f);
}

TEST_F(CameraTest, MainIsTheEnabledCameraTaggedMainCamera) {
    Create("Other").AddComponent<Camera>();
    SceneObject& mainObject = Create("Main");
    mainObject.tag = "MainCamera";
    Camera& mainCamera = mainObject.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), &mainCamera);
    // With the tagged camera disabled the result is null; the untagged camera is not taken in its
    // place.
    mainCamera.SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, CamerasDrawLowestDepthFirstAndOnlyWhileEnabled) {
    Camera& a = Create("A").AddComponent<Camera>();
    Camera& b = Create("B").AddComponent<Camera>();
    Camera& c = Create("C").AddComponent<Camera>();
    a.depth = 1;
    b.depth = -1;
    // The same depth as A: on a tie the expected order is that of creation, A before C.
    c.depth = 1;
    auto order = RenderSystem::Get().SortedCameras();
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], &b);
    EXPECT_EQ(order[1], &a);
    EXPECT_EQ(order[2], &c);
    // Deactivating the object is enough to drop its camera, although the component itself was not
    // disabled.
    b.sceneObject().SetActive(false);
    order = RenderSystem::Get().SortedCameras();
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0], &a);
}

}  // namespace
}  // namespace peekaboo
