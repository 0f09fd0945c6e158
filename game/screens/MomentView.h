#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/MathUtil.h"
#include "engine/render/Color.h"

namespace peekaboo {

class UiImage;
class UiRect;
class UiText;

// The big moments of a match drawn over the running display: a stamp word that slams in and
// fades ("CAUGHT!", "RESCUED!"), the coins of a pay-out flying from where they were earned into the
// coin counter, and the win banner with confetti falling in front of everything until the win
// screen comes. Every element is made once; a frame allocates nothing.
class MomentView : public Component {
  public:
    static constexpr int kFlyerCount = 6;
    static constexpr int kConfettiCount = 60;
    static constexpr float kStampSeconds = 1.2f;
    static constexpr float kFlySeconds = 0.75f;

    struct Flyer {
        Ref<UiRect> rect;
        Ref<UiText> text;
        Vec2 from{0.0f};
        float age = -1.0f;
    };
    struct Piece {
        Ref<UiImage> image;
        Vec2 position{0.0f};
        Vec2 velocity{0.0f};
        float spin = 0.0f;
    };

    Ref<UiText> stamp;
    Ref<SceneObject> banner;
    Ref<UiText> bannerText;
    // Where the flying coins land: the running display's coin counter.
    Ref<UiRect> coinTarget;
    std::array<Flyer, kFlyerCount> flyers{};
    std::array<Piece, kConfettiCount> confetti{};

    void Update() override;

    void Stamp(const char* word, const Color& color);
    // Screen pixels where the coins start.
    void FlyCoins(const Vec2& fromScreen, std::int32_t amount);
    void ShowBanner(const char* words);
    void StartConfetti();
    // Everything off: a new level, or the win screen up.
    void Clear();

    bool stampShown() const;
    bool bannerShown() const;
    bool confettiFalling() const { return confettiOn_; }
    int flyingCoins() const;

  private:
    void UpdateStamp(float dt);
    void UpdateFlyers(float dt);
    void UpdateConfetti(float dt);

    float stampAge_ = -1.0f;
    float bannerAge_ = -1.0f;
    bool confettiOn_ = false;
    int nextFlyer_ = 0;
    std::uint32_t seed_ = 12345u;
};

}  // namespace peekaboo
