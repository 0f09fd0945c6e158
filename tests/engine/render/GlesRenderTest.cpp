#include "engine/render/gles/GlesDevice.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <filesystem>
#include <fstream>

#include "XvfbDisplay.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/WorldText.h"
#include "support/EngineFixture.h"

namespace peekaboo {
namespace {

struct Rgb {
    int r, g, b;
};

// A real window and GLES device for each test, drawing a small known scene.
class GlesRenderTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (!testing::XvfbDisplay::Ensure()) GTEST_SKIP() << "no X display and no Xvfb";
        device = testing::XvfbDisplay::InstallFlatLitDevice(180, 320);
        if (!device) GTEST_SKIP() << "no GL context";
    }

    // A quad given by its corners bottom-left, top-left, top-right, bottom-right as seen from its
    // front, drawn with one material.
    MeshRenderer& Quad(const std::string& name, const std::array<Vec3, 4>& corners,
                       std::shared_ptr<Material> m) {
        SceneObject& o = Create(name);
        auto mesh = std::make_shared<Mesh>();
        mesh->SetVertices(corners);
        const std::array<std::uint32_t, 6> tris{0, 1, 2, 0, 2, 3};
        mesh->SetTriangles(tris);
        o.AddComponent<MeshHolder>().sharedMesh = mesh;
        MeshRenderer& r = o.AddComponent<MeshRenderer>();
        r.SetSharedMaterial(std::move(m));
        return r;
    }

    Camera& MainCamera(const Vec3& position, const Vec3& euler) {
        SceneObject& o = Create("Main Camera");
        o.tag = "MainCamera";
        o.transform().SetPosition(position);
        o.transform().SetEulerAngles(euler);
        Camera& c = o.AddComponent<Camera>();
        c.backgroundColor = kSky;
        c.fieldOfView = 60;
        c.nearClipPlane = 0.1f;
        c.farClipPlane = 100;
        return c;
    }

    // x, y as fractions of the screen from the top-left.
    Rgb Pixel(float fx, float fy) {
        std::vector<std::uint8_t> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(device->ReadScreenPixels(rgba, w, h));
        if (rgba.empty()) return {0, 0, 0};
        const int x = std::min(static_cast<int>(fx * static_cast<float>(w)), w - 1);
        const int y = std::min(static_cast<int>(fy * static_cast<float>(h)), h - 1);
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }

    static inline const Color kSky{0.4f, 0.7f, 1.0f, 1.0f};
    GlesDevice* device = nullptr;
};

void ExpectColour(Rgb got, Rgb want, const char* where, int tolerance = 6) {
    EXPECT_NEAR(got.r, want.r, tolerance) << where;
    EXPECT_NEAR(got.g, want.g, tolerance) << where;
    EXPECT_NEAR(got.b, want.b, tolerance) << where;
}

// The camera stands 5 units before a red wall on a green floor and looks along +Z, tilted down a
// little. A lit face pointing up gets ambient + light = 1; the wall faces the camera (normal -Z)
// and gets the ambient half only.
// The same scene on the desktop GL fallback context, where the shaders' version line is swapped.
TEST_F(GlesRenderTest, FloorWallAndSkyShowTheirColours) {
    for (const bool desktopGl : {false, true}) {
#ifdef PEEKABOO_GLES_ONLY
        // A GLES-only build has no desktop GL fallback to check.
        if (desktopGl) break;
#endif
        if (desktopGl) {
            auto fallback = testing::XvfbDisplay::OpenDevice(180, 320, true);
            ASSERT_NE(fallback, nullptr);
            ASSERT_FALSE(fallback->window().isGles());
            device = fallback.get();
            device->SetReadBackEveryFrame(true);
            RenderSystem::Get().SetDevice(std::move(fallback));
        } else {
            MainCamera({0, 1.5f, -5}, {10, 0, 0});
            Quad("Floor", {Vec3{-20, 0, -20}, Vec3{-20, 0, 20}, Vec3{20, 0, 20}, Vec3{20, 0, -20}},
                 Material::Make("Lit", Color{0.2f, 0.8f, 0.2f, 1}));
            Quad("Wall", {Vec3{-1, 0, 0}, Vec3{-1, 2, 0}, Vec3{1, 2, 0}, Vec3{1, 0, 0}},
                 Material::Make("Lit", Color{1.0f, 0.2f, 0.2f, 1}));
        }
        Step();
        const char* context = desktopGl ? "desktop GL" : "GLES";
        SCOPED_TRACE(context);
        ExpectColour(Pixel(0.5f, 0.02f), {102, 179, 255}, "sky");
        ExpectColour(Pixel(0.5f, 0.95f), {51, 204, 51}, "floor");
        ExpectColour(Pixel(0.5f, 0.5f), {128, 26, 26}, "wall");
        EXPECT_EQ(device->lastFrame().cameras, 1);
        EXPECT_EQ(device->lastFrame().drawCalls, 2);
    }
}

