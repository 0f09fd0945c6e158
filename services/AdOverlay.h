#pragma once

#include <optional>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "services/ShowingAd.h"

namespace peekaboo {

class SceneObject;
class UiText;
class UiButton;

// Draws what the stand-in ad networks have on screen: a full-screen panel for the ad being shown
// (its kind, a countdown and the close button "ad.close") above everything, so the game beneath
// gets no touches, and a strip at the bottom for each shown banner, where a real network draws it:
// with both networks' banners up they share the bottom and the one shown later covers the other.
// The screens keep the strip's height clear like a safe area (BottomInset). The objects live in the
// scene that survives loads and exist in headless runs too, so the close button can be pressed there.
class AdOverlay : public EngineSystem {
  public:
    static constexpr int kOverlaySortingOrder = 1000;
    static constexpr int kBannerSortingOrder = 900;
    // In units of a canvas 1080 wide, the screens' own.
    static constexpr float kBannerHeight = 150.0f;
    static constexpr float kReferenceWidth = 1080.0f;

    // The overlay of the current World, made on first use (the networks ask for it when they
    // show something).
    static AdOverlay& Get();

    SystemOrder Order() const override { return SystemOrder::AdOverlay; }
    void BeginFrame() override { Refresh(); }

    // Brings the panel and the strip in line with the networks.
    void Refresh();

    // What the snapshot reports as "screens.ad" and "screens.banner".
    std::optional<ShowingAd> Showing() const;
    const char* ShowingKindName() const;
    bool BannerShown() const;
    // Screen pixels along the bottom that a shown banner covers (0 with none): what every screen
    // keeps clear of its controls, toasts and cards.
    float BottomInset() const;
    // The same for the overlay of the current World, without making one (0 where there is none).
    static float CurrentBottomInset();
    // Closes the full-screen ad on screen, as the close button does. False when it cannot yet.
    bool CloseShowing();

    SceneObject* panel() const { return panel_.Get(); }
    SceneObject* banner() const { return banner_.Get(); }
    // The strips of the mediation banner and of the second network's banner.
    SceneObject* mediationStrip() const { return strips_[0].Get(); }
    SceneObject* appOpenStrip() const { return strips_[1].Get(); }
    UiText* countdownText() const { return countdown_.Get(); }
    UiText* kindText() const { return kind_.Get(); }
    UiButton* closeButton() const { return close_.Get(); }

  private:
    void BuildPanel();
    void BuildBanner();

    Ref<SceneObject> panel_;
    Ref<SceneObject> banner_;
    Ref<SceneObject> strips_[2];
    Ref<UiText> kind_;
    Ref<UiText> countdown_;
    Ref<UiButton> close_;
    bool stripShown_[2] = {false, false};
    int shownSeconds_ = -1;
    int shownKind_ = -1;
    bool shownRewardGranted_ = false;
};

}  // namespace peekaboo
