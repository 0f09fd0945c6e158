#include <gtest/gtest.h>

#include <cstddef>
#include <new>
#include <type_traits>

#include "engine/core/CallbackList.h"
#include "engine/core/ObjectSlots.h"
#include "engine/core/Ref.h"
#include "support/EngineFixture.h"

namespace peekaboo {
namespace {

// Copying a reference touches nothing shared, and it costs two words.
static_assert(std::is_trivially_copyable_v<Ref<Component>>);
static_assert(sizeof(Ref<Component>) == 2 * sizeof(void*));

class Probe : public Object {
  public:
    int calls = 0;
    void Hit() { ++calls; }
};

class Marker : public Component {};
class DerivedMarker : public Marker {};

// Two objects made one after the other in the same storage, so the second has the first's address.
struct ReusedStorage {
    alignas(Probe) std::byte bytes[sizeof(Probe)];
    Probe* Make() { return new (bytes) Probe(); }
};

TEST(RefTest, ADeadTargetIsNeverConfusedWithALaterObjectAtItsAddressOrSlot) {
    ReusedStorage storage;
    Probe* first = storage.Make();
    Ref<Probe> stale(first);
    Ref<Probe> staleCopy = stale;
    const ObjectId firstId = first->objectId();
    first->~Probe();

    Probe* second = storage.Make();
    ASSERT_EQ(static_cast<void*>(second), static_cast<void*>(first));
    // The slot freed by the first is the one the second took, under a new generation.
    EXPECT_EQ(second->objectId().slot, firstId.slot);
    EXPECT_NE(second->objectId().generation, firstId.generation);
    Ref<Probe> fresh(second);

    EXPECT_FALSE(stale);
    EXPECT_EQ(stale.Get(), nullptr);
    EXPECT_TRUE(fresh);
    EXPECT_FALSE(stale == fresh) << "a reference to a dead object named the new one at its address";
    EXPECT_TRUE(stale == staleCopy) << "two stale references to one object still name the same thing";
    EXPECT_FALSE(stale == second);
    EXPECT_FALSE(firstId.IsAlive());
    second->~Probe();
}

TEST(RefTest, ASubscriberWhoseObjectDiedIsSkippedEvenWhenANewObjectTakesItsPlace) {
    CallbackList<> list;
    ReusedStorage storage;
    Probe* first = storage.Make();
    list.Subscribe(first, &Probe::Hit);
    first->~Probe();
    Probe* second = storage.Make();
    list.Invoke();
    EXPECT_EQ(second->calls, 0) << "the dead subscriber's call reached the object now at its address";
    EXPECT_EQ(list.Count(), 0u);
    second->~Probe();
}

class RefWorldTest : public testing::EngineTest {};

TEST_F(RefWorldTest, ReferencesToBaseAndDerivedOfOneComponentAreEqualBeforeAndAfterDeath) {
    auto& component = Create().AddComponent<DerivedMarker>();
    Ref<DerivedMarker> derived(component);
    Ref<Component> base(derived);
    Ref<Marker> viaAs = base.As<Marker>();
    EXPECT_TRUE(base == derived);
    EXPECT_TRUE(viaAs == derived);
    SceneObject::Destroy(component);
    Step();
    EXPECT_FALSE(base);
    EXPECT_TRUE(base == derived);
    EXPECT_FALSE(base == Ref<Component>()) << "a stale reference still names its target, not nothing";
    EXPECT_TRUE(base == nullptr);
}

TEST_F(RefWorldTest, SlotsFreedByDeadObjectsAreReused) {
    // Warm up: the objects of one round, then the table stays as large however many rounds follow.
    auto round = [&] {
        for (int i = 0; i < 50; ++i)
            Create().AddComponent<Marker>();
        for (SceneObject* root : scene->GetRootObjects())
            SceneObject::Destroy(*root);
        Step();
    };
    round();
    const std::uint32_t slots = ObjectSlots::SlotCount();
    for (int i = 0; i < 20; ++i)
        round();
    EXPECT_EQ(ObjectSlots::SlotCount(), slots);
}

}  // namespace
}  // namespace peekaboo
