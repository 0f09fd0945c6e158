/*
 * Drives a player-controlled hider or seeker through simulated frames and checks how the joystick,
 * camera holder, hands clip, cages and catching act on it. SetUp builds the rig, then PlayerHider
 * or PlayerSeeker adds the character and its controller, and must run before a test reads the
 * movement. A test then holds the stick or changes a state, steps some frames and compares
 * positions, states or the clip. The hider comes back already started, while the seeker waits for
 * the test to call StartGame.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <string>

#include "engine/animation/ClipPlayer.h"
#include "engine/physics/CharacterMover.h"
#include "engine/ui/VirtualJoystick.h"
#include "game/camera/CameraController.h"
#include "game/characters/CageEffect.h"
#include "game/characters/CharacterFixture.h"
#include "game/characters/CharacterTemplates.h"
#include "game/characters/HiderPlayerController.h"
#include "game/characters/PlayerMovement.h"
#include "game/characters/SeekerPlayerControler.h"

namespace peekaboo::testing {
namespace {

// A floor, the camera rig and holder, the joystick, and the player's character set up the way the
// match controller does it.
class PlayerControl : public CharacterTest {
  protected:
    void SetUp() override {
        CharacterTest::SetUp();
        const PlayerRig player = MakePlayerRig();
        rig = player.rig;
        holder = player.holder;
        stick = player.stick;
        hands = player.hands;
        // Looping keeps the clip from running out by itself, so isPlaying() shows whether the
        // character's code wants it to play.
        hands->loop = true;
        // Hidden to begin with, so that the check for visible hands proves something switched them
        // on.
        hands->sceneObject().SetActive(false);
    }

    // Returns a hider already in its match, able to walk from the next frame. The vector given to
    // OnSetup is the eye offset that the camera holder follows, here 2 units above the feet.
    Hider& PlayerHider() {
        Hider& hider = MakeHider(Vec3(0.0f));
        SceneObject& body = hider.sceneObject();
        CharacterMover& mover = body.AddComponent<CharacterMover>();
        HiderPlayerController& controller = body.AddComponent<HiderPlayerController>();
        movement = &body.AddComponent<PlayerMovement>();
        controller.SetUp(hider, mover, *rig, *hands);
        hider.isPlayer = true;
        movement->OnSetup(Vec3(0.0f, 2.0f, 0.0f));
        hider.StartGame();
        hiderController = &controller;
        return hider;
    }

    // Leaves the match unstarted so that a test can look at the time before it. The eye offset is
    // 3 units, one more than the hider's.
    Seeker& PlayerSeeker() {
        Seeker& seeker = MakeSeeker(Vec3(0.0f));
        SceneObject& body = seeker.sceneObject();
        CharacterMover& mover = body.AddComponent<CharacterMover>();
        SeekerPlayerControler& controller = body.AddComponent<SeekerPlayerControler>();
        movement = &body.AddComponent<PlayerMovement>();
        controller.Setup(seeker, mover, *hands);
        seeker.isPlayer = true;
        movement->OnSetup(Vec3(0.0f, 3.0f, 0.0f));
        return seeker;
    }

    // Drops the height, so that gravity and the gap between capsule and floor do not count as
    // walking.
    static Vec3 Flat(const Vec3& v) { return Vec3(v.x, 0.0f, v.z); }

    CameraController* rig = nullptr;
    SceneObject* holder = nullptr;
    VirtualJoystick* stick = nullptr;
    ClipPlayer* hands = nullptr;
    // Null until one of the two helpers has run.
    PlayerMovement* movement = nullptr;
    // Filled by PlayerHider alone, so tests with the player's seeker must not use it.
    HiderPlayerController* hiderController = nullptr;
};

TEST_F(PlayerControl, SetUpShapesTheCapsuleAndShowsTheHands) {
    Hider& hider = PlayerHider();
    const CharacterMover& mover = *hider.GetComponent<CharacterMover>();

    // The centre lies at half the height of 0.8, which puts the capsule's lower end level with the
    // character's origin.
    EXPECT_EQ(mover.center, Vec3(0.0f, 0.4f, 0.0f));
    EXPECT_FLOAT_EQ(mover.radius, 0.5f);
    EXPECT_FLOAT_EQ(mover.height, 0.8f);
    EXPECT_FLOAT_EQ(mover.slopeLimit, 60.0f);
    EXPECT_TRUE(hands->sceneObject().activeSelf());
    EXPECT_EQ(hider._cameraController.Get(), rig);
    // PlayerHider gives neither this flag nor the hands to the movement directly; both have to be
    // in place once set-up is done.
    EXPECT_TRUE(movement->isHider);
    EXPECT_EQ(movement->_animation.Get(), hands);
}

struct StickCase {
    std::string name;
    Vec2 input;
    bool handsPlay;
};

class PlayerStick : public PlayerControl, public ::testing::WithParamInterface<StickCase> {};

// Walking and the hands have separate thresholds: a push of 0.19 must already move the character
// while the hands stay still, and 0.2 starts them.
TEST_P(PlayerStick, HandsPlayFromAPushOfOneFifth) {
    const StickCase& c = GetParam();
    Hider& hider = PlayerHider();
    // Lets the character settle before the start position is taken.
    Step(10);
    const Vec3 start = hider.transform().position();

    stick->Hold(c.input);
    Step(5);

    EXPECT_EQ(hands->isPlaying(), c.handsPlay);
    const float moved = glm::length(Flat(hider.transform().position() - start));
    // Compares two yes-or-no answers, so it fails both when a push moves nothing and when a
    // released stick lets the character drift.
    EXPECT_EQ(moved > 0.01f, glm::length(c.input) > 0.0f) << moved;
    if (c.handsPlay) {
        EXPECT_TRUE(hider.cageEffect->audioSourceFootStep->isPlaying());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayerStick,
                         ::testing::Values(StickCase{"Released", Vec2(0.0f), false},
                                           StickCase{"BelowHandsThreshold", Vec2(0.0f, 0.19f), false},
                                           StickCase{"AtHandsThreshold", Vec2(0.0f, 0.2f), true},
                                           StickCase{"FullPush", Vec2(1.0f, 0.0f), true}),
                         [](const auto& info) { return info.param.name; });

struct DirectionCase {
    std::string name;
    Vec2 input;
    // Which of the holder's axes the character should follow.
    bool alongForward;
};

class PlayerDirection : public PlayerControl, public ::testing::WithParamInterface<DirectionCase> {};

TEST_P(PlayerDirection, MovesRelativeToTheCameraHolderOnTheGround) {
    const DirectionCase& c = GetParam();
    Hider& hider = PlayerHider();
    // Turned and looking down: the pitch must not push the character into the floor.
    holder->transform().SetRotation(math::Euler(25.0f, 30.0f, 0.0f));
    Step(10);
    const Vec3 start = hider.transform().position();

    stick->Hold(c.input);
    Step(10);

    const Transform& view = holder->transform();
    // With a pitch of 25 degrees the forward axis keeps cos 25 = 0.906 of its length on the
    // ground, so nine full frames give about 0.82 units. The right axis stays level and gives 0.9.
    const Vec3 axis = Flat(c.alongForward ? view.forward() : view.right());
    const Vec3 moved = Flat(hider.transform().position() - start);
    // 400 * 0.02 / 1.6 = 5 units a second along the holder's axis, of which only the ground part
    // is walked; the first frame still moves by the input read the frame before.
    EXPECT_NEAR(glm::length(moved), 9 * 0.1f * glm::length(axis), 0.01f);
    // Both vectors have length one, so a product of 1 means the same direction; walking backwards
    // would give -1.
    EXPECT_NEAR(glm::dot(glm::normalize(moved), glm::normalize(axis)), 1.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayerDirection,
                         ::testing::Values(DirectionCase{"StickUp", Vec2(0.0f, 1.0f), true},
                                           DirectionCase{"StickRight", Vec2(1.0f, 0.0f), false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(PlayerControl, WithoutInputOnlyGravityMovesTheCharacter) {
    Hider& hider = PlayerHider();
    hider.transform().SetPosition(Vec3(1.0f, 1.0f, 1.0f));

    Step(60);

    const Vec3 at = hider.transform().position();
    EXPECT_LT(glm::distance(Flat(at), Vec3(1.0f, 0.0f, 1.0f)), 1e-3f);
    // Resting on the floor, the capsule's skin above it.
    EXPECT_LT(at.y, 0.3f);
    EXPECT_TRUE(hider.GetComponent<CharacterMover>()->isGrounded());
}

TEST_F(PlayerControl, CameraHolderStepsAtMostThreeQuartersOfAUnitAFrame) {
    Hider& hider = PlayerHider();
    // Time for the holder to reach the eye, so that the throw below is the only distance it has to
    // make up.
    Step(30);
    holder->transform().SetPosition(Vec3(10.0f, 2.0f, 0.0f));

    Step();
    EXPECT_NEAR(glm::distance(holder->transform().position(), Vec3(10.0f, 2.0f, 0.0f)), 0.75f, 1e-4f);
    // About 10 units at 0.75 a frame take 14 frames; with the one above, 21 have run, so the
    // holder must have arrived.
    Step(20);
    const Vec3 eye = hider.transform().position() + Vec3(0.0f, 2.0f, 0.0f);
    EXPECT_LT(glm::distance(holder->transform().position(), eye), 1e-4f);
}

TEST_F(PlayerControl, PlayersHiderMovesAllMatchAndFacesTheCamera) {
    Hider& hider = PlayerHider();
    EXPECT_EQ(hider.state, Hider::State::Idle);
    // The rig is turned here, not the holder. Only its yaw of 70 may reach the body; the pitch of
    // 20 would tip the character forward.
    rig->transform().SetRotation(math::Euler(20.0f, 70.0f, 0.0f));

    // The stick is not touched: the change to Move comes with the first frame, not with a push.
    Step();

    EXPECT_EQ(hider.state, Hider::State::Move);
    EXPECT_NEAR(math::Yaw(hider.transform().rotation()), 70.0f, 1e-3f);
    EXPECT_NEAR(hider.transform().forward().y, 0.0f, 1e-5f);
    // Caged (the capture itself belongs to the camera's lose sequence), then freed.
    hider.state = Hider::State::Caught;
    Step();
    EXPECT_FALSE(hiderController->isMoving);
    hider.GetReleased(&hider);
    Step();
    EXPECT_EQ(hider.state, Hider::State::Move);
}

TEST_F(PlayerControl, CaughtPlayerStopsItsHandsAndTheCameraHolder) {
    Hider& hider = PlayerHider();
    stick->Hold(Vec2(0.0f, 1.0f));
    Step(5);
    ASSERT_TRUE(hands->isPlaying());

    hider.state = Hider::State::Caught;
    const Vec3 holderAt = holder->transform().position();
    // Moves the body away so that a holder still following it would show a shift.
    hider.transform().SetPosition(Vec3(5.0f, 0.0f, 5.0f));
    Step();

    EXPECT_FALSE(hands->isPlaying());
    EXPECT_EQ(holder->transform().position(), holderAt);
}

TEST_F(PlayerControl, PlayersSeekerWaitsForTheStartButItsViewAndHandsDoNot) {
    Seeker& seeker = PlayerSeeker();
    EXPECT_FALSE(seeker.SeekerAnimator()->sceneObject().activeSelf());
    holder->transform().SetRotation(math::Euler(10.0f, 45.0f, 0.0f));
    stick->Hold(Vec2(0.0f, 1.0f));
    Step(10);

    // The stick has been fully pushed for ten frames, yet the body may not leave its place before
    // StartGame.
    EXPECT_LT(glm::length(Flat(seeker.transform().position())), 1e-4f);
    EXPECT_TRUE(hands->isPlaying());
    EXPECT_LT(glm::distance(holder->transform().position(), Vec3(0.0f, 3.0f, 0.0f)), 1e-3f);
    // The seeker takes the holder's whole rotation, pitch included.
    EXPECT_LT(math::Angle(seeker.transform().rotation(), holder->transform().rotation()), 1e-2f);

    // The stick is still held, so the walk begins without new input.
    seeker.StartGame();
    Step(10);
    EXPECT_GT(glm::length(Flat(seeker.transform().position())), 0.5f);
    EXPECT_EQ(seeker.state, Seeker::State::Start);
}

// The player walks round cages, not into them; the player's hider still frees the team-mate inside
// by walking up to the bars.
TEST_F(PlayerControl, CagesKeepThePlayersSeekerOutAndLetThePlayersHiderFreeByTouch) {
    Seeker& seeker = PlayerSeeker();
    Hider& caged = MakeHider(Vec3(0.0f, 0.0f, 3.0f));
    caged.GetCaught();
    seeker.StartGame();
    stick->Hold(Vec2(0.0f, 1.0f));  // straight at the cage
    // The smallest distance over all frames is kept, because a look at the end alone would miss a
    // seeker that had passed through the cage.
    float nearest = 1e9f;
    for (int i = 0; i < 100; ++i) {
        Step();
        nearest = std::min(nearest,
                           glm::length(Flat(seeker.transform().position() - caged.transform().position())));
    }
    EXPECT_GE(nearest, CageEffect::kRadius + CharacterTemplates::kBodyRadius - 0.05f);
    // Without this a seeker that never moved would pass the distance check too, from 3 units away.
    EXPECT_GT(Flat(seeker.transform().position()).z, 1.0f) << "it walked up to the cage";
}

TEST_F(PlayerControl, ThePlayersHiderFreesACagedTeamMateByWalkingUpToIt) {
    Hider& me = PlayerHider();
    // Reaches 0.2 past the cage's radius, so the rescue has to work from outside the bars.
    me.rescueDistance = CageEffect::kRadius + 0.2f;
    Hider& caged = MakeHider(Vec3(0.0f, 0.0f, 3.0f));
    caged.StartGame();
    caged.GetCaught();
    stick->Hold(Vec2(0.0f, 1.0f));
    // Ends at the release, or after 100 frames (2 seconds) if none comes, which the check below
    // then reports.
    for (int i = 0; i < 100 && caged.state == Hider::State::Caught; ++i)
        Step();
    EXPECT_NE(caged.state, Hider::State::Caught);
}

TEST_F(PlayerControl, PlayersSeekerCatchesEveryoneInReachInOneFrame) {
    Seeker& seeker = PlayerSeeker();
    Hider& first = MakeHider(Vec3(0.3f, 0.0f, 1.0f));
    // Made between the two in reach, so a scan that ended at the first hider too far away would
    // miss the last one. The distances are about 1.04, 4 and 1.24.
    Hider& beyond = MakeHider(Vec3(0.0f, 0.0f, 4.0f));
    Hider& second = MakeHider(Vec3(-0.3f, 0.0f, 1.2f));
    std::vector<Hider*> order;
    // Records each catch in the order it happens; subscribed before the start so that none is
    // missed.
    for (Hider* h : {&first, &beyond, &second})
        h->OnGetCaught.Subscribe([&order](Hider* c) { order.push_back(c); });
    seeker.StartGame();

    Step();

    EXPECT_EQ(order, (std::vector<Hider*>{&first, &second}));
    // Catching leaves the player's seeker in Start, so it can go on walking and catching.
    EXPECT_EQ(seeker.state, Seeker::State::Start);
}

}  // namespace
}  // namespace peekaboo::testing
