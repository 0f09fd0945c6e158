#include "game/match/MatchFeedback.h"

#include <gtest/gtest.h>

#include <string>
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/characters/CharacterManager.h"
#include "game/characters/Hider.h"
#include "game/data/UserData.h"
#include "game/match/CoinController.h"
#include "game/screens/CoinCounter.h"
#include "game/screens/MomentScreenBuilder.h"
#include "game/screens/MomentView.h"
#include "support/EngineFixture.h"

namespace peekaboo {
namespace {

class MatchFeedbackTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        UserData::current = std::make_shared<UserData>();
        UserData::current->coin = 10;
        SceneObject& eye = Create("Camera");
        eye.transform().SetPosition({0, 3, -10});
        camera = &eye.AddComponent<Camera>();
        SceneObject& rosterObject = Create("CharacterManager");
        roster = &rosterObject.AddComponent<CharacterManager>();
        roster->dontDestroyOnLoad = false;
        SceneObject& body = Create("Hider");
        body.transform().SetPosition({4, 0, 2});
        hider = &body.AddComponent<Hider>();
        roster->hiders.push_back(Ref<Hider>(hider));
        feedback = &Create("Feedback").AddComponent<MatchFeedback>();
        feedback->camera = Ref<Camera>(camera);
        Step();
    }

    const WorldText* OnlyPopup() {
        const auto shown = feedback->ShownPopups();
        return shown.size() == 1 ? shown.front() : nullptr;
    }

    Camera* camera = nullptr;
    CharacterManager* roster = nullptr;
    Hider* hider = nullptr;
    MatchFeedback* feedback = nullptr;
};

// A catch that pays: "+5" over the hider's head, a shake of the view that settles back, and the
// pop-up gone again a little later.
TEST_F(MatchFeedbackTest, ACatchPopsItsPayOverTheHiderAndShakesTheView) {
    hider->state = Hider::State::Caught;
    UserData::current->coin += 5;
    Step();
    const WorldText* popup = OnlyPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->text, "+5");
    const Vec3 at = popup->transform().position();
    EXPECT_NEAR(at.x, 4.0f, 0.01f);
    EXPECT_NEAR(at.z, 2.0f, 0.01f);
    EXPECT_GT(at.y, 1.8f);
    EXPECT_TRUE(feedback->shaking());
    EXPECT_GT(glm::length(camera->viewOffset), 0.0f);
    StepSeconds(MatchFeedback::kPopupSeconds + 0.1);
    EXPECT_TRUE(feedback->ShownPopups().empty());
    EXPECT_FALSE(feedback->shaking());
    EXPECT_EQ(camera->viewOffset, Vec3{0.0f});
}

// A catch that pays nothing (a computer seeker's) still shakes but shows no "+N"; a spend shows
// nothing either.
TEST_F(MatchFeedbackTest, NoPayNoPopup) {
    hider->state = Hider::State::Caught;
    Step();
    EXPECT_TRUE(feedback->ShownPopups().empty());
    EXPECT_TRUE(feedback->shaking());
    UserData::current->coin -= 3;
    Step();
    EXPECT_TRUE(feedback->ShownPopups().empty());
}

// A coin the player picks up pops "+1" where the coin was; a computer character's pickup does not
// count as the place of a pay.
TEST_F(MatchFeedbackTest, APickedUpCoinPopsWhereItWas) {
    SceneObject& coinObject = Create("Coin");
    coinObject.transform().SetPosition({-3, 0, 5});
    CoinController& coin = coinObject.AddComponent<CoinController>();
    Hider& player = Create("Player").AddComponent<Hider>();
    player.isPlayer = true;
    CoinController::CoinCollectedEvent.Invoke(&player, &coin);
    UserData::current->coin += 1;
    Step();
    const WorldText* popup = OnlyPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->text, "+1");
    EXPECT_NEAR(popup->transform().position().x, -3.0f, 0.01f);
    EXPECT_NEAR(popup->transform().position().z, 5.0f, 0.01f);
    EXPECT_FALSE(feedback->shaking());
}

