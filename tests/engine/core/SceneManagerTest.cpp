/*
 * Checks scene switching and the one-instance rule for singleton components. SetUp registers two
 * scenes under indices 0 and 1, each with a function that fills it, and loads the first at once.
 * LoadScene, by contrast, only asks for a change that takes place when the frame ends, so the
 * tests call Step before looking at the result.
 */
#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "engine/core/SingletonComponent.h"
#include "support/EngineFixture.h"

namespace peekaboo {
namespace {

class Keeper : public Component {};
class Counter : public SingletonComponent<Counter> {
  public:
    int value = 0;
};

class SceneManagerTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneManager::Register(0, "First", [](Scene& s) { s.CreateObject("first-thing"); });
        SceneManager::Register(1, "Second", [](Scene& s) { s.CreateObject("second-thing"); });
        SceneManager::LoadSceneNow(0);
    }
};

TEST_F(SceneManagerTest, LoadHappensAtTheEndOfTheFrameAndSurvivorsStay) {
    Scene* first = SceneManager::GetActiveScene();
    ASSERT_EQ(first->name(), "First");
    auto& survivor = first->CreateObject("survivor");
    Ref<Keeper> keeper(&survivor.AddComponent<Keeper>());
    SceneObject::DontDestroyOnLoad(survivor);
    // An object left in the old scene without protection, to contrast with the survivor.
    Ref<SceneObject> plain(first->GetRootObjects().front());

    SceneManager::LoadScene("Second");
    EXPECT_EQ(SceneManager::ActiveSceneName(), "First") << "not before the frame ends";
    Step();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Second");
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 1);
    EXPECT_TRUE(keeper);
    EXPECT_FALSE(plain);
}

TEST_F(SceneManagerTest, UnknownSceneIsAnErrorAndChangesNothing) {
    LogCapture log;
    SceneManager::LoadScene(7);
    SceneManager::LoadScene("Nowhere");
    Step();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "First");
    // One error for the unknown index and one for the unknown name.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST_F(SceneManagerTest, SingletonFindsCreatesAndRemovesDuplicates) {
    EXPECT_FALSE(Counter::IsInstanceExisting());
    // With none in existence, Instance makes an object named after the class and puts the
    // component on it.
    Counter& created = Counter::Instance();
    EXPECT_EQ(created.sceneObject().name, "Counter");
    EXPECT_EQ(&created.sceneObject().scene(), &world().Persistent()) << "survives scene loads by default";
    EXPECT_EQ(&Counter::Instance(), &created);

    auto& dupObject = SceneManager::GetActiveScene()->CreateObject("dup");
    Ref<SceneObject> dup(&dupObject);
    Counter& second = dupObject.AddComponent<Counter>();
    // The second component marks itself as the duplicate and its object is destroyed. The
    // reference reads false at once, though the component can still be read because the object is
    // freed only at the end of the frame.
    EXPECT_TRUE(second.isDuplicateIntance);
    EXPECT_FALSE(dup);
    EXPECT_EQ(&Counter::Instance(), &created);

    SceneObject::Destroy(created.sceneObject());
    Step();
    EXPECT_FALSE(Counter::IsInstanceExisting()) << "a destroyed instance counts as absent";
}

TEST_F(SceneManagerTest, SingletonInstanceFindsOneAlreadyInTheScene) {
    // Built inactive, so its own creation step has not run when Instance looks for it.
    auto& o = SceneManager::GetActiveScene()->CreateObject("placed");
    o.SetActive(false);
    Counter& placed = o.AddComponent<Counter>();
    // Cleared while the object is inactive, before activation runs the creation hooks, so the
    // singleton stays in its own scene.
    placed.dontDestroyOnLoad = false;
    o.SetActive(true);
    EXPECT_EQ(&Counter::Instance(), &placed);
    EXPECT_EQ(&placed.sceneObject().scene(), SceneManager::GetActiveScene());
}

}  // namespace
}  // namespace peekaboo
