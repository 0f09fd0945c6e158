/*
 * Turns small JSON rooms and the shipped level files into levels in a live test scene, then checks
 * them by ray casts, component lookups, physics steps and path queries. Parse makes a LevelFile
 * from text, a LevelTemplate is built from it, and Instantiate places the level and returns its
 * controller. The navigation tests skip the scene and ask BakedNavMesh directly, using captured
 * log lines to tell whether data was read from disk or baked again. HidePositionManager::current,
 * the asset roots and the coin event are process-wide, so the tests that touch them put them back.
 */
#include "game/match/LevelTemplate.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshFile.h"
#include "engine/navigation/NavSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Assets.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "game/characters/CharacterTemplates.h"
#include "game/characters/HidePositionManager.h"
#include "game/characters/Hider.h"
#include "game/characters/PaintPuddle.h"
#include "game/characters/Seeker.h"
#include "game/content/LevelLibrary.h"
#include "game/content/SkinLibrary.h"
#include "game/match/CharacterPoints.h"
#include "game/match/CoinController.h"
#include "game/match/LevelController.h"
#include "game/scenes/GameAudio.h"
#include "support/EngineFixture.h"

namespace peekaboo {
namespace {

class LevelTemplateTest : public testing::EngineTest {
  protected:
    void TearDown() override {
        // The current manager is a static that outlives the test, so it is cleared here, before
        // the base fixture takes its own state down. Otherwise the next test could start with this
        // level's hiding points still set.
        HidePositionManager::current.Reset();
        EngineTest::TearDown();
    }

    static LevelFile Parse(const char* text) {
        // EXPECT_TRUE is used because gtest's ASSERT macros return from the function without a
        // value, which a function returning a LevelFile cannot do. The name passed with the text
        // stands in for a file name.
        auto r = LevelFile::Parse(text, "t.json");
        EXPECT_TRUE(r.ok()) << r.error();
        return *r;
    }
};

// A 16 by 12 arena centred on the origin. The pairs are ground coordinates, so the second number
// becomes world Z: hiding point [5, 4] is (5, 0, 4). An inner wall along x = 2 is split by a gap
// from z = -1 to z = 1.4, with a door hinged at the gap's upper end. The first coin uses the short
// form without a value, the second the long form. Most tests below rely on these exact numbers, so
// changing one means redoing the expected hits and distances.
constexpr const char* kRoom = R"({
    "name": "Room", "duration": 42, "minHiderSeekCount": 2.9, "size": [16, 12], "spawn": [-3, 0],
    "wallColor": "#FF0000", "floorColor": "#00FF00", "doorColor": "#0000FF",
    "walls": [{"from": [2, -6], "to": [2, -1]}, {"from": [2, 1.4], "to": [2, 6]}],
    "doors": [{"hinge": [2, 1.4], "yaw": 90}],
    "hidingPoints": [[5, 4], [-5, -4], [6, -4]],
    "coins": [[-3, 4], {"at": [5, 0], "value": 3}],
    "puddles": [{"at": [-5, 3], "radius": 1, "color": "#FF00FF"}]
})";

TEST_F(LevelTemplateTest, InstanceCarriesTheFileValues) {
    LevelTemplate level(Parse(kRoom));
    Ref<LevelController> controller = level.Instantiate(*scene);
    ASSERT_TRUE(controller);
    EXPECT_FLOAT_EQ(controller->duration, 42.0f);
    // The fraction survives loading; it is the match rules that cut 2.9 down to a target of 2.
    EXPECT_FLOAT_EQ(controller->minHiderSeekCount, 2.9f);
    EXPECT_EQ(controller->levelName, "Room");
    ASSERT_TRUE(controller->materialWall && controller->materialFloor);
    EXPECT_EQ(controller->materialWall->color(), Color(1, 0, 0, 1));
    EXPECT_EQ(controller->materialFloor->color(), Color(0, 1, 0, 1));
    ASSERT_TRUE(controller->characterPoints);
    // Index -1 asks for the ring's centre, which is the file's spawn [-3, 0] laid on the ground
    // plane.
    EXPECT_EQ(controller->characterPoints->GetPosition(-1), Vec3(-3, 0, 0));
    EXPECT_FLOAT_EQ(controller->characterPoints->radius, 1.6f);
    EXPECT_TRUE(controller->sceneObject().ActiveInHierarchy());
}

