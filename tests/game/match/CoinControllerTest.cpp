/*
 * Puts a coin and tagged bodies into a scene, moves the bodies by writing their positions, and
 * steps the engine so that the trigger contact does the rest. A pickup is seen in two places: the
 * static event, whose calls the fixture gathers in a list, and the coin's own state and effects.
 * Since the event outlives a test, the fixture clears it before subscribing and again at the end.
 */
#include "game/match/CoinController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleEffect.h"
#include "game/characters/Character.h"
#include "game/content/ProceduralSounds.h"
#include "support/EngineFixture.h"

namespace peekaboo {
namespace {

class CoinControllerTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        CoinController::CoinCollectedEvent.Clear();
        CoinController::CoinCollectedEvent.Subscribe([this](Character* c, CoinController* coin) {
            pickups.push_back({c, coin});
        });
    }
    void TearDown() override {
        // The subscribed function captures this fixture, so it must be gone before the fixture is.
        CoinController::CoinCollectedEvent.Clear();
        EngineTest::TearDown();
    }

    // A coin at `at`, wired the way a level builds one.
    CoinController& MakeCoin(Vec3 at) {
        SceneObject& root = Create("Coin");
        // Kept inactive until all its references are set, so the coin and its effects do not start
        // half wired.
        root.SetActive(false);
        root.transform().SetPosition(at);
        auto& coin = root.AddComponent<CoinController>();
        auto& trigger = root.AddComponent<SphereCollider>();
        trigger.isTrigger = true;
        trigger.radius = 0.6f;
        // With radius 0.6 the trigger spans heights 0.2 to 1.4 above the coin's root, well within
        // the 1.8 tall capsule of a character standing there.
        trigger.center = {0, 0.8f, 0};
        coin.collider = Ref<Collider>(&trigger);
        auto& sound = root.AddComponent<AudioSource>();
        sound.clip = ProceduralSounds::Coin();
        coin.audioSourceCollected = Ref<AudioSource>(&sound);
        SceneObject& pivot = scene->CreateObject("Pivot", &root);
        pivot.transform().SetLocalPosition({0, 0.8f, 0});
        coin.pivot = Ref<SceneObject>(&pivot);
        auto& sparkle = scene->CreateObject("Sparkle", &root).AddComponent<ParticleEffect>();
        // A looping effect does not run out by itself, so finding it stopped after a pickup means
        // the coin stopped it.
        sparkle.looping = true;
        sparkle.playOnAwake = true;
        sparkle.rateOverTime = 5.0f;
        coin.particleNormal = Ref<ParticleEffect>(&sparkle);
        auto& burst = scene->CreateObject("Burst", &root).AddComponent<ParticleEffect>();
        burst.bursts = {ParticleBurst{0.0f, 10}};
        coin.particleCollected = Ref<ParticleEffect>(&burst);
        root.SetActive(true);
        return coin;
    }

    // A character body as the character templates make one: tagged, with a rigid body and a capsule.
    Character* MakeCharacter(const std::string& tag, Vec3 at, bool withCharacter = true) {
        SceneObject& body = Create(tag);
        body.tag = tag;
        body.transform().SetPosition(at);
        body.AddComponent<RigidBody>();
        auto& capsule = body.AddComponent<CapsuleCollider>();
        // Half the height of 1.8, so the capsule's foot is at the body's position.
        capsule.center = {0, 0.9f, 0};
        capsule.height = 1.8f;
        return withCharacter ? &body.AddComponent<Character>() : nullptr;
    }

    struct Pickup {
        Character* character;
        CoinController* coin;
    };
    // Filled in the order the event is raised; a test with several cases clears it between them.
    std::vector<Pickup> pickups;
};

