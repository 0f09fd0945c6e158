/*
 * Plays one match by turning decisions into stick vectors and look drags. Begin resets all state
 * for a mode, Drive runs once a frame, and Stop lets go of the stick and the view. Drive finds the
 * player's character, renews aim_ and goal_ through DecideHide or DecideSeek when the decision
 * timer runs out or the aim is gone, and hands them to Steer. A seeker knows hiders through Spot,
 * which notes when and where each was last seen; these notes share their index with roster.hiders.
 */
#include "game/autoplay/MatchDriver.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/ui/VirtualJoystick.h"
#include "game/camera/CameraController.h"
#include "game/characters/CharacterManager.h"
#include "game/characters/HidePositionManager.h"
#include "game/characters/Hider.h"
#include "game/characters/PlayerMovement.h"
#include "game/characters/Seeker.h"
#include "game/match/GameFlow.h"

namespace peekaboo {

namespace {

// Sight lines run at about eye height, over low clutter.
constexpr float kSightHeight = 1.2f;
// Close enough to a place to stand still; a rescue needs to come within the hider's reach.
constexpr float kFleeArrival = 0.5f;
constexpr float kRescueArrival = 0.1f;
// Used both by Steer to stop and by DecideSeek to move on. If Steer stopped further out than
// DecideSeek accepts, the seeker would stand still short of its place.
constexpr float kSearchArrival = 1.0f;
// The view turns towards the way the hider runs only when it is this far off (a hider can walk
// sideways); the hunting seeker keeps its prey nearly dead ahead.
constexpr float kHiderLookThreshold = 35.0f;
constexpr float kSeekerLookThreshold = 6.0f;
// A searching seeker looks roughly where it goes, so what it passes comes into view.
constexpr float kSearchLookThreshold = 20.0f;
// Within this distance of a visible hider the seeker walks straight at it.
constexpr float kStrikeDistance = 3.0f;

// Drops the height, so floors, steps and a tilted view do not affect distances and directions on
// the ground.
Vec3 Flat(const Vec3& v) {
    return Vec3(v.x, 0.0f, v.z);
}

float GroundDistance(const Vec3& a, const Vec3& b) {
    return math::Magnitude(Flat(a - b));
}

// Built on the first call and kept. Nothing outside these two layers blocks a sight line.
int SightMask() {
    static const int mask = LayerMask::GetMask({"Wall", "Door"});
    return mask;
}

}  // namespace

void MatchDriver::Begin(GameMode mode, float effort, float attention) {
    // Releases the old stick and drag before their state is overwritten.
    Stop();
    mode_ = mode;
    effort_ = math::Clamp01(effort);
    attention_ = math::Clamp01(attention);
    // Zero makes the first call of Distracted draw a spell straight away.
    spell_ = 0.0f;
    distracted_ = false;
    sinceStart_ = 0.0f;
    decideTimer_ = 0.0f;
    aim_ = Aim::None;
    target_ = nullptr;
    fleeIndex_ = -1;
    huntIndex_ = -1;
    searchIndex_ = -1;
    // Makes every hider count as long forgotten: 2 s into the match its sighting is kMemorySeconds
    // + 2 old. With zeros, all would seem seen at the start, at places never noted.
    seenAt_.fill(-kMemorySeconds);
    follower_.Reset();
}

// May be called again and again, as Drive does in each idle frame: the joystick is cleared after
// its release, and the look finger ignores a release when it is not down.
void MatchDriver::Stop() {
    if (joystick_) joystick_->Release();
    joystick_ = nullptr;
    look_.Release();
}

void MatchDriver::Drive(GameFlow& flow, CharacterManager& roster, float dt) {
    // Counts on through the waits below, since the start delay and the age of sightings are both
    // measured on this clock.
    sinceStart_ += dt;
    Character* me = nullptr;
    if (mode_ == GameMode::Seek) {
        me = roster.seeker.Get();
    } else if (!roster.hiders.empty()) {
        // The hiding player is the first hider; DecideHide relies on this when it looks for
        // team-mates from index 1.
        me = roster.hiders[0].Get();
    }
    SceneObject* holder = roster._cameraParent.Get();
    CameraController* rig = flow._cameraControl.Get();
    // Until the match controller hands the character to the player, there is nothing to steer.
    if (!me || !holder || !rig || !roster.joystick || !me->GetComponent<PlayerMovement>() ||
        sinceStart_ < kFlightWait) {
        Stop();
        return;
    }
    if (mode_ == GameMode::Hide) {
        // The cast holds because in Hide mode the character was taken from the list of hiders.
        const auto state = static_cast<Hider*>(me)->state;
        if (state == Hider::State::Caught || state == Hider::State::Win) {
            Stop();
            return;
        }
    }
    joystick_ = roster.joystick;
    // A hider gets away from the spawn ring during the countdown, however tired the player: the
    // attention spells begin once the seeker opens its eyes.
    const bool gettingAway = mode_ == GameMode::Hide && !flow.state.isCountdownPlayingTime;
    // The order matters: while the hider is getting away, Distracted is not called and its spell
    // does not run down.
    if (!gettingAway && Distracted(dt)) {
        Stop();
        return;
    }

    const Vec3 here = me->transform().position();
    decideTimer_ -= dt;
    if (mode_ == GameMode::Hide) {
        if (decideTimer_ <= 0.0f || aim_ == Aim::None) {
            decideTimer_ = kDecideSeconds;
            DecideHide(here, roster);
        }
    } else {
        // Runs every frame and before the lost test, so a hider seen just now is not given up for
        // an old sighting.
        Spot(here, holder->transform().forward(), roster);
        // Testing for Hunt first also protects the index, as huntIndex_ is -1 until a hunt has
        // been chosen.
        const bool lost =
            aim_ == Aim::Hunt && (!target_ || target_->state == Hider::State::Caught ||
                                  sinceStart_ - seenAt_[static_cast<size_t>(huntIndex_)] > kMemorySeconds);
        if (decideTimer_ <= 0.0f || aim_ == Aim::None || lost) {
            decideTimer_ = kDecideSeconds;
            DecideSeek(here, roster);
        }
        // Follows the last sighting between decisions, not the hider itself, so prey behind a wall
        // is sought where it was last seen.
        if (aim_ == Aim::Hunt) goal_ = seenWhere_[static_cast<size_t>(huntIndex_)];
    }
    // The seeker stands still until the countdown ends, but may look around already.
    const bool canWalk = mode_ == GameMode::Hide || flow.state.isCountdownPlayingTime;
    Steer(here, *holder, *rig, canWalk, dt);
}

// Attention is the chance that a spell is spent playing: at 0.3 about 70 % of the spells are idle.
// The draw holds for the whole spell, which gives long lapses instead of a flicker from frame to
// frame.
bool MatchDriver::Distracted(float dt) {
    if (attention_ >= 1.0f) return false;
    spell_ -= dt;
    if (spell_ <= 0.0f) {
        distracted_ = Random::value() >= attention_;
        spell_ = Random::Range(kSpellMin, kSpellMax);
    }
    return distracted_;
}

// Walking distance, or infinity with zero clearance when there is no complete path. Overwrites
// scratch_, so corners from an earlier call are gone. `danger` matters only when a clearance is
// asked for; other callers pass any point.
float MatchDriver::PathDistance(const Vec3& from, const Vec3& to, float* clearanceFrom, const Vec3& danger) {
    if (!NavMesh::CalculatePath(from, to, scratch_) || scratch_.corners.size() < 2 || !scratch_.complete) {
        if (clearanceFrom) *clearanceFrom = 0.0f;
        return std::numeric_limits<float>::infinity();
    }
    if (clearanceFrom) *clearanceFrom = AutoSteering::DistanceToPath(danger, scratch_.corners);
    // A path may end beside the place asked for, so the remaining gap is added: 8 units of path
    // ending 0.5 short give 8.5.
    return AutoSteering::PathLength(scratch_.corners) + GroundDistance(scratch_.corners.back(), to);
}

bool MatchDriver::SeekerSees(const Vec3& seeker, const Vec3& point) const {
    const Vec3 from = seeker + Vec3(0.0f, kSightHeight, 0.0f);
    const Vec3 to = point + Vec3(0.0f, kSightHeight, 0.0f);
    const float distance = math::Distance(from, to);
    // Points this close see each other, and the division below is kept away from zero.
    if (distance < 1e-3f) return true;
    // The ray ends at the point, so a wall behind it does not count as cover.
    return !Physics::Raycast(from, (to - from) / distance, distance, SightMask());
}

// Prefers a rescue to running. Without a seeker or hiders it returns with the aim as it was.
void MatchDriver::DecideHide(const Vec3& me, const CharacterManager& roster) {
    if (!roster.seeker || roster.hiders.empty()) return;
    const Vec3 seeker = roster.seeker->transform().position();
    const float seekerToMe = GroundDistance(seeker, me);
    const Hider* self = roster.hiders[0].Get();

    // Free the nearest caught team-mate whose rescue keeps well away from the seeker.
    if (self && self->canRescueOthers && seekerToMe > kRescueSafeDistance) {
        float best = std::numeric_limits<float>::infinity();
        Hider* chosen = nullptr;
        for (size_t i = 1; i < roster.hiders.size(); ++i) {
            Hider* other = roster.hiders[i].Get();
            if (!other || other->state != Hider::State::Caught || !other->canBeRescued) continue;
            const Vec3 at = other->transform().position();
            // Cheap test first: a team-mate near the seeker is ruled out before a path is worked
            // out.
            if (GroundDistance(seeker, at) < kRescueSafeDistance) continue;
            float clearance = 0.0f;
            const float distance = PathDistance(me, at, &clearance, seeker);
            // An unreachable team-mate has infinite distance, and infinity >= best holds even
            // while best is still infinite, so it cannot be chosen.
            if (clearance < kRescuePathClearance || distance >= best) continue;
            best = distance;
            chosen = other;
        }
        if (chosen) {
            aim_ = Aim::Rescue;
            target_ = chosen;
            goal_ = chosen->transform().position();
            // After a rescue the old hiding place gets no bonus for being the current choice.
            fleeIndex_ = -1;
            return;
        }
    }

    // Otherwise run: the level's hiding places, then a ring of places around the hider.
    int count = 0;
    // Indices below this are the level's own places and mean the same place at each decision;
    // those from here on belong to the ring, which moves with the hider.
    int hidingCount = 0;
    if (const HidePositionManager* places = HidePositionManager::current.Get()) {
        for (const Vec3& p : places->positions) {
            // Leaves the rest of points_ for the ring, so that array and candidates_ need room for
            // kMaxHidingPoints + kRingPoints entries.
            if (count == kMaxHidingPoints) break;
            points_[static_cast<size_t>(count++)] = p;
        }
        hidingCount = count;
    }
    for (int i = 0; i < kRingPoints; ++i) {
        // Spreads the ring evenly over the full circle; i = 0 lies along +Z.
        const float a = static_cast<float>(i) * (360.0f / kRingPoints) * math::kDeg2Rad;
        NavMeshHit hit;
        const Vec3 around = me + Vec3(std::sin(a), 0.0f, std::cos(a)) * kRingRadius;
        // Directions with no walkable ground within 2 units are left out, so count may grow by
        // less than kRingPoints.
        if (NavMesh::SamplePosition(around, hit, 2.0f)) points_[static_cast<size_t>(count++)] = hit.position;
    }
    for (int i = 0; i < count; ++i) {
        const Vec3& p = points_[static_cast<size_t>(i)];
        AutoSteering::FleeCandidate& c = candidates_[static_cast<size_t>(i)];
        c.seekerDistance = PathDistance(seeker, p, nullptr, seeker);
        // A place the seeker has no path to counts at its straight distance, not as infinitely far
        // away.
        if (!std::isfinite(c.seekerDistance)) c.seekerDistance = GroundDistance(seeker, p);
        c.playerDistance = PathDistance(me, p, &c.pathClearance, seeker);
        c.reachable = std::isfinite(c.playerDistance);
        c.hidden = !SeekerSees(seeker, p);
    }
    // Close to the seeker any way out passes near it; what matters then is not running at it.
    const float danger = math::Clamp(0.8f * seekerToMe, 1.0f, 3.0f);
    // A ring index from last time now stands for another spot, so only a hiding place is passed on
    // as the current choice. -1 passes through unchanged.
    const int keep = fleeIndex_ < hidingCount ? fleeIndex_ : -1;
    // The danger radius follows the seeker's distance: 2 units away gives 1.6, and 5 units would
    // give 4 but is capped at 3.
    const int chosen = AutoSteering::ChooseFleePoint(
        std::span<const AutoSteering::FleeCandidate>(candidates_.data(), static_cast<size_t>(count)), keep,
        danger);
    if (chosen < 0) {
        // With no aim, Drive decides again in the next frame and does not wait for the timer.
        aim_ = Aim::None;
        return;
    }
    aim_ = Aim::Flee;
    target_ = nullptr;
    fleeIndex_ = chosen;
    goal_ = points_[static_cast<size_t>(chosen)];
}

// Notes time and place of each free hider noticed this frame. Others keep their old note, which
// ages until it passes kMemorySeconds.
void MatchDriver::Spot(const Vec3& me, const Vec3& viewForward, const CharacterManager& roster) {
    const Vec3 look = math::Normalized(Flat(viewForward));
    const float minDot = std::cos(kViewHalfAngle * math::kDeg2Rad);
    // Hiders beyond the size of the memory arrays are ignored, which keeps the index in range.
    const size_t count = std::min(roster.hiders.size(), seenAt_.size());
    for (size_t i = 0; i < count; ++i) {
        const Hider* hider = roster.hiders[i].Get();
        if (!hider || hider->state == Hider::State::Caught) continue;
        const Vec3 at = hider->transform().position();
        const Vec3 to = Flat(at - me);
        const float distance = math::Magnitude(to);
        // `to` is not normalized, so the cosine is scaled by the distance instead: at 4 units the
        // dot product must exceed 4 * minDot. This also avoids dividing by zero for a hider on the
        // same spot.
        const bool inView = distance < kViewRange && glm::dot(to, look) > minDot * distance;
        // A hider within kNoticeDistance is noticed even behind the seeker's back, but a wall or
        // door hides it in both cases.
        if ((distance < kNoticeDistance || inView) && SeekerSees(me, at)) {
            seenAt_[i] = sinceStart_;
            seenWhere_[i] = at;
        }
    }
}

// Hunts the nearest hider still remembered, measured to where it was last seen; with none, goes on
// searching.
void MatchDriver::DecideSeek(const Vec3& me, const CharacterManager& roster) {
    float best = std::numeric_limits<float>::infinity();
    int chosen = -1;
    const size_t count = std::min(roster.hiders.size(), seenAt_.size());
    for (size_t i = 0; i < count; ++i) {
        const Hider* hider = roster.hiders[i].Get();
        if (!hider || hider->state == Hider::State::Caught || !hider->canBeCaught) continue;
        if (sinceStart_ - seenAt_[i] > kMemorySeconds) continue;
        float distance = PathDistance(me, seenWhere_[i], nullptr, me);
        // Doubling ranks sightings without a path lower: one 6 units away counts as 12 and loses
        // to a walk of 10.
        if (!std::isfinite(distance)) distance = GroundDistance(me, seenWhere_[i]) * 2.0f;
        if (distance < best) {
            best = distance;
            chosen = static_cast<int>(i);
        }
    }
    if (chosen >= 0) {
        aim_ = Aim::Hunt;
        huntIndex_ = chosen;
        target_ = roster.hiders[static_cast<size_t>(chosen)];
        goal_ = seenWhere_[static_cast<size_t>(chosen)];
        return;
    }
    target_ = nullptr;
    // Keeps the current place until it is reached; otherwise each decision would send the seeker
    // somewhere else. Coming from a hunt, it picks a new place at once.
    if (aim_ != Aim::Search || GroundDistance(me, goal_) < kSearchArrival) NextSearchPlace();
}

void MatchDriver::NextSearchPlace() {
    const HidePositionManager* places = HidePositionManager::current.Get();
    if (!places || places->positions.empty()) {
        aim_ = Aim::None;
        return;
    }
    const int count = static_cast<int>(places->positions.size());
    int next = Random::Range(0, count);
    // Steps on by at least 1 and at most count - 1, so the same place cannot come twice running:
    // with 5 places, 3 becomes 4, 0, 1 or 2.
    if (next == searchIndex_ && count > 1) next = (next + 1 + Random::Range(0, count - 1)) % count;
    searchIndex_ = next;
    aim_ = Aim::Search;
    goal_ = places->positions[static_cast<size_t>(next)];
}

// Needs joystick_ to be set, which Drive does just before. Walking and looking are settled
// separately, so the view can turn while the character stands.
void MatchDriver::Steer(const Vec3& me, SceneObject& holder, const CameraController& rig, bool canWalk,
                        float dt) {
    const Transform& view = holder.transform();
    const float degreesPerPixel = rig._speedRotateCamera * Time::deltaTime;
    const Vec3 angles = view.eulerAngles();
    // The turn that brings the view back to level: a pitch of 350 degrees is 10 degrees up, which
    // gives +10, a turn downwards.
    const float pitchError = -math::DeltaAngle(0.0f, angles.x);
    if (aim_ == Aim::None) {
        joystick_->Release();
        look_.Update(0.0f, pitchError, degreesPerPixel, kSeekerLookThreshold);
        return;
    }

    follower_.Update(me, goal_, dt);
    Vec3 heading = follower_.Heading(me);
    const float toGoal = GroundDistance(me, goal_);
    // Close to prey in plain sight the path is dropped for a straight line.
    if (aim_ == Aim::Hunt && toGoal < kStrikeDistance && SeekerSees(me, goal_)) heading = Flat(goal_ - me);

    // A hunt has arrival distance 0, which no distance is below, so the seeker keeps walking until
    // it is on the spot itself.
    const float arrival = aim_ == Aim::Rescue   ? kRescueArrival
                          : aim_ == Aim::Flee   ? kFleeArrival
                          : aim_ == Aim::Search ? kSearchArrival
                                                : 0.0f;
    const bool arrived = toGoal < arrival;
    if (!canWalk || arrived || math::SqrMagnitude(heading) < 1e-6f) {
        joystick_->Release();
    } else {
        // Effort shortens the unit stick vector: 0.5 holds the stick halfway out.
        joystick_->Hold(AutoSteering::StickFor(view.right(), view.forward(), heading) * effort_);
    }

    // Look where the character goes; the hunting seeker looks at its prey.
    const Vec3 lookAt = aim_ == Aim::Hunt && toGoal < kStrikeDistance ? Flat(goal_ - me) : heading;
    float yawError = 0.0f;
    // Once arrived, a hider or searcher keeps its yaw, as the heading over the last bit of ground
    // says little. A hunter goes on turning.
    if (math::SqrMagnitude(lookAt) > 1e-6f && !(aim_ != Aim::Hunt && arrived)) {
        yawError = math::DeltaAngle(math::Yaw(view.rotation()), AutoSteering::YawOf(lookAt));
    }
    const float threshold = aim_ == Aim::Hunt     ? kSeekerLookThreshold
                            : aim_ == Aim::Search ? kSearchLookThreshold
                                                  : kHiderLookThreshold;
    look_.Update(yawError, pitchError, degreesPerPixel, threshold);
}

}  // namespace peekaboo
