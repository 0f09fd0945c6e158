#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/content/LevelFile.h"
#include "game/content/LevelLook.h"
#include "game/content/LevelProps.h"

namespace peekaboo {

class AudioMixerGroup;
class LevelController;
class NavMeshBuilder;
class Material;
class Mesh;
class NavMeshData;
class Scene;
class SceneObject;

// A level file made into the object tree the match controller instantiates: floor, walls and doors
// (box colliders on "Floor", "Wall" and "Door" with their meshes and materials), the spawn ring, the
// hiding points under a manager at the origin, coins and paint puddles. Meshes, materials and the
// navigation data belong to the template and are shared by every instance of it. The navigation
// data comes from the build's baker, the first time it is needed; when that is missing or was
// baked from other content, it is baked then and kept in the cache folder, where the next start
// finds it (a phone's assets carry no baked data).
class LevelTemplate {
  public:
    explicit LevelTemplate(LevelFile file);
    ~LevelTemplate();

    const LevelFile& file() const { return file_; }
    // Read from the assets ("navmesh/<level>.nav"; a build run from its build tree finds the
    // baker's output there). Null (with an error in the log) if the geometry gave no walkable area.
    const std::shared_ptr<NavMeshData>& BakedNavMesh();
    // Navigation baked at load is written to `folder` ("<level>.nav", stamped as the baker stamps
    // its files) and read from there when the assets have none that matches; empty: kept nowhere.
    void SetNavMeshCacheFolder(std::filesystem::path folder) { navMeshCacheFolder_ = std::move(folder); }

    // What a level's navigation data is baked from: its floor, walls, doors and blocking props.
    static NavMeshBuilder NavigationInput(const LevelFile& file);
    // The baked data file of a level in `folder`.
    static std::filesystem::path BakedNavMeshPath(const std::filesystem::path& folder, const LevelFile& file);
    // The effects bus the coins' pickup sound plays through.
    void SetEffectsGroup(std::shared_ptr<AudioMixerGroup> group) { effectsGroup_ = std::move(group); }

    // Builds the level tree, inactive, and wakes it last so every component sees its fields set.
    Ref<LevelController> Instantiate(Scene& scene);

    static Template<LevelController> MakeTemplate(std::shared_ptr<LevelTemplate> level);
    // Every playable level of the folder, in level order (broken files are logged and left out).
    static std::vector<std::shared_ptr<LevelTemplate>> LoadFolder(const std::string& folder);

  private:
    // The props are placed (a check of the plan for each blocking one) when the level is first
    // needed, not for every level of the folder at start-up.
    const std::vector<LevelProp>& Props();
    void BuildCoin(SceneObject& parent, const LevelCoin& coin, size_t index);
    void BuildPuddle(SceneObject& parent, const LevelPuddle& puddle, size_t index);

    LevelFile file_;
    LevelLook look_;
    std::shared_ptr<NavMeshData> navMesh_;
    bool navMeshBaked_ = false;
    std::filesystem::path navMeshCacheFolder_;
    std::shared_ptr<AudioMixerGroup> effectsGroup_;
    std::shared_ptr<Mesh> boxMesh_;
    std::shared_ptr<Mesh> coinMesh_;
    std::shared_ptr<Mesh> discMesh_;
    std::optional<std::vector<LevelProp>> props_;
    std::shared_ptr<Mesh> propsMesh_;
    std::shared_ptr<Mesh> sceneryMesh_;
    std::shared_ptr<Material> materialProps_;
    std::shared_ptr<Material> materialWall_;
    std::shared_ptr<Material> materialFloor_;
    std::shared_ptr<Material> materialDoor_;
    std::shared_ptr<Material> materialCoin_;
    std::shared_ptr<Material> materialSparkle_;
    std::vector<std::shared_ptr<Material>> puddleMaterials_;
};

}  // namespace peekaboo
