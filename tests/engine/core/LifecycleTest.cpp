/*
 * Checks when component hooks run, and how references and transforms behave as objects change.
 * Probe components write each hook they receive into the shared `calls` log, and the tests compare
 * that log with the exact expected sequence. Some hooks run at once inside AddComponent, SetActive
 * or SetEnabled, while others wait for Step, which advances one frame. Many tests therefore clear
 * the log between setting up and stepping, so that only the calls of interest remain.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "support/EngineFixture.h"

namespace peekaboo {
namespace {

// Outlives each test because it is global, so the fixture empties it in SetUp.
std::vector<std::string> calls;

class Probe : public Component {
  public:
    // On an active object Awake runs inside AddComponent, before the caller can set this, so those
    // first entries read "p.". Tests that need the name from the start add the probe to an
    // inactive object.
    std::string tagName = "p";
    void Awake() override { calls.push_back(tagName + ".Awake"); }
    void OnEnable() override { calls.push_back(tagName + ".OnEnable"); }
    void Start() override { calls.push_back(tagName + ".Start"); }
    void Update() override { calls.push_back(tagName + ".Update"); }
    void LateUpdate() override { calls.push_back(tagName + ".LateUpdate"); }
    void OnDisable() override { calls.push_back(tagName + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(tagName + ".OnDestroy"); }
};

// Adds a probe to another object during its first Update.
class Spawner : public Component {
  public:
    void Update() override {
        if (spawned) return;
        spawned = true;
        auto& o = sceneObject().scene().CreateObject("late");
        // Switched off first so that the name is set before Awake. Switching it on again runs
        // Awake and OnEnable right here, in the middle of the update pass.
        o.SetActive(false);
        o.AddComponent<Probe>().tagName = "late";
        o.SetActive(true);
    }
    bool spawned = false;
};

class LifecycleTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        calls.clear();
    }
};

TEST_F(LifecycleTest, HooksRunInOrderForANewObject) {
    auto& o = Create();
    o.AddComponent<Probe>();
    EXPECT_EQ(calls, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    Step();
    EXPECT_EQ(calls,
              (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.Update", "p.LateUpdate"}));
    calls.clear();
    SceneObject::Destroy(o);
    EXPECT_TRUE(calls.empty()) << "destruction waits for the end of the frame";
    Step();
    // No Update or LateUpdate appears: a component already marked for destruction is skipped in
    // the frame that removes it.
    EXPECT_EQ(calls, (std::vector<std::string>{"p.OnDisable", "p.OnDestroy"}));
}

TEST_F(LifecycleTest, TemplateBuiltInactiveAwakesWithItsFieldsWhenActivated) {
    auto& o = Create();
    o.SetActive(false);
    auto& p = o.AddComponent<Probe>();
    p.tagName = "configured";
    EXPECT_TRUE(calls.empty());
    o.SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"configured.Awake", "configured.OnEnable"}));
}

TEST_F(LifecycleTest, ComponentsUpdateInCreationOrderAndLateAddedWaitsAFrame) {
    Create("a").AddComponent<Probe>().tagName = "a";
    Create("s").AddComponent<Spawner>();
    Create("b").AddComponent<Probe>().tagName = "b";
    calls.clear();
    // All pending Start calls come before the first Update. The spawner sits between a and b, so
    // the late probe's Awake lands between their updates, and its own Start has missed this frame.
    Step();
    // The probe made during b's frame had its Awake at once but updates only next frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "late.Awake",
                                               "late.OnEnable", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
    calls.clear();
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"late.Start", "a.Update", "b.Update", "late.Update",
                                               "a.LateUpdate", "b.LateUpdate", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, DeactivationDisablesDescendantsAndSkipsTheirUpdates) {
    auto& parent = Create("parent");
    auto& child = scene->CreateObject("child", &parent);
    child.AddComponent<Probe>().tagName = "c";
    Step();
    calls.clear();
    parent.SetActive(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"c.OnDisable"}));
    EXPECT_FALSE(child.ActiveInHierarchy());
    Step();
    EXPECT_EQ(calls.size(), 1u);
    // The child's own active flag was never changed, so switching the parent back on is enough to
    // enable it again.
    parent.SetActive(true);
    EXPECT_EQ(calls.back(), "c.OnEnable");
}

// The frame loop keeps lists of what to call instead of scanning every component; whatever leaves
// and joins them, the calls keep creation order, a component disabled before its first frame
// starts when it is enabled, and one destroyed or disabled during the pass is not called after.
TEST_F(LifecycleTest, DisabledAndReEnabledComponentsKeepCreationOrderAndStartWhenFirstEnabled) {
    auto& a = Create("a").AddComponent<Probe>();
    a.tagName = "a";
    auto& b = Create("b").AddComponent<Probe>();
    b.tagName = "b";
    // Disabled after its Awake but before any frame, so its Start is still owed and must not run
    // in the next Step.
    b.SetEnabled(false);
    auto& c = Create("c").AddComponent<Probe>();
    c.tagName = "c";
    Step();
    a.SetEnabled(false);
    calls.clear();
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"c.Update", "c.LateUpdate"}));
    calls.clear();
    // c leaves and rejoins before b and a do, so lists that simply appended would now hold c, b,
    // a. The expected order is still a, b, c, and only b starts, since a and c did so in the first
    // frame.
    c.SetEnabled(false);
    c.SetEnabled(true);
    b.SetEnabled(true);
    a.SetEnabled(true);
    calls.clear();
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"b.Start", "a.Update", "b.Update", "c.Update", "a.LateUpdate",
                                               "b.LateUpdate", "c.LateUpdate"}));
    calls.clear();
    SceneObject::Destroy(b.sceneObject());
    // c's OnDisable runs immediately and is wiped by the clear below, while b's hooks wait for the
    // end of the frame and so follow a's LateUpdate.
    c.sceneObject().SetActive(false);
    calls.clear();
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Update", "a.LateUpdate", "b.OnDisable", "b.OnDestroy"}));
}

TEST_F(LifecycleTest, RefReadsFalseAtOnceAfterDestroyAndDestroyingAParentTakesChildren) {
    auto& parent = Create("parent");
    auto& child = scene->CreateObject("child", &parent);
    Ref<Probe> probe(&child.AddComponent<Probe>());
    Ref<SceneObject> childRef(&child);
    ASSERT_TRUE(probe);
    // The child is never destroyed by name; its references must read false through the parent,
    // before the Step that really removes both.
    SceneObject::Destroy(parent);
    EXPECT_FALSE(probe);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(probe.Get(), nullptr);
    Step();
    EXPECT_EQ(scene->objectCount(), 0u);
    EXPECT_EQ(calls.back(), "p.OnDestroy");
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesTheObject) {
    auto& o = Create();
    auto& p = o.AddComponent<Probe>();
    Ref<Probe> ref(&p);
    SceneObject::Destroy(p);
    Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(o.GetComponent<Probe>(), nullptr);
    EXPECT_EQ(scene->objectCount(), 1u);
}

TEST(TransformTest, HierarchyAndEulerConventions) {
    World world;
    Scene scene("s", 0);
    auto& parent = scene.CreateObject("parent");
    auto& child = scene.CreateObject("child", &parent);
    parent.transform().SetPosition({1, 0, 0});
    parent.transform().SetEulerAngles({0, 90, 0});
    // The parent's yaw of 90 turns the local offset (0, 0, 2) into (2, 0, 0), and adding its
    // position (1, 0, 0) gives (3, 0, 0).
    child.transform().SetLocalPosition({0, 0, 2});
    // A positive yaw turns +Z towards +X: the child two units ahead of a parent facing +X.
    Vec3 p = child.transform().position();
    EXPECT_NEAR(p.x, 3.0f, 1e-5f);
    EXPECT_NEAR(p.z, 0.0f, 1e-5f);
    // A positive pitch tilts the view down.
    child.transform().SetLocalEulerAngles({30, 0, 0});
    // A pitch of 30 degrees gives a height of -sin(30) = -0.5, and the parent's yaw does not
    // change it.
    EXPECT_LT(child.transform().forward().y, -0.49f);
    Vec3 e = math::EulerAngles(math::Euler(10, 20, 30));
    EXPECT_NEAR(e.x, 10, 1e-3f);
    EXPECT_NEAR(e.y, 20, 1e-3f);
    EXPECT_NEAR(e.z, 30, 1e-3f);
    // Reparenting keeps the world pose.
    child.transform().SetParent(nullptr);
    EXPECT_NEAR(child.transform().position().x, 3.0f, 1e-5f);
    // With up (0, 1, 0) and forward (1, 0, 0), the cross product is (0, 0, -1), so right points
    // along -Z.
    Quat look = math::LookRotation({1, 0, 0});
    EXPECT_NEAR((look * math::kRight).z, -1.0f, 1e-5f) << "right = up x forward";
}

}  // namespace
}  // namespace peekaboo
