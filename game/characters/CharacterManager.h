#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SingletonComponent.h"
#include "engine/core/Template.h"

namespace peekaboo {

class Hider;
class Seeker;
class VirtualJoystick;

// The roster of the loaded level: six hiders in spawn order and one seeker. The list position is a
// hider's identity within a match (hider 0 is the player's in Hide mode), and the hiders and the
// seeker read this very list, so it is refilled in place rather than replaced.
class CharacterManager : public SingletonComponent<CharacterManager> {
  public:
    static constexpr int kHiderCount = 6;

    Template<Seeker> seekerTemplate;
    Template<Hider> hiderTemplate;
    std::vector<Ref<Hider>> hiders;
    Ref<Seeker> seeker;
    // The first-person camera holder and the on-screen joystick, read by the player's movement.
    Ref<SceneObject> _cameraParent;
    Ref<VirtualJoystick> joystick;

    // Six hiders, then the seeker, standing where their templates put them.
    void Spawn();
    // Destroys the characters and empties the list; `seeker` reads false from then on.
    void Clear();
    // Rebuilds the roster from whatever characters the loaded scenes hold.
    void GetRefs();

  private:
    Scene& SpawnScene() const;
};

}  // namespace peekaboo
