/*
 * Checks the geometry and choices behind automatic play: turning a wanted ground direction into a
 * joystick position, measuring yaw and paths, and choosing a place to flee to. The stick cases go
 * beyond the formula by feeding the result to the real movement code and comparing the direction
 * walked. The measuring and choosing tests call `AutoSteering` directly and need no scene. Heights
 * are ignored throughout, as distances and directions are taken on the ground plane.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/ClipPlayer.h"
#include "engine/physics/CharacterMover.h"
#include "engine/ui/VirtualJoystick.h"
#include "game/autoplay/AutoSteering.h"
#include "game/camera/CameraController.h"
#include "game/characters/CharacterFixture.h"
#include "game/characters/HiderPlayerController.h"
#include "game/characters/PlayerMovement.h"

namespace peekaboo::testing {
namespace {

Vec3 Flat(const Vec3& v) {
    return Vec3(v.x, 0.0f, v.z);
}

struct ViewCase {
    std::string name;
    float yaw;
    float pitch;
    Vec3 direction;
    // The stick expected, where it is easy to tell by hand; NaN: only the walk is checked.
    Vec2 stick;
};

// NaN compares unequal even to itself, so the test looks for it with `isnan`, and only in `x`. A
// case without an expected stick must set at least that part.
const float kAny = std::numeric_limits<float>::quiet_NaN();

// The player's hider on a floor, walked by the real movement code under a turned camera holder.
class StickForDirection : public CharacterTest, public ::testing::WithParamInterface<ViewCase> {
  protected:
    void SetUp() override {
        CharacterTest::SetUp();
        // The rig brings the camera controller, its holder and the stick. The test keeps pointers
        // to them so that it can turn the view and push the stick as a player would.
        const PlayerRig player = MakePlayerRig();
        rig = player.rig;
        holder = player.holder;
        stick = player.stick;
        ClipPlayer& hands = *player.hands;
        hider = &MakeHider(Vec3(0.0f));
        SceneObject& body = hider->sceneObject();
        CharacterMover& mover = body.AddComponent<CharacterMover>();
        HiderPlayerController& controller = body.AddComponent<HiderPlayerController>();
        PlayerMovement& movement = body.AddComponent<PlayerMovement>();
        controller.SetUp(*hider, mover, *rig, hands);
        movement.OnSetup(Vec3(0.0f, 2.0f, 0.0f));
        hider->isPlayer = true;
        hider->StartGame();
    }

    CameraController* rig = nullptr;
    SceneObject* holder = nullptr;
    VirtualJoystick* stick = nullptr;
    Hider* hider = nullptr;
};

TEST_P(StickForDirection, WalksTheCharacterAlongTheWantedDirection) {
    const ViewCase& c = GetParam();
    Step(5);
    // The same rotation turns the holder and feeds `StickFor`. The stick only makes sense under
    // the view it was computed for, so the two must not differ.
    const Quat view = math::Euler(c.pitch, c.yaw, 0.0f);
    holder->transform().SetRotation(view);
    const Vec2 input = AutoSteering::StickFor(view * math::kRight, view * math::kForward, c.direction);

    EXPECT_NEAR(glm::length(input), 1.0f, 1e-4f) << "always a full push";
    if (!std::isnan(c.stick.x)) {
        EXPECT_NEAR(input.x, c.stick.x, 1e-4f);
        EXPECT_NEAR(input.y, c.stick.y, 1e-4f);
    }

    // The start is taken after the five settling frames, so movement during start-up does not
    // count as walking.
    const Vec3 start = hider->transform().position();
    stick->Hold(input);
    for (int i = 0; i < 10; ++i) {
        // The holder follows the character; keep it turned as the case says.
        holder->transform().SetRotation(view);
        Step();
    }
    const Vec3 walked = Flat(hider->transform().position() - start);
    // Without a real walk the direction checked next would be meaningless, so a character that
    // hardly moved stops the test here.
    ASSERT_GT(glm::length(walked), 0.3f);
    // A dot product of 0.999 allows about 2.6 degrees between the walk and the wanted direction,
    // whose height is dropped first.
    EXPECT_GT(glm::dot(math::Normalized(walked), math::Normalized(Flat(c.direction))), 0.999f)
        << "walked (" << walked.x << ", " << walked.z << ")";
}

// Yaw 90 makes forward +x and right -z, so a wish for +z lies to the left and gives the stick (-1,
// 0). Yaw -135 makes forward point to -x and -z, exactly against (1, 0, 1), so the stick is pulled
// straight back to (0, -1). With a pitch of 40 degrees, forward keeps only cos 40, about 0.77, of
// its length on the ground.
INSTANTIATE_TEST_SUITE_P(
    Views, StickForDirection,
    ::testing::Values(ViewCase{"AheadUnturned", 0.0f, 0.0f, Vec3(0, 0, 1), Vec2(0.0f, 1.0f)},
                      ViewCase{"AheadFacingPlusX", 90.0f, 0.0f, Vec3(1, 0, 0), Vec2(0.0f, 1.0f)},
                      ViewCase{"LeftOfAViewAlongPlusX", 90.0f, 0.0f, Vec3(0, 0, 1), Vec2(-1.0f, 0.0f)},
                      ViewCase{"BehindAViewAlongMinusZ", 180.0f, 0.0f, Vec3(0, 0, 1), Vec2(0.0f, -1.0f)},
                      ViewCase{"DiagonalUnderATurnedView", -135.0f, 0.0f, Vec3(1, 0, 1), Vec2(0.0f, -1.0f)},
                      // Looking down shortens forward on the ground; the stick leans to make up.
                      ViewCase{"PitchedViewOddDirection", 33.0f, 40.0f, Vec3(1, 0.5f, -0.3f),
                               Vec2(kAny, kAny)},
                      ViewCase{"LookingUpSideways", 250.0f, -30.0f, Vec3(-0.2f, 0, 1), Vec2(kAny, kAny)}),
    [](const auto& info) { return info.param.name; });

TEST(AutoSteering, NoGroundDirectionGivesAReleasedStick) {
    const Quat view = math::Euler(0.0f, 45.0f, 0.0f);
    // Neither a zero vector nor straight up has a ground part. The answer must be exactly zero and
    // not the outcome of normalizing a vector without length.
    for (const Vec3& d : {Vec3(0.0f), Vec3(0.0f, 1.0f, 0.0f)}) {
        EXPECT_EQ(AutoSteering::StickFor(view * math::kRight, view * math::kForward, d), Vec2(0.0f));
    }
    // Straight down, forward has no ground part: only sideways walks are possible.
    const Quat down = math::Euler(90.0f, 0.0f, 0.0f);
    // Right is still +x under this view, so -x needs a full push left. Only `x` is checked.
    const Vec2 side = AutoSteering::StickFor(down * math::kRight, down * math::kForward, Vec3(-1, 0, 0));
    EXPECT_NEAR(side.x, -1.0f, 1e-4f);
}

TEST(AutoSteering, YawAndPathMeasures) {
    EXPECT_NEAR(AutoSteering::YawOf(Vec3(0, 0, 1)), 0.0f, 1e-4f);
    EXPECT_NEAR(AutoSteering::YawOf(Vec3(1, 0, 0)), 90.0f, 1e-4f);
    // `DeltaAngle` lets the yaw come back as -135 or 225, which are the same direction. The height
    // of 5 plays no part.
    EXPECT_NEAR(math::DeltaAngle(0.0f, AutoSteering::YawOf(Vec3(-1, 5, -1))), -135.0f, 1e-3f);

    // An L-shaped path: (0,0) -> (4,0) -> (4,3), measured on the ground whatever the heights.
    const std::vector<Vec3> path{Vec3(0, 0, 0), Vec3(4, 1, 0), Vec3(4, 0, 3)};
    // The legs measure 4 and 3 on the ground; counting the height change of 1 would make each a
    // little longer.
    EXPECT_NEAR(AutoSteering::PathLength(path), 7.0f, 1e-4f);
    EXPECT_NEAR(AutoSteering::DistanceToPath(Vec3(2, 0, 1), path), 1.0f, 1e-4f) << "beside the first leg";
    EXPECT_NEAR(AutoSteering::DistanceToPath(Vec3(6, 9, 2), path), 2.0f, 1e-4f) << "beside the second leg";
    // The nearest point is held to the ends of a leg. Here it is the start (0, 0), and offsets of
    // 3 and 4 give 5.
    EXPECT_NEAR(AutoSteering::DistanceToPath(Vec3(-3, 0, -4), path), 5.0f, 1e-4f) << "past the start";
    // A path of one point has no legs and is measured as that point.
    EXPECT_NEAR(AutoSteering::DistanceToPath(Vec3(1, 0, 1), std::vector<Vec3>{Vec3(1, 0, 3)}), 2.0f, 1e-4f);
    // An empty path is infinitely far away, so it compares as farther than every real distance.
    EXPECT_TRUE(std::isinf(AutoSteering::DistanceToPath(Vec3(0.0f), {})));
}

using Candidate = AutoSteering::FleeCandidate;

struct FleeCase {
    std::string name;
    std::vector<Candidate> candidates;
    // An index into `candidates`, or -1 when no place has been chosen yet. `expected` uses -1 for
    // no usable place.
    int current;
    float danger;
    int expected;
};

class FleePointChoice : public ::testing::TestWithParam<FleeCase> {};

TEST_P(FleePointChoice, PicksTheSafestPlace) {
    const FleeCase& c = GetParam();
    // Distance from the seeker counts first, but a path clearance below `danger` outweighs it:
    // with a danger of 3, a place 12 away with clearance 1.5 loses to one 6 away with clearance 5,
    // yet wins at exactly 3.0. If no path is clear, the farthest place is still taken. The current
    // place is kept against small gains: 9 does not displace 8, but 10 does, which stops the
    // runner from switching back and forth.
    EXPECT_EQ(AutoSteering::ChooseFleePoint(c.candidates, c.current, c.danger), c.expected);
}

// seekerDistance, playerDistance, pathClearance, hidden, reachable
INSTANTIATE_TEST_SUITE_P(
    Cases, FleePointChoice,
    ::testing::Values(
        FleeCase{"FartherFromTheSeeker", {{4, 2, 9, false, true}, {10, 5, 9, false, true}}, -1, 3.0f, 1},
        FleeCase{"NotPastTheSeeker", {{12, 6, 1.5f, false, true}, {6, 3, 5, false, true}}, -1, 3.0f, 1},
        FleeCase{"ClearanceAtTheDangerRadiusIsSafe",
                 {{12, 6, 3.0f, false, true}, {6, 3, 5, false, true}},
                 -1,
                 3.0f,
                 0},
        FleeCase{"BehindAWall", {{8, 4, 9, false, true}, {7, 4, 9, true, true}}, -1, 3.0f, 1},
        FleeCase{"ALongWalkCosts", {{10, 30, 9, false, true}, {8, 2, 9, false, true}}, -1, 3.0f, 1},
        FleeCase{"UnreachableIsSkipped", {{20, 5, 9, false, false}, {3, 1, 9, false, true}}, -1, 3.0f, 1},
        FleeCase{"NothingReachable", {{20, 5, 9, false, false}}, -1, 3.0f, -1},
        FleeCase{"NoCandidates", {}, -1, 3.0f, -1},
        FleeCase{"KeepsTheCurrentOverASlightlyBetterOne",
                 {{8, 4, 9, false, true}, {9, 4, 9, false, true}},
                 0,
                 3.0f,
                 0},
        FleeCase{"LeavesTheCurrentForAMuchBetterOne",
                 {{8, 4, 9, false, true}, {10, 4, 9, false, true}},
                 0,
                 3.0f,
                 1},
        FleeCase{"EveryWayPassesTheSeekerTakeTheFarthest",
                 {{5, 3, 0.5f, false, true}, {9, 3, 0.8f, false, true}},
                 -1,
                 3.0f,
                 1}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace peekaboo::testing
