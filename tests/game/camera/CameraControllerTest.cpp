#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/AnimationController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "game/camera/CameraController.h"
#include "game/camera/DragEvent.h"
#include "game/characters/CageEffect.h"
#include "game/characters/CharacterManager.h"
#include "game/characters/Hider.h"
#include "game/characters/Seeker.h"
#include "support/EngineFixture.h"

namespace peekaboo {
namespace {

class CameraControllerTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneObject& cam = Create("GameCamera");
        rig = &cam.AddComponent<CameraController>();
        rig->_transform = Ref<SceneObject>(&cam);
        rig->_speedRotateCamera = 10.0f;
    }

    // A seeker facing the camera from 10 units ahead, with one skin, an eye point and a bite sound.
    Seeker& MakeSeeker() {
        SceneObject& body = Create("Seeker");
        body.transform().SetPosition(Vec3(0, 0, 10));
        SceneObject& skin = scene->CreateObject("Skin", &body);
        auto& animator =
            skin.AddComponent<AnimationController>(std::initializer_list<std::string_view>{"hit", "move"});
        SceneObject& eye = scene->CreateObject("Eye", &body);
        eye.transform().SetLocalPosition(Vec3(0, 3, -0.4f));
        auto& bite = body.AddComponent<AudioSource>();
        bite.clip = AudioClip::Create("bite", std::vector<float>(4410, 0.1f), 44100);
        Seeker& seeker = body.AddComponent<Seeker>();
        seeker.animator.push_back(Ref<AnimationController>(&animator));
        seeker._cameraPos = Ref<SceneObject>(&eye);
        seeker._audioBite = Ref<AudioSource>(&bite);
        rig->Setup(body, eye, seeker);
        return seeker;
    }

    CameraController* rig = nullptr;
};

float Wrapped(float degrees) {
    return math::DeltaAngle(0.0f, degrees);
}

TEST_F(CameraControllerTest, DragTurnsByPixelsTimesSensitivityTimesFrameTime) {
    struct Case {
        Vec2 from, to;
        float frameTime;
        float pitch, yaw;  // expected change, degrees
    };
    const Case cases[] = {
        {{500, 500}, {600, 500}, 0.02f, 0.0f, 20.0f},   // right turns right: 100 px x 10 x 0.02
        {{500, 500}, {400, 500}, 0.02f, 0.0f, -20.0f},  // left
        {{500, 500}, {500, 550}, 0.02f, -10.0f, 0.0f},  // up looks up (negative pitch)
        {{500, 500}, {500, 450}, 0.02f, 10.0f, 0.0f},   // down
        {{500, 500}, {600, 500}, 0.04f, 0.0f, 40.0f},   // a slower frame turns further
    };
    for (const Case& c : cases) {
        Transform& t = rig->sceneObject().transform();
        t.SetRotation(Quat(1, 0, 0, 0));
        rig->OnEventDown(c.from);
        Time::deltaTime = c.frameTime;
        rig->OnDrag(c.to);
        const Vec3 e = t.eulerAngles();
        EXPECT_NEAR(Wrapped(e.x), c.pitch, 1e-3f) << c.to.x << "," << c.to.y << " dt " << c.frameTime;
        EXPECT_NEAR(Wrapped(e.y), c.yaw, 1e-3f) << c.to.x << "," << c.to.y << " dt " << c.frameTime;
        EXPECT_EQ(rig->_firstPos, c.to) << "the next drag continues from here";
    }
}

TEST_F(CameraControllerTest, PitchIsNotClampedAtTheVertical) {
    Time::deltaTime = 0.02f;
    rig->OnEventDown(Vec2(500, 500));
    rig->OnDrag(Vec2(500, 1000));  // 500 px up at 10 deg/px/s: -100 degrees of pitch
    const Vec3 forward = rig->sceneObject().transform().forward();
    EXPECT_GT(forward.y, 0.9f) << "looking up";
    EXPECT_LT(forward.z, 0.0f) << "and past the vertical, towards the back";
}

TEST_F(CameraControllerTest, SteadyUpwardDragKeepsTurningOverTheTop) {
    Time::deltaTime = 0.02f;
    Transform& t = rig->sceneObject().transform();
    t.SetRotation(math::YawRotation(30.0f));
    const Vec3 flatForward = t.forward();
    rig->OnEventDown(Vec2(500, 0));
    // 50 px a drag: 10 degrees of pitch each, 150 degrees upward in all.
    for (int i = 1; i <= 15; ++i) {
        rig->OnDrag(Vec2(500, 50.0f * static_cast<float>(i)));
    }
    const Vec3 forward = t.forward();
    EXPECT_NEAR(forward.y, std::sin(30.0f * math::kDeg2Rad), 1e-3f) << "30 degrees above the back horizon";
    EXPECT_NEAR(glm::dot(Vec3(forward.x, 0, forward.z), flatForward), -std::cos(30.0f * math::kDeg2Rad),
                1e-3f);

    // A sideways drag up there still turns about the world's vertical.
    rig->OnDrag(Vec2(550, 750));
    EXPECT_NEAR(t.forward().y, forward.y, 1e-3f);
}

