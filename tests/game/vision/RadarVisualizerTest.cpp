/*
 * Checks the numbers the radar visualiser hands to its material and depth camera, without reading
 * any pixels. The depth texture is made when Show() first activates the object, so texture sizes
 * must be set before that call. After it, each frame moves the object to its target if it has one,
 * then writes the eye's position, facing and matrices into the material. Tests therefore change
 * the root or the target, call Step(), and only then read the inputs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "game/vision/RadarVisualizer.h"
#include "game/vision/RadarVisualizerObject.h"
#include "support/EngineFixture.h"

namespace peekaboo::testing {
namespace {

// Tolerance for values that pass through float trigonometry and matrix products.
constexpr float kEps = 1e-4f;

// Compares component by component, so a failure names the index that is off.
void ExpectNear(const Vec4& actual, const Vec4& expected, const char* what) {
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(actual[i], expected[i], kEps) << what << " [" << i << "]";
}

// The visualiser as the game builds it, its eye 2 units above its object, activated in Show().
class RadarVisualizerTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        RadarVisualizerSettings settings;
        settings.eyeHeight = 2.0f;
        visualizer = MakeRadarVisualizer(*scene, settings);
    }

    // These helpers go through the live reference, so they must not be used once the visualiser
    // has been destroyed.
    RadarVisualizer& v() { return *visualizer; }
    Transform& root() { return v().transform(); }
    Camera& camera() { return *v().depthRenderCamera; }
    Material& view() { return *v().materialView; }
    Vec4 CamPos() { return view().GetVector("_CamPos"); }
    void Show() { v().sceneObject().SetActive(true); }

    Ref<RadarVisualizer> visualizer;
};

TEST_F(RadarVisualizerTest, SetUpOnFirstActivationGivesTheDepthCameraItsFloatTextureAndTheViewItsInput) {
    // The two sides differ so that a swap of width and height would be noticed.
    v().textureWith = 128;
    v().textureHeight = 64;
    EXPECT_FALSE(v().depthTexture);
    Show();

    const std::shared_ptr<RenderTexture>& depth = v().depthTexture;
    ASSERT_TRUE(depth);
    EXPECT_TRUE(depth->IsCreated());
    EXPECT_EQ(depth->width(), 128);
    EXPECT_EQ(depth->height(), 64);
    EXPECT_EQ(depth->depth(), 16);
    EXPECT_EQ(depth->format(), RenderTextureFormat::RFloat);
    EXPECT_EQ(depth->filterMode, FilterMode::Bilinear);
    // The camera writes to the same texture the view material reads, so both are compared with the
    // one object and not just by size.
    EXPECT_EQ(camera().targetTexture, depth);
    EXPECT_EQ(camera().replacementShader(), Shader::Find("RadarDepth"));
    EXPECT_EQ(camera().replacementTag(), "");
    EXPECT_EQ(view().GetTexture("_DepthTex"), depth);
    // The depth view sees what hides the floor, and nothing that walks on it.
    EXPECT_EQ(camera().cullingMask,
              static_cast<std::uint32_t>(LayerMask::GetMask({"Wall", "Door", "Floor"})));
}

TEST_F(RadarVisualizerTest, FovCosineIsTheCosineOfTheViewAngle) {
    Show();
    // The cosine is taken of the whole angle, not half of it: 60 degrees gives 0.5 and 90 gives 0,
    // where halving would give about 0.866 and 0.707.
    for (const auto& [fov, cosine] : {std::pair{60.0f, 0.5f}, std::pair{90.0f, 0.0f}, std::pair{0.0f, 1.0f},
                                      std::pair{45.0f, 0.70710678f}}) {
        v().fov = fov;
        Step();
        EXPECT_NEAR(view().GetFloat("_FovCosine"), cosine, kEps) << fov;
    }
}

// "_CamPos" holds the eye's ground position and its facing on the ground, unit length whatever the tilt.
TEST_F(RadarVisualizerTest, CamPosIsTheGroundPositionAndHorizontalFacing) {
    struct Case {
        Vec3 euler;  // pitch, yaw, roll of the visualiser
        // Only the last two numbers, the facing, are compared from each row in the loop; the
        // position is checked against the camera.
        Vec4 expected;
        const char* what;
    };
    // About 0.7071, the x and z of a unit vector turned 45 degrees. The 35 degree tilt must not
    // shorten it.
    const float s = std::sqrt(0.5f);
    root().SetLocalPosition(Vec3(3.0f, 0.0f, 5.0f));
    Show();
    for (const Case& c :
         {Case{{0, 0, 0}, {3, 5, 0, 1}, "level along +Z"}, Case{{0, 90, 0}, {3, 5, 1, 0}, "level along +X"},
          Case{{35, 45, 0}, {0, 0, s, s}, "tilted down, turned 45"},
          Case{{-20, 180, 0}, {0, 0, 0, -1}, "tilted up, facing -Z"},
          Case{{90, 30, 0}, {0, 0, 0, 0}, "straight down"}}) {
        // The last row looks straight down, where no horizontal direction is left; the facing must
        // then be zero, not the result of a division by zero.
        root().SetLocalRotation(math::Euler(c.euler));
        Step();
        const Vec4 p = CamPos();
        // Tilting can carry the raised eye away from the root, so the camera's own position is the
        // reference.
        const Vec3 eye = camera().transform().position();
        EXPECT_NEAR(p.x, eye.x, kEps) << c.what;
        // The second component holds world z, since the ground plane is x and z.
        EXPECT_NEAR(p.y, eye.z, kEps) << c.what;
        EXPECT_NEAR(p.z, c.expected.z, kEps) << c.what;
        EXPECT_NEAR(p.w, c.expected.w, kEps) << c.what;
    }
    root().SetLocalRotation(math::Euler(0, 0, 0));
    Step();
    EXPECT_EQ(camera().transform().position(), Vec3(3.0f, 2.0f, 5.0f));
    ExpectNear(CamPos(), {3, 5, 0, 1}, "camera at (3, 2, 5) facing +Z");
}

TEST_F(RadarVisualizerTest, ViewProjectionMatrixMapsWorldPointsAsProjectionAfterView) {
    root().SetLocalPosition(Vec3(-2.0f, 0.0f, 1.0f));
    root().SetLocalRotation(math::Euler(15.0f, 70.0f, 0.0f));
    Show();
    Step();
    // This local matrix hides the fixture's v() for the rest of the test, so the camera is reached
    // through camera().
    const Mat4 v = view().GetMatrix("_V_Mat");
    const Mat4 vp = view().GetMatrix("_VP_Mat");
    EXPECT_EQ(v, camera().worldToCameraMatrix());
    for (const Vec3& world : {Vec3(0, 0, 0), Vec3(4, 1, 3), Vec3(-6, 0.5f, 9)}) {
        const Vec4 point(world, 1.0f);
        // Applying the combined matrix must equal applying the view first and the projection
        // second; the reverse product would fail here.
        ExpectNear(vp * point, camera().projectionMatrix() * (v * point), "projection x view");
    }
    // A point straight ahead of the eye lands in the middle of the depth view.
    const Vec3 ahead = camera().transform().position() + camera().transform().forward() * 5.0f;
    const Vec4 clip = vp * Vec4(ahead, 1.0f);
    EXPECT_NEAR(clip.x / clip.w, 0.0f, kEps);
    EXPECT_NEAR(clip.y / clip.w, 0.0f, kEps);
    // Depth in view space grows along positive z, so a point 5 units ahead has z = 5, not -5.
    EXPECT_NEAR((v * Vec4(ahead, 1.0f)).z, 5.0f, kEps);
}

TEST_F(RadarVisualizerTest, WithoutATargetItStaysPutButItsInputsFollowItsCamera) {
    root().SetLocalPosition(Vec3(1.0f, 0.0f, 2.0f));
    Show();
    Step();
    EXPECT_EQ(root().localPosition(), Vec3(1.0f, 0.0f, 2.0f));
    ExpectNear(CamPos(), {1, 2, 0, 1}, "where it was put");
    // Moved by someone else: the inputs are recomputed the next frame.
    root().SetLocalPosition(Vec3(4.0f, 0.0f, -1.0f));
    // A yaw of -90 degrees faces -X, which gives a facing of (-1, 0) after the ground position (4,
    // -1).
    root().SetLocalRotation(math::YawRotation(-90.0f));
    Step();
    EXPECT_FALSE(v().isTargetAvailable);
    ExpectNear(CamPos(), {4, -1, -1, 0}, "moved");
}

TEST_F(RadarVisualizerTest, FollowsItsTargetWithTheOffsetAndIgnoresAMissingOne) {
    SceneObject& seeker = Create("Seeker");
    seeker.transform().SetLocalPosition(Vec3(5.0f, 0.0f, -3.0f));
    seeker.transform().SetLocalRotation(math::YawRotation(90.0f));
    SceneObject& gone = Create("Gone");
    SceneObject::Destroy(gone);
    Show();

    v().SetTarget(nullptr);
    // A reference to a destroyed object is treated like null: neither may mark a target as
    // available.
    v().SetTarget(Ref<SceneObject>(&gone));
    EXPECT_FALSE(v().isTargetAvailable);

    v().offset = Vec3(0.0f, 0.1f, 0.5f);
    v().SetTarget(Ref<SceneObject>(&seeker));
    // An unusable target given after a good one is ignored, and the seeker stays the target.
    v().SetTarget(Ref<SceneObject>(&gone));
    EXPECT_TRUE(v().isTargetAvailable);
    EXPECT_EQ(v().target.Get(), &seeker);
    Step();
    // The offset is added along world axes: (5, 0, -3) + (0, 0.1, 0.5) = (5, 0.1, -2.5). Turned
    // with the seeker's 90 degree yaw it would have shifted x instead.
    EXPECT_EQ(root().localPosition(), Vec3(5.0f, 0.1f, -2.5f));
    EXPECT_LT(glm::length(root().localRotation() - seeker.transform().localRotation()), kEps);
    ExpectNear(CamPos(), {5, -2.5f, 1, 0}, "on the seeker");

    // A target destroyed later leaves the visualiser where it last was.
    SceneObject::Destroy(seeker);
    // Frames without a living target must not move the visualiser or send it to the origin.
    Step(2);
    EXPECT_EQ(root().localPosition(), Vec3(5.0f, 0.1f, -2.5f));
}

TEST_F(RadarVisualizerTest, TheFloorMarkingLiesFlatWhateverThePitchAndRoll) {
    SceneObject& seeker = Create("Seeker");
    seeker.transform().SetLocalPosition(Vec3(2.0f, 0.0f, 1.0f));
    Show();
    v().SetTarget(Ref<SceneObject>(&seeker));
    Transform* floor = root().Find("ViewFloor");
    ASSERT_TRUE(floor);
    // Covers looking up, looking down and rolling, each of which would tilt the marking if it
    // simply took over the seeker's rotation.
    for (const Vec3& angles :
         {Vec3(-25.0f, 30.0f, 0.0f), Vec3(15.0f, 200.0f, 0.0f), Vec3(5.0f, 0.0f, 12.0f)}) {
        seeker.transform().SetLocalEulerAngles(angles);
        Step();
        EXPECT_GT(glm::dot(floor->up(), Vec3(0.0f, 1.0f, 0.0f)), 1.0f - kEps) << angles.x << " " << angles.z;
        // The marking stays 0.002 above the seeker's ground height of 0, and directly under the
        // seeker.
        EXPECT_NEAR(floor->position().y, 0.002f, kEps);
        EXPECT_NEAR(floor->position().x, 2.0f, kEps);
        EXPECT_NEAR(floor->position().z, 1.0f, kEps);
    }
    // The depth camera still looks where the seeker looks.
    EXPECT_GT(glm::dot(camera().transform().forward(), seeker.transform().forward()), 1.0f - kEps);
}

TEST_F(RadarVisualizerTest, TheUpdateLeavesTheActiveRenderTargetAsItFoundIt) {
    Show();
    RenderTexture other(8, 8, 0);
    RenderTexture::SetActive(&other);
    Step();
    EXPECT_EQ(RenderTexture::active(), &other);
    // The active target is held by pointer and the texture is a local, so it is cleared before the
    // texture goes out of scope.
    RenderTexture::SetActive(nullptr);
}

TEST_F(RadarVisualizerTest, DestroyingItReleasesTheDepthTexture) {
    Show();
    Step();
    // This copy keeps the texture object alive after its owner is gone, so the test can still ask
    // whether its contents were released.
    const std::shared_ptr<RenderTexture> depth = v().depthTexture;
    ASSERT_TRUE(depth->IsCreated());
    SceneObject::Destroy(v().sceneObject());
    Step();
    // The reference must empty itself along with the object, and the texture must be released even
    // though a shared pointer to it remains.
    EXPECT_FALSE(visualizer);
    EXPECT_FALSE(depth->IsCreated());
}

}  // namespace
}  // namespace peekaboo::testing
