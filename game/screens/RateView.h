#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/screens/RectTransformSnapPoint.h"

namespace peekaboo {

class OpacityGroup;
class UiImage;
class UiRect;

// The rating prompt: one to five stars. Four or five open the game's store page and mark the
// profile as rated, so the prompt is not offered again; fewer only close it. It slides down and
// fades in when opened, and fades out when closed.
class RateView : public Component {
  public:
    static constexpr int kStarCount = 5;
    static constexpr int kStoreRating = 4;
    static constexpr float kFadeInSeconds = 0.5f;
    static constexpr float kSlideSeconds = 0.4f;
    static constexpr float kFadeOutSeconds = 0.4f;
    static constexpr float kSlideFromAbove = 300.0f;

    Ref<OpacityGroup> canvasGroup;
    Ref<UiRect> main;
    // Called as the prompt closes, without waiting for its fade.
    std::function<void()> CloseAction;
    std::vector<Ref<UiImage>> imagesStarGold;
    std::int32_t starScore = 0;
    std::optional<RectTransformSnapPoint> snapPointMain;

    void Awake() override;

    void Open();
    // n fills the first n stars.
    void SelectStar(std::int32_t index);
    void UpdateStars();
    void Submit();
    void Close();

  private:
    Tween fade_;
};

}  // namespace peekaboo
