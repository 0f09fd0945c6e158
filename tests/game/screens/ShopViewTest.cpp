/*
 * Exercises the skin shop through its buttons and compares what it shows with the stored
 * preferences and the coin balance. Ownership is kept as decimal digits in UnlockHider and
 * UnlockSeeker, with the units digit for skin 0, while HiderID and SeekerID hold the skin being
 * worn. Tests write these values and then call Open(), because opening is when the shop picks the
 * skin to view. Buying, watching an ad and selecting all end in the same preferences, and a
 * refusal ends in a toast.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRawImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/analytics/ServicesFixture.h"
#include "game/analytics/TrackerController.h"
#include "game/content/SkinLibrary.h"
#include "game/screens/ShopPreview.h"
#include "game/screens/ShopScreenBuilder.h"
#include "game/screens/ShopThumbnails.h"
#include "game/screens/ShopView.h"
#include "game/screens/ToastMessage.h"
#include "game/screens/UiTheme.h"

namespace peekaboo {
namespace {

class ShopViewTest : public testing::ServicesTest {
  protected:
    void SetUp() override {
        ServicesTest::SetUp();
        SceneObject& canvas = Create("Canvas");
        canvas.AddComponent<Canvas>();
        skins = SkinLibrary::LoadFile(SkinLibrary::DefaultPath());
        shop = ShopScreenBuilder::Build(canvas, skins);
        UserData::Load(false);
        // A value of 1 has just the units digit set, so skin 0 is owned and the others are locked
        // until a test stores more digits.
        Preferences::SetInt("UnlockHider", 1);
        Preferences::SetInt("UnlockSeeker", 1);
        // Tests compare the current toast with an exact message or with none, so one left from
        // earlier would spoil them.
        ToastMessage::Clear();
    }

    void Open() { shop->sceneObject().SetActive(true); }
    bool Press(const std::string& id) {
        UiButton* button = UiButton::Find(id);
        return button && button->Click();
    }
    // Looks at the whole parent chain, so an object that is active itself but sits under a hidden
    // parent counts as not shown; so does an empty reference.
    static bool Shown(const Ref<SceneObject>& object) { return object && object->ActiveInHierarchy(); }
    // buy, video, select, selected
    std::vector<bool> Buttons() const {
        return {Shown(shop->_btCash), Shown(shop->_btVideo), Shown(shop->_btSelect),
                Shown(shop->_btSelected)};
    }
    // Added up over both lists, this lets a test require that exactly one model is visible across
    // hiders and seekers.
    int ShownModels(const std::vector<Ref<SceneObject>>& models) const {
        int n = 0;
        for (const auto& m : models)
            n += Shown(m) ? 1 : 0;
        return n;
    }

    SkinLibrary skins;
    Ref<ShopView> shop;
};

// Same order as Buttons(): a locked skin offers buying and the video, an owned one offers select,
// and the worn one shows just the marker.
const std::vector<bool> kLocked{true, true, false, false};
const std::vector<bool> kOwned{false, false, true, false};
const std::vector<bool> kWorn{false, false, false, true};

TEST_F(ShopViewTest, LocksAndButtonsFollowTheUnlockedDigits) {
    ASSERT_GE(skins.hiders.size(), 5u);
    // Read from the right, 1011 means skins 0, 1 and 3 are owned and skin 2 is not. Skin 4 has no
    // digit at all and counts as locked.
    Preferences::SetInt("UnlockHider", 1011);
    Preferences::SetInt("HiderID", 1);
    Open();
    const std::vector<bool> locked{false, false, true, false, true};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(Press("shop.hider." + std::to_string(i)));
        EXPECT_EQ(Shown(shop->_imageLockHider[static_cast<size_t>(i)]), locked[static_cast<size_t>(i)]);
        // Being worn matters only for an unlocked skin: cell 1 shows the marker, cells 0 and 3
        // show select, and cells 2 and 4 show buy and video.
        EXPECT_EQ(Buttons(), locked[static_cast<size_t>(i)] ? kLocked : (i == 1 ? kWorn : kOwned));
        EXPECT_EQ(shop->_characterID, i);
        EXPECT_TRUE(Shown(shop->_listHider[static_cast<size_t>(i)]));
        EXPECT_EQ(ShownModels(shop->_listHider) + ShownModels(shop->_listSeeker), 1) << "one model on show";
        // The frame rims the viewed cell.
        const Vec2 frame = shop->_hightlight->ScreenArea().Center();
        const Vec2 cell = shop->_listAvatarHider[static_cast<size_t>(i)]->ScreenArea().Center();
        EXPECT_NEAR(frame.x, cell.x, 0.01f);
        EXPECT_NEAR(frame.y, cell.y, 0.01f);
    }
    // Skins beyond the digits of the stored number have to show their locks too.
    for (size_t i = 5; i < skins.hiders.size(); ++i)
        EXPECT_TRUE(Shown(shop->_imageLockHider[i])) << i;

    // Selecting an owned skin stores it and puts the marker in the button's place.
    ASSERT_TRUE(Press("shop.hider.3"));
    ASSERT_TRUE(Press("shop.select"));
    EXPECT_EQ(Preferences::GetInt("HiderID"), 3);
    EXPECT_EQ(Buttons(), kWorn);
    // Selecting changes which skin is worn and must leave the ownership digits alone.
    EXPECT_EQ(Preferences::GetInt("UnlockHider"), 1011);
}

TEST_F(ShopViewTest, BuyingTakesTwoHundredCoinsUnlocksAndSelects) {
    struct Case {
        int coins;
        bool bought;
    };
    // 200 and 199 sit on either side of the price: an exact balance buys and ends at 0, while one
    // coin less buys nothing.
    for (const Case c : {Case{250, true}, Case{200, true}, Case{199, false}}) {
        SCOPED_TRACE(c.coins);
        // A purchase in the previous round stored 101 and wore skin 2, so ownership and selection
        // are put back each time.
        Preferences::SetInt("UnlockHider", 1);
        Preferences::SetInt("HiderID", 0);
        ToastMessage::Clear();
        UserData::current->coin = c.coins;
        Open();
        ASSERT_TRUE(Press("shop.hider.2"));
        ASSERT_TRUE(Press("shop.buy"));
        EXPECT_EQ(UserData::current->coin, c.bought ? c.coins - 200 : c.coins);
        // Skin 2 is the hundreds digit, so buying it turns 1 into 1 + 100 = 101.
        EXPECT_EQ(Preferences::GetInt("UnlockHider"), c.bought ? 101 : 1);
        EXPECT_EQ(Preferences::GetInt("HiderID"), c.bought ? 2 : 0);
        EXPECT_EQ(Buttons(), c.bought ? kWorn : kLocked);
        EXPECT_EQ(shop->_coinText[0]->text, std::to_string(UserData::current->coin));
        EXPECT_EQ(ToastMessage::Current(),
                  c.bought ? std::nullopt
                           : std::optional<std::string>("Not enough coins! Play game to earn more coins!"));
        // Closed so that the next round's Open() activates the shop afresh and reads the reset
        // values.
        Press("shop.close");
    }
}

TEST_F(ShopViewTest, AnAdUnlocksTheSeekerSkinOnTheSeekerTabOrTellsThePlayer) {
    Create("Tracker").AddComponent<TrackerController>();
    CreateAdManager();
    mediation().settings().rewardDelay = 0.2;
    // Gives the tracker frames to become ready before the ad is watched; the analytics events are
    // checked at the end.
    Step(40);
    ASSERT_TRUE(Tracker::IsReady());
    // With no coins the unlock cannot have been paid for, so it must come from the ad.
    UserData::current->coin = 0;
    Open();
    ASSERT_TRUE(Press("shop.tab.seeker"));
    ASSERT_TRUE(Press("shop.seeker.3"));
    ASSERT_TRUE(Press("shop.video"));
    // Waits longer than the 0.2 second reward delay, so the reward is due before the ad is closed.
    StepSeconds(0.3);
    ASSERT_TRUE(mediation().Close());
    StepSeconds(0.4);
    // The reward arrives after the ad has run, and it must still go to the seeker side and to the
    // skin that was being viewed.
    EXPECT_FALSE(shop->_isHider);
    EXPECT_EQ(shop->_characterID, 3);
    EXPECT_EQ(Preferences::GetInt("SeekerID"), 3);
    // Skin 3 is the thousands digit: 1 + 1000 = 1001.
    EXPECT_EQ(Preferences::GetInt("UnlockSeeker"), 1001);
    EXPECT_EQ(Buttons(), kWorn);
    EXPECT_EQ(UserData::current->coin, 0);

    // From here no rewarded video can be filled, so the next press must end in a toast and leave
    // the digits as they are.
    mediation().settings().rewardedFill = 0.0;
    StepSeconds(3.0);
    ASSERT_TRUE(Press("shop.seeker.1"));
    ASSERT_TRUE(Press("shop.video"));
    EXPECT_EQ(ToastMessage::Current(), std::optional<std::string>("Rewarded video is not ready"));
    EXPECT_EQ(Preferences::GetInt("UnlockSeeker"), 1001);
    std::vector<std::string> outcomes;
    for (const AnalyticsEvent& e : analytics().events()) {
        std::string position, result;
        for (const AnalyticsParameter& p : e.parameters) {
            // Parameter values can hold other types; get_if gives null for those, and they are
            // passed over.
            const std::string* text = std::get_if<std::string>(&p.value);
            if (text && p.name == "status_Ad_position") position = *text;
            if (text && p.name == "status_result") result = *text;
        }
        if (position == "Unlock_Seeker") outcomes.push_back(result);
    }
    // Outcomes are gathered in event order, so this checks both that each attempt was reported
    // once and that the success came first.
    EXPECT_EQ(outcomes, (std::vector<std::string>{"_succeed", "_fail"}));
}

TEST_F(ShopViewTest, OpeningShowsTheSelectedHiderWithItsMarkerWhateverTabWasLeftAndRunsThePreview) {
    Preferences::SetInt("UnlockHider", 11);
    Preferences::SetInt("HiderID", 1);
    Open();
    // Leaves the shop on the other tab with a locked skin in view, the state that reopening has to
    // discard.
    Press("shop.tab.seeker");
    Press("shop.seeker.2");
    Press("shop.close");
    EXPECT_FALSE(shop->sceneObject().activeSelf());
    // The same camera pointer is checked while closed and again after reopening, so the preview
    // must be switched off and on, not rebuilt.
    const Camera* preview = shop->GetComponent<ShopPreview>()->camera.Get();
    EXPECT_FALSE(preview->isActiveAndEnabled()) << "no preview drawn while closed";

    Open();
    EXPECT_TRUE(shop->_isHider);
    EXPECT_EQ(shop->_characterID, 1);
    EXPECT_EQ(Buttons(), kWorn);
    EXPECT_TRUE(Shown(shop->_btHider));
    EXPECT_FALSE(Shown(shop->_btSeeker));
    EXPECT_TRUE(Shown(shop->_objHider));
    EXPECT_FALSE(Shown(shop->_objSeeker));
    EXPECT_TRUE(Shown(shop->_listHider[1]));
    EXPECT_EQ(ShownModels(shop->_listHider) + ShownModels(shop->_listSeeker), 1);
    EXPECT_TRUE(preview->isActiveAndEnabled());
    ASSERT_TRUE(preview->targetTexture);

    const Quat before = shop->_listHider[1]->transform().rotation();
    StepSeconds(1.0);
    EXPECT_NE(shop->_listHider[1]->transform().rotation(), before) << "the model turns";
}

// BUY goes grey while the balance cannot pay for a skin and gold once it can, without reopening;
// the grid's cells get their photographs from the skins' models while the shop is open.
TEST_F(ShopViewTest, BuyLooksUnaffordableWithTooFewCoinsAndTheCellsShowTheModels) {
    UserData::current->coin = 150;
    Open();
    ASSERT_TRUE(Press("shop.hider.3"));
    Step();
    const UiImage* face = shop->_btCash->GetComponent<UiImage>();
    ASSERT_TRUE(face);
    EXPECT_EQ(face->color, UiTheme::kOffColor);
    EXPECT_FALSE(shop->CanAfford());
    // Only the balance changes here, with no press and no reopening, so the colour and the coin
    // text must be refreshed by the shop's own frame update.
    UserData::current->coin = 200;
    Step();
    EXPECT_EQ(face->color, UiTheme::kGold) << "a balance that now pays lights the button";
    EXPECT_EQ(shop->_coinText[0]->text, "200");

    const ShopThumbnails* thumbnails = shop->GetComponent<ShopThumbnails>();
    ASSERT_TRUE(thumbnails);
    ASSERT_EQ(thumbnails->entries.size(), skins.hiders.size() + skins.seekers.size());
    // Allows one frame for each cell's photograph and two to spare.
    Step(static_cast<int>(thumbnails->entries.size()) + 2);
    EXPECT_TRUE(thumbnails->done());
    for (const ShopThumbnails::Entry& entry : thumbnails->entries) {
        EXPECT_TRUE(entry.image->enabled()) << "a cell still shows its stand-in";
        EXPECT_EQ(entry.image->texture, entry.picture);
        EXPECT_FALSE(entry.model->activeSelf()) << "a photographed model is put away";
    }
    EXPECT_FALSE(thumbnails->camera->enabled()) << "the camera stops once all are taken";
}

}  // namespace
}  // namespace peekaboo
