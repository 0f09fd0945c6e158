#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "game/data/SkinStore.h"

namespace peekaboo {

class UiRect;
class UiText;

// The skin shop, opened from the start screen between matches: a hider tab and a seeker tab, each a
// grid of skins with a live preview of the one viewed. A locked skin is bought for coins or unlocked
// by a rewarded ad; an unlocked one is selected. Choices and unlocks are stored the moment they are
// made; closing the shop dresses the level's characters in the selected skins. Every visibility
// change goes through ActiveObj.
class ShopView : public Component {
  public:
    static constexpr std::int32_t kPrice = 200;
    static constexpr Color kBuyLabel{0.25f, 0.18f, 0.02f, 1.0f};

    Ref<SceneObject> _btHider;
    Ref<SceneObject> _btSeeker;
    Ref<SceneObject> _objHider;
    Ref<SceneObject> _objSeeker;
    // Preview model of each skin; the parent of element 0 holds the whole list.
    std::vector<Ref<SceneObject>> _listHider;
    std::vector<Ref<SceneObject>> _listSeeker;
    Ref<UiRect> _hightlight;
    std::vector<Ref<UiRect>> _listAvatarHider;
    std::vector<Ref<UiRect>> _listAvatarSeeker;
    Ref<SceneObject> _btCash;
    Ref<SceneObject> _btVideo;
    Ref<SceneObject> _btSelect;
    Ref<SceneObject> _btSelected;
    std::vector<Ref<SceneObject>> _imageLockHider;
    std::vector<Ref<SceneObject>> _imageLockSeeker;
    std::int32_t _characterID = 0;
    bool _isHider = true;
    std::vector<Ref<UiText>> _coinText;

    void OnEnable() override;
    void Update() override;
    // Whether the balance pays for a skin; the buy button is shown grey when it does not.
    bool CanAfford() const;

    void ClickButtonHider();
    void ClickButtonSeeker();
    void ClickHider(std::int32_t id);
    void ClickSeeker(std::int32_t id);
    void UnlockCharacter(bool isVideo);
    void OnSelect();
    void OnClose();
    static void ActiveObj(SceneObject* obj, bool isActive);

    SkinRole role() const { return _isHider ? SkinRole::Hider : SkinRole::Seeker; }

  private:
    struct Tab {
        SkinRole role;
        const Ref<SceneObject>* marker;
        const Ref<SceneObject>* content;
        const std::vector<Ref<SceneObject>>* models;
        const std::vector<Ref<UiRect>>* cells;
        const std::vector<Ref<SceneObject>>* locks;
    };
    Tab TabOf(SkinRole role) const;
    // Steps 1 to 5 of showing a tab: markers, contents, locks, frame and preview.
    void ShowTab(SkinRole role, std::int32_t id);
    void ShowButtons(SkinRole role, std::int32_t id);
    void Click(SkinRole role, std::int32_t id);
    void RefreshCoins();
    void ShowBuyAffordable();
    std::int32_t shownCoins_ = -1;
    void UnlockViewed();
};

}  // namespace peekaboo
