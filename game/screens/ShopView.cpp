/*
 * Runs the open shop around one piece of state: the role and skin id being viewed, held in
 * _isHider and _characterID. Tab presses, cell presses, purchases and selections go through Click,
 * where ShowTab records that pair and switches models, locks and highlight, and ShowButtons picks
 * the matching buttons. Ownership and selection live in SkinStore and coins in UserData; the view
 * reads them afresh on each redraw, so a change is shown by calling Click or RefreshCoins after
 * it.
 */
#include "game/screens/ShopView.h"

#include "engine/ui/UiImage.h"
#include "game/screens/UiTheme.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/ads/AdManager.h"
#include "game/analytics/AppEventTracker.h"
#include "game/characters/CharacterManager.h"
#include "game/characters/Hider.h"
#include "game/characters/Seeker.h"
#include "game/data/UserData.h"
#include "game/screens/ToastMessage.h"

namespace peekaboo {

namespace {

// Turns an empty reference into null, which ActiveObj ignores, so callers need no check of their
// own.
SceneObject* Get(const Ref<SceneObject>& ref) {
    return ref ? ref.Get() : nullptr;
}

// Bounds-checked lookup: a negative id or one past the end gives null. The pointer refers into the
// list and lasts only while the list is unchanged.
template <typename T>
const T* At(const std::vector<T>& list, std::int32_t i) {
    return i >= 0 && static_cast<size_t>(i) < list.size() ? &list[static_cast<size_t>(i)] : nullptr;
}

}  // namespace

// Compares with the state in the hierarchy, not the object's own flag. Under a sleeping parent, a
// request to hide does nothing and the own flag may stay on, so a parent must be woken before its
// children are hidden.
void ShopView::ActiveObj(SceneObject* obj, bool isActive) {
    if (obj && obj->ActiveInHierarchy() != isActive) obj->SetActive(isActive);
}

// Gathers pointers to one role's members, so ShowTab can treat both roles with the same code. They
// point into this view and must not outlive it.
ShopView::Tab ShopView::TabOf(SkinRole role) const {
    if (role == SkinRole::Hider)
        return Tab{role, &_btHider, &_objHider, &_listHider, &_listAvatarHider, &_imageLockHider};
    return Tab{role, &_btSeeker, &_objSeeker, &_listSeeker, &_listAvatarSeeker, &_imageLockSeeker};
}

// Each opening starts on the hider tab with the skin in use, whatever was viewed before. That skin
// is already selected, so the buttons are set directly to SELECTED.
void ShopView::OnEnable() {
    RefreshCoins();
    const std::int32_t id = SkinStore::Selected(SkinRole::Hider);
    ShowTab(SkinRole::Hider, id);
    ActiveObj(Get(_btCash), false);
    ActiveObj(Get(_btVideo), false);
    ActiveObj(Get(_btSelect), false);
    ActiveObj(Get(_btSelected), true);
}

void ShopView::ClickButtonHider() {
    ClickHider(SkinStore::Selected(SkinRole::Hider));
}

void ShopView::ClickButtonSeeker() {
    ClickSeeker(SkinStore::Selected(SkinRole::Seeker));
}

void ShopView::ClickHider(std::int32_t id) {
    Click(SkinRole::Hider, id);
}

void ShopView::ClickSeeker(std::int32_t id) {
    Click(SkinRole::Seeker, id);
}

void ShopView::Click(SkinRole role, std::int32_t id) {
    ShowTab(role, id);
    ShowButtons(role, id);
}

// An id outside the list still switches the tab, but logs a warning, leaves the highlight where it
// was and shows no model.
void ShopView::ShowTab(SkinRole role, std::int32_t id) {
    const Tab shown = TabOf(role);
    const Tab hidden = TabOf(role == SkinRole::Hider ? SkinRole::Seeker : SkinRole::Hider);
    _isHider = role == SkinRole::Hider;
    _characterID = id;

    ActiveObj(Get(*shown.marker), true);
    ActiveObj(Get(*shown.content), true);
    ActiveObj(Get(*hidden.marker), false);
    ActiveObj(Get(*hidden.content), false);
    // The lists' containers first: ActiveObj goes by what is seen, parents included.
    auto container = [](const Tab& tab) -> SceneObject* {
        // A role without skins has no first model and so no container to find; the null is
        // ignored.
        const Ref<SceneObject>* first = At(*tab.models, 0);
        if (!first || !*first) return nullptr;
        Transform* parent = (*first)->transform().parent();
        return parent ? &parent->sceneObject() : nullptr;
    };
    ActiveObj(container(shown), true);
    ActiveObj(container(hidden), false);

    for (const Ref<SceneObject>& lock : *shown.locks)
        ActiveObj(Get(lock), true);
    for (size_t i = 0; i < shown.locks->size(); ++i) {
        if (SkinStore::IsUnlocked(role, static_cast<int>(i))) ActiveObj(Get((*shown.locks)[i]), false);
    }

    const Ref<UiRect>* cell = At(*shown.cells, id);
    // Matched by screen position because the highlight hangs under the card and the cells under
    // their grid.
    if (_hightlight && cell && *cell) _hightlight->SetScreenPosition((*cell)->ScreenArea().Center());
    if (!cell) Log::Warning("The shop has no {} skin {}", SkinStore::RoleName(role), id);

    // Both roles are cleared, since a model left on under a sleeping container would reappear when
    // its tab returns.
    for (const Tab& tab : {shown, hidden}) {
        for (const Ref<SceneObject>& model : *tab.models)
            ActiveObj(Get(model), false);
    }
    if (const Ref<SceneObject>* model = At(*shown.models, id)) ActiveObj(Get(*model), true);
}

// Three outcomes: not owned shows buy and ad, owned shows SELECT, owned and in use shows SELECTED.
void ShopView::ShowButtons(SkinRole role, std::int32_t id) {
    if (SkinStore::IsUnlocked(role, id)) {
        ActiveObj(Get(_btCash), false);
        ActiveObj(Get(_btVideo), false);
        const bool selected = id == SkinStore::Selected(role);
        ActiveObj(Get(_btSelect), !selected);
        ActiveObj(Get(_btSelected), selected);
    } else {
        ActiveObj(Get(_btCash), true);
        ActiveObj(Get(_btVideo), true);
        ActiveObj(Get(_btSelect), false);
        ActiveObj(Get(_btSelected), false);
    }
    ShowBuyAffordable();
}

bool ShopView::CanAfford() const {
    return UserData::current && UserData::current->coin >= kPrice;
}

void ShopView::ShowBuyAffordable() {
    // Too few coins: the button goes grey, so it does not promise what it cannot do (a press still
    // says why).
    if (!_btCash) return;
    const bool affordable = CanAfford();
    if (UiImage* face = _btCash->GetComponent<UiImage>())
        face->color = affordable ? UiTheme::kGold : UiTheme::kOffColor;
    for (UiText* label : _btCash->GetComponentsInChildren<UiText>(true))
        label->color = affordable ? kBuyLabel : UiTheme::kDimText;
}

// Clicking last redraws from the updated store, so the lock goes and SELECTED appears.
void ShopView::UnlockViewed() {
    SkinStore::Select(role(), _characterID);
    SkinStore::Unlock(role(), _characterID);
    Click(role(), _characterID);
}

void ShopView::UnlockCharacter(bool isVideo) {
    if (!isVideo) {
        // Having exactly the price is enough and leaves a balance of 0.
        if (UserData::current->coin < kPrice) {
            ToastMessage::Show("Not enough coins! Play game to earn more coins!");
            return;
        }
        UnlockViewed();
        // UnlockViewed has already redrawn with the old balance, so RefreshCoins must follow the
        // deduction to correct the labels and the buy button's colour.
        UserData::current->coin -= kPrice;
        RefreshCoins();
        return;
    }
    // The tab and skin the ad was asked for: the player may look elsewhere while it plays.
    const SkinRole askedRole = role();
    const std::int32_t askedId = _characterID;
    const char* placement = askedRole == SkinRole::Hider ? "Unlock_Hider" : "Unlock_Seeker";
    AdManager::Instance().ShowRewardedAd(AdCallback(
                                             [this, askedRole, askedId, placement] {
                                                 // Moves the view back to the skin the ad was asked
                                                 // for, because UnlockViewed acts on whatever is
                                                 // being viewed.
                                                 _isHider = askedRole == SkinRole::Hider;
                                                 _characterID = askedId;
                                                 UnlockViewed();
                                                 AppEventTracker::PushEvent_Rewarded_Ads(placement, true);
                                             },
                                             *this),
                                         AdCallback([placement] {
                                             AppEventTracker::PushEvent_Rewarded_Ads(placement, false);
                                             ToastMessage::Show("Rewarded video is not ready");
                                         }));
}

void ShopView::OnSelect() {
    SkinStore::Select(role(), _characterID);
    Click(role(), _characterID);
}

void ShopView::OnClose() {
    // Characters change skin here, on closing, not when SELECT is pressed. Without a
    // CharacterManager the step is skipped, and the choice remains in SkinStore.
    if (CharacterManager::IsInstanceExisting()) {
        CharacterManager& roster = CharacterManager::Instance();
        if (roster.seeker) roster.seeker->OnChangeSkin(SkinStore::Selected(SkinRole::Seeker));
        for (const Ref<Hider>& hider : roster.hiders) {
            if (hider) hider->OnChangeSkin(SkinStore::Selected(SkinRole::Hider));
        }
    }
    ActiveObj(&sceneObject(), false);
}

void ShopView::RefreshCoins() {
    const std::int32_t balance = UserData::current ? UserData::current->coin : 0;
    // Remembered so that Update rewrites the labels only when the balance differs.
    shownCoins_ = balance;
    const std::string coins = std::to_string(balance);
    for (const Ref<UiText>& label : _coinText) {
        if (label) label->text = coins;
    }
    ShowBuyAffordable();
}

void ShopView::Update() {
    // A balance changed from elsewhere (a reward paid while the shop is open) shows at once.
    if (UserData::current && UserData::current->coin != shownCoins_) RefreshCoins();
}

}  // namespace peekaboo
