#pragma once

#include <array>

#include "engine/core/Ref.h"
#include "engine/math/MathUtil.h"
#include "engine/navigation/NavMesh.h"
#include "game/autoplay/AutoSteering.h"
#include "game/autoplay/LookDragger.h"
#include "game/autoplay/PathFollower.h"
#include "game/characters/CharacterManager.h"
#include "game/data/GameMode.h"

namespace peekaboo {

class CameraController;
class GameFlow;
class Hider;
class SceneObject;
class VirtualJoystick;

// The computer's hands on the player's character during a match, through the same two inputs a
// player has: the on-screen stick and look drags. As a hider it runs to the hiding place that is
// farthest from the seeker, out of its sight and not past it, and frees caught team-mates while
// the seeker is far; as the seeker it searches the hiding places, hunts the nearest hider it has
// seen and faces it to catch it.
class MatchDriver {
  public:
    // Drive only once the camera has flown into the character's head.
    static constexpr float kFlightWait = 1.2f;
    // How often the hider reconsiders where to run, and the seeker whom to hunt.
    static constexpr float kDecideSeconds = 0.4f;
    // A caught team-mate is worth freeing while the seeker is at least this far from it and from
    // the player, and the way there stays this clear of it.
    static constexpr float kRescueSafeDistance = 7.0f;
    static constexpr float kRescuePathClearance = 4.0f;
    // Extra places to run to around the hider, for when every hiding place is the wrong way.
    static constexpr int kRingPoints = 8;
    static constexpr float kRingRadius = 5.0f;
    static constexpr int kMaxHidingPoints = 24;
    // The seeker knows only what it has seen: a hider in front of it (within kViewHalfAngle of
    // the view and kViewRange, no wall between) or right next to it, remembered for
    // kMemorySeconds. Knowing of no one, it searches the hiding places.
    static constexpr float kViewHalfAngle = 55.0f;
    static constexpr float kViewRange = 14.0f;
    static constexpr float kNoticeDistance = 2.5f;
    static constexpr float kMemorySeconds = 3.0f;

    // `finger` is the pointer id the look drags use.
    explicit MatchDriver(int finger) : look_(finger) {}

    // A distracted player looks away from the phone for spells of this many seconds.
    static constexpr float kSpellMin = 2.0f;
    static constexpr float kSpellMax = 5.0f;

    // A new match: who the player is, how hard the stick is pushed (0..1) and how much of the
    // time the player pays attention (1: always; less: spells with the thumbs off the screen).
    void Begin(GameMode mode, float effort, float attention);
    // Once a frame while the match runs.
    void Drive(GameFlow& flow, CharacterManager& roster, float dt);
    // Lets go of the stick and the view.
    void Stop();

  private:
    enum class Aim { None, Flee, Rescue, Hunt, Search };

    void DecideHide(const Vec3& me, const CharacterManager& roster);
    void DecideSeek(const Vec3& me, const CharacterManager& roster);
    void Spot(const Vec3& me, const Vec3& viewForward, const CharacterManager& roster);
    void NextSearchPlace();
    // Advances the attention spells; true while the player looks away.
    bool Distracted(float dt);
    void Steer(const Vec3& me, SceneObject& holder, const CameraController& rig, bool canWalk, float dt);
    float PathDistance(const Vec3& from, const Vec3& to, float* clearanceFrom, const Vec3& danger);
    bool SeekerSees(const Vec3& seeker, const Vec3& point) const;

    GameMode mode_ = GameMode::Hide;
    float effort_ = 1.0f;
    float attention_ = 1.0f;
    float spell_ = 0.0f;
    bool distracted_ = false;
    float sinceStart_ = 0.0f;
    float decideTimer_ = 0.0f;
    Aim aim_ = Aim::None;
    Vec3 goal_{0.0f};
    Ref<Hider> target_;
    int fleeIndex_ = -1;
    int huntIndex_ = -1;
    int searchIndex_ = -1;
    std::array<float, CharacterManager::kHiderCount> seenAt_{};
    std::array<Vec3, CharacterManager::kHiderCount> seenWhere_{};
    Ref<VirtualJoystick> joystick_;
    LookDragger look_;
    PathFollower follower_;
    NavMeshPath scratch_;
    std::array<Vec3, kMaxHidingPoints + kRingPoints> points_{};
    std::array<AutoSteering::FleeCandidate, kMaxHidingPoints + kRingPoints> candidates_{};
};

}  // namespace peekaboo
