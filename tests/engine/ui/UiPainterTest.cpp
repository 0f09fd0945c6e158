/*
 * Checks what the painter puts into a sprite batch: the area covered, the vertex colours, and the
 * order and textures of the draws. Painted clears the batch, paints the UI anew and returns the
 * box around its vertices, and tests then read the batch for details. The batch shows the state of
 * the last paint, so each change to the UI needs another call before it can be checked.
 */
#include "engine/ui/UiPainter.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteBatch.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/UiFixture.h"
#include "engine/ui/UiRawImage.h"
#include "engine/ui/UiText.h"

namespace peekaboo {
namespace {

class UiPainterTest : public testing::UiTest {
  protected:
    // Screen box of every vertex painted.
    UiArea Painted() {
        // Without this, vertices from an earlier paint would widen the box and keep the batch from
        // ever being empty.
        batch.Clear();
        UiPainter::Paint(batch);
        // Starts inside out, so the first vertex sets both corners. With nothing painted it stays
        // inverted, which is why tests for hidden graphics look at the batch and not at the box.
        UiArea a{Vec2{1e9f}, Vec2{-1e9f}};
        for (const SpriteVertex& v : batch.vertices()) {
            a.min = glm::min(a.min, Vec2(v.position));
            a.max = glm::max(a.max, Vec2(v.position));
        }
        return a;
    }
    SpriteBatch batch;
};

void ExpectArea(const UiArea& got, Vec2 min, Vec2 max, const char* what) {
    EXPECT_NEAR(got.min.x, min.x, 0.5f) << what;
    EXPECT_NEAR(got.min.y, min.y, 0.5f) << what;
    EXPECT_NEAR(got.max.x, max.x, 0.5f) << what;
    EXPECT_NEAR(got.max.y, max.y, 0.5f) << what;
}

TEST_F(UiPainterTest, FilledImagesShowTheirFilledPart) {
    UiImage& bar = AddImage(root(), "Bar", {100, 100}, {500, 300});
    ExpectArea(Painted(), {100, 100}, {500, 300}, "simple");
    bar.type = UiImageType::Filled;
    bar.SetFillAmount(0.25f);
    struct Case {
        UiFillMethod method;
        int origin;
        Vec2 min, max;
    };
    // A quarter of the 400 by 200 bar is 100 wide or 50 high. Origin 0 fills from the left or the
    // bottom, origin 1 from the right or the top.
    for (const Case& c : {Case{UiFillMethod::Horizontal, 0, {100, 100}, {200, 300}},
                          Case{UiFillMethod::Horizontal, 1, {400, 100}, {500, 300}},
                          Case{UiFillMethod::Vertical, 0, {100, 100}, {500, 150}},
                          Case{UiFillMethod::Vertical, 1, {100, 250}, {500, 300}},
                          // A quarter clockwise from the top: the top-right quarter.
                          Case{UiFillMethod::Radial360, 0, {300, 200}, {500, 300}}}) {
        bar.fillMethod = c.method;
        bar.fillOrigin = c.origin;
        ExpectArea(Painted(), c.min, c.max, "fill");
    }
    bar.SetFillAmount(0.0f);
    Painted();
    EXPECT_TRUE(batch.empty());
}

TEST_F(UiPainterTest, OpacityFadesAndHidesWhatIsPainted) {
    UiImage& image = AddImage(root(), "Image", {0, 0}, {100, 100});
    OpacityGroup& group = root().AddComponent<OpacityGroup>();
    group.alpha = 0.5f;
    image.color = Color{1, 0, 0, 0.5f};
    Painted();
    ASSERT_FALSE(batch.empty());
    // Group and image multiply to 0.5 * 0.5 = 0.25, and 0.25 * 255 = 63.75 is stored as 64.
    EXPECT_EQ(batch.vertices()[0].color, (Color32{255, 0, 0, 64}));
    // At zero opacity no vertices are expected at all, not merely transparent ones.
    group.alpha = 0.0f;
    Painted();
    EXPECT_TRUE(batch.empty());
    group.alpha = 1.0f;
    image.sceneObject().SetActive(false);
    Painted();
    EXPECT_TRUE(batch.empty());
}

TEST_F(UiPainterTest, TextsArePaintedOverTheImagesBeforeThem) {
    AddImage(root(), "Panel", {0, 0}, {1080, 400});
    UiRect& label = AddRect(root(), "Label", {0, 0}, {1080, 400});
    UiText& text = label.sceneObject().AddComponent<UiText>();
    text.text = "GO";
    Painted();
    // The panel has no texture and the letters need one, so they cannot share a draw.
    ASSERT_EQ(batch.draws().size(), 2u);
    EXPECT_EQ(batch.draws()[0].texture, nullptr);
    EXPECT_NE(batch.draws()[1].texture, nullptr);
    // Two letters, each a quad of two triangles: 2 * 6 = 12 indices.
    EXPECT_EQ(batch.draws()[1].indexCount, 12u);
}

// A camera's picture shows among the UI layers: drawn with its render texture, over what lies before it.
TEST_F(UiPainterTest, RawImagesDrawTheirTextureOverItsRect) {
    AddImage(root(), "Card", {0, 0}, {1080, 1000});
    UiRect& view = AddRect(root(), "Preview", {200, 300}, {600, 700});
    UiRawImage& raw = view.sceneObject().AddComponent<UiRawImage>();
    Painted();
    EXPECT_EQ(batch.draws().size(), 1u) << "nothing without a texture";
    auto picture = std::make_shared<RenderTexture>(64, 64, 24);
    raw.texture = picture;
    const UiArea area = Painted();
    ASSERT_EQ(batch.draws().size(), 2u);
    EXPECT_EQ(batch.draws()[1].texture, picture.get());
    // The picture lies within the card, so the box around both is the card's own.
    ExpectArea(area, {0, 0}, {1080, 1000}, "card and picture");
    // Vertices 0 to 3 belong to the card. The picture starts at 4, and 6 is the corner diagonally
    // opposite, so the two together show that the whole texture is used.
    EXPECT_EQ(batch.vertices()[4].uv, Vec2(0.0f));
    EXPECT_EQ(batch.vertices()[6].uv, Vec2(1.0f));
}

}  // namespace
}  // namespace peekaboo
