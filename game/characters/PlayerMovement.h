#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/MathUtil.h"

namespace peekaboo {

class CharacterMover;
class ClipPlayer;
class HiderPlayerController;
class SeekerPlayerControler;
class VirtualJoystick;

// Joystick movement of the player's character relative to the camera holder, the holder pulled
// after the character, and the first-person hands played while the stick is pushed.
class PlayerMovement : public Component {
  public:
    // Below this stick length the hands rest.
    static constexpr float kHandsThreshold = 0.2f;

    Ref<VirtualJoystick> joystick;
    Ref<CharacterMover> _characterController;
    Ref<HiderPlayerController> _hiderPlayerController;
    Ref<SeekerPlayerControler> _seekerPlayerControler;
    // The first-person camera holder.
    Ref<SceneObject> playerCam;
    Ref<ClipPlayer> _animation;
    float moveSpeed = 400.0f;
    // Largest step of the camera holder in one frame, whatever the frame time.
    float camMoveSpeed = 0.75f;
    float x = 0.0f;
    float y = 0.0f;
    Vec3 _distance{0.0f, 2.0f, 0.0f};
    bool isHider = false;

    void OnSetup(const Vec3& offset);
    void Movement();
    void MyInput();

    void Update() override;

  private:
    Vec2 StickInput() const;
    void UpdateHands(float stickLength);
    // Caught computer hiders stand in cages the player walks round, not through.
    void KeepOutOfCages();
};

}  // namespace peekaboo
