#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/content/LevelLook.h"

namespace peekaboo {

class CharacterPoints;
class Material;
class NavMeshData;

// The root of a level: what the match controller reads of the level it loaded.
class LevelController : public Component {
  public:
    float duration = 30.0f;
    // Catches that win a Seek-mode match; the match controller truncates it.
    float minHiderSeekCount = 6.0f;
    Ref<CharacterPoints> characterPoints;
    // Built once for the level's template and shared by each of its instances.
    std::shared_ptr<NavMeshData> navMeshData;
    // Their colours tint the background (wall) and the fog (floor).
    std::shared_ptr<Material> materialWall;
    std::shared_ptr<Material> materialFloor;
    // Sky, sun and shadows of the level.
    LevelLook look;
    // The level's own name, for logs and the automation snapshot.
    std::string levelName;
};

}  // namespace peekaboo