// A phone can lose the context while the app is in the background: SDL then makes a new one for
// the window and says so. The device notices, makes its objects again, and the scene looks the same.
TEST_F(GlesRenderTest, ALostContextIsMadeAgainAndTheSceneDrawsAsBefore) {
    MainCamera({0, 1.5f, -5}, {10, 0, 0});
    Quad("Floor", {Vec3{-20, 0, -20}, Vec3{-20, 0, 20}, Vec3{20, 0, 20}, Vec3{20, 0, -20}},
         Material::Make("Lit", Color{0.2f, 0.8f, 0.2f, 1}));
    Quad("Wall", {Vec3{-1, 0, 0}, Vec3{-1, 2, 0}, Vec3{1, 2, 0}, Vec3{1, 0, 0}},
         Material::Make("Lit", Color{1.0f, 0.2f, 0.2f, 1}));
    Step();
    const int resident = device->residentResources();
    ASSERT_GT(resident, 0);

    SDL_Window* native = device->window().native();
    SDL_GLContext old = SDL_GL_GetCurrentContext();
    SDL_GLContext fresh = SDL_GL_CreateContext(native);
    ASSERT_NE(fresh, nullptr) << SDL_GetError();
    SDL_GL_DeleteContext(old);
    SDL_GL_MakeCurrent(native, fresh);
    SDL_Event reset{};
    reset.type = SDL_RENDER_DEVICE_RESET;
    LogCapture log;
    device->window().HandleEvent(reset, *engine);
    Step();

    EXPECT_TRUE(log.Contains(LogLevel::Warning, "The graphics context was lost"));
    ExpectColour(Pixel(0.5f, 0.02f), {102, 179, 255}, "sky");
    ExpectColour(Pixel(0.5f, 0.95f), {51, 204, 51}, "floor");
    ExpectColour(Pixel(0.5f, 0.5f), {128, 26, 26}, "wall");
    EXPECT_EQ(device->residentResources(), resident);
}

// A board held 1 unit over a white floor, the sun at 45 degrees from +X: with shadows on, the
// floor on the far side of the board from the sun is darker than on the sunny side, by what the sun
// gives; with them off both sides match. The camera looks straight down.
TEST_F(GlesRenderTest, TheSunCastsAShadowOnlyWhenShadowsAreOn) {
    RenderSettings& s = RenderSystem::Get().settings;
    s.lightDirection = Vec3{1, 1, 0};
    s.shadowCenter = Vec3{0.0f};
    s.shadowRadius = 5.0f;
    s.shadowStrength = 1.0f;
    MainCamera({0, 10, 0}, {90, 0, 0});
    Quad("Floor", {Vec3{-20, 0, -20}, Vec3{-20, 0, 20}, Vec3{20, 0, 20}, Vec3{20, 0, -20}},
         Material::Make("Lit", Color{1, 1, 1, 1}));
    Quad("Board", {Vec3{-1, 1, -1}, Vec3{-1, 1, 1}, Vec3{1, 1, 1}, Vec3{1, 1, -1}},
         Material::Make("Lit", Color{0.2f, 0.2f, 0.9f, 1}));
    for (const bool shadows : {true, false}) {
        s.shadows = shadows;
        Step();
        const Rgb left = Pixel(0.25f, 0.5f);
        const Rgb right = Pixel(0.75f, 0.5f);
        const int dark = std::min(left.r, right.r);
        const int bright = std::max(left.r, right.r);
        if (shadows) {
            EXPECT_TRUE(device->shadowMapReady());
            EXPECT_NEAR(bright, 218, 8) << "the sunny side";
            EXPECT_NEAR(dark, 128, 8) << "the shadowed side keeps the ambient";
        } else {
            EXPECT_NEAR(dark, bright, 2) << "no shadow";
        }
    }
}

