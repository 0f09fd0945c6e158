/*
 * Turns frame-by-frame positions of the computer's characters into stuck time. Sample passes the
 * characters the player does not control to Observe, which keeps a watch with the spot where the
 * present stand began. Once a stand counts as stuck, its time goes into the total and Rank follows
 * its growth in a fixed table of the longest spells. NewMatch drops the watches but keeps the
 * totals and the table.
 */
#include "game/autoplay/WalkerStallMeter.h"

#include <algorithm>

#include "game/characters/CharacterManager.h"
#include "game/characters/Hider.h"
#include "game/characters/Seeker.h"

namespace peekaboo {

void WalkerStallMeter::NewMatch() {
    watches_.clear();
}

double WalkerStallMeter::stuckPercent() const {
    // Both sums grow per character, so three walkers in play for one second add three running
    // seconds.
    return runningSeconds_ > 0.0 ? 100.0 * stuckSeconds_ / runningSeconds_ : 0.0;
}

std::vector<WalkerStallMeter::Spell> WalkerStallMeter::Worst() const {
    std::vector<Spell> out(worst_.begin(), worst_.begin() + worstCount_);
    // Sorts a copy, because the watches hold slot numbers into worst_.
    std::sort(out.begin(), out.end(), [](const Spell& a, const Spell& b) { return a.seconds > b.seconds; });
    return out;
}

WalkerStallMeter::Watch& WalkerStallMeter::WatchOf(const void* who) {
    for (Watch& w : watches_) {
        if (w.who == who) return w;
    }
    // A fresh watch is out of play, so its first Observe sets the anchor.
    watches_.push_back(Watch{who});
    return watches_.back();
}

void WalkerStallMeter::Rank(Watch& w, int level) {
    if (w.worstSlot < 0) {
        if (worstCount_ < kWorstKept) {
            w.worstSlot = worstCount_++;
        } else {
            const auto shortest =
                std::min_element(worst_.begin(), worst_.end(),
                                 [](const Spell& a, const Spell& b) { return a.seconds < b.seconds; });
            // A full table takes a spell only once it outgrows the shortest kept: with 4 s there,
            // a seeker's spell counted from 3 s tries again each frame until it passes 4.
            if (shortest->seconds >= w.stillFor) return;
            // The spell it replaces is no longer tracked by its watch.
            for (Watch& other : watches_) {
                if (other.worstSlot == int(shortest - worst_.begin())) other.worstSlot = -1;
            }
            w.worstSlot = int(shortest - worst_.begin());
        }
        worst_[size_t(w.worstSlot)] = Spell{w.stillFor, w.seeker, level, w.anchor};
    }
    worst_[size_t(w.worstSlot)].seconds = w.stillFor;
}

void WalkerStallMeter::Observe(const void* who, bool seeker, bool inPlay, bool walking, const Vec3& position,
                               float dt, int level) {
    Watch& w = WatchOf(who);
    w.seeker = seeker;
    const Vec3 d = position - w.anchor;
    // Measured from the anchor, not from the last frame, so a slow creep adds up to a move while
    // jitter within 0.3 does not; height is ignored.
    const bool moved = d.x * d.x + d.z * d.z > kStuckRadius * kStuckRadius;
    if (!inPlay || !w.inPlay || moved) {
        // A new spell on a new spot (or none while out of play).
        w.anchor = position;
        w.stillFor = 0.0f;
        w.triedToWalk = false;
        w.counted = false;
        w.worstSlot = -1;
        w.inPlay = inPlay;
        if (!inPlay) return;
    }
    w.stillFor += dt;
    w.triedToWalk = w.triedToWalk || walking;
    runningSeconds_ += dt;
    const float patience = seeker ? kSeekerPatience : kHiderPatience;
    // A hider that rests 10 s and then starts to walk without getting away adds the 10 s at once,
    // then dt per frame.
    if (w.counted) {
        stuckSeconds_ += dt;
    } else if (w.triedToWalk && w.stillFor > patience) {
        // The whole spell is what the player saw standing there.
        stuckSeconds_ += w.stillFor;
        w.counted = true;
    }
    if (w.counted) Rank(w, level);
}

void WalkerStallMeter::Sample(const CharacterManager& roster, int level, float dt) {
    for (const Ref<Hider>& hider : roster.hiders) {
        if (!hider || hider->isPlayer) continue;
        const bool inPlay = hider->state == Hider::State::Idle || hider->state == Hider::State::Move;
        Observe(hider.Get(), false, inPlay, hider->state == Hider::State::Move, hider->transform().position(),
                dt, level);
    }
    if (roster.seeker && !roster.seeker->isPlayer) {
        const Seeker& seeker = *roster.seeker;
        const bool inPlay = seeker.state == Seeker::State::Seek || seeker.state == Seeker::State::Look ||
                            seeker.state == Seeker::State::Hear;
        Observe(&seeker, true, inPlay, seeker.state == Seeker::State::Seek, seeker.transform().position(), dt,
                level);
    }
}

}  // namespace peekaboo