TEST_F(CoinControllerTest, PivotSpinsAHundredDegreesASecondAboutItsOwnAxis) {
    CoinController& coin = MakeCoin({0, 0, 0});
    // Tilted, so a spin about the world's vertical axis would show.
    coin.pivot->transform().SetLocalRotation(math::Euler(20.0f, 0.0f, 0.0f));
    const Quat start = coin.pivot->transform().localRotation();
    Step();  // the first frame only starts the component
    const Quat afterStart = coin.pivot->transform().localRotation();
    StepSeconds(0.5);
    // A hundred degrees a second for 0.5 s is 50 degrees. The turn is multiplied on the right,
    // which applies it about the pivot's own tilted axis; on the left it would turn about the
    // parent's.
    const Quat expected = afterStart * math::AngleAxis(50.0f, math::kUp);
    EXPECT_LT(math::Angle(coin.pivot->transform().localRotation(), expected), 0.05f);
    EXPECT_GT(math::Angle(start, coin.pivot->transform().localRotation()), 40.0f);
}

TEST_F(CoinControllerTest, CharacterWalkingInPicksItUpOnce) {
    CoinController& coin = MakeCoin({3, 0, 0});
    Character& hider = *MakeCharacter("Hider", {0, 0, 0});
    // First shows that a character 3 units away picks up nothing, so the later pickup comes from
    // the move.
    Step(2);
    ASSERT_TRUE(pickups.empty());
    hider.transform().SetPosition({3, 0, 0});
    Step();
    ASSERT_EQ(pickups.size(), 1u);
    EXPECT_EQ(pickups[0].character, &hider);
    EXPECT_EQ(pickups[0].coin, &coin);
    EXPECT_TRUE(coin.collected());
    EXPECT_FALSE(coin.collider->enabled());
    EXPECT_FALSE(coin.pivot->activeSelf());
    EXPECT_FALSE(coin.particleNormal->isPlaying());
    EXPECT_TRUE(coin.particleCollected->isPlaying());
    EXPECT_TRUE(coin.audioSourceCollected->isPlaying());
    // The coin stays in the level, hidden; walking through again or another character does nothing.
    EXPECT_TRUE(coin.sceneObject().activeSelf());
    // Stepping outside first makes the return a fresh entry into the trigger, which a body that
    // stayed inside would not cause.
    hider.transform().SetPosition({0, 0, 0});
    Step(2);
    hider.transform().SetPosition({3, 0, 0});
    MakeCharacter("Seeker", {3, 0, 0.2f});
    Step(2);
    EXPECT_EQ(pickups.size(), 1u);
}

TEST_F(CoinControllerTest, OnlyHidersAndSeekersPickUp) {
    struct Case {
        const char* tag;
        bool picks;
    };
    const Case cases[] = {{"Hider", true}, {"Seeker", true}, {"Untagged", false}, {"Player", false}};
    float x = 0.0f;
    for (const Case& c : cases) {
        pickups.clear();
        // Cases lie 10 units apart because the coins and bodies of earlier ones stay in the scene
        // and must not touch the new ones.
        x += 10.0f;
        CoinController& coin = MakeCoin({x, 0, 0});
        // Bodies with the refused tags get a Character too, so the tag alone makes the difference.
        Character* character = MakeCharacter(c.tag, {x, 0, 0});
        Step(2);
        EXPECT_EQ(pickups.size(), c.picks ? 1u : 0u) << c.tag;
        EXPECT_EQ(coin.collected(), c.picks) << c.tag;
        // A computer-driven character takes the coin just the same; paying is the match's business.
        if (c.picks) {
            EXPECT_FALSE(pickups[0].character->isPlayer);
            EXPECT_EQ(pickups[0].character, character);
        }
    }
}

// The tag lets the body through, but there is no Character to credit. The coin logs a warning,
// raises no event and stays available to others.
TEST_F(CoinControllerTest, TaggedBodyWithoutACharacterIsReportedAndLeavesTheCoin) {
    LogCapture log;
    CoinController& coin = MakeCoin({0, 0, 0});
    MakeCharacter("Hider", {0, 0, 0}, false);
    Step(2);
    EXPECT_TRUE(pickups.empty());
    EXPECT_FALSE(coin.collected());
    EXPECT_TRUE(coin.pivot->activeSelf());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "has no rigid body with a Character"));
}

}  // namespace
}  // namespace peekaboo
