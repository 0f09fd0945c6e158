/*
 * Draws the full-screen ads and banners that LocalMediation and LocalAppOpen report as showing.
 * Refresh is the centre: it asks both systems for their state, builds the panel or the banner
 * strips the first time they are needed, and from then on switches them on and off. The systems
 * own the state of the ads; the overlay remembers only what it last drew, to avoid needless
 * changes. Other code can ask for the bottom inset to keep its layout clear of a banner.
 */
#include "services/AdOverlay.h"

#include <cmath>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "services/appopen/LocalAppOpen.h"
#include "services/mediation/LocalMediation.h"

namespace peekaboo {

namespace {

const Color kCloseReady{0.9f, 0.9f, 0.92f, 1.0f};
const Color kCloseWaiting{0.45f, 0.46f, 0.5f, 0.45f};

// The switch has no default, so a compiler can warn when a new kind is left out. An interstitial
// takes the general title after the switch.
const char* KindTitle(FullScreenAdKind kind) {
    switch (kind) {
        case FullScreenAdKind::Rewarded:
            return "Rewarded video";
        case FullScreenAdKind::AppOpen:
            return "Welcome back ad";
        case FullScreenAdKind::Interstitial:
            break;
    }
    return "Advertisement";
}

UiRect& AddRect(SceneObject& object, const Vec2& anchor, const Vec2& position, const Vec2& size) {
    auto& rect = object.AddComponent<UiRect>();
    rect.Place(anchor, position, size);
    return rect;
}

}  // namespace

AdOverlay& AdOverlay::Get() {
    return World::Get().GetSystem<AdOverlay>();
}

// Mediation takes precedence: the app-open system is asked only when mediation has nothing up.
// CloseShowing uses the same order, so the close button acts on the ad whose text is on display.
std::optional<ShowingAd> AdOverlay::Showing() const {
    World& world = World::Get();
    if (auto* mediation = world.FindSystem<LocalMediation>()) {
        if (auto showing = mediation->Showing()) return showing;
    }
    if (auto* appOpen = world.FindSystem<LocalAppOpen>()) return appOpen->Showing();
    return std::nullopt;
}

// Null when no full-screen ad is up, so callers must check before using the text.
const char* AdOverlay::ShowingKindName() const {
    auto showing = Showing();
    return showing ? FullScreenAdKindName(showing->kind) : nullptr;
}

bool AdOverlay::BannerShown() const {
    World& world = World::Get();
    auto* mediation = world.FindSystem<LocalMediation>();
    auto* appOpen = world.FindSystem<LocalAppOpen>();
    return (mediation && mediation->bannerVisible()) || (appOpen && appOpen->bannerVisible());
}

float AdOverlay::BottomInset() const {
    if (!BannerShown()) return 0.0f;
    // The strips' canvas matches the screen's width to the reference's (before the first Refresh
    // has built them too).
    return kBannerHeight * static_cast<float>(Screen::width()) / kReferenceWidth;
}

// Usable at times when no world or no overlay exists yet; both cases count as no banner and give
// 0.
float AdOverlay::CurrentBottomInset() {
    World* world = World::Current();
    const AdOverlay* overlay = world ? world->FindSystem<AdOverlay>() : nullptr;
    return overlay ? overlay->BottomInset() : 0.0f;
}

// Returns what the owning system's Close returns, or false with no ad up. If mediation has an ad
// and refuses to close it, the app-open system is not tried.
bool AdOverlay::CloseShowing() {
    World& world = World::Get();
    if (auto* mediation = world.FindSystem<LocalMediation>(); mediation && mediation->Showing()) {
        return mediation->Close();
    }
    if (auto* appOpen = world.FindSystem<LocalAppOpen>(); appOpen && appOpen->Showing())
        return appOpen->Close();
    return false;
}

void AdOverlay::Refresh() {
    const auto showing = Showing();
    if (showing && !panel_) BuildPanel();
    if (panel_) {
        // An existing panel is hidden between ads, not destroyed, and SetActive is called only on
        // a real change.
        if (panel_->activeSelf() != showing.has_value()) panel_->SetActive(showing.has_value());
        if (showing) {
            // Texts change only when what they say changes: a frame with an ad up allocates nothing.
            const int seconds = static_cast<int>(std::ceil(showing->countdown - 1e-6));
            const int kind = static_cast<int>(showing->kind);
            // The reward flag is compared too, because it can change while the kind and the whole
            // second stay the same.
            if (seconds != shownSeconds_ || kind != shownKind_ ||
                showing->rewardGranted != shownRewardGranted_) {
                shownSeconds_ = seconds;
                shownKind_ = kind;
                shownRewardGranted_ = showing->rewardGranted;
                kind_->text = KindTitle(showing->kind);
                // A rewarded video counts down to its reward and then says it was granted. Other
                // kinds count down to closing, and at 0 the line goes blank.
                if (showing->kind == FullScreenAdKind::Rewarded && !showing->rewardGranted) {
                    countdown_->text = "Reward in " + std::to_string(seconds);
                } else if (showing->kind == FullScreenAdKind::Rewarded) {
                    countdown_->text = "Reward granted";
                } else {
                    countdown_->text = seconds > 0 ? "Close in " + std::to_string(seconds) : "";
                }
            }
            // The button's own `interactable` serves as the remembered state. BuildPanel starts it
            // at false with the waiting colour, so the two agree before the first change.
            if (close_->interactable != showing->canClose) {
                close_->interactable = showing->canClose;
                // Greyed out while it cannot be pressed yet.
                if (UiImage* face = close_->GetComponent<UiImage>())
                    face->color = showing->canClose ? kCloseReady : kCloseWaiting;
            }
        } else {
            // No kind or countdown yields -1, so the next ad rewrites its texts even if it has the
            // same kind and length as the last one.
            shownSeconds_ = shownKind_ = -1;
        }
    }

    const bool bannerShown = BannerShown();
    if (bannerShown && !banner_) BuildBanner();
    if (banner_ && banner_->activeSelf() != bannerShown) banner_->SetActive(bannerShown);
    // No banner has been needed so far, so there are no strips to update.
    if (!banner_) return;
    World& world = World::Get();
    const auto* mediation = world.FindSystem<LocalMediation>();
    const auto* appOpen = world.FindSystem<LocalAppOpen>();
    const bool first = mediation && mediation->bannerVisible();
    const bool second = appOpen && appOpen->bannerVisible();
    // Index 0 is mediation's banner and index 1 the app-open one, matching the order of `strips_`
    // and `stripShown_`.
    const bool shown[2] = {first, second};
    for (int i = 0; i < 2; ++i) {
        if (strips_[i]->activeSelf() != shown[i]) strips_[i]->SetActive(shown[i]);
        // A banner coming up goes over the one already there, as a newer view does on a phone.
        if (shown[i] && !stripShown_[i]) strips_[i]->transform().SetAsLastSibling();
        stripShown_[i] = shown[i];
    }
}

// Siblings draw in order of creation, so the backdrop comes first and the texts and button lie
// over it. Everything goes into the persistent scene, apart from the scene in play.
void AdOverlay::BuildPanel() {
    Scene& persistent = World::Get().Persistent();
    SceneObject& root = persistent.CreateObject("AdOverlay");
    root.AddComponent<Canvas>().sortingOrder = kOverlaySortingOrder;

    // The whole screen, opaque to touches: nothing under the ad can be pressed.
    SceneObject& backdrop = persistent.CreateObject("Backdrop", &root);
    backdrop.AddComponent<UiRect>().StretchToParent();
    backdrop.AddComponent<UiImage>().color = Color{0.06f, 0.07f, 0.1f, 0.97f};

    SceneObject& kind = persistent.CreateObject("Kind", &root);
    AddRect(kind, {0.5f, 0.6f}, {0.0f, 0.0f}, {960.0f, 160.0f});
    auto& kindText = kind.AddComponent<UiText>();
    kindText.fontSize = 84.0f;
    kindText.bold = true;
    kind_ = kindText;

    SceneObject& countdown = persistent.CreateObject("Countdown", &root);
    AddRect(countdown, {0.5f, 0.45f}, {0.0f, 0.0f}, {960.0f, 120.0f});
    auto& countdownText = countdown.AddComponent<UiText>();
    countdownText.fontSize = 60.0f;
    countdown_ = countdownText;

    SceneObject& close = persistent.CreateObject("Close", &root);
    // Anchored to the top right corner and moved 48 units inward on both axes.
    AddRect(close, {1.0f, 1.0f}, {-48.0f, -48.0f}, {150.0f, 150.0f});
    close.AddComponent<UiImage>().color = kCloseWaiting;
    auto& button = close.AddComponent<UiButton>();
    button.id = "ad.close";
    button.interactable = false;
    // Looks up the showing ad at the time of the press, so one button serves every kind. It
    // captures `this`, so the overlay must outlive the button.
    button.onClick = [this] { CloseShowing(); };
    close_ = button;
    SceneObject& cross = persistent.CreateObject("Label", &close);
    cross.AddComponent<UiRect>().StretchToParent();
    auto& crossText = cross.AddComponent<UiText>();
    crossText.text = "X";
    crossText.fontSize = 80.0f;
    crossText.color = colors::kBlack;

    // Refresh takes a set `panel_` as proof that the texts and the button exist and uses them
    // unchecked, so they must be assigned before this point.
    panel_ = root;
}

void AdOverlay::BuildBanner() {
    Scene& persistent = World::Get().Persistent();
    SceneObject& root = persistent.CreateObject("AdBanner");
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.sortingOrder = kBannerSortingOrder;
    canvas.referenceResolution = {kReferenceWidth, kReferenceWidth * 16.0f / 9.0f};
    // Zero scales the canvas by width alone, which BottomInset relies on: at 1.5 times the
    // reference width both the strip and the inset are 1.5 times kBannerHeight. Any weight on
    // height would make them differ.
    canvas.matchWidthOrHeight = 0.0f;

    const char* names[2] = {"Strip", "SecondStrip"};
    for (int i = 0; i < 2; ++i) {
        SceneObject& strip = persistent.CreateObject(names[i], &root);
        auto& rect = strip.AddComponent<UiRect>();
        // The anchors span the bottom edge and the width delta is 0, so the strip is as wide as
        // the canvas. With the pivot at its bottom it grows upward from the edge by kBannerHeight.
        // Both strips get the same place, so their sibling order decides which one is seen.
        rect.anchorMin = {0.0f, 0.0f};
        rect.anchorMax = {1.0f, 0.0f};
        rect.pivot = {0.5f, 0.0f};
        rect.anchoredPosition = {0.0f, 0.0f};
        rect.sizeDelta = {0.0f, kBannerHeight};
        strip.AddComponent<UiImage>().color =
            i == 0 ? Color{0.97f, 0.97f, 0.97f, 1.0f} : Color{0.92f, 0.94f, 0.97f, 1.0f};

        SceneObject& label = persistent.CreateObject("Label", &strip);
        label.AddComponent<UiRect>().StretchToParent();
        auto& text = label.AddComponent<UiText>();
        text.text = "Advertisement";
        text.fontSize = 44.0f;
        text.color = Color{0.3f, 0.3f, 0.35f, 1.0f};
        strips_[i] = strip;
    }

    // Both strips are created active; the rest of the same Refresh switches off the one that has
    // no banner.
    banner_ = root;
}

}  // namespace peekaboo
