#pragma once

#include "engine/core/Ref.h"
#include "engine/math/MathUtil.h"
#include "game/characters/PlayerDriver.h"

namespace peekaboo {

class CharacterMover;
class ClipPlayer;
class Seeker;

// The player's seeker in Seek mode: catches every hider that passes the catch test each frame and
// hands movement to PlayerMovement. The seeker stays in its Start state throughout.
class SeekerPlayerControler : public PlayerDriver {
  public:
    SeekerPlayerControler() { speedMultiplier = 1.5f; }

    Ref<Seeker> seeker;
    Vec3 moveDirection{0.0f};
    float moveSpeed = 0.0f;

    void Setup(Seeker& driven, CharacterMover& mover, ClipPlayer& animation);

    void Update() override;

  protected:
    void ApplyAnimationSpeed(float value) override;
};

}  // namespace peekaboo