TEST_F(LevelTemplateTest, HidingPointsBecomeCurrentAtTheOrigin) {
    LevelTemplate level(Parse(kRoom));
    level.Instantiate(*scene);
    HidePositionManager* manager = HidePositionManager::current.Get();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->transform().position(), Vec3(0.0f));
    ASSERT_EQ(manager->positions.size(), 3u);
    EXPECT_EQ(manager->positions[0], Vec3(5, 0, 4));
    EXPECT_EQ(manager->positions[2], Vec3(6, 0, -4));
}

TEST_F(LevelTemplateTest, WallsAndDoorsBlockRaysOnTheirLayers) {
    LevelTemplate level(Parse(kRoom));
    level.Instantiate(*scene);
    const int walls = LayerMask::GetMask({"Wall"});
    const int doors = LayerMask::GetMask({"Door"});
    RaycastHit hit;
    // Across the inner wall at x = 2 (0.4 thick).
    ASSERT_TRUE(Physics::Raycast({-1, 1, -3}, {1, 0, 0}, 10.0f, walls, hit));
    // The ray runs at z = -3, inside the wall piece from z = -6 to z = -1. The wall's centre line
    // is x = 2, and half of its thickness of 0.4 puts the near face at 2 - 0.2 = 1.8.
    EXPECT_NEAR(hit.point.x, 1.8f, 1e-3f);
    // The door leaf runs from (2, 1.4) along +X; a ray down the Z axis at x = 2.6 meets it.
    ASSERT_TRUE(Physics::Raycast({2.6f, 1, -0.5f}, {0, 0, 1}, 5.0f, doors, hit));
    // The hinge line is at z = 1.4, so the hit at 1.34 is the leaf's near face, 0.06 in front of
    // it.
    EXPECT_NEAR(hit.point.z, 1.34f, 1e-3f);
    EXPECT_EQ(hit.collider->sceneObject().layer, Layers::NameToLayer("Door"));
    // The same ray with the wall mask must miss, which shows the door is not also on the wall
    // layer. The inner wall reaches only to x = 2.2, and the ray ends at z = 4.5, short of the
    // outer wall at z = 6.
    EXPECT_FALSE(Physics::Raycast({2.6f, 1, -0.5f}, {0, 0, 1}, 5.0f, walls));
    // The outer wall at the arena's edge, and the floor under it.
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, 20.0f, walls, hit));
    // Half of the depth of 12 is 6, so the outer wall's inner face lies on the arena's edge and
    // its thickness is outside the playable area.
    EXPECT_NEAR(hit.point.z, 6.0f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, -1, 0}, 5.0f, LayerMask::GetMask({"Floor"}), hit));
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
}

TEST_F(LevelTemplateTest, CoinsAndPuddlesAreTriggers) {
    LevelTemplate level(Parse(kRoom));
    Ref<LevelController> controller = level.Instantiate(*scene);
    auto coins = controller->sceneObject().GetComponentsInChildren<CoinController>();
    ASSERT_EQ(coins.size(), 2u);
    // Children come back in file order, so index 1 is the long-form entry with the value 3. The
    // pickup test also depends on this order.
    EXPECT_EQ(coins[1]->value, 3);
    for (CoinController* coin : coins) {
        ASSERT_TRUE(coin->collider && coin->pivot && coin->audioSourceCollected);
        ASSERT_TRUE(coin->particleNormal && coin->particleCollected);
        EXPECT_TRUE(coin->collider->isTrigger);
        EXPECT_TRUE(coin->particleNormal->isPlaying());
        EXPECT_FALSE(coin->particleCollected->isPlaying());
        // The burst must outlive the hidden pivot.
        EXPECT_FALSE(coin->particleCollected->transform().IsChildOf(coin->pivot->transform()));
    }
    auto puddles = controller->sceneObject().GetComponentsInChildren<PaintPuddle>();
    ASSERT_EQ(puddles.size(), 1u);
    EXPECT_EQ(puddles[0]->color, Color(1, 0, 1, 1));
    ASSERT_TRUE(puddles[0]->renderer);
    EXPECT_EQ(puddles[0]->renderer->sharedMaterial()->color(), Color(1, 0, 1, 1));
    auto* trigger = puddles[0]->GetComponent<SphereCollider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->isTrigger);
    // The puddle paints its surface's own overrides when it starts.
    Step();
    EXPECT_EQ(puddles[0]->renderer->overrides().GetColor("_Color"), Color(1, 0, 1, 1));
}

