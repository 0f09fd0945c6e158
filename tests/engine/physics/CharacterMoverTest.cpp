/*
 * Walks a capsule character through small box scenes and checks where it ends up, whether it is
 * grounded and whether it overlaps anything. Walk steps the frame first and then calls SimpleMove;
 * fifty frames make one second, so a velocity of 2 for 50 frames should cover 2 units. Inside puts
 * the resulting pose to PhysicsWorld, as a check apart from what the mover reports about itself.
 * Tests that loop over cases destroy the character and step once more, so the next case starts
 * without the old one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsTestScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "support/EngineFixture.h"

namespace peekaboo {
namespace {

using testing::AddBox;

// A floor at y = 0 and a wall whose face is the plane z = 5.
class CharacterMoverTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Positions are box middles: the floor's top is -0.5 + 0.5 = 0 and the wall's near face is
        // 5.5 - 0.5 = 5. Expected values in the tests rest on these two planes.
        AddBox(*scene, "Floor", {0, -0.5f, 0}, {40, 1, 40}, Layers::kFloor);
        AddBox(*scene, "Wall", {0, 1.5f, 5.5f}, {40, 3, 1});
    }

    // An upright capsule 2 high standing on its object's position.
    CharacterMover& Character(const Vec3& position) {
        SceneObject& o = Create("Character");
        o.transform().SetPosition(position);
        auto& m = o.AddComponent<CharacterMover>();
        m.center = {0, 1, 0};
        m.radius = 0.5f;
        m.height = 2.0f;
        return m;
    }

    // Rebuilds the capsule as the segment between its two cap centres: height 2 and radius 0.5
    // give centres 0.5 above and below the middle. A height of 0.8 would give -0.1, which is
    // clamped to 0, leaving a ball. The radius is cut by 0.001 so that mere contact does not count
    // as overlap. The centre is added without turning or scaling it, so this holds for upright,
    // unscaled characters.
    bool Inside(const CharacterMover& m) {
        Vec3 c = m.transform().position() + m.center;
        float half = std::max(0.0f, m.height * 0.5f - m.radius);
        Vec3 correction;
        return world().GetSystem<PhysicsWorld>().ComputeCapsulePenetration(
            c - Vec3(0, half, 0), c + Vec3(0, half, 0), m.radius - 1e-3f, LayerMask::kEverything,
            &m.sceneObject(), correction);
    }

    // Runs SimpleMove for a number of frames, as a driver would from Update.
    void Walk(CharacterMover& m, const Vec3& velocity, int frames) {
        for (int i = 0; i < frames; ++i) {
            Step();
            m.SimpleMove(velocity);
        }
    }
};

TEST_F(CharacterMoverTest, FallsToTheFloorAndIsGrounded) {
    struct Case {
        const char* what;
        Vec3 center;
        float radius;
        float height;
        float standingY;  // where the object ends up: its lowest point a skin above the floor
    };
    // The standing height is the skin of 0.08 plus however far the shape reaches below its object.
    // The capsule's lowest point is 1 - 1 = 0, giving 0.08; the ball's is 0.4 - 0.5 = -0.1, giving
    // 0.18.
    const Case cases[] = {
        {"upright capsule", {0, 1, 0}, 0.5f, 2.0f, 0.08f},
        // The hider's: shorter than it is wide, so a ball reaching 0.1 below the object.
        {"ball below the object", {0, 0.4f, 0}, 0.5f, 0.8f, 0.18f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CharacterMover& m = Character({0, 3, 0});
        m.center = c.center;
        m.radius = c.radius;
        m.height = c.height;
        // Two frames are too few to drop from y = 3, so this catches the character in mid-air with
        // a downward velocity.
        Walk(m, Vec3(0.0f), 2);
        EXPECT_FALSE(m.isGrounded());
        EXPECT_LT(m.velocity().y, 0.0f);
        Walk(m, Vec3(0.0f), 60);
        EXPECT_TRUE(m.isGrounded());
        EXPECT_NEAR(m.transform().position().y, c.standingY, 0.02f);
        EXPECT_NEAR(m.velocity().y, 0.0f, 1e-3f);
        // Standing still stays grounded, frame after frame.
        for (int i = 0; i < 10; ++i) {
            Walk(m, Vec3(0.0f), 1);
            ASSERT_TRUE(m.isGrounded());
        }
        EXPECT_FALSE(Inside(m));
        // A paused frame moves nothing and keeps it grounded.
        Time::timeScale = 0.0f;
        Walk(m, Vec3(0.0f), 3);
        EXPECT_TRUE(m.isGrounded());
        // The time scale is static and would carry over into later cases. Only EXPECT checks run
        // while it is 0, so a failed one cannot skip this reset.
        Time::timeScale = 1.0f;
        SceneObject::Destroy(m.sceneObject());
        Step();
    }
}

TEST_F(CharacterMoverTest, WalksAtItsVelocityOnTheFloor) {
    CharacterMover& m = Character({0, 0.08f, 0});
    Walk(m, {2, 0, 0}, 50);  // one second
    EXPECT_TRUE(m.isGrounded());
    EXPECT_NEAR(m.transform().position().x, 2.0f, 0.05f);
    EXPECT_NEAR(m.velocity().x, 2.0f, 1e-3f);
    EXPECT_NEAR(m.transform().position().y, m.skinWidth, 0.02f);
}

TEST_F(CharacterMoverTest, StopsAtAWallHeadOnAndSlidesAlongItAtAnAngle) {
    struct Case {
        const char* what;
        Vec3 velocity;
        float minX;
        float maxX;
    };
    // The character's front starts at z = 3.5, 1.5 short of the wall. At 45 degrees the wall takes
    // the z part while x should still cover nearly 3 units in the second. The last case moves 500
    // * 0.02 = 10 units a frame, far beyond the wall's back at z = 6, so testing only the end
    // position would let it through.
    const Case cases[] = {
        {"head on", {0, 0, 4}, -1e-3f, 1e-3f},
        {"at 45 degrees", {3, 0, 3}, 2.0f, 3.1f},
        {"pushed at 10 units a frame", {0, 0, 500}, -1e-3f, 1e-3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CharacterMover& m = Character({0, 0.08f, 3});
        Walk(m, c.velocity, 50);
        Vec3 p = m.transform().position();
        EXPECT_LE(p.z + m.radius, 5.0f);
        EXPECT_GT(p.z + m.radius, 4.8f);
        EXPECT_GE(p.x, c.minX);
        EXPECT_LE(p.x, c.maxX);
        EXPECT_FALSE(Inside(m));
        // Read after the 50th move, long after first contact: a move that is blocked from its
        // start must still report the side it presses against.
        EXPECT_TRUE(m.collisionFlags() & CharacterMover::kSides);
        SceneObject::Destroy(m.sceneObject());
        Step();
    }
}

TEST_F(CharacterMoverTest, NeverEndsInsideACorner) {
    AddBox(*scene, "Side", {5.5f, 1.5f, 0}, {1, 3, 40});  // face at x = 5
    for (float speed : {2.0f, 50.0f, 500.0f}) {
        SCOPED_TRACE(speed);
        CharacterMover& m = Character({3, 0.08f, 3});
        for (int i = 0; i < 40; ++i) {
            // One frame at a time, so that every position on the way is checked: sliding off one
            // wall must not push the capsule into the other, even for a single frame.
            Walk(m, Vec3(speed, 0, speed), 1);
            Vec3 p = m.transform().position();
            ASSERT_LE(p.x + m.radius, 5.0f + 1e-3f);
            ASSERT_LE(p.z + m.radius, 5.0f + 1e-3f);
            ASSERT_FALSE(Inside(m));
        }
        // The slowest case sets the frame count: speed 2 covers 0.04 a frame, so 40 frames give
        // 1.6 units for a gap of 1.5. With 32 frames or fewer it could not get past 4.8.
        EXPECT_GT(m.transform().position().x + m.radius, 4.8f);
        EXPECT_GT(m.transform().position().z + m.radius, 4.8f);
        SceneObject::Destroy(m.sceneObject());
        Step();
    }
}

TEST_F(CharacterMoverTest, StepsOntoLowLedgesOnly) {
    AddBox(*scene, "Low", {-5, 0.1f, 0}, {2, 0.2f, 4}, Layers::kDefault);  // top at 0.2
    AddBox(*scene, "High", {5, 0.3f, 0}, {2, 0.6f, 4}, Layers::kDefault);  // top at 0.6
    CharacterMover& up = Character({-2, 0.08f, 0});
    // Three units from x = -2 lead to -5, the middle of the low box, whose near edge is at -4. The
    // step height is left at its default, which has to admit 0.2 and refuse 0.6.
    Walk(up, {-3, 0, 0}, 50);
    EXPECT_LT(up.transform().position().x, -4.5f);
    EXPECT_NEAR(up.transform().position().y, 0.2f + up.skinWidth, 0.03f);
    CharacterMover& blocked = Character({2, 0.08f, 0});
    Walk(blocked, {3, 0, 0}, 50);
    EXPECT_NEAR(blocked.transform().position().x + blocked.radius, 4.0f, 0.1f);
    EXPECT_LT(blocked.transform().position().y, 0.2f);
}

TEST_F(CharacterMoverTest, ClimbsSlopesUpToItsLimit) {
    struct Case {
        float degrees;
        bool climbs;
    };
    for (Case c : {Case{25.0f, true}, Case{60.0f, false}}) {
        SCOPED_TRACE(c.degrees);
        // A ramp rising towards +X from the floor at x = -2.
        SceneObject& ramp = Create("Ramp");
        const float length = 8.0f;
        const float a = c.degrees * math::kDeg2Rad;
        // Places the middle of the ramp half its length up the slope, so the lower end stays at x
        // = -2, y = 0 for any angle. At 25 degrees the middle is at about (1.63, 1.69), and going
        // back 4 units along the slope gives (-2, 0).
        ramp.transform().SetPosition({-2.0f + 0.5f * length * std::cos(a), 0.5f * length * std::sin(a), -10});
        ramp.transform().SetEulerAngles({0, 0, c.degrees});  // roll: +X end up
        ramp.AddComponent<BoxCollider>().size = {length, 0.01f, 4};
        CharacterMover& m = Character({-4, 0.08f, -10});
        Walk(m, {2, 0, 0}, 100);
        float y = m.transform().position().y;
        if (c.climbs) {
            EXPECT_GT(y, 1.0f);
            EXPECT_FALSE(Inside(m));
        } else {
            // At most a step up its toe, never up the slope.
            EXPECT_LT(y, m.skinWidth + m.stepOffset + 0.2f);
            EXPECT_LT(m.transform().position().x, -1.0f);
        }
        // Both ramps start at the same foot, so the first has to be gone before the steeper one is
        // built.
        SceneObject::Destroy(ramp);
        SceneObject::Destroy(m.sceneObject());
        Step();
    }
}

TEST_F(CharacterMoverTest, IgnoresItsOwnCollidersAndTriggers) {
    CharacterMover& m = Character({0, 0.08f, 0});
    m.sceneObject().AddComponent<BoxCollider>().size = {1, 2, 1};
    BoxCollider& zone = AddBox(*scene, "Zone", {0, 1, 2}, {2, 2, 1}, Layers::kTrigger);
    zone.isTrigger = true;
    // Two units end at z = 2, the middle of the zone, which spans 1.5 to 2.5. Being stopped by the
    // zone or by the box on the character itself would leave it short of that.
    Walk(m, {0, 0, 2}, 50);
    EXPECT_NEAR(m.transform().position().z, 2.0f, 0.05f);
}

TEST_F(CharacterMoverTest, GetsPushedOutWhenSomethingMovesIntoIt) {
    CharacterMover& m = Character({0, 0.08f, 0});
    BoxCollider& crate = AddBox(*scene, "Crate", {0.6f, 1, 0}, {1, 2, 1}, Layers::kDefault);
    (void)crate;
    // A move of zero length must still resolve overlap, and no frame passes after the crate
    // appears. The crate's face is at x = 0.1 and the capsule reaches 0.5, so the shortest way out
    // is 0.4 towards -X; leaving along Z would take 1.0.
    m.Move(Vec3(0.0f));
    EXPECT_FALSE(Inside(m));
    EXPECT_LE(m.transform().position().x, 0.1f - m.radius + 1e-3f);
}

}  // namespace
}  // namespace peekaboo
