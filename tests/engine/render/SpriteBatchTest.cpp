/*
 * Checks the geometry that reaches the sprite renderer: how quads are batched into draws, how text
 * is laid out into glyph quads, how UTF-8 is decoded, and how particles become quads facing the
 * right way. The batch tests append to a SpriteBatch and inspect its vertices, indices and draws
 * directly, with no GPU work. The particle test goes one level up, letting SceneSprites::Build
 * fill the batch from a live scene and a camera. Four vertices per quad is the unit that the
 * counts and vertex offsets rely on.
 */
#include "engine/render/SpriteBatch.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SceneSprites.h"
#include "engine/render/Texture2D.h"
#include "engine/render/WorldText.h"
#include "support/EngineFixture.h"

namespace peekaboo {
namespace {

// Box of every vertex of the batch.
std::pair<Vec2, Vec2> Extent(const SpriteBatch& b) {
    // Starts inside out, so the first vertex sets both corners; an empty batch would return this
    // inverted box.
    Vec2 lo{1e9f}, hi{-1e9f};
    for (const SpriteVertex& v : b.vertices()) {
        lo = glm::min(lo, Vec2(v.position));
        hi = glm::max(hi, Vec2(v.position));
    }
    return {lo, hi};
}

TEST(SpriteBatchTest, RunsWithTheSameTextureAndBlendMerge) {
    Texture2D a(1, 1), b(1, 1);
    SpriteBatch batch;
    // Corners run bottom-left, top-left, top-right, bottom-right.
    const std::array<Vec3, 4> quad{Vec3{0, 0, 0}, Vec3{0, 1, 0}, Vec3{1, 1, 0}, Vec3{1, 0, 0}};
    batch.AddQuad(quad, Vec2{0}, Vec2{1}, Color32{}, &a);
    batch.AddQuad(quad, Vec2{0}, Vec2{1}, Color32{}, &a);
    batch.AddQuad(quad, Vec2{0}, Vec2{1}, Color32{}, &b);
    batch.AddQuad(quad, Vec2{0}, Vec2{1}, Color32{}, &b, BlendMode::Additive);
    // Four quads give three draws: the two with `a` merge into 12 indices, `b` starts a new run at
    // index 12, and the additive quad starts another at 12 + 6 = 18 although its texture is
    // unchanged.
    ASSERT_EQ(batch.draws().size(), 3u);
    EXPECT_EQ(batch.draws()[0].indexCount, 12u);
    EXPECT_EQ(batch.draws()[1].firstIndex, 12u);
    EXPECT_EQ(batch.draws()[2].firstIndex, 18u);
    EXPECT_EQ(batch.vertices().size(), 16u);
    // Indices count from the start of the shared vertex array, not from each draw: the third quad
    // begins at vertex 2 * 4 = 8.
    EXPECT_EQ(batch.indices()[12], 8u);

    // Clear must keep the vertex storage, so refilling a batch of no greater size leaves the data
    // pointer unchanged.
    const auto* data = batch.vertices().data();
    batch.Clear();
    EXPECT_TRUE(batch.empty());
    batch.AddQuad(quad, Vec2{0}, Vec2{1}, Color32{}, &a);
    EXPECT_EQ(batch.vertices().data(), data);
}

class TextLayoutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The font ships with the game's assets: missing is a fault, not a reason to skip.
        font = Font::Default();
        ASSERT_NE(font, nullptr);
    }
    const Font* font = nullptr;
};

TEST_F(TextLayoutTest, TextSitsWhereItsAlignmentPutsItInTheRectangle) {
    const Vec2 rectMin{0, 0}, rectMax{1000, 200};
    const float size = 50;
    const float width = font->MeasureLine("Hello", size);
    ASSERT_GT(width, 50.0f);
    struct Case {
        Vec2 align;
        float expectedLeft;  // where the line's pen starts
        float expectedMidY;  // middle of the ink, roughly
    };
    // Alignment runs from 0 to 1 on both axes with y upwards, so (0, 1) is top left and (1, 0)
    // bottom right. Centred text starts half its width left of x = 500. The tolerances leave room
    // for the gap between a glyph's ink and its pen advance.
    for (const Case& c : {Case{{0.0f, 1.0f}, 0.0f, 170.0f}, Case{{0.5f, 0.5f}, 500.0f - width / 2, 100.0f},
                          Case{{1.0f, 0.0f}, 1000.0f - width, 30.0f}}) {
        SpriteBatch batch;
        batch.AddText(*font, "Hello", Mat4{1.0f}, rectMin, rectMax, size, c.align, Color32{});
        ASSERT_EQ(batch.vertices().size(), 20u);  // five glyphs
        auto [lo, hi] = Extent(batch);
        EXPECT_NEAR(lo.x, c.expectedLeft, 6.0f) << c.align.x;
        EXPECT_NEAR(hi.x, c.expectedLeft + width, 6.0f) << c.align.x;
        EXPECT_NEAR((lo.y + hi.y) / 2, c.expectedMidY, 12.0f) << c.align.y;
        EXPECT_EQ(batch.draws().front().texture, font->atlas().get());
    }
}