TEST_F(CameraControllerTest, DragAreaForwardsPressAndDrag) {
    auto& area = Create("DragArea").AddComponent<DragEvent>();
    area.cameraController = Ref<CameraController>(rig);
    Time::deltaTime = 0.02f;
    PointerEventData press;
    press.position = Vec2(100, 100);
    area.OnPointerDown(press);
    EXPECT_EQ(rig->_firstPos, Vec2(100, 100));
    PointerEventData drag;
    drag.position = Vec2(150, 100);
    area.OnDrag(drag);
    EXPECT_NEAR(Wrapped(rig->sceneObject().transform().eulerAngles().y), 10.0f, 1e-3f);
    area.OnPointerUp(drag);
    EXPECT_EQ(rig->_firstPos, Vec2(150, 100));
}

TEST_F(CameraControllerTest, FlightHidesTheBodyOnlyOnArrival) {
    SceneObject& body = Create("Body");
    const Vec3 target(2, 2, 3);
    const Quat facing = math::YawRotation(90.0f);
    rig->MoveToPlayer(target, facing, body);
    Step(49);
    EXPECT_TRUE(body.activeSelf()) << "still flying at 0.98 s";
    Step(2);
    EXPECT_FALSE(body.activeSelf());
    Transform& t = rig->sceneObject().transform();
    EXPECT_NEAR(math::Distance(t.position(), target), 0.0f, 1e-4f);
    EXPECT_NEAR(math::Angle(t.rotation(), facing), 0.0f, 0.05f);
}

TEST_F(CameraControllerTest, LoseSequenceTimingsAndDragLock) {
    Seeker& seeker = MakeSeeker();
    AnimationController& animator = *seeker.SeekerAnimator();
    AudioSource& bite = *seeker._audioBite;
    Step();  // the seeker starts and wears its skin
    rig->OnLose();
    EXPECT_TRUE(rig->_isLose);

    // Drags are ignored and leave the press position alone.
    const Vec2 pressed = rig->_firstPos;
    const Quat before = rig->sceneObject().transform().rotation();
    rig->OnDrag(Vec2(900, 900));
    EXPECT_EQ(rig->_firstPos, pressed);

    StepSeconds(0.5);  // turned to the point above the seeker
    const Vec3 aimDir = math::Normalized(Vec3(0, 3, 10) - Vec3(0));
    EXPECT_GT(glm::dot(rig->sceneObject().transform().forward(), aimDir), 0.999f);
    EXPECT_NE(rig->sceneObject().transform().rotation(), before);
    EXPECT_FALSE(animator.GetBool("hit"));

    StepSeconds(0.2);  // 0.7 s: the rush into the face has ended, the bite begins
    EXPECT_NEAR(
        math::Distance(rig->sceneObject().transform().position(), seeker._cameraPos->transform().position()),
        0.0f, 1e-3f);
    EXPECT_TRUE(animator.GetBool("hit"));
    EXPECT_FALSE(bite.isPlaying());

    StepSeconds(0.42);  // 1.12 s
    EXPECT_FALSE(bite.isPlaying());
    StepSeconds(0.06);  // 1.18 s
    EXPECT_TRUE(bite.isPlaying()) << "the bite sounds 1.15 s after the catch";

    StepSeconds(0.68);  // 1.86 s
    EXPECT_NE(seeker.state, Seeker::State::Look);
    EXPECT_TRUE(animator.GetBool("hit"));
    StepSeconds(0.1);  // 1.96 s
    EXPECT_EQ(seeker.state, Seeker::State::Look) << "back to looking 1.9 s after the catch";
    EXPECT_FALSE(animator.GetBool("hit"));

    // Still locked until the level is cleared; then a fresh press starts a new drag.
    rig->OnDrag(Vec2(0, 0));
    EXPECT_EQ(rig->_firstPos, pressed);
    rig->OnClear();
    rig->OnEventDown(Vec2(10, 10));
    Time::deltaTime = 0.02f;
    const float yaw = rig->sceneObject().transform().eulerAngles().y;
    rig->OnDrag(Vec2(20, 10));
    EXPECT_NEAR(math::DeltaAngle(yaw, rig->sceneObject().transform().eulerAngles().y), 2.0f, 1e-2f);
}

