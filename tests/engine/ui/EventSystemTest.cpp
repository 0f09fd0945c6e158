/*
 * Checks how pointer input turns into events on UI objects: which graphic takes a press, who gets
 * the drags and the release, when a click counts, and what groups and switches hold back.
 * Recorders and buttons append strings to one shared log, while the fixture's Down, Move, Up and
 * Tap inject input and step the engine. Take then hands over the log and empties it for the next
 * stage. An entry left undrained would show up in the following comparison.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/EventSystem.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiFixture.h"
#include "engine/ui/UiText.h"

namespace peekaboo {
namespace {

// Shared by the recorders and the button outcomes, in order of arrival across objects, so one
// comparison checks both who was called and in what sequence. It outlives the single test, which
// is why SetUp empties it.
std::vector<std::string> heard;

// Writes every pointer event it gets as "name:kind".
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IDragHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler {
  public:
    void OnPointerDown(const PointerEventData&) override { heard.push_back(sceneObject().name + ":down"); }
    void OnDrag(const PointerEventData& e) override {
        heard.push_back(sceneObject().name + ":drag");
        // Keeps a copy of the event, so a test can look at positions and deltas after the frame is
        // over.
        drags.push_back(e);
    }
    void OnPointerUp(const PointerEventData&) override { heard.push_back(sceneObject().name + ":up"); }
    void OnPointerClick(const PointerEventData&) override { heard.push_back(sceneObject().name + ":click"); }
    std::vector<PointerEventData> drags;
};

class EventSystemTest : public testing::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        heard.clear();
    }
    // The recorder sits on the same object as the image: the image is what a raycast finds, the
    // recorder is what the events reach.
    Recorder& Target(SceneObject& parent, const std::string& name, Vec2 min, Vec2 max) {
        return AddImage(parent, name, min, max).sceneObject().AddComponent<Recorder>();
    }
    // The id doubles as the object's name. The outcome captures it by value, so it stays valid
    // after the argument is gone.
    UiButton& Button(SceneObject& parent, const std::string& id, Vec2 min, Vec2 max) {
        auto& b = AddImage(parent, id, min, max).sceneObject().AddComponent<UiButton>();
        b.id = id;
        b.onClick = [id] { heard.push_back(id + ":clicked"); };
        return b;
    }
    // Returns the log and leaves it empty in one step, so each expectation sees just what happened
    // since the last one.
    std::vector<std::string> Take() { return std::exchange(heard, {}); }
};

using Events = std::vector<std::string>;

TEST_F(EventSystemTest, TheTopmostTargetUnderThePointerGetsThePress) {
    // P with child C, then sibling S drawn over both; a second canvas with a higher order on top.
    auto& p = Target(root(), "P", {0, 0}, {500, 500});
    Target(p.sceneObject(), "C", {100, 100}, {200, 200});
    Target(root(), "S", {150, 150}, {300, 300});
    auto& top = Create("Top").AddComponent<Canvas>();
    top.sortingOrder = 1;
    // T lies inside P's area as well, so (460, 460) can only yield T if the canvas with the higher
    // order is tried first.
    Target(top.sceneObject(), "T", {450, 450}, {480, 480});
    struct Case {
        Vec2 at;
        const char* hit;
    };
    // (160, 160) lies in P, C and S at once and goes to S, the later sibling. (120, 120) misses S,
    // so the child C wins over its parent P. (600, 600) is outside all four.
    const Case cases[] = {
        {{120, 120}, "C"}, {{160, 160}, "S"}, {{400, 400}, "P"}, {{460, 460}, "T"}, {{600, 600}, nullptr}};
    for (const Case& c : cases) {
        // The query and the tap are checked at the same point, so Raycast and the delivery of
        // events have to agree on the target.
        const UiGraphic* hit = EventSystem::Get().Raycast(c.at);
        EXPECT_EQ(hit ? hit->sceneObject().name : "none", c.hit ? c.hit : "none") << c.at.x << "," << c.at.y;
        Tap(c.at);
        const Events expected = c.hit ? Events{std::string(c.hit) + ":down", std::string(c.hit) + ":up",
                                               std::string(c.hit) + ":click"}
                                      : Events{};
        EXPECT_EQ(Take(), expected) << "at " << c.at.x << "," << c.at.y;
    }
}

TEST_F(EventSystemTest, WhatCatchesPointersAndWhatLetsThemThrough) {
    // Both targets cover the same square, so whatever Above lets through has to land on Below. A
    // null hit is therefore a failure in every case.
    Target(root(), "Below", {0, 0}, {100, 100});
    auto& above = Target(root(), "Above", {0, 0}, {100, 100});
    auto& image = *above.GetComponent<UiImage>();
    struct Case {
        const char* name;
        void (*change)(UiImage&);
        const char* hit;
    };
    const Case cases[] = {
        {"shown", [](UiImage&) {}, "Above"},
        // An invisible area still takes touches.
        {"fully transparent", [](UiImage& i) { i.color.a = 0; }, "Above"},
        {"not a raycast target", [](UiImage& i) { i.raycastTarget = false; }, "Below"},
        {"graphic disabled", [](UiImage& i) { i.SetEnabled(false); }, "Below"},
        {"object hidden", [](UiImage& i) { i.sceneObject().SetActive(false); }, "Below"},
        {"group lets raycasts through",
         [](UiImage& i) { i.sceneObject().AddComponent<OpacityGroup>().blocksRaycasts = false; }, "Below"},
    };
    for (const Case& c : cases) {
        c.change(image);
        const UiGraphic* hit = EventSystem::Get().Raycast({50, 50});
        ASSERT_NE(hit, nullptr) << c.name;
        EXPECT_EQ(hit->sceneObject().name, c.hit) << c.name;
        // Undo for the next case.
        image.color.a = 1;
        image.raycastTarget = true;
        image.SetEnabled(true);
        image.sceneObject().SetActive(true);
        // The group exists only after the case that added it, hence the null check.
        if (auto* g = image.GetComponent<OpacityGroup>()) SceneObject::Destroy(*g);
        Step();
    }
}

TEST_F(EventSystemTest, DragsAndTheReleaseGoToThePressedTarget) {
    auto& a = Target(root(), "A", {0, 0}, {100, 100});
    Target(root(), "B", {200, 0}, {300, 100});
    Down({50, 50});
    Move({120, 50});
    Move({250, 60});
    // Motion in the frame of the release is still a drag, delivered first.
    Up({260, 60});
    // B hears nothing although the release at (260, 60) is on it, and A gets the release but no
    // click, since the pointer ended elsewhere.
    EXPECT_EQ(Take(), (Events{"A:down", "A:drag", "A:drag", "A:drag", "A:up"}));
    ASSERT_EQ(a.drags.size(), 3u);
    // The second drag goes from (120, 50) to (250, 60), so its delta is (130, 10), measured from
    // the move before it. The press position stays at (50, 50) for the whole drag.
    EXPECT_EQ(a.drags[1].position, Vec2(250, 60));
    EXPECT_EQ(a.drags[1].delta, Vec2(130, 10));
    EXPECT_EQ(a.drags[1].pressPosition, Vec2(50, 50));
    // A press that starts on nothing drags nothing, even across a target.
    Down({500, 500});
    Move({50, 50});
    Up({50, 50});
    EXPECT_EQ(Take(), Events{});
}

TEST_F(EventSystemTest, AClickNeedsThePressAndTheReleaseOnTheSameButton) {
    Button(root(), "one", {0, 0}, {100, 100});
    Button(root(), "two", {200, 0}, {300, 100});
    struct Case {
        const char* name;
        std::vector<Vec2> path;  // press at the first point, move through the rest, release at the last
        Events expected;
    };
    // The first and last points decide: a trip to (500, 500) and back still clicks. (150, 50) lies
    // in the gap between the buttons, so a press there belongs to neither, wherever it is
    // released.
    const Case cases[] = {
        {"press and release on it", {{50, 50}, {60, 40}}, {"one:clicked"}},
        {"release on another button", {{50, 50}, {250, 50}}, {}},
        {"press on another button", {{250, 50}, {50, 50}}, {}},
        {"press beside it", {{150, 50}, {50, 50}}, {}},
        {"leave and come back", {{50, 50}, {500, 500}, {50, 50}}, {"one:clicked"}},
    };
    for (const Case& c : cases) {
        Down(c.path.front());
        // Stops short of the last point, which belongs to the release. With two points the loop
        // does not run at all.
        for (size_t i = 1; i + 1 < c.path.size(); ++i)
            Move(c.path[i]);
        Up(c.path.back());
        EXPECT_EQ(Take(), c.expected) << c.name;
    }
    // Both halves of a tap may arrive before one frame.
    Input::InjectPointer(0, PointerAction::Down, {250, 50});
    Input::InjectPointer(0, PointerAction::Up, {250, 50});
    Step();
    EXPECT_EQ(Take(), Events{"two:clicked"});
}

TEST_F(EventSystemTest, ALockedGroupSwallowsClicksOnItAndBeneathIt) {
    Button(root(), "beneath", {0, 0}, {100, 100});
    auto& panel = AddImage(root(), "panel", {0, 0}, {100, 100});
    auto& group = panel.sceneObject().AddComponent<OpacityGroup>();
    Button(panel.sceneObject(), "inside", {0, 0}, {50, 50});

    // A group that is not interactable still blocks raycasts. (25, 25) stops at the inside button,
    // which refuses the click, and (75, 75) stops at the bare panel, so neither tap reaches the
    // button beneath.
    group.interactable = false;
    Tap({25, 25});
    Tap({75, 75});
    EXPECT_EQ(Take(), Events{});

    group.interactable = true;
    Tap({25, 25});
    EXPECT_EQ(Take(), Events{"inside:clicked"});
    // The panel is only an image, but it is on top: it blocks the button beneath.
    Tap({75, 75});
    EXPECT_EQ(Take(), Events{});
    // Takes the panel and the inside button out of the raycast together, so the point that clicked
    // the inside button before now reaches the one beneath.
    group.blocksRaycasts = false;
    Tap({25, 25});
    EXPECT_EQ(Take(), Events{"beneath:clicked"});
}

TEST_F(EventSystemTest, AButtonIsClickedThroughItsLabelAndNotWhenSwitchedOff) {
    auto& button = Button(root(), "ok", {0, 0}, {200, 100});
    auto& label =
        AddRect(button.sceneObject(), "label", {0, 0}, {200, 100}).sceneObject().AddComponent<UiText>();
    // The text covers the whole button and is made a raycast target, so it is the label that gets
    // hit and the click has to find its way to the button on the parent object.
    label.raycastTarget = true;
    label.text = "OK";
    Tap({100, 50});
    EXPECT_EQ(Take(), Events{"ok:clicked"});
    button.interactable = false;
    Tap({100, 50});
    EXPECT_EQ(Take(), Events{});
}

TEST_F(EventSystemTest, HandlersThatDieMidPressAreSkipped) {
    auto& a = Target(root(), "A", {0, 0}, {100, 100});
    Down({50, 50});
    // The pressed object goes away between press and release. The move and the release must then
    // reach nobody, which leaves the press alone in the log.
    SceneObject::Destroy(a.sceneObject());
    Move({60, 60});
    Up({60, 60});
    EXPECT_EQ(Take(), Events{"A:down"});

    // A button whose outcome removes it.
    auto& b = Button(root(), "close", {0, 0}, {100, 100});
    // The button is destroyed from within its own click. The second tap at the same point finds no
    // button, so the log holds a single entry.
    b.onClick = [&b] {
        heard.push_back("closing");
        SceneObject::Destroy(b.sceneObject());
    };
    Tap({50, 50});
    Tap({50, 50});
    EXPECT_EQ(Take(), Events{"closing"});
}

TEST_F(EventSystemTest, FingersArePressedAndReleasedIndependently) {
    Target(root(), "Left", {0, 0}, {100, 100});
    Target(root(), "Right", {500, 0}, {600, 100});
    Down({50, 50}, 0);
    Down({550, 50}, 1);
    EXPECT_TRUE(EventSystem::Get().IsPointerOverUi(1));
    // Only finger 1 moves, so only Right hears a drag. Each finger keeps its own press, which is
    // why finger 0 can still click Left while finger 1 is down.
    Move({560, 60}, 1);
    Up({50, 50}, 0);
    Up({560, 60}, 1);
    EXPECT_EQ(Take(), (Events{"Left:down", "Right:down", "Right:drag", "Left:up", "Left:click", "Right:up",
                              "Right:click"}));
    // The last position, (560, 60), is on Right, yet a finger that has been lifted no longer
    // counts as over the UI.
    EXPECT_FALSE(EventSystem::Get().IsPointerOverUi(1));
}

TEST_F(EventSystemTest, PressableButtonsAreFoundById) {
    auto& shown = Button(root(), "shop", {0, 0}, {10, 10});
    auto& hidden = Button(root(), "settings", {0, 0}, {10, 10});
    hidden.sceneObject().SetActive(false);
    auto& locked = Button(root(), "hide", {0, 0}, {10, 10});
    locked.sceneObject().AddComponent<OpacityGroup>().interactable = false;
    auto& through = Button(root(), "seek", {0, 0}, {10, 10});
    through.sceneObject().AddComponent<OpacityGroup>().blocksRaycasts = false;
    auto& off = Button(root(), "letgo", {0, 0}, {10, 10});
    off.interactable = false;
    auto& bare = Create("bare").AddComponent<UiButton>();  // no graphic, no canvas
    bare.id = "bare";
    auto& noTarget = Button(root(), "win.next", {0, 0}, {10, 10});
    noTarget.GetComponent<UiImage>()->raycastTarget = false;

    // The others each fail for one reason: an inactive object, a locked group, a group that lets
    // raycasts through, the button's own switch, no graphic, or an image that is no raycast
    // target. Several lie over the first button in the same square and still do not rule it out,
    // so being covered does not count here.
    const auto pressable = UiButton::FindPressable();
    ASSERT_EQ(pressable.size(), 1u);
    EXPECT_EQ(pressable[0], &shown);
    // Find returns a button even when its object is inactive; the filtering is left to
    // FindPressable.
    EXPECT_EQ(UiButton::Find("settings"), &hidden);
    EXPECT_EQ(UiButton::Find("nothing"), nullptr);
    // Click needs no pointer and returns whether the outcome ran. Hidden and locked buttons refuse
    // it and leave no entry in the log.
    EXPECT_TRUE(shown.Click());
    EXPECT_FALSE(hidden.Click());
    EXPECT_FALSE(locked.Click());
    EXPECT_EQ(Take(), Events{"shop:clicked"});

    // An outcome tied to an owner does nothing once the owner is gone.
    auto& owner = Create("owner");
    // Replaces the outcome set by the helper, so the log gets "owned" and no second
    // "shop:clicked".
    shown.SetOnClick([] { heard.push_back("owned"); }, owner);
    EXPECT_TRUE(shown.Click());
    SceneObject::Destroy(owner);
    EXPECT_FALSE(shown.Click());
    Tap({5, 5});
    EXPECT_EQ(Take(), Events{"owned"});
}

}  // namespace
}  // namespace peekaboo
