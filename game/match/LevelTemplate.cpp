/*
 * Turns a level file into scene objects. A template holds what the instances of one level share:
 * materials and simple meshes made at construction, and props, scenery and navigation data made on
 * first need and then kept. Instantiate builds a fresh object tree from the file around those
 * shared parts and hands back its LevelController. The box layout feeds both the colliders and the
 * baked navigation data, so the two describe the same geometry. The factory function at the end
 * wraps a template so that a level can be made in any scene on demand.
 */
#include "game/match/LevelTemplate.h"

#include <fmt/format.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshFile.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Assets.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshHolder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "game/characters/HidePositionManager.h"
#include "game/characters/PaintPuddle.h"
#include "game/content/LevelLayout.h"
#include "game/content/LevelLibrary.h"
#include "game/content/LevelPalette.h"
#include "game/content/LevelProps.h"
#include "game/content/LevelScenery.h"
#include "game/content/ProceduralMeshes.h"
#include "game/content/ProceduralSounds.h"
#include "game/content/WallSurfaces.h"
#include "game/match/CharacterPoints.h"
#include "game/match/CoinController.h"
#include "game/match/LevelController.h"

namespace peekaboo {

namespace {

constexpr Color kSparkle{1.0f, 0.92f, 0.45f, 1.0f};
constexpr float kCoinHeight = 0.8f;
constexpr float kCoinPickupRadius = 0.6f;

// Plan coordinates to world space: the file's second coordinate becomes z and the height is 0, so
// (3, -2) gives (3, 0, -2).
Vec3 OnFloor(Vec2 p) {
    return {p.x, 0.0f, p.y};
}

// Both pointers are taken by value: a caller passing a member hands over a copy of the pointer, so
// the moves here leave the template's own mesh and material in place for the next object.
void AddMesh(SceneObject& object, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) {
    object.AddComponent<MeshHolder>().sharedMesh = std::move(mesh);
    object.AddComponent<MeshRenderer>().SetSharedMaterial(std::move(material));
}

// Boxes go in without their kind, so doors and props count as geometry just as walls and floors
// do. The yaw is applied the same way as in Instantiate; the two must stay alike, or paths would
// no longer match the colliders.
NavMeshBuilder NavigationInputOf(const LevelLayout& layout) {
    NavMeshBuilder builder;
    for (const LevelBox& box : layout.boxes())
        builder.AddBox(box.center, box.size, math::YawRotation(box.yaw));
    return builder;
}

// Props share the walls' layer, so whatever selects by layer treats furniture as wall. A kind
// without a case of its own falls there too.
int LayerFor(LevelBoxKind kind) {
    switch (kind) {
        case LevelBoxKind::Floor:
            return Layers::NameToLayer("Floor");
        case LevelBoxKind::Door:
            return Layers::NameToLayer("Door");
        case LevelBoxKind::Wall:
        case LevelBoxKind::Prop:
        default:
            return Layers::NameToLayer("Wall");
    }
}

}  // namespace

// The parameter is moved into file_ first, so the body must read file_ and never file. Navigation
// data, props and scenery are left for later, which keeps loading a whole folder of templates from
// baking each level.
LevelTemplate::LevelTemplate(LevelFile file) : file_(std::move(file)) {
    boxMesh_ = ProceduralMeshes::Box();
    coinMesh_ = ProceduralMeshes::Coin();
    discMesh_ = ProceduralMeshes::Disc(1.0f);
    // Must come before the wall material, whose colour is worked out from this look.
    look_ = LevelPalette::LookFor(file_);
    materialWall_ = Material::Make("Lit", LevelPalette::WallFor(look_, file_.wallColor));
    materialWall_->name = "Wall";
    WallSurfaces::Apply(*materialWall_, file_.name);
    materialFloor_ = Material::Make("Lit", file_.floorColor);
    materialFloor_->name = "Floor";
    materialDoor_ = Material::Make("Lit", file_.doorColor);
    materialDoor_->name = "Door";
    materialProps_ = Material::Make("Lit");
    materialProps_->name = "Props";
    materialCoin_ = Material::Make("Lit");
    materialCoin_->name = "Coin";
    materialSparkle_ = Material::Make("Sprite", kSparkle);
    // Additive light without depth writes: overlapping sparkles brighten each other instead of one
    // cutting a hole into those behind it.
    materialSparkle_->blend = BlendMode::Additive;
    materialSparkle_->depthWrite = false;
    materialSparkle_->renderQueue = 3000;
    // One material per puddle, in file order. BuildPuddle picks its material by the same index, so
    // the two lists must stay equal in length and order.
    for (const LevelPuddle& puddle : file_.puddles) {
        auto material = Material::Make("Paint", puddle.color);
        material->name = "Puddle";
        puddleMaterials_.push_back(std::move(material));
    }
}

LevelTemplate::~LevelTemplate() = default;

// Placement and mesh are made together on the first call, so propsMesh_ has its final value only
// once this has run. Later calls return the same list, which keeps navigation, colliders and the
// drawn mesh in agreement.
const std::vector<LevelProp>& LevelTemplate::Props() {
    if (!props_) {
        props_ = LevelProps::Place(file_);
        propsMesh_ = LevelProps::BuildMesh(*props_);
    }
    return *props_;
}

NavMeshBuilder LevelTemplate::NavigationInput(const LevelFile& file) {
    return NavigationInputOf(LevelLayout(file));
}

// Only the stem of the file name counts: "arena.txt" in folder "nav" gives "nav/arena.nav". Levels
// sharing a folder therefore need different stems, or they would claim the same file.
std::filesystem::path LevelTemplate::BakedNavMeshPath(const std::filesystem::path& folder,
                                                      const LevelFile& file) {
    return folder / (std::filesystem::path(file.fileName).stem().string() + ".nav");
}

// Tries three sources in turn: the asset shipped with the game, the file kept in the cache folder,
// and a bake on the spot. The cache folder has to be set before the first call, since later calls
// return the stored result. That result may be null when the level has no walkable area.
const std::shared_ptr<NavMeshData>& LevelTemplate::BakedNavMesh() {
    if (navMeshBaked_) return navMesh_;
    // Set before the work, so a bake that yields nothing is not repeated for each new instance.
    navMeshBaked_ = true;
    const NavMeshBuilder builder = NavigationInputOf(LevelLayout(file_, Props()));
    // Identifies the geometry the data must belong to. It goes along with both reads and the
    // write, so that data baked from other boxes can be told apart after the level has changed.
    const std::uint64_t hash = builder.InputHash();
    std::string why;
    // Forward slashes on every platform, as this is used as an asset name and not as a native
    // path.
    const std::string name = BakedNavMeshPath(LevelLibrary::BakedNavMeshAssets(), file_).generic_string();
    // Cages standing in the level are cut out of versions baked from the same input.
    const auto withSource = [&]() -> const std::shared_ptr<NavMeshData>& {
        navMesh_->SetSource(std::make_shared<const NavMeshBuilder>(builder));
        return navMesh_;
    };
    const ReadResult<std::string> bytes = Assets::ReadText(name, NavMeshFile::kMaxFileBytes);
    if (bytes) {
        auto baked = NavMeshFile::Parse(*bytes, hash);
        if (baked) navMesh_ = std::move(*baked);
        why = baked.error();
    } else {
        why = fmt::format("missing ({})", bytes.error());
    }
    if (navMesh_) return withSource();
    // An empty path stands for "no cache" and switches off both the read here and the write after
    // the bake.
    const std::filesystem::path cached =
        navMeshCacheFolder_.empty() ? std::filesystem::path() : BakedNavMeshPath(navMeshCacheFolder_, file_);
    if (!cached.empty()) {
        auto kept = NavMeshFile::Read(cached, hash);
        if (kept) {
            navMesh_ = std::move(*kept);
            return withSource();
        }
        // A cache file that does not exist yet is the normal first run and adds nothing to the
        // message; other failures are worth telling.
        if (kept.error() != "missing")
            why += fmt::format(", and the data kept from an earlier bake is {}", kept.error());
    }
    Log::Info("Level {} ({}): baked navigation data {}; baking it now", file_.name, file_.fileName, why);
    // Reached only when neither stored copy could be used. A failure to write the result is just a
    // warning, because the data in memory serves this run all the same.
    navMesh_ = builder.Build();
    if (!navMesh_) {
        Log::Error("Level {} ({}): no walkable area for navigation", file_.name, file_.fileName);
    } else if (!cached.empty() && !NavMeshFile::Write(cached, *navMesh_, hash)) {
        Log::Warning(
            "Level {} ({}): cannot keep the baked navigation data in {}; it is baked again next time",
            file_.name, file_.fileName, cached.string());
    }
    return navMesh_;
}

// Each call creates new objects, but meshes, materials and navigation data are the template's own:
// changing one of them through an instance shows in the others too.
Ref<LevelController> LevelTemplate::Instantiate(Scene& scene) {
    SceneObject& root = scene.CreateObject(fmt::format("Level {}", file_.name));
    // Inactive until the tree is complete. Components are added first and given their references
    // afterwards, as a coin's controller is, so switching the root on earlier would expose
    // half-wired parts.
    root.SetActive(false);
    auto& level = root.AddComponent<LevelController>();
    level.duration = file_.duration;
    level.minHiderSeekCount = file_.minHiderSeekCount;
    level.navMeshData = BakedNavMesh();
    level.materialWall = materialWall_;
    level.materialFloor = materialFloor_;
    level.levelName = file_.name;
    level.look = look_;

    SceneObject& geometry = scene.CreateObject("Geometry", &root);
    // The same file and props as the navigation input. The Props() call also guarantees that
    // propsMesh_ is settled before it is tested further down.
    const LevelLayout layout(file_, Props());
    const auto& boxes = layout.boxes();
    for (size_t i = 0; i < boxes.size(); ++i) {
        const LevelBox& box = boxes[i];
        const char* kind = box.kind == LevelBoxKind::Floor  ? "Floor"
                           : box.kind == LevelBoxKind::Door ? "Door"
                           : box.kind == LevelBoxKind::Prop ? "Prop"
                                                            : "Wall";
        // The number counts boxes of all kinds together: a floor followed by two walls gives
        // "Floor 0", "Wall 1", "Wall 2".
        SceneObject& part = scene.CreateObject(fmt::format("{} {}", kind, i), &geometry);
        part.layer = LayerFor(box.kind);
        part.transform().SetLocalPosition(box.center);
        part.transform().SetLocalRotation(math::YawRotation(box.yaw));
        // A unit box scaled to size: one shared mesh for every wall, and the collider follows the scale.
        part.transform().SetLocalScale(box.size);
        // Floor, walls and furniture never move (doors may swing).
        part.isStatic = box.kind != LevelBoxKind::Door;
        part.AddComponent<BoxCollider>();
        // A prop's solid is its collider; the props' own mesh draws it.
        if (box.kind == LevelBoxKind::Prop) continue;
        // Props have left the loop by now, so the last branch means walls.
        const auto& material = box.kind == LevelBoxKind::Floor  ? materialFloor_
                               : box.kind == LevelBoxKind::Door ? materialDoor_
                                                                : materialWall_;
        AddMesh(part, boxMesh_, material);
        // Nothing lies under the floor for it to shade.
        if (box.kind == LevelBoxKind::Floor) part.GetComponent<MeshRenderer>()->castShadows = false;
    }

    if (propsMesh_) {
        SceneObject& props = scene.CreateObject("Props", &root);
        props.isStatic = true;
        AddMesh(props, propsMesh_, materialProps_);
    }
    // Built with the first instance and reused after that. A null result means there is nothing to
    // draw, and the next instance asks again.
    if (!sceneryMesh_) sceneryMesh_ = LevelScenery::BuildMesh(file_);
    if (sceneryMesh_) {
        // Outside the walls, beyond the sun's shadow map: it casts nothing.
        SceneObject& scenery = scene.CreateObject("Scenery", &root);
        AddMesh(scenery, sceneryMesh_, materialProps_);
        scenery.GetComponent<MeshRenderer>()->castShadows = false;
    }

    SceneObject& ring = scene.CreateObject("CharacterPoints", &root);
    ring.transform().SetLocalPosition(OnFloor(file_.spawn));
    auto& points = ring.AddComponent<CharacterPoints>();
    points.radius = LevelLayout::kSpawnRingRadius;
    level.characterPoints = Ref<CharacterPoints>(&points);

    // The drivers read the points as world positions, so the manager stays at the origin.
    SceneObject& hiding = scene.CreateObject("HidePositionManager", &root);
    for (size_t i = 0; i < file_.hidingPoints.size(); ++i) {
        SceneObject& point = scene.CreateObject(fmt::format("HidePoint {}", i), &hiding);
        point.transform().SetLocalPosition(OnFloor(file_.hidingPoints[i]));
    }
    hiding.AddComponent<HidePositionManager>();

    SceneObject& coins = scene.CreateObject("Coins", &root);
    for (size_t i = 0; i < file_.coins.size(); ++i)
        BuildCoin(coins, file_.coins[i], i);
    SceneObject& puddles = scene.CreateObject("Puddles", &root);
    for (size_t i = 0; i < file_.puddles.size(); ++i)
        BuildPuddle(puddles, file_.puddles[i], i);

    root.SetActive(true);
    return Ref<LevelController>(&level);
}

// The coin's object stands on the floor and its parts are lifted by kCoinHeight, so moving the
// object moves them all. The controller receives references to the collider, sound, pivot and both
// effects created here.
void LevelTemplate::BuildCoin(SceneObject& parent, const LevelCoin& coin, size_t index) {
    Scene& scene = parent.scene();
    SceneObject& object = scene.CreateObject(fmt::format("Coin {}", index), &parent);
    object.layer = Layers::NameToLayer("Trigger");
    object.transform().SetLocalPosition(OnFloor(coin.position));
    auto& controller = object.AddComponent<CoinController>();
    controller.value = coin.value;
    auto& trigger = object.AddComponent<SphereCollider>();
    trigger.isTrigger = true;
    trigger.radius = kCoinPickupRadius;
    // With the centre at 0.8 and a radius of 0.6, the sphere spans heights 0.2 to 1.4 above the
    // floor; a collider that stays below 0.2 would pass under it.
    trigger.center = Vec3(0.0f, kCoinHeight, 0.0f);
    controller.collider = Ref<Collider>(&trigger);
    auto& sound = object.AddComponent<AudioSource>();
    sound.clip = ProceduralSounds::Coin();
    // Read at build time: a group assigned to the template later reaches only the levels
    // instantiated after that.
    sound.outputAudioMixerGroup = effectsGroup_;
    controller.audioSourceCollected = Ref<AudioSource>(&sound);

    // The mesh has a child of its own, so hiding it leaves the coin's object, with its sound and
    // effects, active.
    SceneObject& pivot = scene.CreateObject("Pivot", &object);
    pivot.transform().SetLocalPosition({0.0f, kCoinHeight, 0.0f});
    AddMesh(pivot, coinMesh_, materialCoin_);
    controller.pivot = Ref<SceneObject>(&pivot);

    SceneObject& sparkleObject = scene.CreateObject("Sparkle", &object);
    sparkleObject.transform().SetLocalPosition({0.0f, kCoinHeight, 0.0f});
    auto& sparkle = sparkleObject.AddComponent<ParticleEffect>();
    // Five a second, each living 0.8 s, keep about 4 alive at once, so this cap is not reached.
    // Raising the rate above 20 would reach it.
    sparkle.maxParticles = 16;
    sparkle.looping = true;
    sparkle.playOnAwake = true;
    sparkle.rateOverTime = 5.0f;
    sparkle.startLifetime = 0.8f;
    sparkle.startSpeed = 0.4f;
    sparkle.startSize = 0.08f;
    sparkle.startColor = kSparkle;
    sparkle.shapeRadius = 0.35f;
    sparkle.endAlpha = 0.0f;
    sparkle.material = materialSparkle_;
    controller.particleNormal = Ref<ParticleEffect>(&sparkle);

    // Not under the pivot: the burst must go on after the pivot is hidden.
    SceneObject& burstObject = scene.CreateObject("Burst", &object);
    burstObject.transform().SetLocalPosition({0.0f, kCoinHeight, 0.0f});
    auto& burst = burstObject.AddComponent<ParticleEffect>();
    // Must hold the whole burst of 20 released at time 0. Those particles live 0.5 s and so are
    // gone within the 0.6 s duration.
    burst.maxParticles = 24;
    burst.duration = 0.6f;
    burst.bursts = {ParticleBurst{0.0f, 20}};
    burst.startLifetime = 0.5f;
    burst.startSpeed = 2.5f;
    burst.startSize = 0.1f;
    burst.startColor = kSparkle;
    burst.gravityModifier = 0.3f;
    burst.shapeRadius = 0.1f;
    burst.endAlpha = 0.0f;
    burst.endSize = 0.3f;
    burst.material = materialSparkle_;
    controller.particleCollected = Ref<ParticleEffect>(&burst);
}

// The index must be the puddle's place in the file, since it also selects the material made for it
// in the constructor.
void LevelTemplate::BuildPuddle(SceneObject& parent, const LevelPuddle& puddle, size_t index) {
    Scene& scene = parent.scene();
    SceneObject& object = scene.CreateObject(fmt::format("Puddle {}", index), &parent);
    object.layer = Layers::NameToLayer("Trigger");
    object.transform().SetLocalPosition(OnFloor(puddle.position));
    // A sphere on the floor: a body standing on the floor touches it about where it steps on the paint.
    auto& trigger = object.AddComponent<SphereCollider>();
    trigger.isTrigger = true;
    trigger.radius = puddle.radius;

    SceneObject& surface = scene.CreateObject("Surface", &object);
    // The shared disc is made with radius 1, so the scale is the radius itself: a puddle of 1.5
    // gets (1.5, 1, 1.5) and matches its trigger's reach on the floor.
    surface.transform().SetLocalScale({puddle.radius, 1.0f, puddle.radius});
    surface.AddComponent<MeshHolder>().sharedMesh = discMesh_;
    auto& renderer = surface.AddComponent<MeshRenderer>();
    renderer.SetSharedMaterial(puddleMaterials_[index]);

    auto& paint = object.AddComponent<PaintPuddle>();
    paint.renderer = Ref<Renderer>(&renderer);
    paint.color = puddle.color;
}

// The returned function owns a share of the template, so the shared meshes, materials and
// navigation data live as long as any copy of it does.
Template<LevelController> LevelTemplate::MakeTemplate(std::shared_ptr<LevelTemplate> level) {
    return [level = std::move(level)](Scene& scene) { return level->Instantiate(scene); };
}

// Keeps the library's order. Each file is moved out of the temporary list, and no navigation data
// is baked until a template is first asked for it.
std::vector<std::shared_ptr<LevelTemplate>> LevelTemplate::LoadFolder(const std::string& folder) {
    std::vector<std::shared_ptr<LevelTemplate>> templates;
    for (LevelFile& file : LevelLibrary::LoadFolder(folder)) {
        templates.push_back(std::make_shared<LevelTemplate>(std::move(file)));
    }
    return templates;
}

}  // namespace peekaboo
