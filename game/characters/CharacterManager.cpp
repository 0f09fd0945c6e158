#include "game/characters/CharacterManager.h"

#include "game/characters/CharacterPose.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/characters/Hider.h"
#include "game/characters/Seeker.h"

namespace peekaboo {

Scene& CharacterManager::SpawnScene() const {
    // The characters belong to the level's scene, so a scene change takes them along even when
    // the roster itself survives it.
    World& world = World::Get();
    Scene& own = sceneObject().scene();
    if (&own == &world.Persistent() && world.ActiveScene()) return *world.ActiveScene();
    return own;
}

void CharacterManager::Spawn() {
    Scene& scene = SpawnScene();
    if (!hiderTemplate || !seekerTemplate) {
        Log::Error("CharacterManager has no hider or seeker template; no characters spawned");
        return;
    }
    for (int i = 0; i < kHiderCount; ++i) {
        Ref<Hider> hider = hiderTemplate(scene);
        if (!hider) continue;
        // Each hider wears its place's colour over the chosen skin, so the six tell apart.
        for (CharacterPose* pose : hider->sceneObject().GetComponentsInChildren<CharacterPose>(true))
            pose->SetScarfColor(CharacterPose::TeamColor(i));
        hiders.push_back(hider);
    }
    seeker = seekerTemplate(scene);
}

void CharacterManager::Clear() {
    for (const Ref<Hider>& hider : hiders) {
        if (hider) SceneObject::Destroy(hider->sceneObject());
    }
    if (seeker) SceneObject::Destroy(seeker->sceneObject());
    // Destroying the objects does not shorten the list, so it is emptied separately, after the
    // loop that needs its entries.
    hiders.clear();
}

void CharacterManager::GetRefs() {
    World& world = World::Get();
    hiders.clear();
    // List positions here follow the order of the search, not the order of spawning.
    for (Hider* hider : world.FindObjectsOfType<Hider>())
        hiders.push_back(Ref<Hider>(hider));
    seeker = Ref<Seeker>(world.FindObjectOfType<Seeker>());
}

}  // namespace peekaboo