// The shipped characters against the level's coins: whichever walks in takes the coin, once.
TEST_F(LevelTemplateTest, ShippedCharactersPickUpTheLevelsCoins) {
    LevelTemplate level(Parse(kRoom));
    Ref<LevelController> controller = level.Instantiate(*scene);
    auto coins = controller->sceneObject().GetComponentsInChildren<CoinController>();
    ASSERT_EQ(coins.size(), 2u);
    const SkinLibrary skins = SkinLibrary::LoadFile(SkinLibrary::DefaultPath());
    // MakeHiderTemplate returns a factory, and the second call runs it on this scene. The seeker
    // is made the same way.
    Ref<Hider> hider = CharacterTemplates::MakeHiderTemplate(skins, *GameAudio::Mixer())(*scene);
    Ref<Seeker> seeker = CharacterTemplates::MakeSeekerTemplate(skins, *GameAudio::Mixer())(*scene);
    ASSERT_TRUE(hider && seeker);
    // Both start well away from the coins at (-3, 0, 4) and (5, 0, 0). The closest pair is the
    // seeker and the first coin, 4 units apart, so the first two steps must give no pickup.
    hider->transform().SetPosition({-6, 0, -4});
    seeker->transform().SetPosition({-3, 0, 0});
    std::vector<std::pair<Character*, CoinController*>> pickups;
    // The event is static, so handlers left from elsewhere are dropped first. The handler added
    // below captures the local vector by reference, which is why the event is cleared again at the
    // end, before that vector goes away.
    CoinController::CoinCollectedEvent.Clear();
    CoinController::CoinCollectedEvent.Subscribe(
        [&](Character* c, CoinController* coin) { pickups.emplace_back(c, coin); });
    Step(2);
    EXPECT_TRUE(pickups.empty());
    hider->transform().SetPosition({-3, 0, 4});
    seeker->transform().SetPosition({5, 0, 0});
    Step(2);
    ASSERT_EQ(pickups.size(), 2u);
    for (auto [character, coin] : pickups) {
        // The two pickups may arrive in either order, so each is matched by its coin: the first
        // coin belongs to the hider, the other to the seeker. The cast gives both branches a
        // common type, since Hider* and Seeker* do not convert to each other.
        EXPECT_EQ(character, coin == coins[0] ? static_cast<Character*>(hider.Get()) : seeker.Get());
    }
    // The hider now stands 0.3 from where the seeker took its coin. The count must stay at 2, as a
    // collected coin cannot pay again.
    hider->transform().SetPosition({5, 0, 0.3f});
    Step(2);
    EXPECT_EQ(pickups.size(), 2u);
    CoinController::CoinCollectedEvent.Clear();
}

TEST_F(LevelTemplateTest, NavigationIsBakedOnceAndShared) {
    LevelTemplate level(Parse(kRoom));
    Ref<LevelController> first = level.Instantiate(*scene);
    // Holding this reference keeps the first data alive. A fresh bake could then not reuse its
    // address, so the pointer comparisons below really prove sharing.
    const std::shared_ptr<NavMeshData> data = first->navMeshData;
    ASSERT_TRUE(data);
    SceneObject::Destroy(first->sceneObject());
    // A step lets the destruction take effect before the second instance is made.
    Step();
    Ref<LevelController> second = level.Instantiate(*scene);
    EXPECT_EQ(second->navMeshData.get(), data.get());
    EXPECT_EQ(level.BakedNavMesh().get(), data.get());
}