TEST_F(TextLayoutTest, LinesStackDownwardsAndSpacesDrawNothing) {
    SpriteBatch one, two;
    // With an empty rectangle the text is placed about a point and must still be drawn. The space
    // moves the pen but adds no quad, so two letters give 8 vertices.
    one.AddText(*font, "A A", Mat4{1.0f}, Vec2{0}, Vec2{0}, 40, Vec2{0.5f}, Color32{});
    two.AddText(*font, "A\nA", Mat4{1.0f}, Vec2{0}, Vec2{0}, 40, Vec2{0.5f}, Color32{});
    EXPECT_EQ(one.vertices().size(), 8u);
    ASSERT_EQ(two.vertices().size(), 8u);
    const float firstLineY = two.vertices()[0].position.y;
    // Vertex 4 is the same corner of the second line's glyph, so the difference is the line
    // spacing: lineHeight() is per unit of font size and is scaled by 40.
    const float secondLineY = two.vertices()[4].position.y;
    EXPECT_NEAR(firstLineY - secondLineY, font->lineHeight() * 40, 0.01f);
}

TEST(FontTest, Utf8DecodesAndBadBytesBecomeQuestionMarks) {
    struct Case {
        std::string text;
        std::vector<std::uint32_t> expected;
    };
    // The bytes C3 A9 join as (0x03 << 6) | 0x29 = 0xE9. A sequence cut short gives one question
    // mark, and a stray continuation byte must not swallow the 'x' after it.
    for (const Case& c : {Case{"a\xC3\xA9", {'a', 0xE9}}, Case{"\xE2\x82\xAC", {0x20AC}}, Case{"\xC3", {'?'}},
                          Case{"\x80x", {'?', 'x'}}}) {
        std::vector<std::uint32_t> got;
        // NextCodepoint moves `pos` itself, so it has to advance even on a bad byte or this loop
        // would not end.
        for (size_t pos = 0; pos < c.text.size();)
            got.push_back(Font::NextCodepoint(c.text, pos));
        EXPECT_EQ(got, c.expected);
    }
}

using SceneSpritesTest = testing::EngineTest;

// A footprint (oriented, rotated (90, 0, 0)) lies flat on the ground; a billboard faces the camera.
TEST_F(SceneSpritesTest, ParticlesBecomeQuadsOrientedAsTheirModeSays) {
    SceneObject& camObject = Create("Camera");
    // The camera is pitched by 45 degrees so that a quad facing it cannot be mistaken for one
    // lying flat.
    camObject.transform().SetPosition({0, 5, -5});
    camObject.transform().SetEulerAngles({45, 0, 0});
    Camera& camera = camObject.AddComponent<Camera>();

    ParticleEffect& prints = Create("Prints").AddComponent<ParticleEffect>();
    prints.renderMode = ParticleRenderMode::Oriented;
    prints.simulationSpace = ParticleSpace::World;
    EmitParams p;
    p.position = Vec3{2, 0.01f, 3};
    p.rotation3D = Vec3{90, 0, 0};
    p.startSize = 0.4f;
    prints.Emit(p);

    SpriteBatch batch;
    SceneSprites::Build(RenderSystem::Get(), camera, batch);
    ASSERT_EQ(batch.vertices().size(), 4u);
    for (const SpriteVertex& v : batch.vertices())
        EXPECT_NEAR(v.position.y, 0.01f, 1e-5f);
    // Equal height alone would also pass for a collapsed quad, so the spread along x and z must
    // match the start size.
    Vec3 lo{1e9f}, hi{-1e9f};
    for (const SpriteVertex& v : batch.vertices()) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    EXPECT_NEAR(hi.x - lo.x, 0.4f, 1e-4f);
    EXPECT_NEAR(hi.z - lo.z, 0.4f, 1e-4f);

    // The same live particle is built again into the same batch. Build has to replace the old
    // contents: the flat quad's edge would score only about 0.71 in size against the camera's up
    // vector, not 1.
    prints.renderMode = ParticleRenderMode::Billboard;
    SceneSprites::Build(RenderSystem::Get(), camera, batch);
    const Vec3 edge = batch.vertices()[1].position - batch.vertices()[0].position;  // bottom-left to top-left
    EXPECT_NEAR(glm::dot(glm::normalize(edge), camera.transform().up()), 1.0f, 1e-4f);
}

}  // namespace
}  // namespace peekaboo
