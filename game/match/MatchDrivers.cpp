/*
 * Gives a character its driver by adding components to the character's own scene object. A
 * computer walker gets a navigation agent, which its AI controller receives in Setup. The player's
 * character gets a mover, a controller, joystick movement and a navigation obstacle; then the
 * camera is enabled, the controller is wired to its parts and the character is marked as the
 * player's. Attach once per character, since a call adds components without looking for earlier
 * ones.
 */
#include "game/match/MatchDrivers.h"

#include "engine/animation/AnimationController.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavObstacle.h"
#include "engine/physics/CharacterMover.h"
#include "game/camera/CameraController.h"
#include "game/characters/Hider.h"
#include "game/characters/HiderAIController.h"
#include "game/characters/HiderPlayerController.h"
#include "game/characters/PlayerMovement.h"
#include "game/characters/Seeker.h"
#include "game/characters/SeekerAIController.h"
#include "game/characters/SeekerPlayerControler.h"

namespace peekaboo {

namespace {
// Computer walkers keep this far (plus their own radius) from the player's character, so the
// first-person view never ends up inside one of them.
constexpr float kPlayerKeepOut = 0.4f;
}  // namespace

void MatchDrivers::AttachComputer(Hider& hider) {
    SceneObject& body = hider.sceneObject();
    NavAgent& agent = body.AddComponent<NavAgent>();
    body.AddComponent<HiderAIController>().Setup(hider, agent);
}

void MatchDrivers::AttachComputer(Seeker& seeker) {
    SceneObject& body = seeker.sceneObject();
    NavAgent& agent = body.AddComponent<NavAgent>();
    body.AddComponent<SeekerAIController>().Setup(seeker, agent);
}

HiderPlayerController& MatchDrivers::AttachPlayer(Hider& hider, CameraController& camera, ClipPlayer& hands,
                                                  size_t bodySkin) {
    SceneObject& body = hider.sceneObject();
    CharacterMover& mover = body.AddComponent<CharacterMover>();
    auto& controller = body.AddComponent<HiderPlayerController>();
    auto& movement = body.AddComponent<PlayerMovement>();
    body.AddComponent<NavObstacle>().radius = kPlayerKeepOut;
    camera.SetEnabled(true);
    controller.SetUp(hider, mover, camera, hands);
    // An index past the list, or an empty slot, hides nothing and the rest of the setup goes on.
    if (bodySkin < hider.animator.size() && hider.animator[bodySkin]) {
        hider.animator[bodySkin]->sceneObject().SetActive(false);
    }
    // MatchFeedback reads this flag to tell the player's pickups and survival from those of
    // computer hiders.
    hider.isPlayer = true;
    movement.OnSetup(Vec3(0.0f, kHiderEyeHeight, 0.0f));
    return controller;
}

// Unlike the hider's version, this one hides no model and does not hand the camera to the
// controller; it only enables it. The eye sits 3 units up instead of 2.
SeekerPlayerControler& MatchDrivers::AttachPlayer(Seeker& seeker, CameraController& camera,
                                                  ClipPlayer& hands) {
    SceneObject& body = seeker.sceneObject();
    CharacterMover& mover = body.AddComponent<CharacterMover>();
    auto& controller = body.AddComponent<SeekerPlayerControler>();
    auto& movement = body.AddComponent<PlayerMovement>();
    body.AddComponent<NavObstacle>().radius = kPlayerKeepOut;
    camera.SetEnabled(true);
    controller.Setup(seeker, mover, hands);
    seeker.isPlayer = true;
    movement.OnSetup(Vec3(0.0f, kSeekerEyeHeight, 0.0f));
    return controller;
}

}  // namespace peekaboo
