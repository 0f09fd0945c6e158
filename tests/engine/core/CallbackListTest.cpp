/*
 * Checks the order in which a callback list calls its subscribers and what happens when the list
 * changes or a subscriber dies. Listeners and plain lambdas append their id and the raised value
 * to one shared log, and each test compares that log with the calls it expects, in order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/CallbackList.h"
#include "support/EngineFixture.h"

namespace peekaboo {
namespace {

// Shared by every listener and lambda here, so the fixture clears it before each test.
std::vector<std::string> heard;

class Listener : public Component {
  public:
    std::string id;
    CallbackList<int>* list = nullptr;
    void OnValue(int v) { heard.push_back(id + std::to_string(v)); }
    // Removes itself while the list is in the middle of calling it.
    void OnValueAndLeave(int v) {
        heard.push_back(id + std::to_string(v));
        list->Unsubscribe(this, &Listener::OnValueAndLeave);
    }
};

class CallbackListTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        heard.clear();
    }
    Listener& Make(const std::string& id) {
        auto& l = Create(id).AddComponent<Listener>();
        l.id = id;
        l.list = &list;
        return l;
    }
    CallbackList<int> list;
};

TEST_F(CallbackListTest, RaisesInSubscriptionOrderAndUnsubscribesTheSamePair) {
    auto& a = Make("a");
    auto& b = Make("b");
    list.Subscribe(&a, &Listener::OnValue);
    list.Subscribe(&b, &Listener::OnValue);
    // A lambda has no object and method to name it by, so the returned token is what unsubscribes
    // it.
    auto token = list.Subscribe([](int v) { heard.push_back("f" + std::to_string(v)); });
    list.Invoke(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"a1", "b1", "f1"}));
    list.Unsubscribe(&a, &Listener::OnValue);
    list.Unsubscribe(token);
    heard.clear();
    list.Invoke(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"b2"}));
}

TEST_F(CallbackListTest, SkipsAndDropsADestroyedSubscriber) {
    auto& a = Make("a");
    auto& b = Make("b");
    list.Subscribe(&a, &Listener::OnValue);
    list.Subscribe(&b, &Listener::OnValue);
    SceneObject::Destroy(a.sceneObject());
    Step();  // a is freed now; the list must not call into it
    list.Invoke(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"b3"}));
    // The dead entry is gone from the list after the raise, not merely passed over.
    EXPECT_EQ(list.Count(), 1u);
}

TEST_F(CallbackListTest, ToleratesChangesFromInsideARaise) {
    auto& a = Make("a");
    auto& b = Make("b");
    list.Subscribe(&a, &Listener::OnValueAndLeave);
    list.Subscribe([&](int v) {
        heard.push_back("f" + std::to_string(v));
        list.Unsubscribe(&b, &Listener::OnValue);  // removed before its turn: not called
        list.Subscribe([](int w) { heard.push_back("new" + std::to_string(w)); });  // next raise
    });
    list.Subscribe(&b, &Listener::OnValue);
    // First raise: a logs a1 and leaves, the lambda logs f1, removes b and adds a newcomer that
    // has to wait. Second raise: the lambda logs f2 and the newcomer new2; removing b again does
    // no harm, and the second newcomer waits in turn.
    list.Invoke(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"a1", "f1"}));
    heard.clear();
    list.Invoke(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"f2", "new2"}));
}

TEST_F(CallbackListTest, EmptyListRaisesNothing) {
    CallbackList<> empty;
    empty.Invoke();
    EXPECT_TRUE(empty.Empty());
}

}  // namespace
}  // namespace peekaboo
