#include "game/match/MatchFeedback.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/WorldText.h"
#include "engine/ui/UiText.h"
#include "game/characters/CharacterManager.h"
#include "game/characters/Hider.h"
#include "game/data/UserData.h"
#include "game/match/CoinController.h"
#include "game/screens/CoinCounter.h"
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

}  // namespace
}  // namespace peekaboo