// The running display's counter follows the balance.
TEST_F(MatchFeedbackTest, TheCoinCounterFollowsTheBalance) {
    SceneObject& top = Create("Top");
    Ref<CoinCounter> counter = CoinCounter::Build(top);
    Step();
    EXPECT_EQ(counter->text->text, "10");
    UserData::current->coin = 17;
    Step();
    EXPECT_EQ(counter->text->text, "17");
    EXPECT_EQ(counter->shown(), 17);
}

// The moments layer over the display: a catch stamps "CAUGHT!" in Seek mode and flies its pay to
// the counter; a freed hider stamps "RESCUED!" in Hide mode; each word goes again after a while.
TEST_F(MatchFeedbackTest, CatchesAndRescuesStampTheirWordAndCoinsFlyToTheCounter) {
    SceneObject& canvas = Create("Canvas");
    canvas.AddComponent<Canvas>();
    Ref<MomentView> moments = MomentScreenBuilder::Build(canvas);
    SceneObject& top = Create("Top");
    top.AddComponent<Canvas>();
    Ref<CoinCounter> counter = CoinCounter::Build(top);
    moments->coinTarget = Ref<UiRect>(counter->GetComponent<UiRect>());
    feedback->moments = moments;
    hider->transform().SetPosition({0, 0, -2});  // before the eye
    camera->transform().SetPosition({0, 2, -10});

    struct Case {
        GameMode mode;
        Hider::State to;
        const char* word;  // nullptr: none
    };
    const Case cases[] = {{GameMode::Seek, Hider::State::Caught, "CAUGHT!"},
                          {GameMode::Seek, Hider::State::Idle, nullptr},
                          {GameMode::Hide, Hider::State::Caught, nullptr},
                          {GameMode::Hide, Hider::State::Idle, "RESCUED!"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(GameModeName(c.mode)) + " to " + std::to_string(static_cast<int>(c.to)));
        moments->Clear();
        feedback->soloMode = c.mode;
        hider->state = c.to;
        Step();
        EXPECT_EQ(moments->stampShown(), c.word != nullptr);
        if (c.word) {
            EXPECT_EQ(moments->stamp->text, c.word);
        }
        StepSeconds(MomentView::kStampSeconds + 0.1);
        EXPECT_FALSE(moments->stampShown());
    }

    // A pay: "+5" starts where it was earned and lands on the counter.
    hider->state = Hider::State::Idle;
    Step();
    hider->state = Hider::State::Caught;
    UserData::current->coin += 5;
    Step();
    ASSERT_EQ(moments->flyingCoins(), 1);
    const MomentView::Flyer* flyer = nullptr;
    for (const auto& f : moments->flyers)
        if (f.age >= 0.0f) flyer = &f;
    ASSERT_TRUE(flyer);
    EXPECT_EQ(flyer->text->text, "+5");
    const Vec2 start = flyer->rect->ScreenPosition();
    const Vec3 v = camera->WorldToViewportPoint(hider->transform().position() + Vec3(0, 2.4f, 0));
    // (The catch's shake moves the view a little meanwhile.)
    EXPECT_NEAR(start.x, v.x * static_cast<float>(Screen::width()), 40.0f);
    EXPECT_NEAR(start.y, v.y * static_cast<float>(Screen::height()), 40.0f);
    const Vec2 target = counter->GetComponent<UiRect>()->ScreenPosition();
    StepSeconds(MomentView::kFlySeconds * 0.9);
    ASSERT_EQ(moments->flyingCoins(), 1);
    EXPECT_LT(glm::length(flyer->rect->ScreenPosition() - target), 0.25f * glm::length(start - target))
        << "it ends on the counter";
    StepSeconds(0.2);
    EXPECT_EQ(moments->flyingCoins(), 0);
}

}  // namespace
}  // namespace peekaboo
