/*
 * Checks lookup of components by type and the order in which systems run. A small class family
 * built on Component, with one interface beside it, is attached to objects from the fixture and
 * then asked for by each type. The system tests share the global `phases` log, which recorders
 * append to during EarlyUpdate, so the log must be cleared before each pass that is compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ComponentTypes.h"
#include "engine/core/EngineSystem.h"
#include "support/EngineFixture.h"

namespace peekaboo {
namespace {

// Has no tie to Component, so inside a Dog it is a second base with its own address. A lookup that
// merely reinterpreted the Component pointer would call Say through the wrong table.
class Speaker {
  public:
    virtual ~Speaker() = default;
    virtual std::string Say() const = 0;
};

class Animal : public Component {};
class Dog : public Animal, public Speaker {
  public:
    std::string Say() const override { return "woof"; }
};
class Puppy : public Dog {};
class Rock : public Component {};

class ComponentLookupTest : public testing::EngineTest {};

// Lookup by type id answers what dynamic_cast answers, for the class itself, its bases, an interface
// beside Component, and unrelated classes; and asked again (from the learnt table) it still does.
TEST_F(ComponentLookupTest, FindsWhatDynamicCastFinds) {
    auto& o = Create();
    // The order of these three calls matters: Rock comes first, so it answers for Component, and
    // Puppy comes before the plain Animal, so it answers for Animal.
    Rock& rock = o.AddComponent<Rock>();
    Puppy& puppy = o.AddComponent<Puppy>();
    Animal& animal = o.AddComponent<Animal>();
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "first asked" : "asked again");
        EXPECT_EQ(o.GetComponent<Animal>(), &puppy) << "a derived class counts, in component order";
        EXPECT_EQ(o.GetComponent<Dog>(), &puppy);
        EXPECT_EQ(o.GetComponent<Puppy>(), &puppy);
        EXPECT_EQ(o.GetComponent<Rock>(), &rock);
        EXPECT_EQ(o.GetComponent<Component>(), &rock);
        Speaker* speaker = o.GetComponent<Speaker>();
        ASSERT_NE(speaker, nullptr);
        EXPECT_EQ(speaker, static_cast<Speaker*>(&puppy)) << "an interface is found at its own address";
        EXPECT_EQ(speaker->Say(), "woof");
        EXPECT_EQ(ComponentTypes::Cast<Dog>(animal), nullptr) << "a base is not its derived class";
        EXPECT_EQ(ComponentTypes::Cast<Speaker>(rock), nullptr);
        EXPECT_EQ(o.GetComponentsInChildren<Animal>(), (std::vector<Animal*>{&puppy, &animal}));
        EXPECT_EQ(world().FindObjectsOfType<Dog>(), (std::vector<Dog*>{&puppy}));
    }
}

TEST_F(ComponentLookupTest, AComponentMadeOutsideAnObjectIsStillRecognised) {
    Puppy loose;
    EXPECT_EQ(ComponentTypes::Cast<Animal>(loose), &loose);
    EXPECT_EQ(ComponentTypes::Cast<Rock>(loose), nullptr);
}

TEST_F(ComponentLookupTest, DestroyedComponentsAreNotFound) {
    auto& o = Create();
    Puppy& first = o.AddComponent<Puppy>();
    Dog& second = o.AddComponent<Dog>();
    // The object is still there until the Step below, yet lookup must already pass over it and
    // give the second one.
    SceneObject::Destroy(first);
    EXPECT_EQ(o.GetComponent<Dog>(), &second);
    Step();
    EXPECT_EQ(o.GetComponent<Puppy>(), nullptr);
}

std::vector<std::string> phases;

// Each row makes a distinct type, so GetSystem creates a separate system for each.
template <SystemOrder kRow>
class Recorder : public EngineSystem {
  public:
    SystemOrder Order() const override { return kRow; }
    void EarlyUpdate() override { phases.push_back(std::to_string(static_cast<int>(kRow))); }
};

// Makes a system during a phase: the new one runs at the end of that phase, then in its row.
class Maker : public EngineSystem {
  public:
    SystemOrder Order() const override { return SystemOrder::Physics; }
    void EarlyUpdate() override {
        phases.push_back("maker");
        World::Get().GetSystem<Recorder<SystemOrder::ServiceNotifications>>();
    }
};

TEST_F(ComponentLookupTest, SystemsRunInTheOrderTableWhateverOrderTheyWereMadeIn) {
    phases.clear();
    World& w = world();
    w.GetSystem<Recorder<SystemOrder::Render>>();
    w.GetSystem<Maker>();
    w.GetSystem<Recorder<SystemOrder::Navigation>>();
    w.ForEachSystem(&EngineSystem::EarlyUpdate);
    // The system made by Maker has row -100, but that place has already gone by, so it runs last
    // here. In the second pass it runs first, and Maker's repeated GetSystem adds no second copy.
    EXPECT_EQ(phases, (std::vector<std::string>{"maker", "10", "100", "-100"}));
    phases.clear();
    w.ForEachSystem(&EngineSystem::EarlyUpdate);
    EXPECT_EQ(phases, (std::vector<std::string>{"-100", "maker", "10", "100"}));
}

}  // namespace
}  // namespace peekaboo
