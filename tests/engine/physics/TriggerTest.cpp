/*
 * Moves colliders in and out of a trigger zone and compares the events with an exact list, so the
 * order of delivery is tested along with the content. Recorders on the zone and on the walkers
 * write to one log owned by the fixture. Moving an object raises nothing by itself: PhysicsWorld
 * finds new and ended overlaps during Step. Disabling a collider or deactivating its object is
 * different, as the exits are then logged before the call returns. Tests clear the log between
 * phases to look at one change at a time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/PhysicsTestScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "support/EngineFixture.h"

namespace peekaboo {
namespace {

using testing::AddBox;

// Writes "<object> enter|exit <other collider's object>" for every trigger event it receives.
class TriggerRecorder : public Component {
  public:
    // Not owned, and used without a null check, so it must be set before the first event arrives.
    std::vector<std::string>* log = nullptr;
    bool disableOtherOnEnter = false;

    void OnTriggerEnter(Collider& other) override {
        log->push_back(name() + " enter " + other.name());
        // Switches off the collider on the recorder's own object, not the one passed in. The line
        // is logged first, so the enter comes before whatever the disabling causes.
        if (disableOtherOnEnter) GetComponent<Collider>()->SetEnabled(false);
    }
    void OnTriggerExit(Collider& other) override { log->push_back(name() + " exit " + other.name()); }
};

class TriggerTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The zone reaches from -1 to 1 on each axis. A walker of radius 0.5 therefore touches it
        // along X while its middle is closer than 1.5.
        zone = &AddBox(*scene, "Zone", {0, 0, 0}, {2, 2, 2}, Layers::kTrigger);
        zone->isTrigger = true;
        zone->sceneObject().AddComponent<TriggerRecorder>().log = &log;
    }

    // A sphere of radius 0.5 that starts well outside the zone.
    SphereCollider& Walker(const std::string& name, bool withBody) {
        SceneObject& o = Create(name);
        o.transform().SetPosition({5, 0, 0});
        if (withBody) o.AddComponent<RigidBody>();
        auto& sphere = o.AddComponent<SphereCollider>();
        o.AddComponent<TriggerRecorder>().log = &log;
        return sphere;
    }

    PhysicsWorld& physics() { return world().GetSystem<PhysicsWorld>(); }

    BoxCollider* zone = nullptr;
    std::vector<std::string> log;
};

using Lines = std::vector<std::string>;

TEST_F(TriggerTest, EnterAndExitOnceEachOnBothObjects) {
    SphereCollider& walker = Walker("Walker", true);
    Step();
    EXPECT_TRUE(log.empty());
    walker.transform().SetPosition({1.4f, 0, 0});  // 0.1 inside the zone's face
    Step();
    EXPECT_EQ(log, (Lines{"Zone enter Walker", "Walker enter Zone"}));
    walker.transform().SetPosition({0, 0, 0});
    // Staying inside for three more frames must not raise a second enter.
    Step(3);
    EXPECT_EQ(log.size(), 2u);
    walker.transform().SetPosition({1.6f, 0, 0});  // 0.1 clear of it
    Step();
    EXPECT_EQ(log, (Lines{"Zone enter Walker", "Walker enter Zone", "Zone exit Walker", "Walker exit Zone"}));
    Step(2);
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(TriggerTest, NothingWithoutARigidBody) {
    SphereCollider& walker = Walker("Walker", false);
    walker.transform().SetPosition({0, 0, 0});
    Step(2);
    EXPECT_TRUE(log.empty());
    // The overlap is not even kept as a pair, rather than being kept and left silent.
    EXPECT_EQ(physics().triggerPairCount(), 0);
}

TEST_F(TriggerTest, ARigidBodyOnAParentHearsItsChildsOverlaps) {
    SceneObject& body = Create("Body");
    body.AddComponent<RigidBody>();
    body.AddComponent<TriggerRecorder>().log = &log;
    SceneObject& feet = scene->CreateObject("Feet", &body);
    feet.AddComponent<SphereCollider>();
    feet.AddComponent<TriggerRecorder>().log = &log;
    body.transform().SetPosition({5, 0, 0});
    Step();
    body.transform().SetPosition({0, 0, 0});
    Step();
    // The zone is told once and is given the child's collider, not the body. On the other side the
    // collider's own object hears first, then the parent that holds the body.
    EXPECT_EQ(log, (Lines{"Zone enter Feet", "Feet enter Zone", "Body enter Zone"}));
}

// The collider's rigid body is looked up again when one is added or removed or the collider
// changes parents, not only when it joined the world.
TEST_F(TriggerTest, RigidBodiesAddedRemovedOrReachedByAParentChangeCount) {
    SphereCollider& walker = Walker("Walker", false);
    walker.transform().SetPosition({0, 0, 0});
    Step();
    EXPECT_TRUE(log.empty());
    // Nothing moves here: the sphere already overlaps the zone, and gaining a body is enough to
    // begin the pair on the next step.
    RigidBody& added = walker.sceneObject().AddComponent<RigidBody>();
    Step();
    EXPECT_EQ(log, (Lines{"Zone enter Walker", "Walker enter Zone"}));
    log.clear();
    // Destroys only the component. The sphere and its recorder live on, which is why the walker
    // still hears the exit.
    SceneObject::Destroy(added);
    Step();
    EXPECT_EQ(log, (Lines{"Zone exit Walker", "Walker exit Zone"}));
    log.clear();

    SceneObject& carrier = Create("Carrier");
    carrier.AddComponent<RigidBody>();
    carrier.AddComponent<TriggerRecorder>().log = &log;
    // The carrier has a body but no collider, so it cannot overlap anything until the walker
    // becomes its child.
    Step();
    EXPECT_TRUE(log.empty());
    walker.transform().SetParent(&carrier.transform());
    Step();
    EXPECT_EQ(log, (Lines{"Zone enter Walker", "Walker enter Zone", "Carrier enter Zone"}));
    log.clear();
    walker.transform().SetParent(nullptr);
    Step();
    ASSERT_GE(log.size(), 2u);
    // Only the first two lines are compared. Whether the former parent hears an exit as well is
    // left open.
    EXPECT_EQ(Lines(log.begin(), log.begin() + 2), (Lines{"Zone exit Walker", "Walker exit Zone"}));
    EXPECT_EQ(physics().triggerPairCount(), 0);
}

// Coins by the thousand on the floor: only what a body touches is looked at, and the coins a
// walker passes still each raise their events.
TEST_F(TriggerTest, ManyTriggersOnlyTheTouchedOnesPair) {
    for (int i = 0; i < 400; ++i) {
        // Makes a grid of 20 by 20 with a spacing of 3, starting at x = 10, z = 0; coin 21, for
        // example, is at (13, 0, 3). Walker and coin reach 0.5 + 0.25 = 0.75 together, so the
        // walker touches just one coin at each stop.
        BoxCollider& coin = AddBox(*scene, "Coin", {float(i % 20) * 3.0f + 10.0f, 0, float(i / 20) * 3.0f},
                                   {0.5f, 0.5f, 0.5f}, Layers::kTrigger);
        coin.isTrigger = true;
    }
    SphereCollider& walker = Walker("Walker", true);
    walker.transform().SetPosition({10, 0, 0});
    Step();
    EXPECT_EQ(physics().triggerPairCount(), 1);
    walker.transform().SetPosition({13, 0, 0});
    Step();
    EXPECT_EQ(physics().triggerPairCount(), 1);
    // The coins have no recorder, so only the walker's lines appear. Within one step the exit from
    // the old coin comes before the enter of the new one.
    EXPECT_EQ(log, (Lines{"Walker enter Coin", "Walker exit Coin", "Walker enter Coin"}));
}

TEST_F(TriggerTest, ADisabledTriggerEndsItsOverlapsAndRaisesNothingMore) {
    SphereCollider& walker = Walker("Walker", true);
    walker.transform().SetPosition({0, 0, 0});
    Step();
    log.clear();
    zone->SetEnabled(false);
    // No step lies between the disabling and this check: the exits must already have been
    // delivered.
    EXPECT_EQ(log, (Lines{"Zone exit Walker", "Walker exit Zone"}));
    walker.transform().SetPosition({5, 0, 0});
    Step();
    walker.transform().SetPosition({0, 0, 0});
    Step(2);
    // Leaving and coming back while the zone is off must add nothing to the two exits.
    EXPECT_EQ(log.size(), 2u);
    // Deactivating the walker's object ends its pairs the same way; its components are alive, so
    // they hear it too.
    zone->SetEnabled(true);
    // Turning the zone on with the walker already inside begins a fresh pair, which the
    // deactivation below needs in order to have something to end.
    Step();
    log.clear();
    walker.sceneObject().SetActive(false);
    EXPECT_EQ(log, (Lines{"Zone exit Walker", "Walker exit Zone"}));
}

TEST_F(TriggerTest, DisablingTheTriggerFromItsOwnEnterEndsThePairOnce) {
    zone->sceneObject().GetComponent<TriggerRecorder>()->disableOtherOnEnter = true;
    SphereCollider& first = Walker("First", true);
    SphereCollider& second = Walker("Second", true);
    first.transform().SetPosition({0, 0, 0});
    second.transform().SetPosition({0, 0.2f, 0});
    Step();
    // Both pairs began this step; the first enter disables the zone, which ends both.
    EXPECT_EQ(log, (Lines{"Zone enter First", "First enter Zone", "Zone enter Second", "Second enter Zone",
                          "Zone exit First", "First exit Zone", "Zone exit Second", "Second exit Zone"}));
    Step(2);
    EXPECT_EQ(log.size(), 8u);
    EXPECT_EQ(physics().triggerPairCount(), 0);
}

TEST_F(TriggerTest, ADestroyedColliderEndsItsOverlapWithoutCallingTheDead) {
    SphereCollider& walker = Walker("Walker", true);
    walker.transform().SetPosition({0, 0, 0});
    Step();
    log.clear();
    SceneObject::Destroy(walker.sceneObject());
    Step();
    // The zone still reads the name of the collider that left, so it must stay readable until this
    // exit is delivered, while the destroyed walker's own recorder is no longer called.
    EXPECT_EQ(log, (Lines{"Zone exit Walker"}));
    EXPECT_EQ(physics().triggerPairCount(), 0);

    // And the other way round: the trigger's object goes, the walker hears it leave.
    SphereCollider& other = Walker("Other", true);
    other.transform().SetPosition({0, 0, 0});
    Step();
    log.clear();
    // The fixture's zone pointer must not be used after this step. The second frame shows that the
    // exit is not repeated.
    SceneObject::Destroy(zone->sceneObject());
    Step(2);
    EXPECT_EQ(log, (Lines{"Other exit Zone"}));
}

TEST_F(TriggerTest, TwoTriggersWithABodyMakeOnePair) {
    SphereCollider& walker = Walker("Walker", true);
    walker.isTrigger = true;
    walker.transform().SetPosition({0, 0, 0});
    Step();
    // With triggers on both sides the overlap could be counted once from each; one pair means that
    // each object hears a single enter.
    EXPECT_EQ(log, (Lines{"Zone enter Walker", "Walker enter Zone"}));
    EXPECT_EQ(physics().triggerPairCount(), 1);
}

}  // namespace
}  // namespace peekaboo
