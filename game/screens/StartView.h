#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace peekaboo {

class UiText;

// The screen before a match: level number, coin balance and the group shown until a mode is picked.
class StartView : public Component {
  public:
    Ref<UiText> textLevel;
    Ref<UiText> textCoin;
    // The balance's size; a balance too long for its box is drawn smaller to fit.
    float coinFontSize = 60.0f;
    Ref<SceneObject> inactiveOnPlayGame;

    void Update() override;
    void SetLevel(std::int32_t level);
    void SetCoin(std::int32_t coin);
    void Open();
    void Close();

  private:
    std::int32_t shownCoin_ = -1;
};

}  // namespace peekaboo
