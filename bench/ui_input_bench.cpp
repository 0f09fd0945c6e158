// Per-frame cost of sampling input and routing pointers through a screenful of UI, and proof that
// a held drag and repeated taps allocate nothing once warm.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/loop/Engine.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "engine/ui/VirtualJoystick.h"
#include "support/AllocationCounter.h"

namespace peekaboo {
namespace {

// A canvas with `panels` panels of a backdrop, a label and a button each, and a joystick on top.
struct UiScreen {
    explicit UiScreen(int panels) : engine(Config()) {
        // The pointer positions in the benchmarks below are worked out for this size, so change
        // them together.
        Screen::SetSize(1080, 1920);
        scene = &engine.world().CreateScene("Bench", 0);
        engine.world().SetActiveScene(*scene);
        SceneObject& root = scene->CreateObject("Canvas");
        root.AddComponent<Canvas>();
        for (int i = 0; i < panels; ++i) {
            SceneObject& panel = scene->CreateObject("panel", &root);
            // Every panel fills the canvas, so the panels and their buttons lie exactly on top of
            // one another and more panels mean a deeper stack under the pointer.
            panel.AddComponent<UiRect>().StretchToParent();
            panel.AddComponent<UiImage>();
            SceneObject& label = scene->CreateObject("label", &panel);
            label.AddComponent<UiRect>().Place({0.5f, 1.0f}, {0, -100}, {800, 120});
            label.AddComponent<UiText>().text = "LEVEL " + std::to_string(i);
            SceneObject& buttonObject = scene->CreateObject("button", &panel);
            buttonObject.AddComponent<UiRect>().Place({0.5f, 0.0f}, {0, 300}, {400, 150});
            buttonObject.AddComponent<UiImage>();
            // Overwritten for each panel, so it ends up at the last one's button and stays null
            // with no panels.
            button = &buttonObject.AddComponent<UiButton>();
            // The handler keeps this object's address, so a UiScreen must not be copied or moved.
            // All buttons add to the same count.
            button->onClick = [this] { ++clicks; };
        }
        SceneObject& stickObject = scene->CreateObject("stick", &root);
        stickObject.AddComponent<UiRect>().Place({0.5f, 0.0f}, {0, 600}, {400, 400});
        stickObject.AddComponent<UiImage>();
        stick = &stickObject.AddComponent<VirtualJoystick>();
        // Runs the new scene's first frame here, before a benchmark injects input.
        engine.RunFrame();
    }
    // The screen size is set through static calls and would otherwise outlast this object.
    ~UiScreen() { Screen::Reset(); }
    static EngineConfig Config() {
        EngineConfig c;
        c.fixedDt = 0.02f;
        c.consoleLog = false;
        return c;
    }

    Engine engine;
    Scene* scene = nullptr;
    UiButton* button = nullptr;
    VirtualJoystick* stick = nullptr;
    int clicks = 0;
};

// A finger held on the joystick, moving every frame.
void BM_DragJoystick(benchmark::State& state) {
    UiScreen ui(static_cast<int>(state.range(0)));
    const Vec2 centre(540, 800);
    // The press gets a frame of its own, so the finger is already held when the moves begin.
    Input::InjectPointer(0, PointerAction::Down, centre);
    ui.engine.RunFrame();
    float t = 0.0f;
    for (int warm = 0; warm < 10; ++warm)
        ui.engine.RunFrame();
    const long long before = testing::AllocationCount();
    for (auto _ : state) {
        t += 0.1f;
        // Circles the stick's centre at 150, inside its half-width of 200, and gives a new
        // position each frame: t = 0.1 lands near (555, 949).
        Input::InjectPointer(0, PointerAction::Move, centre + Vec2(std::sin(t), std::cos(t)) * 150.0f);
        ui.engine.RunFrame();
    }
    benchmark::DoNotOptimize(ui.stick->Direction());
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(testing::AllocationCount() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_DragJoystick)->Arg(5)->Arg(50);

// A tap on the topmost button every frame: two raycasts through the whole canvas.
void BM_TapButton(benchmark::State& state) {
    UiScreen ui(static_cast<int>(state.range(0)));
    // The button's bottom edge is at y = 300 and it is 150 high, so its middle is at 375; the
    // joystick starts at 600 and does not cover it.
    const Vec2 at(540, 375);
    for (int warm = 0; warm < 10; ++warm) {
        Input::InjectPointer(0, PointerAction::Down, at);
        Input::InjectPointer(0, PointerAction::Up, at);
        ui.engine.RunFrame();
    }
    const long long before = testing::AllocationCount();
    for (auto _ : state) {
        // Both events are queued before the frame runs, so each iteration is a complete tap and
        // leaves no press held for the next.
        Input::InjectPointer(0, PointerAction::Down, at);
        Input::InjectPointer(0, PointerAction::Up, at);
        ui.engine.RunFrame();
    }
    // Guards against timing taps that miss, for example after a layout change; the warm-up taps
    // count too.
    if (ui.clicks == 0) state.SkipWithError("the taps did not reach the button");
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(testing::AllocationCount() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_TapButton)->Arg(5)->Arg(50);

}  // namespace
}  // namespace peekaboo

BENCHMARK_MAIN();
