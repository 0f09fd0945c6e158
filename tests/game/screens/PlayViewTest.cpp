/*
 * These tests drive the play screen's view by hand and read back its texts, colours, bar fill and
 * active flags. The fixture builds the screen under a fresh canvas, gives it a real audio source
 * for the low-time warning and runs one frame, so a test starts from a view that is awake.
 * OnGameStart sets the mode and match length, then SetTime feeds in the seconds left; the last
 * second seen survives from one match to the next, so call order decides whether the warning
 * starts. The hearing mark is instead worked out during a frame from the camera and the seeker, so
 * those tests call Step before reading it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "engine/ui/VirtualJoystick.h"
#include "game/characters/Seeker.h"
#include "game/screens/PlayScreenBuilder.h"
#include "game/screens/PlayView.h"
#include "game/screens/TextMeshCountdown.h"
#include "support/EngineFixture.h"

namespace peekaboo {
namespace {

// The display as the game scene lays it out, with a warning sound that can be heard playing.
class PlayViewTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneObject& canvasObject = Create("Canvas");
        canvasObject.AddComponent<Canvas>();
        PlayScreenBuilder::Screen screen = PlayScreenBuilder::Build(canvasObject);
        view = screen.view.Get();
        auto& warning = Create("Warning").AddComponent<AudioSource>();
        // The tests ask whether the clip is playing straight after SetTime, with no frame in
        // between, so it cannot run out before the check.
        warning.clip = AudioClip::Create("tick", std::vector<float>(44100, 0.1f), 44100);
        // The source is assigned before the view is activated and stepped, so its first frame
        // already has a sound to work with.
        view->audioSource10s = Ref<AudioSource>(&warning);
        view->sceneObject().SetActive(true);
        Step();
    }

    const std::string& TimeText() const { return view->textTime->text; }
    // The index is not range-checked here; the tests stay within the six marks, 0 to 5.
    Color MarkColor(int i) const { return view->imagesCount[static_cast<size_t>(i)]->color; }
    bool Warned() const { return view->audioSource10s->isPlaying(); }

    // Borrowed from the scene that SetUp builds, and fetched again for each test.
    PlayView* view = nullptr;
};

TEST_F(PlayViewTest, TimerTextCountsDownWithTheWarningAtNineSeconds) {
    for (GameMode mode : {GameMode::Hide, GameMode::Seek}) {
        // Each mode starts from a shown second of 0, so the 0:30 expected next must come from
        // OnGameStart itself.
        view->timeInSecond = 0;
        view->SetTime(0.0f);  // the last match ended at 0:00
        view->OnGameStart(mode, 30.0f);
        EXPECT_EQ(TimeText(), "0:30") << "the first frame of the timer shows the level's time";
        // Seconds are cut down to whole ones, so 30.23 reads 30. The fill would be 30.23 / 30,
        // just over 1, without the clamp.
        view->SetTime(30.23f);
        EXPECT_EQ(TimeText(), "0:30");
        EXPECT_NEAR(view->imageTimeProgress->fillAmount(), 1.0f, 1e-6f)
            << "the fill is clamped to a full bar";
        view->SetTime(15.0f);
        EXPECT_NEAR(view->imageTimeProgress->fillAmount(), 0.5f, 1e-6f);
        // 10.5 still counts as second 10, and 9.99 as second 9. The warning starts on that step
        // from 10 to 9, not when ten seconds are left.
        view->SetTime(10.5f);
        EXPECT_EQ(TimeText(), "0:10");
        EXPECT_FALSE(Warned());
        EXPECT_EQ(view->textTime->color, PlayView::kWhite);
        view->SetTime(9.99f);
        EXPECT_EQ(TimeText(), "0:09");
        EXPECT_TRUE(Warned());
        // Text and bar take the same warning colour, and the mode picks it.
        const Color warn = mode == GameMode::Seek ? PlayView::kRed : PlayView::kGreen;
        EXPECT_EQ(view->textTime->color, warn);
        EXPECT_EQ(view->imageTimeProgress->color, warn);
        view->SetTime(0.0f);
        EXPECT_EQ(TimeText(), "0:00");
        view->OnGameEnd();
        EXPECT_FALSE(Warned()) << "the warning stops with the match";
    }
}

// The seconds follow a fixed "0:", so 75.2 reads 0:75 and not 1:15. The warning needs the
// remembered second to be above nine and the new one to be nine or less.
TEST_F(PlayViewTest, MinutesAreNotFormattedAndTheWarningNeedsACrossing) {
    view->OnGameStart(GameMode::Hide, 75.0f);
    view->SetTime(75.2f);
    EXPECT_EQ(TimeText(), "0:75");

    // A match whose first second is below ten: no crossing, no warning, once the last shown
    // second is low too.
    view->SetTime(3.0f);
    // The drop from 75 to 3 is itself a crossing and starts the sound. It is stopped by hand, or
    // the check below would hear this old warning instead of a new one.
    view->audioSource10s->Stop();
    view->OnGameStart(GameMode::Hide, 8.0f);
    view->SetTime(8.2f);
    EXPECT_EQ(TimeText(), "0:08");
    EXPECT_FALSE(Warned());
    // The drop to 3 had also coloured the text, so white here shows that the new match put the
    // colour back.
    EXPECT_EQ(view->textTime->color, PlayView::kWhite);

    // The second left over from an earlier match above nine makes it warn.
    view->SetTime(40.0f);
    // Starting a match shows its own time but keeps the remembered second. That is still 40 here,
    // so 8.2 counts as a fall from 40 to 8.
    view->OnGameStart(GameMode::Hide, 8.0f);
    view->SetTime(8.2f);
    EXPECT_TRUE(Warned());
}

TEST_F(PlayViewTest, SameSecondLeavesTheTextAlone) {
    view->OnGameStart(GameMode::Seek, 30.0f);
    view->SetTime(20.9f);
    // A planted text shows whether SetTime writes: 20.9 and 20.1 are both second 20, so the label
    // must be left as it is while the fill goes on to 0.67.
    view->textTime->text = "marker";
    view->SetTime(20.1f);
    EXPECT_EQ(TimeText(), "marker");
    EXPECT_NEAR(view->imageTimeProgress->fillAmount(), 20.1f / 30.0f, 1e-5f) << "the bar still moves";
}

TEST_F(PlayViewTest, CaughtMarksLightFromTheLeftInTheModesColour) {
    const Color idle = view->colorCountDefault;
    EXPECT_EQ(MarkColor(0), idle) << "the idle colour is the first mark's when the view wakes";
    struct Case {
        GameMode mode;
        Color lit;
    };
    for (const Case& c : {Case{GameMode::Hide, PlayView::kYellow}, Case{GameMode::Seek, PlayView::kGreen}}) {
        view->SetCount(0, true);
        view->OnGameStart(c.mode, 30.0f);
        // The number counts marks from one: 1 lights index 0 and 2 lights index 1. Passing 2 with
        // false puts index 1 back to idle and leaves index 0 lit.
        view->SetCount(1, true);
        view->SetCount(2, true);
        EXPECT_EQ(MarkColor(0), c.lit);
        EXPECT_EQ(MarkColor(1), c.lit);
        EXPECT_EQ(MarkColor(2), idle);
        view->SetCount(2, false);  // a rescue dims the highest lit mark
        EXPECT_EQ(MarkColor(1), idle);
        EXPECT_EQ(MarkColor(0), c.lit);
        view->SetCount(7, true);  // past the marks: nothing to light, nothing breaks
        // Zero is a reset. It returns all six marks to idle even though the flag says true.
        view->SetCount(0, true);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(MarkColor(i), idle);
    }
}

TEST_F(PlayViewTest, MinCaughtMarksTheSlotsNotNeeded) {
    // The overlay is found by position, as the second child of the mark's parent, so this depends
    // on the order in which the builder adds the children of a slot.
    auto overlayShown = [this](int i) {
        return view->imagesCount[static_cast<size_t>(i)]
            ->transform()
            .parent()
            ->GetChild(1)
            .sceneObject()
            .activeSelf();
    };
    // With 2 needed, slots 0 and 1 stay clear and slots 2 to 5 are covered. Going on to 6 and then
    // 0 shows that a later call both removes overlays and puts them back.
    view->SetMinCaught(2);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(overlayShown(i), i >= 2) << i;
    view->SetMinCaught(6);
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(overlayShown(i)) << i;
    view->SetMinCaught(0);
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(overlayShown(i)) << i;
}

TEST_F(PlayViewTest, CountdownPanelAndTopBarTakeTurns) {
    // The panel has no field of its own in this test; it is reached as the parent of the digit.
    SceneObject& panel = view->textCountdown->transform().parent()->sceneObject();
    view->OnGameStart(GameMode::Hide, 30.0f);
    view->OnStartCountdown();
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_FALSE(view->topObject->activeSelf());

    view->SetCoutdownTime(3, false);
    EXPECT_EQ(view->textCountdown->text, "3");
    EXPECT_EQ(view->textCountdown->transform().localScale(), Vec3(1.0f));
    // With true the digit jumps to 1.5 within the call, before a frame has run. With false, as
    // above, it stays at 1.
    view->SetCoutdownTime(2, true);
    EXPECT_EQ(view->textCountdown->text, "2");
    EXPECT_EQ(view->textCountdown->transform().localScale(), Vec3(1.5f)) << "the digit pops";
    // 0.4 s is a little longer than the shrink, so the scale is read at rest.
    StepSeconds(0.4);
    EXPECT_NEAR(view->textCountdown->transform().localScale().x, 1.0f, 1e-4f) << "and settles within 0.35 s";

    view->OnFinishCountdown();
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_TRUE(view->topObject->activeSelf());
    EXPECT_TRUE(view->joystick->sceneObject().activeSelf()) << "the stick is up during the match";
    view->OnGameEnd();
    EXPECT_FALSE(view->topObject->activeSelf());
    EXPECT_FALSE(view->isPlaying);
    EXPECT_FALSE(view->joystick->sceneObject().activeSelf());
}

TEST_F(PlayViewTest, HearingMarkFollowsAListeningSeeker) {
    SceneObject& cameraObject = Create("Camera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.SetAspect(1080.0f / 1920.0f);
    view->cameraGameplay = Ref<Camera>(&camera);
    SceneObject& seekerObject = Create("Seeker");
    Seeker& seeker = seekerObject.AddComponent<Seeker>();
    // The mark point lies 3.5 above the seeker, so -3.5 brings it to height 0, straight ahead of a
    // camera at the origin. That is the middle of the view, where the anchored position is zero.
    seekerObject.transform().SetPosition(Vec3(0.0f, -3.5f, 10.0f));  // its mark point dead ahead
    view->seeker = Ref<Seeker>(&seeker);
    SceneObject& mark = view->rectTransformSeekerHear->sceneObject();

    view->OnGameStart(GameMode::Hide, 30.0f);
    Step();
    EXPECT_FALSE(mark.activeSelf());
    seeker.ToHearState();
    Step();
    EXPECT_TRUE(mark.activeSelf());
    EXPECT_TRUE(view->isSeekerHearing);
    EXPECT_NEAR(glm::length(view->rectTransformSeekerHear->anchoredPosition), 0.0f, 1e-2f);

    const Vec3 right = seekerObject.transform().position() + Vec3(2.0f, 0.0f, 0.0f);
    seekerObject.transform().SetPosition(right);
    Step();
    // Viewport coordinates run from 0 to 1 with 0.5 in the middle. Taking off the half and
    // multiplying by the canvas size gives the offset from the canvas centre.
    const Vec3 v = camera.WorldToViewportPoint(right + Vec3(0.0f, 3.5f, 0.0f));
    EXPECT_NEAR(view->rectTransformSeekerHear->anchoredPosition.x, (v.x - 0.5f) * view->canvasSize.x, 1e-2f);
    EXPECT_GT(view->rectTransformSeekerHear->anchoredPosition.x, 0.0f);

    // The match ends while it listens: the mark stays until a frame of play without listening.
    view->OnGameEnd();
    seeker.ToLookState();
    Step();
    EXPECT_TRUE(mark.activeSelf());
    view->OnGameStart(GameMode::Hide, 30.0f);
    Step();
    EXPECT_FALSE(mark.activeSelf());
    EXPECT_FALSE(view->isSeekerHearing);
}

// Behind the camera the projection comes out mirrored; the mark goes where it says, unclamped.
TEST_F(PlayViewTest, HearingMarkBehindTheCameraIsPlacedAsProjected) {
    SceneObject& cameraObject = Create("Camera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.SetAspect(1080.0f / 1920.0f);
    view->cameraGameplay = Ref<Camera>(&camera);
    SceneObject& seekerObject = Create("Seeker");
    Seeker& seeker = seekerObject.AddComponent<Seeker>();
    // Negative z is behind this unturned camera, and positive x is to its right.
    const Vec3 behind(4.0f, -2.0f, -6.0f);
    seekerObject.transform().SetPosition(behind);
    view->seeker = Ref<Seeker>(&seeker);
    view->OnGameStart(GameMode::Seek, 30.0f);
    seeker.ToHearState();
    Step();

    // Dividing by a negative depth turns the sign of x around, so a point on the right gets a
    // viewport x below 0.5 and a negative offset.
    const Vec3 v = camera.WorldToViewportPoint(behind + Vec3(0.0f, PlayView::kHearMarkHeight, 0.0f));
    ASSERT_LT(v.z, 0.0f) << "the point is behind the camera";
    EXPECT_TRUE(view->rectTransformSeekerHear->sceneObject().activeSelf());
    const Vec2 at = view->rectTransformSeekerHear->anchoredPosition;
    EXPECT_NEAR(at.x, (v.x - 0.5f) * view->canvasSize.x, 1e-2f);
    EXPECT_NEAR(at.y, (v.y - 0.5f) * view->canvasSize.y, 1e-2f);
    EXPECT_LT(at.x, 0.0f) << "a seeker behind to the right lands on the left";
}

TEST_F(PlayViewTest, SceneCountdownTextFacesAwayFromTheView) {
    SceneObject& cameraObject = Create("Camera");
    // The camera is turned on two axes so that a text left in its default pose fails: its dot
    // product would be about 0.6.
    cameraObject.transform().SetRotation(math::Euler(20.0f, 130.0f, 0.0f));
    SceneObject& textObject = Create("CountdownText");
    auto& countdown = textObject.AddComponent<TextMeshCountdown>();
    countdown.cameraTransform = Ref<SceneObject>(&cameraObject);
    countdown.textMesh = Ref<WorldText>(&textObject.AddComponent<WorldText>());
    Step();
    // Above 0.9999 the text's forward is within about one degree of the reverse of the camera's.
    EXPECT_GT(glm::dot(textObject.transform().forward(), -cameraObject.transform().forward()), 0.9999f);
    countdown.SetCoutdownTime(3, true);
    EXPECT_EQ(countdown.textMesh->text, "3");
}

}  // namespace
}  // namespace peekaboo