// Data baked ahead of time is used when its stamp matches the level's geometry; missing, stale
// (baked before the level changed) or damaged data is baked again at load, with a line saying so.
TEST_F(LevelTemplateTest, BakedNavigationIsUsedOnlyWhenItMatchesTheLevel) {
    // The baked data is read through the assets; this test's data folder is searched first, until
    // the test ends however it ends.
    std::vector<std::string> roots = Assets::Roots();
    roots.insert(roots.begin(), dataDir);
    Assets::SetRoots(roots);
    struct DefaultRootsAfter {
        ~DefaultRootsAfter() { Assets::UseDefaultRoots(); }
    } restore;
    const std::filesystem::path folder = std::filesystem::path(dataDir) / LevelLibrary::BakedNavMeshAssets();
    const LevelFile room = Parse(kRoom);
    // The same input gives both the mesh and the hash written with it. The loader compares that
    // stamp with the level's own geometry to decide whether the file still fits.
    const NavMeshBuilder input = LevelTemplate::NavigationInput(room);
    const auto baked = input.Build();
    ASSERT_TRUE(baked);
    const auto path = LevelTemplate::BakedNavMeshPath(folder, room);
    ASSERT_TRUE(NavMeshFile::Write(path, *baked, input.InputHash()));
    {
        LogCapture log;
        LevelTemplate level(room);
        ASSERT_TRUE(level.BakedNavMesh());
        EXPECT_EQ(level.BakedNavMesh()->tile(), baked->tile());
        // Equal tiles alone would not prove the file was read, because baking the same room again
        // could give the same bytes. The absence of this log line does.
        EXPECT_FALSE(log.Contains("baking it now"));
    }

    LevelFile moved = room;
    // The first wall's end moves from z = -1 to z = 0. The file path stays the same while the
    // geometry hash changes.
    moved.walls[0].to.y += 1.0f;  // a changed level keeps its name, and its old data is stale
    struct Case {
        const char* what;
        const LevelFile& file;
        void (*spoil)(const std::filesystem::path&);
        const char* reason;
    };
    // All cases work on one file, so their order matters: stale needs it intact, damaged then cuts
    // it to 60 bytes, and missing deletes it last.
    const Case cases[] = {
        {"stale", moved, [](const std::filesystem::path&) {}, "stale"},
        {"damaged", room, [](const std::filesystem::path& p) { std::filesystem::resize_file(p, 60); },
         "damaged"},
        {"missing", room, [](const std::filesystem::path& p) { std::filesystem::remove(p); }, "missing"},
    };
    for (const Case& c : cases) {
        c.spoil(path);
        LogCapture log;
        LevelTemplate level(c.file);
        // Whatever is wrong with the file, the level must still end up with navigation; only the
        // log tells the cases apart.
        EXPECT_TRUE(level.BakedNavMesh()) << c.what;
        EXPECT_TRUE(log.Contains(LogLevel::Info, c.reason)) << c.what;
        EXPECT_TRUE(log.Contains("baking it now")) << c.what;
    }
}

