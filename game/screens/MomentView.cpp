/*
 * Plays the match's big moments, with Update advancing them by the frame time. Stamp, FlyCoins,
 * ShowBanner and StartConfetti switch on prepared objects and reset their state; the update steps
 * then work out scale, place and opacity. For stamp, banner and flyers an age below zero means
 * idle, and the steps pass over them. Stamps and flyers end by themselves, while the banner and
 * the confetti last until Clear.
 */
#include "game/screens/MomentView.h"

#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"

namespace peekaboo {

namespace {

constexpr float kBannerPopSeconds = 0.35f;
constexpr float kGravity = -1400.0f;  // canvas units a second squared

void Show(const Ref<SceneObject>& object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

// Out past its size, then settling back: a stamp's slam and a banner's pop.
float Slam(float t) {
    if (t >= 1.0f) return 1.0f;
    const float back = 1.0f - t;
    // Starts at 2.4 times the size, is near 1.23 halfway and reaches exactly 1 at the end, because
    // both extra terms carry a factor that falls to 0.
    return 1.0f + 1.4f * back * back * back - 0.12f * std::sin(t * 9.0f) * back;
}

}  // namespace

void MomentView::Update() {
    const float dt = Time::deltaTime;
    UpdateStamp(dt);
    UpdateFlyers(dt);
    UpdateConfetti(dt);
    // The age keeps growing after the pop; past 0.35 s Slam holds the scale at 1.
    if (bannerAge_ >= 0.0f && banner) {
        bannerAge_ += dt;
        banner->transform().SetLocalScale(Vec3(Slam(bannerAge_ / kBannerPopSeconds)));
    }
}

void MomentView::Stamp(const char* word, const Color& color) {
    if (!stamp) return;
    if (stamp->text != word) stamp->text = word;
    stamp->color = color;
    stampAge_ = 0.0f;
    Show(Ref<SceneObject>(&stamp->sceneObject()), true);
    // A step of no time sets the opening pose at once, so the word is not shown at the scale the
    // last stamp ended with.
    UpdateStamp(0.0f);
}

void MomentView::UpdateStamp(float dt) {
    if (stampAge_ < 0.0f || !stamp) return;
    stampAge_ += dt;
    if (stampAge_ >= kStampSeconds) {
        stampAge_ = -1.0f;
        Show(Ref<SceneObject>(&stamp->sceneObject()), false);
        return;
    }
    const float t = stampAge_ / kStampSeconds;
    // At four times the pace the slam is over after a quarter of the stamp's life, 0.3 s of 1.2.
    stamp->transform().SetLocalScale(Vec3(Slam(t * 4.0f)));
    // A slight tilt, as a rubber stamp lands.
    stamp->transform().SetLocalEulerAngles(Vec3(0.0f, 0.0f, 8.0f));
    // Solid for the first 0.84 s, then fading evenly: at t = 0.85 it is at half. This overwrites
    // the alpha of the colour given to Stamp.
    stamp->color.a = t < 0.7f ? 1.0f : 1.0f - (t - 0.7f) / 0.3f;
}

void MomentView::FlyCoins(const Vec2& fromScreen, std::int32_t amount) {
    Flyer& f = flyers[static_cast<size_t>(nextFlyer_)];
    // With all six in the air, the next pay-out takes over the flyer that was started longest ago.
    nextFlyer_ = (nextFlyer_ + 1) % kFlyerCount;
    if (!f.rect || !f.text) return;
    f.from = fromScreen;
    f.age = 0.0f;
    f.text->text = "+" + std::to_string(amount);
    f.rect->sceneObject().SetActive(true);
    f.rect->SetScreenPosition(fromScreen);
    f.rect->transform().SetLocalScale(Vec3(1.0f));
}

void MomentView::UpdateFlyers(float dt) {
    for (Flyer& f : flyers) {
        if (f.age < 0.0f || !f.rect) continue;
        f.age += dt;
        if (f.age >= kFlySeconds) {
            f.age = -1.0f;
            f.rect->sceneObject().SetActive(false);
            continue;
        }
        const float t = f.age / kFlySeconds;
        // A beat where it was earned, then an arc into the counter, shrinking as it lands.
        const float move = t < 0.25f ? 0.0f : (t - 0.25f) / 0.75f;
        const float eased = move * move * (3.0f - 2.0f * move);
        // Read anew each frame, so the coins still land on a target that moves; without one they
        // rise and sink back where they began.
        const Vec2 to = coinTarget ? coinTarget->ScreenPosition() : f.from;
        Vec2 at = glm::mix(f.from, to, eased);
        at.y += std::sin(eased * math::kPi) * 120.0f;
        f.rect->SetScreenPosition(at);
        // Settles from 1.4 to 1 in the first 0.19 s, then shrinks to 0.55; both halves give 1
        // where they meet, so the size does not jump.
        const float pop = t < 0.25f ? 1.0f + 0.4f * (1.0f - t / 0.25f) : 1.0f - 0.45f * eased;
        f.rect->transform().SetLocalScale(Vec3(pop));
    }
}

void MomentView::ShowBanner(const char* words) {
    if (!banner) return;
    if (bannerText && bannerText->text != words) bannerText->text = words;
    Show(banner, true);
    bannerAge_ = 0.0f;
    banner->transform().SetLocalScale(Vec3(Slam(0.0f)));
}

void MomentView::StartConfetti() {
    const UiRect* own = GetComponent<UiRect>();
    const Vec2 size = own ? own->Size() : Vec2(1080.0f, 1920.0f);
    const auto random = [this] {
        seed_ = seed_ * 1664525u + 1013904223u;
        // Dropping the low 8 bits leaves 24, which a float holds exactly, so the result is at
        // least 0 and below 1.
        return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24);
    };
    for (Piece& p : confetti) {
        if (!p.image) continue;
        // Thrown up from below the middle, falling through the whole screen.
        p.position = Vec2(size.x * (0.1f + 0.8f * random()), size.y * (0.2f + 0.5f * random()));
        p.velocity = Vec2((random() - 0.5f) * 900.0f, 700.0f + 900.0f * random());
        p.spin = (random() - 0.5f) * 720.0f;
        p.image->sceneObject().SetActive(true);
    }
    confettiOn_ = true;
    UpdateConfetti(0.0f);
}

void MomentView::UpdateConfetti(float dt) {
    if (!confettiOn_) return;
    for (Piece& p : confetti) {
        if (!p.image) continue;
        p.velocity.y += kGravity * dt;
        // Paper flutters: the fall is held to a drift.
        if (p.velocity.y < -260.0f) p.velocity.y = -260.0f;
        // The cap matters on a long frame: at 1 s the drag would be 1.5 and send the piece back
        // the other way; capped, its sideways motion just stops.
        p.velocity.x *= 1.0f - std::min(1.0f, 1.5f * dt);
        p.position += p.velocity * dt;
        UiRect* rect = p.image->rect();
        if (!rect) continue;
        rect->anchoredPosition = p.position;
        Transform& t = p.image->transform();
        const float angle = t.localEulerAngles().z + p.spin * dt;
        t.SetLocalEulerAngles(Vec3(0.0f, 0.0f, angle));
        // Turning over in the air: its width comes and goes.
        t.SetLocalScale(Vec3(std::abs(std::cos(angle * math::kDeg2Rad * 2.0f)) * 0.8f + 0.2f, 1.0f, 1.0f));
    }
}

// Resets the ages as well as hiding the objects, or Update would go on timing elements that are
// not shown. The seed carries on, so the next confetti falls differently.
void MomentView::Clear() {
    stampAge_ = -1.0f;
    bannerAge_ = -1.0f;
    if (stamp) Show(Ref<SceneObject>(&stamp->sceneObject()), false);
    Show(banner, false);
    for (Flyer& f : flyers) {
        f.age = -1.0f;
        if (f.rect) f.rect->sceneObject().SetActive(false);
    }
    if (confettiOn_) {
        for (Piece& p : confetti)
            if (p.image) p.image->sceneObject().SetActive(false);
    }
    confettiOn_ = false;
}

bool MomentView::stampShown() const {
    return stamp && stamp->sceneObject().activeSelf();
}

bool MomentView::bannerShown() const {
    return banner && banner->activeSelf();
}

// Counts by age and not by active objects; a flyer's age turns negative as it lands.
int MomentView::flyingCoins() const {
    int n = 0;
    for (const Flyer& f : flyers)
        if (f.age >= 0.0f) ++n;
    return n;
}

}  // namespace peekaboo