TEST_F(CameraControllerTest, ClearingTheLevelEndsTheLoseSequenceBeforeItReachesTheNextSeeker) {
    Seeker& old = MakeSeeker();
    Step();
    rig->OnLose();
    StepSeconds(1.6);  // the bite is held; a quick replay clears the level now
    rig->OnClear();
    SceneObject::Destroy(old.sceneObject());
    Seeker& next = MakeSeeker();
    Step();
    ASSERT_EQ(next.state, Seeker::State::Start);
    next.SeekerAnimator()->SetBool("hit", true);
    StepSeconds(1.0);
    EXPECT_EQ(next.state, Seeker::State::Start) << "the new level's seeker waits on its start screen";
    EXPECT_TRUE(next.SeekerAnimator()->GetBool("hit"));

    // A clear during the turn, before the rush has begun, stops that too.
    rig->OnLose();
    StepSeconds(0.2);
    rig->OnClear();
    StepSeconds(2.0);
    EXPECT_EQ(next.state, Seeker::State::Start);
    EXPECT_TRUE(next.SeekerAnimator()->GetBool("hit"));
}

TEST_F(CameraControllerTest, LoseSequenceSurvivesTheSeekerGoingAway) {
    Seeker& seeker = MakeSeeker();
    Step();
    rig->OnLose();
    StepSeconds(0.8);
    SceneObject::Destroy(seeker.sceneObject());
    StepSeconds(1.5);  // the routine's later steps find no seeker and do nothing
    EXPECT_TRUE(rig->_isLose);
}

// A hider caught near the seeker's eye when the player's hider is caught: where the rush into the
// seeker's face ends, relative to the eye, and whether the view may end there.
struct CageNearTheEye {
    const char* name;
    Vec3 offset;  // the caught hider's feet from the point below the eye
    bool isPlayer;
};

class LoseSequenceEnd : public CameraControllerTest, public ::testing::WithParamInterface<CageNearTheEye> {};

TEST_P(LoseSequenceEnd, NeverEndsInsideACaughtHider) {
    const CageNearTheEye& c = GetParam();
    Seeker& seeker = MakeSeeker();
    // The eye at a hider's head height, a little in front of the seeker.
    seeker._cameraPos->transform().SetLocalPosition(Vec3(0.0f, 1.35f, -1.0f));
    const Vec3 eye = seeker._cameraPos->transform().position();
    SceneObject& body = Create("Caught");
    body.transform().SetPosition(Vec3(eye.x, 0.0f, eye.z) + c.offset);
    Hider& caught = body.AddComponent<Hider>();
    caught.isPlayer = c.isPlayer;
    caught.state = Hider::State::Caught;
    CharacterManager::Instance().hiders.push_back(Ref<Hider>(caught));
    Step();
    rig->OnLose();
    StepSeconds(1.0);
    const Vec3 end = rig->sceneObject().transform().position();
    const Vec3 d = end - body.transform().position();
    const float apart = glm::length(Vec2(d.x, d.z));
    const bool inTheWay = !c.isPlayer &&
                          eye.y - c.offset.y < CageEffect::kHeight + CameraController::kCageClearance &&
                          glm::length(Vec2(c.offset.x, c.offset.z)) < CageEffect::kRadius + 0.15f;
    if (inTheWay) {
        EXPECT_GE(apart, CageEffect::kRadius + CameraController::kCageClearance - 1e-3f);
        EXPECT_NEAR(end.y, eye.y, 1e-3f) << "only pushed sideways";
    } else {
        EXPECT_LT(math::Distance(end, eye), 1e-3f) << "the eye itself, with nothing in the way";
    }
}

INSTANTIATE_TEST_SUITE_P(Cages, LoseSequenceEnd,
                         ::testing::Values(CageNearTheEye{"OnTheEye", {0, 0, 0}, false},
                                           CageNearTheEye{"BesideTheEye", {0.3f, 0, 0.1f}, false},
                                           CageNearTheEye{"BetweenEyeAndSeeker", {0, 0, 0.4f}, false},
                                           CageNearTheEye{"ClearOfTheEye", {0.8f, 0, 0}, false},
                                           CageNearTheEye{"BelowTheEye", {0, -1.0f, 0}, false},
                                           CageNearTheEye{"ThePlayersOwnHider", {0, 0, 0}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace peekaboo
