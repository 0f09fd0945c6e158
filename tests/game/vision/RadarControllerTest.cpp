/*
 * Checks the fan mesh that the radar builds around a target: its shape, winding, texture
 * coordinates, direction, the layers that shorten its rays, and how often it is rebuilt. MakeCone
 * sets up the target and the drawer, Step lets the radar build, and the accessors then read the
 * shared mesh. The edge vertices come first, from right to left, and the apex is the last vertex.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshHolder.h"
#include "game/vision/RadarController.h"
#include "support/EngineFixture.h"

namespace peekaboo::testing {
namespace {

constexpr float kEps = 1e-4f;

// A target at the origin, the fan drawn by an object at the origin, walls added per test.
class VisionCone : public EngineTest {
  protected:
    // Both objects start at the origin and no mesh is built here, so a test can still change the
    // cone, the target or the walls before its first Step. The angles are in degrees.
    RadarController& MakeCone(float radius, float fov, int resolution, float yaw = 0.0f) {
        SceneObject& target = Create("Seeker");
        target.transform().SetRotation(math::YawRotation(yaw));
        targetObject = &target;
        SceneObject& drawer = Create("Cone");
        holder = &drawer.AddComponent<MeshHolder>();
        RadarController& cone = drawer.AddComponent<RadarController>();
        cone.target = Ref<SceneObject>(target);
        cone.meshFilter = Ref<MeshHolder>(*holder);
        cone.radius = radius;
        cone.fov = fov;
        cone.resolution = resolution;
        return cone;
    }

    void MakeWall(const Vec3& center, const Vec3& size, int layer) {
        SceneObject& wall = Create("Wall");
        wall.layer = layer;
        wall.transform().SetPosition(center);
        wall.AddComponent<BoxCollider>().size = size;
    }

    // Valid only after a Step has made the radar fill the holder; before that there may be no mesh
    // to dereference.
    const Mesh& mesh() const { return *holder->sharedMesh; }
    // The apex is stored after the edge vertices, so its index is resolution + 1 and back() finds
    // it for any resolution.
    Vec3 Apex() const { return mesh().vertices().back(); }
    // Unit direction of edge vertex i from the apex, on the ground.
    Vec3 Edge(size_t i) const { return mesh().vertices()[i] - Apex(); }

    SceneObject* targetObject = nullptr;
    MeshHolder* holder = nullptr;
};

TEST_F(VisionCone, OpenFanIsACircleSectorWithCentredTextureCoordinates) {
    RadarController& cone = MakeCone(5.0f, 90.0f, 8);
    // Offset and target position differ on every axis that matters, so the expected apex (2, 0.1,
    // -1) shows that the two are added.
    cone.offset = Vec3(0.0f, 0.1f, 0.0f);
    targetObject->transform().SetPosition(Vec3(2.0f, 0.0f, -1.0f));

    Step();

    // Eight steps need nine edge vertices, and the apex makes ten.
    ASSERT_EQ(mesh().vertices().size(), 10u);
    ASSERT_EQ(mesh().uv().size(), 10u);
    EXPECT_TRUE(mesh().isDynamic());
    EXPECT_LT(glm::distance(Apex(), Vec3(2.0f, 0.1f, -1.0f)), kEps);
    EXPECT_LT(glm::distance(mesh().uv().back(), Vec2(0.5f)), kEps);
    for (size_t i = 0; i <= 8; ++i) {
        EXPECT_NEAR(glm::length(Edge(i)), 5.0f, kEps) << i;
        EXPECT_NEAR(mesh().vertices()[i].y, 0.1f, kEps) << i;
        // An uncut ray reaches the rim of the texture's inscribed circle, 0.5 from its centre.
        EXPECT_NEAR(glm::distance(mesh().uv()[i], Vec2(0.5f)), 0.5f, kEps) << i;
    }
    // Neighbouring rays are fov / resolution apart.
    EXPECT_NEAR(math::Angle(Edge(3), Edge(4)), 11.25f, 1e-2f);
}

TEST_F(VisionCone, TrianglesFanOutFromTheApexClockwiseSeenFromAbove) {
    MakeCone(5.0f, 90.0f, 3);
    Step();

    const SubMesh& triangles = mesh().subMesh(0);
    EXPECT_EQ(triangles.topology, MeshTopology::Triangles);
    // With three steps the apex has index 4, and triangle i is apex, i + 1, i.
    EXPECT_EQ(triangles.indices, (std::vector<std::uint32_t>{4, 1, 0, 4, 2, 1, 4, 3, 2}));
    // Clockwise from above: the face normal of a left-handed winding points up.
    const auto& v = mesh().vertices();
    // Crossing the second edge with the first gives +Y because the edges run from right to left;
    // swapping two indices would turn the face downwards.
    const Vec3 normal = glm::cross(v[1] - v[4], v[0] - v[4]);
    EXPECT_GT(normal.y, 0.0f);
}

struct OrientationCase {
    std::string name;
    float yaw;
    float offsetAngle;
    // Where the fan's middle ray points, and its right-hand (first) edge.
    Vec3 middle;
    // Needn't be of unit length, since the test normalises it before comparing.
    Vec3 firstEdge;
};

class VisionConeOrientation : public VisionCone, public ::testing::WithParamInterface<OrientationCase> {};

TEST_P(VisionConeOrientation, FanIsCentredOnTheTargetsForward) {
    const OrientationCase& c = GetParam();
    // Two steps over 90 degrees give rays at 45 degrees right, straight ahead and 45 degrees left,
    // so vertex 1 is the middle ray and vertex 0 the right-hand edge.
    RadarController& cone = MakeCone(2.0f, 90.0f, 2, c.yaw);
    // A positive offset turns the fan against the yaw direction: 90 moves the middle ray from +Z
    // to -X.
    cone.offsetAngle = c.offsetAngle;

    Step();

    EXPECT_LT(glm::distance(glm::normalize(Edge(1)), c.middle), kEps);
    EXPECT_LT(glm::distance(glm::normalize(Edge(0)), glm::normalize(c.firstEdge)), kEps);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VisionConeOrientation,
    ::testing::Values(OrientationCase{"FacingZ", 0.0f, 0.0f, {0, 0, 1}, {1, 0, 1}},
                      OrientationCase{"FacingX", 90.0f, 0.0f, {1, 0, 0}, {1, 0, -1}},
                      OrientationCase{"FacingMinusZ", 180.0f, 0.0f, {0, 0, -1}, {-1, 0, -1}},
                      OrientationCase{"OffsetTurnsLeft", 0.0f, 90.0f, {-1, 0, 0}, {-1, 0, 1}}),
    [](const auto& info) { return info.param.name; });

struct WallCase {
    std::string name;
    int layer;
    bool cuts;
};

class VisionConeWalls : public VisionCone, public ::testing::WithParamInterface<WallCase> {};

// The wall's place and size are the same in each case, so only its layer can decide whether the
// middle ray is shortened.
TEST_P(VisionConeWalls, OnlyWallsAndDoorsCutTheFan) {
    const WallCase& c = GetParam();
    MakeCone(5.0f, 90.0f, 2);
    // Its near face is 2 units ahead.
    MakeWall(Vec3(0.0f, 0.0f, 2.1f), Vec3(1.0f, 2.0f, 0.2f), c.layer);

    Step();

    const float expected = c.cuts ? 2.0f : 5.0f;
    EXPECT_NEAR(glm::length(Edge(1)), expected, 1e-3f);
    // Texture distance shrinks with the ray: a cut at 2 of 5 units gives 0.5 * 2 / 5 = 0.2, so the
    // texture is cropped, not squeezed.
    EXPECT_NEAR(glm::distance(mesh().uv()[1], Vec2(0.5f)), 0.5f * expected / 5.0f, 1e-3f);
    // The side rays miss the narrow wall.
    EXPECT_NEAR(glm::length(Edge(0)), 5.0f, kEps);
}

INSTANTIATE_TEST_SUITE_P(Cases, VisionConeWalls,
                         ::testing::Values(WallCase{"Wall", Layers::kWall, true},
                                           WallCase{"Door", Layers::kDoor, true},
                                           WallCase{"Prop", Layers::kDefault, false},
                                           WallCase{"Character", Layers::kCharacter, false},
                                           WallCase{"Floor", Layers::kFloor, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(VisionCone, OneStepSpansTheWholeOpeningFromRightToLeft) {
    // The smallest fan has one step, hence two edge rays at 30 degrees either side and no middle
    // ray.
    MakeCone(1.0f, 60.0f, 1);
    Step();

    ASSERT_EQ(mesh().vertices().size(), 3u);
    EXPECT_EQ(mesh().subMesh(0).indices, (std::vector<std::uint32_t>{2, 1, 0}));
    EXPECT_NEAR(math::Angle(Edge(0), Edge(1)), 60.0f, 1e-2f);
    EXPECT_GT(Edge(0).x, 0.0f);
    EXPECT_LT(Edge(1).x, 0.0f);
}

TEST_F(VisionCone, FullTurnClosesIntoADisc) {
    MakeCone(1.0f, 360.0f, 12);
    Step();

    // The last edge vertex repeats the first instead of sharing its index, so twelve steps still
    // make thirteen edge vertices.
    EXPECT_LT(glm::distance(mesh().vertices()[0], mesh().vertices()[12]), kEps);
}

TEST_F(VisionCone, RebuildsEverySecondFrameFollowingTheTarget) {
    MakeCone(1.0f, 90.0f, 2);
    Step();
    const Vec3 firstApex = Apex();

    targetObject->transform().SetPosition(Vec3(3.0f, 0.0f, 0.0f));
    targetObject->transform().SetRotation(math::YawRotation(30.0f));
    Step();
    // The second frame is skipped, so the mesh is untouched and the apex can be compared exactly.
    EXPECT_EQ(Apex(), firstApex);

    Step();
    // The third frame rebuilds and picks up both the new position and the new yaw at once.
    EXPECT_LT(glm::distance(Apex(), Vec3(3.0f, 0.0f, 0.0f)), kEps);
    EXPECT_LT(glm::distance(glm::normalize(Edge(1)), targetObject->transform().forward()), kEps);
}

}  // namespace
}  // namespace peekaboo::testing
