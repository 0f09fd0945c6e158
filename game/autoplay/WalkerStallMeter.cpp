/*
 * Measures how much of their walking time the computer-driven characters spend stuck. Sample
 * passes each of them to Observe, which finds that character's Watch and adds the frame to the two
 * running totals. NewMatch drops the watches but leaves the totals alone.
 */
#include "game/autoplay/WalkerStallMeter.h"

#include "game/characters/CharacterManager.h"
#include "game/characters/Hider.h"
#include "game/characters/Seeker.h"

namespace peekaboo {

void WalkerStallMeter::NewMatch() {
    watches_.clear();
}

double WalkerStallMeter::stalledPercent() const {
    return walkingSeconds_ > 0.0 ? 100.0 * stalledSeconds_ / walkingSeconds_ : 0.0;
}

// The reference points into the vector, so it holds only until the next new character is added.
WalkerStallMeter::Watch& WalkerStallMeter::WatchOf(const void* who) {
    for (Watch& w : watches_) {
        if (w.who == who) return w;
    }
    watches_.push_back(Watch{who});
    return watches_.back();
}

void WalkerStallMeter::Observe(const void* who, bool walking, const Vec3& position, float dt) {
    Watch& w = WatchOf(who);
    if (!walking) {
        w.walking = false;
        return;
    }
    const Vec3 d = position - w.anchor;
    // Movement is measured from the anchor, not from the previous frame, so a slow walker still
    // counts as moving: at 0.02 a frame it passes 0.05 on the third frame and gets a new anchor.
    if (!w.walking || d.x * d.x + d.z * d.z > kStillRadius * kStillRadius) {
        w.walking = true;
        w.anchor = position;
        w.stillFor = 0.0f;
    } else {
        w.stillFor += dt;
    }
    walkingSeconds_ += dt;
    // The patience itself is not charged as stalled: standing for 5 s adds 5 s of walking but only
    // about 2 s of stalling.
    if (w.stillFor > kPatienceSeconds) stalledSeconds_ += dt;
}

void WalkerStallMeter::Sample(const CharacterManager& roster, float dt) {
    for (const Ref<Hider>& hider : roster.hiders) {
        if (!hider || hider->isPlayer) continue;
        Observe(hider.Get(), hider->state == Hider::State::Move, hider->transform().position(), dt);
    }
    if (roster.seeker && !roster.seeker->isPlayer) {
        const Seeker& seeker = *roster.seeker;
        Observe(&seeker, seeker.state == Seeker::State::Seek, seeker.transform().position(), dt);
    }
}

}  // namespace peekaboo