// The same wall seen from behind is culled: its front faces wind clockwise seen from the front.
TEST_F(GlesRenderTest, BackFacesAreNotDrawn) {
    MainCamera({0, 1, 5}, {0, 180, 0});
    Quad("Wall", {Vec3{-1, 0, 0}, Vec3{-1, 2, 0}, Vec3{1, 2, 0}, Vec3{1, 0, 0}},
         Material::Make("Lit", Color{1.0f, 0.2f, 0.2f, 1}));
    Step();
    ExpectColour(Pixel(0.5f, 0.5f), {102, 179, 255}, "sky through the wall's back");
}

TEST_F(GlesRenderTest, FogAndPerObjectOverridesApply) {
    RenderSettings& s = RenderSystem::Get().settings;
    s.fog = true;
    s.fogColor = Color{1, 1, 1, 1};
    s.fogStart = 0.0f;
    s.fogEnd = 10.0f;
    MainCamera({0, 1, -5}, {0, 0, 0});
    auto shared = Material::Make("Unlit", Color{0, 0, 0, 1});
    MeshRenderer& wall =
        Quad("Wall", {Vec3{-5, -5, 0}, Vec3{-5, 5, 0}, Vec3{5, 5, 0}, Vec3{5, -5, 0}}, shared);
    MaterialPropertyBlock block;
    wall.GetPropertyBlock(block);
    block.SetColor("_Color", Color{0, 0, 1, 1});
    wall.SetPropertyBlock(block);
    Step();
    // 5 units away with fog over 0..10: half fog white, half the override's blue.
    ExpectColour(Pixel(0.5f, 0.5f), {128, 128, 255}, "fogged blue wall", 10);
}

TEST_F(GlesRenderTest, ACameraDrawsIntoItsFloatTextureWithAReplacementShader) {
    MainCamera({0, 1, -5}, {0, 0, 0});
    SceneObject& eye = Create("Depth Camera");
    eye.transform().SetPosition({0, 1, -5});
    Camera& depthCamera = eye.AddComponent<Camera>();
    depthCamera.targetTexture = std::make_shared<RenderTexture>(64, 32, 16, RenderTextureFormat::RFloat);
    depthCamera.backgroundColor = Color{100, 0, 0, 1};
    depthCamera.SetReplacementShader(Shader::Find("RadarDepth"), "");
    Quad("Wall", {Vec3{-1, 0, 0}, Vec3{-1, 2, 0}, Vec3{1, 2, 0}, Vec3{1, 0, 0}},
         Material::Make("Lit", Color{1.0f, 0.2f, 0.2f, 1}));
    Step();
    EXPECT_TRUE(depthCamera.targetTexture->IsCreated());
    EXPECT_EQ(device->lastFrame().cameras, 2);
    // The wall is drawn by both cameras; the screen still shows it lit, not as depth.
    EXPECT_EQ(device->lastFrame().drawCalls, 2);
    ExpectColour(Pixel(0.5f, 0.5f), {128, 26, 26}, "wall on screen");
}

// The seeker's view, end to end: its depth camera draws depth into the float texture and the
// floor's view material tints what the seeker sees. Seen from above: the floor before the seeker
// is marked, the floor behind the wall and behind the seeker is not.
TEST_F(GlesRenderTest, TheViewMaterialMarksWhatTheDepthCameraSees) {
    Camera& top = MainCamera({0, 20, 2}, {90, 0, 0});
    SceneObject& eye = Create("Depth Camera");
    eye.transform().SetPosition({0, 1, 0});
    Camera& depthCamera = eye.AddComponent<Camera>();
    auto depth = std::make_shared<RenderTexture>(128, 64, 16, RenderTextureFormat::RFloat);
    depthCamera.targetTexture = depth;
    depthCamera.fieldOfView = 90;
    depthCamera.nearClipPlane = 0.1f;
    depthCamera.farClipPlane = 50;
    depthCamera.backgroundColor = Color{1000, 0, 0, 1};
    depthCamera.SetReplacementShader(Shader::Find("RadarDepth"), "");

    auto view = Material::Make("RadarView", Color{0.5f, 0.5f, 0.5f, 1});
    view->SetTexture("_DepthTex", depth);
    view->SetColor("_ViewColor", Color{1, 0, 0, 1});
    view->SetVector("_CamPos", Vec4{0, 0, 0, 1});
    view->SetFloat("_FovCosine", 0.5f);
    view->SetMatrix("_V_Mat", depthCamera.worldToCameraMatrix());
    view->SetMatrix("_VP_Mat", depthCamera.projectionMatrix() * depthCamera.worldToCameraMatrix());
    Quad("Floor", {Vec3{-10, 0, -10}, Vec3{-10, 0, 10}, Vec3{10, 0, 10}, Vec3{10, 0, -10}}, view);
    Quad("Wall", {Vec3{-1, 0, 4}, Vec3{-1, 2, 4}, Vec3{1, 2, 4}, Vec3{1, 0, 4}},
         Material::Make("Lit", Color{0.2f, 0.2f, 1.0f, 1}));
    Step();

    struct Case {
        Vec3 floor;
        Rgb expected;
        const char* where;
    };
    // A light wash of the view colour over the floor, which keeps its own colour.
    const Rgb seen{163, 92, 92};
    const Rgb unseen{128, 128, 128};
    for (const Case& c :
         {Case{{0, 0, 2}, seen, "ahead"}, Case{{4, 0, 7}, seen, "ahead, past the wall's end"},
          Case{{0, 0, 7}, unseen, "behind the wall"}, Case{{0, 0, -3}, unseen, "behind the seeker"},
          Case{{-7, 0, 1}, unseen, "outside the view angle"}}) {
        const Vec3 v = top.WorldToViewportPoint(c.floor);
        ExpectColour(Pixel(v.x, 1.0f - v.y), c.expected, c.where, 10);
    }
}

