#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace peekaboo {

class SceneObject;
class UiText;

// The player's coins during a match, in a small box at the top right of the running display. It
// follows the profile's balance every frame and pops when coins come in.
class CoinCounter : public Component {
  public:
    static constexpr float kPopScale = 1.35f;
    static constexpr float kPopSeconds = 0.3f;

    Ref<UiText> text;

    // The box, its coin and its counter under `parent` (the running display's top bar).
    static Ref<CoinCounter> Build(SceneObject& parent);

    void OnEnable() override;
    void Update() override;

    std::int32_t shown() const { return shown_; }

  private:
    void Show(std::int32_t coins, bool pop);

    std::int32_t shown_ = 0;
};

}  // namespace peekaboo
