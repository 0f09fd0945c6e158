#pragma once

#include "engine/core/Ref.h"
#include "engine/math/MathUtil.h"
#include "game/characters/PlayerCamera.h"

namespace peekaboo {

class Seeker;

// The first-person match camera: drag to look, the flight into the player's head at the start of
// a match, and the lose sequence in which the view turns to the seeker, rushes into its face and
// gets bitten. Keeping up with the moving character is the player's movement driver's job.
class CameraController : public PlayerCamera {
  public:
    // Turned by the drag look.
    Ref<SceneObject> _transform;
    // Degrees of turn per pixel of drag per second of frame time.
    float _speedRotateCamera = 0.0f;
    // Pointer position at the previous press or drag, in screen pixels (origin bottom-left).
    Vec2 _firstPos{0.0f};
    bool _isLose = false;
    // The seeker's root, and its eye point where the lose sequence ends.
    Ref<SceneObject> _targetRotation;
    Ref<SceneObject> _targetPosition;
    Ref<Seeker> _seeker;

    static constexpr float kFlightSeconds = 1.0f;
    static constexpr float kLoseTurnSeconds = 0.5f;
    static constexpr float kLoseRushSeconds = 0.15f;
    static constexpr float kBiteDelaySeconds = 0.5f;
    static constexpr float kBiteHoldSeconds = 0.75f;
    // The lose sequence looks this far above the seeker's root.
    static constexpr float kLoseAimHeight = 3.0f;
    // The view's end point keeps this far outside a cage's bars.
    static constexpr float kCageClearance = 0.15f;

    void Setup(SceneObject& targetRotation, SceneObject& targetPosition, Seeker& seeker);
    // Pointer pressed and dragged, at a screen position in pixels.
    void OnEventDown(const Vec2& position);
    void OnDrag(const Vec2& position);
    // Adds (pitch, yaw, roll) degrees to the world Euler angles of `_transform`, unclamped.
    void Look(const Vec3& deltaPos);
    void MoveToPlayer(const Vec3& playerTarget, const Quat& playerRotation, SceneObject& objBody);
    void OnLose() override;
    Routine ToLookState();
    // Ends the lost state and whatever is left of the lose sequence, so none of it reaches the
    // next level's seeker.
    void OnClear();

    static constexpr const char* kToLookStateRoutine = "ToLookState";

    // The lose sequence ends in the seeker's eye, unless a caged hider stands there: then it ends
    // just outside the bars, at the same height.
    static Vec3 ClearOfCages(Vec3 point);

  private:
    // Counts lose sequences; a step of the sequence that finds a newer count (a clear or a new
    // sequence) was left behind and does nothing.
    int loseSequence_ = 0;
    // The angles Look wrote last, and the rotation they gave. Reading the angles back from the
    // rotation would fold a pitch past the vertical into yaw and roll and pin the view there.
    Vec3 lookAngles_{0.0f};
    Quat lookRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    bool hasLookAngles_ = false;
};

}  // namespace peekaboo
