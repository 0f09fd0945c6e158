/*
 * Checks the layout arithmetic of UI rectangles: how anchors, pivot, position and size become a
 * screen area, how canvas scale, nesting, rotation and scale carry down the hierarchy, and how
 * screen points map back. The last two tests cover opacity and draw order over the same kind of
 * hierarchy. Expected values build on the fixture's canvas of 1080 by 1920 units with its origin
 * at the lower left, where a unit is a pixel until a test resizes the screen.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/OpacityGroup.h"
#include "engine/ui/UiFixture.h"

namespace peekaboo {
namespace {

class UiRectTest : public testing::UiTest {};

void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

TEST_F(UiRectTest, AnchorsPivotPositionAndSizePlaceTheRectangle) {
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, position, size;
        Vec2 min, max;  // expected screen area
    };
    // The size is added to the span of the anchors: "stretched with a margin" is 1080 - 40 = 1040
    // wide, and its centred pivot splits the 40 into 20 on each side. In "top right inset" the
    // pivot is the box's own top right corner, at (1080 - 10, 1920 - 20) = (1070, 1900), and the
    // box extends left and down from there.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {490, 935}, {590, 985}},
        {"pivot at the corner",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {10, 10},
         {100, 100},
         {550, 970},
         {650, 1070}},
        {"top right inset", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 100}, {970, 1800}, {1070, 1900}},
        {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {20, 20}, {1060, 1900}},
        {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 200}, {0, 10}, {1080, 210}},
        {"left half, off centre pivot",
         {0, 0},
         {0.5f, 1},
         {0.25f, 0.5f},
         {30, 0},
         {0, 0},
         {30, 0},
         {570, 1920}},
    };
    for (const Case& c : cases) {
        auto& r = Create(c.name).AddComponent<UiRect>();
        // Create takes no parent, so the object is put under the canvas here; the anchors are
        // fractions of that parent's rectangle.
        r.sceneObject().transform().SetParent(&root().transform());
        r.anchorMin = c.anchorMin;
        r.anchorMax = c.anchorMax;
        r.pivot = c.pivot;
        r.anchoredPosition = c.position;
        r.sizeDelta = c.size;
        const UiArea area = r.ScreenArea();
        ExpectNear(area.min, c.min, c.name);
        ExpectNear(area.max, c.max, c.name);
    }
}

TEST_F(UiRectTest, CanvasScalesTheReferenceToTheScreen) {
    struct Case {
        int width, height;
        float match;
        float scale;
    };
    // Match 0 follows the width ratio and 1 the height ratio. In between they blend as powers, not
    // as a plain average: at 1080x2400 the ratios are 1 and 1.25, and 0.5 gives sqrt(1 * 1.25),
    // about 1.118, where the mean would be 1.125.
    const Case cases[] = {
        {1080, 1920, 0.0f, 1.0f},
        {540, 960, 0.0f, 0.5f},
        {540, 960, 1.0f, 0.5f},
        {1080, 2400, 0.0f, 1.0f},
        {1080, 2400, 1.0f, 1.25f},
        {1080, 2400, 0.5f, std::sqrt(1.25f)},
        {2160, 1920, 0.5f, std::sqrt(2.0f)},
    };
    for (const Case& c : cases) {
        Screen::SetSize(c.width, c.height);
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-5f)
            << c.width << "x" << c.height << " match " << c.match;
        const UiArea area = canvas->ScreenArea();
        ExpectNear(area.min, {0, 0}, "canvas covers the screen");
        ExpectNear(area.max, {static_cast<float>(c.width), static_cast<float>(c.height)},
                   "canvas covers the screen");
    }
}

TEST_F(UiRectTest, NestedRectanglesScaleWithTheCanvas) {
    // Half the reference size, so a canvas unit is half a pixel in all screen positions below.
    Screen::SetSize(540, 960);
    // Top half of the canvas, and inside it a box 100 units from its left and bottom edges.
    auto& panel = AddRect(root(), "panel", {0, 960}, {1080, 1920});
    auto& box = AddRect(panel.sceneObject(), "box", {100, 100}, {300, 200});
    ExpectNear(panel.Size(), {1080, 960}, "panel size in canvas units");
    // The box starts at (0 + 100, 960 + 100) = (100, 1060) canvas units, which is (50, 530) in
    // pixels. Its size of 200 by 100 units becomes 100 by 50 pixels.
    const UiArea area = box.ScreenArea();
    ExpectNear(area.min, {50, 530}, "box min");
    ExpectNear(area.max, {150, 580}, "box max");
    // An element under a plain object still lays out in the nearest rectangle above it.
    SceneObject& group = scene->CreateObject("group", &box.sceneObject());
    auto& inner = AddRect(group, "inner", {0, 0}, {10, 10});
    ExpectNear(inner.ScreenPosition(), {50, 530}, "through a plain object");
    EXPECT_EQ(inner.ParentRect(), &box);
    EXPECT_EQ(inner.GetCanvas(), canvas);
}

TEST_F(UiRectTest, RotationAndScaleTurnTheRectangleAboutItsPivot) {
    auto& r = Create("needle").AddComponent<UiRect>();
    r.sceneObject().transform().SetParent(&root().transform());
    r.sizeDelta = {200, 100};
    const Vec2 centre(540, 960);
    // The half height is 50, so a point 90 above the centre is outside until the quarter turn
    // swaps width and height.
    EXPECT_FALSE(r.ContainsScreenPoint(centre + Vec2(0, 90)));

    r.transform().SetLocalEulerAngles({0, 0, 90});
    // Positive angles about Z turn counter-clockwise on screen (x right, y up).
    const auto corners = r.ScreenCorners();
    // A quarter turn takes (x, y) to (-y, x) about the pivot, so the corner at (-100, -50) lands
    // at (50, -100).
    ExpectNear(corners[0], centre + Vec2(50, -100), "bottom-left corner");
    ExpectNear(corners[2], centre + Vec2(-50, 100), "top-right corner");
    EXPECT_TRUE(r.ContainsScreenPoint(centre + Vec2(0, 90)));
    EXPECT_FALSE(r.ContainsScreenPoint(centre + Vec2(90, 0)));

    // A child turns with its parent.
    auto& tip = AddRect(r.sceneObject(), "tip", {190, 45}, {200, 55});
    // The middle of the tip is at (195, 50) in its parent, which is (95, 0) from the parent's
    // pivot and (0, 95) after the turn.
    ExpectNear(tip.LocalToScreenPoint({5, 5}), centre + Vec2(0, 95), "child follows the turn");

    r.transform().SetLocalEulerAngles({0, 0, 0});
    r.transform().SetLocalScale({2, 2, 1});
    const UiArea area = r.ScreenArea();
    ExpectNear(area.min, centre - Vec2(200, 100), "scaled min");
    ExpectNear(area.max, centre + Vec2(200, 100), "scaled max");
}

TEST_F(UiRectTest, ScreenPositionCanBeSetThroughAScaledParent) {
    auto& parent = AddRect(root(), "parent", {100, 100}, {500, 500});
    parent.transform().SetLocalScale({0.5f, 0.5f, 1});
    auto& child = AddRect(parent.sceneObject(), "child", {0, 0}, {50, 50});
    child.SetScreenPosition({300, 400});
    ExpectNear(child.ScreenPosition(), {300, 400}, "pivot lands on the point");
    // The parent scales about its lower-left corner, which stays at (100, 100). The offsets are
    // (300 - 100) / 0.5 = 400 and (400 - 100) / 0.5 = 600.
    ExpectNear(child.anchoredPosition, {400, 600}, "half scale doubles the offset");

    Vec2 local;
    EXPECT_TRUE(child.ScreenToLocalPoint({310, 410}, local));
    ExpectNear(local, {20, 20}, "back to local units");
    // A zero scale squeezes everything onto one point and has no inverse, so mapping back has to
    // report failure. Even (100, 100), the very point it collapses to, does not count as inside.
    parent.transform().SetLocalScale({0, 0, 1});
    EXPECT_FALSE(child.ScreenToLocalPoint({310, 410}, local));
    EXPECT_FALSE(child.ContainsScreenPoint({100, 100}));
}

TEST_F(UiRectTest, OpacityMultipliesDownTheHierarchy) {
    auto& panel = AddRect(root(), "panel", {0, 0}, {500, 500});
    auto& outer = panel.sceneObject().AddComponent<OpacityGroup>();
    outer.alpha = 0.5f;
    auto& image = AddImage(panel.sceneObject(), "image", {0, 0}, {10, 10});
    image.color = {1, 0, 0, 0.8f};
    auto& inner = image.sceneObject().AddComponent<OpacityGroup>();
    inner.alpha = 0.5f;
    // The image's own 0.8 times both groups: 0.8 * 0.5 * 0.5 = 0.2. A group on the same object as
    // the image counts like one further up.
    EXPECT_FLOAT_EQ(image.FinalAlpha(), 0.2f);
    EXPECT_EQ(image.FinalColor(), Color(1, 0, 0, 0.2f));
    inner.SetEnabled(false);
    // A disabled group drops out of the product, leaving 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(image.FinalAlpha(), 0.4f);
    // Fill amounts are clamped to the range 0 to 1 when set.
    image.SetFillAmount(1.5f);
    EXPECT_EQ(image.fillAmount(), 1.0f);
    image.SetFillAmount(-0.5f);
    EXPECT_EQ(image.fillAmount(), 0.0f);
}

TEST_F(UiRectTest, GraphicsAreVisitedBackToFrontAndHiddenOnesSkipped) {
    auto& a = AddImage(root(), "a", {0, 0}, {10, 10});
    AddImage(a.sceneObject(), "a.child", {0, 0}, {10, 10});
    auto& hidden = AddImage(root(), "hidden", {0, 0}, {10, 10});
    AddImage(hidden.sceneObject(), "hidden.child", {0, 0}, {10, 10});
    auto& off = AddImage(root(), "off", {0, 0}, {10, 10});
    AddImage(off.sceneObject(), "off.child", {0, 0}, {10, 10});
    AddImage(root(), "b", {0, 0}, {10, 10});
    hidden.sceneObject().SetActive(false);
    off.SetEnabled(false);
    std::vector<std::string> order;
    canvas->VisitInDrawOrder([&](UiGraphic& g) { order.push_back(g.sceneObject().name); });
    // A parent comes before its children, and siblings follow in the order they were added.
    // Deactivating an object removes its whole subtree, whereas disabling a graphic skips that
    // graphic alone, so "off.child" is still visited.
    EXPECT_EQ(order, (std::vector<std::string>{"a", "a.child", "off.child", "b"}));
}

}  // namespace
}  // namespace peekaboo