// Where the assets carry no baked data (a phone; here a level the baker never saw), the first start bakes and
// keeps the result in the cache folder; the next start reads it from there. Data kept from other content or
// damaged is baked again and replaced; a cache that cannot be written costs a warning, not the navigation.
TEST_F(LevelTemplateTest, NavigationBakedAtLoadIsKeptForTheNextStart) {
    const std::filesystem::path cache = std::filesystem::path(dataDir) / "cache";
    const LevelFile room = Parse(kRoom);
    // Acts as a program start: each call builds a new template that shares nothing with the
    // earlier ones except the files in the folder. The folder is set before BakedNavMesh is first
    // asked for, so that both the lookup and the saving use it.
    auto start = [&](const LevelFile& file, const std::filesystem::path& folder) {
        auto level = std::make_unique<LevelTemplate>(file);
        level->SetNavMeshCacheFolder(folder);
        return level;
    };
    const auto path = LevelTemplate::BakedNavMeshPath(cache, room);
    std::vector<std::uint8_t> firstTile;
    {
        LogCapture log;
        auto first = start(room, cache);
        ASSERT_TRUE(first->BakedNavMesh());
        // Copied out, because the template and its data are gone when this block ends.
        firstTile = first->BakedNavMesh()->tile();
        EXPECT_TRUE(log.Contains("baking it now"));
        // The test never creates the cache folder itself, so finding the file shows that loading
        // made the folder as well.
        ASSERT_TRUE(std::filesystem::exists(path));
    }
    {
        LogCapture log;
        auto next = start(room, cache);
        ASSERT_TRUE(next->BakedNavMesh());
        EXPECT_EQ(next->BakedNavMesh()->tile(), firstTile);
        EXPECT_FALSE(log.Contains("baking it now"));
    }

    LevelFile moved = room;
    moved.walls[0].to.y += 1.0f;
    struct Case {
        const char* what;
        void (*spoil)(const std::filesystem::path&);
        const char* reason;
    };
    const Case cases[] = {
        {"damaged", [](const std::filesystem::path& p) { std::filesystem::resize_file(p, 60); }, "damaged"},
        // Last: the changed level has the same name, so its data replaces the room's.
        {"stale", [](const std::filesystem::path&) {}, "stale"},
    };
    // Each case starts twice. The first start must report the reason and bake; the second must
    // find good data, which proves the bad file was overwritten. The damaged case thereby leaves a
    // valid file for the room, exactly what the stale case needs to find.
    for (const Case& c : cases) {
        const LevelFile& file = std::string(c.what) == "stale" ? moved : room;
        c.spoil(LevelTemplate::BakedNavMeshPath(cache, file));
        {
            LogCapture log;
            auto level = start(file, cache);
            EXPECT_TRUE(level->BakedNavMesh()) << c.what;
            EXPECT_TRUE(log.Contains(LogLevel::Info, c.reason)) << c.what;
            EXPECT_TRUE(log.Contains("baking it now")) << c.what;
        }
        LogCapture log;
        auto again = start(file, cache);
        EXPECT_TRUE(again->BakedNavMesh()) << c.what;
        EXPECT_FALSE(log.Contains("baking it now")) << c.what << ": the bad data was not replaced";
    }

    // A file where the cache folder should be: nothing can be kept.
    const std::filesystem::path blocked = std::filesystem::path(dataDir) / "blocked";
    { std::ofstream(blocked) << "x"; }
    LogCapture log;
    auto level = start(room, blocked);
    EXPECT_TRUE(level->BakedNavMesh());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "cannot keep the baked navigation data"));
}

// Every shipped level: baked navigation reaches every hiding point from the spawn ring centre.
TEST_F(LevelTemplateTest, ShippedLevelsAreWalkableFromTheSpawnRing) {
    LogCapture log;
    auto levels = LevelTemplate::LoadFolder(LevelLibrary::DefaultFolder());
    ASSERT_GE(levels.size(), 12u);
    auto& nav = world().GetSystem<NavSystem>();
    for (auto& level : levels) {
        const LevelFile& file = level->file();
        auto data = level->BakedNavMesh();
        ASSERT_TRUE(data) << file.fileName;
        // Path queries run against the meshes registered with the navigation system, so the data
        // has to be added before any of them.
        NavMeshDataInstance instance = nav.AddNavMeshData(data);
        ASSERT_TRUE(instance.valid()) << file.fileName;
        const Vec3 spawn{file.spawn.x, 0.0f, file.spawn.y};
        for (size_t i = 0; i < file.hidingPoints.size(); ++i) {
            const Vec3 target{file.hidingPoints[i].x, 0.0f, file.hidingPoints[i].y};
            NavMeshPath path;
            ASSERT_TRUE(NavMesh::CalculatePath(spawn, target, path)) << file.fileName << " point " << i;
            // A path can be found and still stop short of its goal, so completeness is checked
            // separately, and the last corner must also lie within 0.3 of the hiding point, height
            // included.
            EXPECT_TRUE(path.complete) << file.fileName << " point " << i;
            ASSERT_FALSE(path.corners.empty());
            EXPECT_LT(glm::length(path.corners.back() - target), 0.3f) << file.fileName << " point " << i;
        }
        // CalculatePath takes no mesh argument. Were this level's mesh left in place, the next
        // level's paths could run over it and pass wrongly.
        instance.Remove();
    }
    // The capture began before LoadFolder, so an error logged while reading any level file fails
    // the test too.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace peekaboo