TEST_F(GlesRenderTest, AScheduledScreenshotWritesThatFrameAsPngAndQuits) {
    device->SetReadBackEveryFrame(false);
    MainCamera({0, 1, -5}, {0, 0, 0});
    const std::string path = dataDir + "/shot.png";
    RenderSystem::Get().ScheduleScreenshot(path, 0.05);
    Step(2);
    EXPECT_FALSE(std::filesystem::exists(path));
    Step();
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_TRUE(engine->quitRequested());
    // The PNG header: signature, then the IHDR chunk with width and height, big-endian.
    std::ifstream in(path, std::ios::binary);
    std::array<unsigned char, 24> head{};
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    EXPECT_EQ(head[1], 'P');
    const auto be32 = [&](int at) {
        return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3];
    };
    EXPECT_EQ(be32(16), device->window().drawableWidth());
    EXPECT_EQ(be32(20), device->window().drawableHeight());
}

// Particles, world text and the overlay go through the sprite pipeline: each shows where it was put.
TEST_F(GlesRenderTest, SpritesTextAndOverlayAppearWhereTheyArePut) {
    Camera& camera = MainCamera({0, 0, -5}, {0, 0, 0});
    camera.backgroundColor = Color{0, 0, 0, 1};
    ParticleEffect& dot = Create("Dot").AddComponent<ParticleEffect>();
    dot.transform().SetPosition({-1, 1.5f, 0});
    dot.material = Material::Make("Sprite", Color{0, 1, 0, 1});
    dot.material->blend = BlendMode::Additive;
    EmitParams big;
    big.position = Vec3{0};
    big.velocity = Vec3{0};
    big.startSize = 1.0f;
    big.startLifetime = 10.0f;
    dot.Emit(big);
    WorldText& label = Create("Label").AddComponent<WorldText>();
    label.text = "HHHH";
    label.characterSize = 1.0f;
    label.transform().SetPosition({0, -1.5f, 0});
    RenderSystem::Get().overlayPainter = [](SpriteBatch& out) {
        out.AddQuad({Vec3{0, 0, 0}, Vec3{0, 40, 0}, Vec3{40, 40, 0}, Vec3{40, 0, 0}}, Vec2{0}, Vec2{1},
                    Color32{255, 0, 0, 255});
    };
    Step();

    const Vec3 dotAt = camera.WorldToViewportPoint({-1, 1.5f, 0});
    const Rgb green = Pixel(dotAt.x, 1.0f - dotAt.y);
    EXPECT_GT(green.g, 200);
    EXPECT_LT(green.r, 30);
    ExpectColour(Pixel(0.05f, 0.97f), {255, 0, 0}, "overlay quad at the bottom-left");
    // Somewhere along the text's line some pixels are white ink.
    const Vec3 textAt = camera.WorldToViewportPoint({0, -1.5f, 0});
    int ink = 0;
    for (float fx = 0.2f; fx < 0.8f; fx += 0.01f)
        ink += Pixel(fx, 1.0f - textAt.y).r > 200;
    EXPECT_GT(ink, 4);
    EXPECT_EQ(device->lastFrame().particles, 1);
    EXPECT_EQ(device->lastFrame().texts, 1);
}

