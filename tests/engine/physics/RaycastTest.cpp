/*
 * Casts rays at colliders placed so that the distance to their surface is known, and compares hit,
 * collider, distance and normal. Most rays start at the fixture's origin and run along +Z, so a
 * distance is simply the z of the face that was hit. Many tests query right after a change without
 * stepping a frame, which requires queries to see the scene as it is now, not as it was at the
 * last step. Where an error is expected, a LogCapture is set up before the call that should raise
 * it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTestScene.h"
#include "engine/physics/SphereCollider.h"
#include "support/EngineFixture.h"

namespace peekaboo {
namespace {

using testing::AddBox;

class RaycastTest : public testing::EngineTest {
  protected:
    // Combines the two layers into one bit mask when the fixture object is constructed, before
    // SetUp runs. AddBox uses the wall layer by default, so its boxes are on this mask unless a
    // test says otherwise.
    int walls = LayerMask::GetMask({"Wall", "Door"});
    const Vec3 origin{0.0f, 0.5f, 0.0f};
    const Vec3 ahead{0.0f, 0.0f, 1.0f};
};

TEST_F(RaycastTest, LayerNamesAndMasks) {
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(Layers::NameToLayer("Wall"), Layers::kWall);
    EXPECT_EQ(Layers::NameToLayer("Door"), Layers::kDoor);
    EXPECT_EQ(Layers::LayerToName(Layers::kCharacter), "Character");
    EXPECT_EQ(Layers::NameToLayer("Trigger"), Layers::kTrigger);
    // An unknown name gives -1, which is no usable shift count, so callers must check for it
    // before building a mask by hand.
    EXPECT_EQ(Layers::NameToLayer("Nope"), -1);
    EXPECT_EQ(walls, (1 << Layers::kWall) | (1 << Layers::kDoor));
    LogCapture log;
    // The unknown name adds no bit and is reported, while the known one still counts: a misspelt
    // layer narrows a mask rather than emptying it.
    EXPECT_EQ(LayerMask::GetMask({"Wall", "Nope"}), 1 << Layers::kWall);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Nope\""));
}

TEST_F(RaycastTest, NearestHitOnTheMaskWithinReach) {
    // Added from far to near, so a query that returned the first match in creation order would
    // report the wall instead of the door.
    AddBox(*scene, "Wall", {0, 0.5f, 5}, {4, 2, 1});                       // face at z = 4.5
    AddBox(*scene, "Door", {0, 0.5f, 3}, {4, 2, 0.5f}, Layers::kDoor);     // face at z = 2.75
    AddBox(*scene, "Prop", {0, 0.5f, 1}, {4, 2, 0.5f}, Layers::kDefault);  // face at z = 0.75

    struct Case {
        const char* what;
        int mask;
        float maxDistance;
        const char* expected;  // null: no hit
        float distance;
    };
    // The reaches of 2.7 and 2.8 lie on either side of the door's face at 2.75, which pins the
    // limit to the surface rather than to the middle of the box at z = 3.
    const Case cases[] = {
        {"nearest of the masked walls wins", walls, 10.0f, "Door", 2.75f},
        {"a wall off the mask does not block", LayerMask::GetMask({"Wall"}), 10.0f, "Wall", 4.5f},
        {"every layer sees the prop first", LayerMask::kEverything, 10.0f, "Prop", 0.75f},
        {"a hit beyond the reach is no hit", walls, 2.7f, nullptr, 0.0f},
        {"a reach just past the face hits", walls, 2.8f, "Door", 2.75f},
        {"nothing on the mask", LayerMask::GetMask({"Character"}), 10.0f, nullptr, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        bool got = Physics::Raycast(origin, ahead, c.maxDistance, c.mask, hit);
        ASSERT_EQ(got, c.expected != nullptr);
        if (!got) continue;
        EXPECT_EQ(hit.collider->sceneObject().name, c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        // The point's z equals the distance only because the ray starts at z = 0 and runs straight
        // along Z. The normal points back at the ray, hence -1.
        EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    }
}

TEST_F(RaycastTest, EveryShapeIsHitAtItsSurface) {
    AddBox(*scene, "Box", {0, 0, 4}, {1, 1, 1});
    auto& sphereObject = Create("Sphere");
    sphereObject.layer = Layers::kWall;
    sphereObject.transform().SetPosition({3, 0, 4});
    // The shapes stand 3 units apart along X, so that a ray aimed at one passes the others by.
    sphereObject.AddComponent<SphereCollider>().radius = 1.0f;
    auto& capsuleObject = Create("Capsule");
    capsuleObject.layer = Layers::kWall;
    capsuleObject.transform().SetPosition({6, 0, 4});
    auto& capsule = capsuleObject.AddComponent<CapsuleCollider>();
    capsule.radius = 0.25f;
    capsule.direction = 0;  // lying along X: its round side faces the ray
    // A quad at z = 4 facing -Z (clockwise seen from the front, the engine's winding).
    auto quad = std::make_shared<CollisionMesh>();
    quad->vertices = {{8, -1, 4}, {8, 1, 4}, {10, 1, 4}, {10, -1, 4}};
    // The two triangles share the diagonal from (8,-1) to (10,1). The ray at x = 9, y = 0 goes
    // exactly through its middle, so this also checks that no gap opens along a shared edge.
    quad->indices = {0, 1, 2, 0, 2, 3};
    auto& meshObject = Create("Mesh");
    meshObject.layer = Layers::kWall;
    // The object stays at the world origin, so the vertices above are world positions as well.
    meshObject.AddComponent<MeshCollider>().mesh = quad;

    struct Case {
        const char* name;
        float x;
        float distance;
    };
    // Each distance is the middle's z less the half depth: 4 - 0.5 for the box, 4 - 1 for the
    // sphere and 4 - 0.25 for the capsule. The quad is flat, so it is hit at 4 itself.
    for (const Case& c :
         {Case{"Box", 0, 3.5f}, Case{"Sphere", 3, 3.0f}, Case{"Capsule", 6, 3.75f}, Case{"Mesh", 9, 4.0f}}) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({c.x, 0, 0}, {0, 0, 1}, 10.0f, walls, hit));
        EXPECT_EQ(hit.collider->sceneObject().name, c.name);
        EXPECT_NEAR(hit.distance, c.distance, 2e-3f);
    }
    // The quad's back face does not stop a ray coming from behind it.
    EXPECT_FALSE(Physics::Raycast({9, 0, 8}, {0, 0, -1}, 3.0f, walls));
    // Nor does a box stop a ray that starts inside it.
    RaycastHit hit;
    // The ray starts at the box's middle and leaves through its side at x = 0.5 without a hit; the
    // first surface it then meets is the sphere's, at x = 2.
    ASSERT_TRUE(Physics::Raycast({0, 0, 4}, {1, 0, 0}, 10.0f, walls, hit));
    EXPECT_EQ(hit.collider->sceneObject().name, "Sphere");
}

TEST_F(RaycastTest, AMeshWithABadIndexIsRefusedWithAnError) {
    auto broken = std::make_shared<CollisionMesh>();
    broken->vertices = {{-1, -1, 4}, {-1, 1, 4}, {1, 1, 4}};
    // Three vertices allow the indices 0 to 2. Index 7 would read past the end of the array, so
    // the mesh must not be used at all.
    broken->indices = {0, 1, 7};
    // Capturing starts before the mesh is assigned, so the error is caught whether the assignment
    // or the query raises it.
    LogCapture log;
    auto& object = Create("Broken");
    object.layer = Layers::kWall;
    object.AddComponent<MeshCollider>().mesh = broken;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10.0f, walls));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Broken\""));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);  // once, not at every query
}

TEST_F(RaycastTest, FollowsTheObjectWithoutAFrameOfLag) {
    BoxCollider& wall = AddBox(*scene, "Wall", {0, 0.5f, 5}, {4, 2, 1});
    // Lets the wall go through a whole frame first, so the queries below would show any pose kept
    // from that step.
    Step();
    RaycastHit hit;
    wall.transform().SetPosition({0, 0.5f, 8});
    ASSERT_TRUE(Physics::Raycast(origin, ahead, 20.0f, walls, hit));
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);

    wall.sceneObject().SetActive(false);
    EXPECT_FALSE(Physics::Raycast(origin, ahead, 20.0f, walls));
    // Moved while inactive: after reactivation the ray must find it at the new place, 3 - 0.5 =
    // 2.5, not at the 7.5 seen before.
    wall.transform().SetPosition({0, 0.5f, 3});
    wall.sceneObject().SetActive(true);
    ASSERT_TRUE(Physics::Raycast(origin, ahead, 20.0f, walls, hit));
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);

    // Size, layer and parent changes count too.
    wall.size = {4, 2, 3};
    ASSERT_TRUE(Physics::Raycast(origin, ahead, 20.0f, walls, hit));
    EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
    auto& parent = Create("Parent");
    // The parent is still at the origin here, so attaching the wall leaves it at z = 3. Moving the
    // parent by 2 then brings it to 5, and half its new depth of 3 puts the face at 3.5.
    wall.transform().SetParent(&parent.transform());
    parent.transform().SetPosition({0, 0, 2});
    ASSERT_TRUE(Physics::Raycast(origin, ahead, 20.0f, walls, hit));
    EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
    wall.sceneObject().layer = Layers::kDefault;
    EXPECT_FALSE(Physics::Raycast(origin, ahead, 20.0f, walls));

    // Destroyed: gone for queries at once, before the frame ends.
    wall.sceneObject().layer = Layers::kWall;
    // The layer was put back first; off the mask, the wall would be missed anyway and the check
    // would prove nothing about destruction.
    SceneObject::Destroy(wall.sceneObject());
    EXPECT_FALSE(Physics::Raycast(origin, ahead, 20.0f, walls));
    Step();
    EXPECT_EQ(Physics::CurrentWorld().colliderCount(), 0);
}

// Nothing moves between these queries; only collider settings change, and each is seen at once.
TEST_F(RaycastTest, ASettingChangedBetweenTwoQueriesCountsAtOnce) {
    SceneObject& ball = Create("Ball");
    ball.layer = Layers::kWall;
    ball.transform().SetPosition({0, 0.5f, 5});
    auto& sphere = ball.AddComponent<SphereCollider>();
    Step();
    RaycastHit hit;
    struct Case {
        const char* what;
        void (*change)(SphereCollider&);
        bool hits;
        float distance;
    };
    // The changes add up on the same sphere, so the order matters. From the middle at z = 5,
    // radius 0.5 gives 4.5 and radius 2 gives 3; shifting the centre by 1 gives 6 - 2 = 4. The
    // trigger case hides that sphere and the last one brings it back unchanged.
    const Case cases[] = {
        {"as placed", [](SphereCollider&) {}, true, 4.5f},
        {"radius", [](SphereCollider& s) { s.radius = 2.0f; }, true, 3.0f},
        {"center",
         [](SphereCollider& s) {
             s.center = {0, 0, 1};
         },
         true, 4.0f},
        {"trigger", [](SphereCollider& s) { s.isTrigger = true; }, false, 0.0f},
        {"solid again", [](SphereCollider& s) { s.isTrigger = false; }, true, 4.0f},
    };
    for (const Case& c : cases) {
        c.change(sphere);
        // Stops at the first wrong answer, since later cases build on this one.
        ASSERT_EQ(Physics::Raycast(origin, ahead, 20.0f, walls, hit), c.hits) << c.what;
        if (c.hits) {
            EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.what;
        }
    }
}

TEST_F(RaycastTest, ScaledAndTurnedParentsShapeTheCollider) {
    auto& parent = Create("Parent");
    parent.transform().SetPosition({0, 0, 6});
    parent.transform().SetLocalScale({2, 2, 2});
    parent.transform().SetEulerAngles({0, 90, 0});
    auto& child = scene->CreateObject("Wall", &parent);
    child.layer = Layers::kWall;
    // Local 0.5 deep along X; turned by 90 degrees and doubled it is 1 deep along Z.
    child.AddComponent<BoxCollider>().size = {0.5f, 1, 3};
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 20.0f, walls, hit));
    // The middle is at z = 6 and the half depth is 0.5. Without the parent's scale the result
    // would be 5.75, and without its turn the box's long side would face the ray and give 3.
    EXPECT_NEAR(hit.distance, 5.5f, 1e-3f);
}

TEST_F(RaycastTest, TriggersOnlyWhenAskedAndZeroDirectionsNever) {
    BoxCollider& box = AddBox(*scene, "Zone", {0, 0.5f, 3}, {2, 2, 2});
    box.isTrigger = true;
    EXPECT_FALSE(Physics::Raycast(origin, ahead, 10.0f, walls));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(origin, ahead, 10.0f, walls, hit, true));
    EXPECT_NEAR(hit.distance, 2.0f, 1e-3f);
    // A zero vector has no direction to normalize and must give no hit. Triggers are included
    // here, so the zone itself cannot be the reason for the miss.
    EXPECT_FALSE(Physics::Raycast(origin, Vec3(0.0f), 10.0f, walls, hit, true));
    // Length of the direction does not matter.
    ASSERT_TRUE(Physics::Raycast(origin, ahead * 7.0f, 10.0f, walls, hit, true));
    // Distances are in world units; counted in lengths of the direction vector, this would be 2 /
    // 7, about 0.29.
    EXPECT_NEAR(hit.distance, 2.0f, 1e-3f);
}

}  // namespace
}  // namespace peekaboo
