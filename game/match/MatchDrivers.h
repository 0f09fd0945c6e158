#pragma once

#include "engine/math/MathUtil.h"

namespace peekaboo {

class CameraController;
class ClipPlayer;
class Hider;
class HiderPlayerController;
class Seeker;
class SeekerPlayerControler;

// Gives a character its driver for a match: the computer's (a navigation agent and an AI
// controller) or the player's (the capsule mover, the controller and the joystick movement, with
// the first-person hands). The match controller attaches them 0.5 s into the match.
class MatchDrivers {
  public:
    // The first-person camera's height above the character, also the height the camera flies to.
    static constexpr float kHiderEyeHeight = 2.0f;
    static constexpr float kSeekerEyeHeight = 3.0f;

    static void AttachComputer(Hider& hider);
    static void AttachComputer(Seeker& seeker);
    // `bodySkin` is the skin whose model is hidden, since the player sees the hands instead.
    static HiderPlayerController& AttachPlayer(Hider& hider, CameraController& camera, ClipPlayer& hands,
                                               size_t bodySkin);
    static SeekerPlayerControler& AttachPlayer(Seeker& seeker, CameraController& camera, ClipPlayer& hands);
};

}  // namespace peekaboo