TEST_F(GlesRenderTest, ClosingTheWindowQuitsAndWritesThePreferences) {
    struct SaveOnQuit : Component {
        void OnApplicationQuit() override { Preferences::SetInt("closed", 1); }
    };
    Create("Saver").AddComponent<SaveOnQuit>();
    SDL_Event close{};
    close.type = SDL_QUIT;
    SDL_PushEvent(&close);
    device->window().PumpEvents(*engine);
    EXPECT_TRUE(engine->quitRequested());
    Preferences::Close();
    ASSERT_TRUE(Preferences::Open(dataDir));
    EXPECT_EQ(Preferences::GetInt("closed"), 1);
}

// The window's events reach the engine as a device would deliver them.
// The portrait area of a window: a wide window gets the tallest 9:16 area centred in it, a
// portrait or taller one is used whole.
TEST(ScreenAreaTest, AWideWindowGetsACentredPortraitArea) {
    struct Case {
        int width, height;
        ScreenArea want;
    };
    const Case cases[] = {
        {540, 960, {0, 0, 540, 960}},      {960, 540, {328, 0, 303, 540}}, {1080, 2340, {0, 0, 1080, 2340}},
        {1000, 1000, {219, 0, 562, 1000}}, {0, 0, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScreenArea::Portrait(c.width, c.height), c.want) << c.width << " x " << c.height;
    }
}

// A landscape window: the game draws only in its centred portrait area (black bars beside), the
// screen reports that area's size, and a click is measured from the area's corner.
TEST_F(GlesRenderTest, ALandscapeWindowDrawsThePortraitCanvasCentred) {
    auto wide = testing::XvfbDisplay::OpenDevice(320, 180);
    ASSERT_NE(wide, nullptr);
    device = wide.get();
    device->SetReadBackEveryFrame(true);
    RenderSystem::Get().SetDevice(std::move(wide));
    Window& window = device->window();
    const ScreenArea area = window.area();
    EXPECT_LT(area.width, window.drawableWidth() / 2);
    EXPECT_EQ(area.height, window.drawableHeight());
    EXPECT_EQ(Screen::width(), area.width);
    EXPECT_EQ(Screen::height(), area.height);
    MainCamera({0, 1, -5}, {0, 0, 0});
    for (int samples : {1, 4}) {
        device->SetScreenSamples(samples);
        SCOPED_TRACE(samples);
        Step();
        ExpectColour(Pixel(0.5f, 0.5f), {102, 179, 255}, "the sky inside the area");
        ExpectColour(Pixel(0.05f, 0.5f), {0, 0, 0}, "the bar on the left");
        ExpectColour(Pixel(0.95f, 0.5f), {0, 0, 0}, "the bar on the right");
    }
    const float scale = static_cast<float>(window.drawableWidth()) / 320.0f;
    const Vec2 p = window.ToScreenPixels(160.0f, 90.0f);
    EXPECT_NEAR(p.x, 160.0f * scale - static_cast<float>(area.x), 0.01f);
}

TEST_F(GlesRenderTest, WindowEventsBecomeInputPauseAndResume) {
    Window& window = device->window();
    const auto send = [&](SDL_Event e) { window.HandleEvent(e, *engine); };
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_w;
    send(key);
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.x = 10;
    click.button.y = 20;
    send(click);
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
    EXPECT_TRUE(Input::GetMouseButton(MouseButton::Left));
    // Window coordinates run down from the top; the engine's pixels run up from the bottom.
    const float scale = static_cast<float>(window.drawableHeight()) / 320.0f;
    EXPECT_NEAR(Input::mousePosition().x, 10 * scale, 0.01f);
    EXPECT_NEAR(Input::mousePosition().y, static_cast<float>(window.drawableHeight()) - 20 * scale, 0.01f);

    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    send(focus);
    EXPECT_TRUE(Application::isPaused());
    Step();
    EXPECT_FALSE(Input::GetKey(KeyCode::W));  // a lost focus lets go of every key
    focus.window.event = SDL_WINDOWEVENT_MINIMIZED;
    send(focus);
    focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    send(focus);
    EXPECT_TRUE(Application::isPaused());  // still minimised
    focus.window.event = SDL_WINDOWEVENT_RESTORED;
    send(focus);
    EXPECT_FALSE(Application::isPaused());
}

}  // namespace
}  // namespace peekaboo
