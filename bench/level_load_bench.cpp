// Loading a level as the match does it: instantiate the level template, add its navigation data,
// spawn six hiders and the seeker; then clear it all again. Warm: the template has its navigation
// data already; cold: the first load of the level in a run, from a template fresh off its file.
// Also times baking the navigation data from the level's geometry, for reference.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/loop/Engine.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshDataInstance.h"
#include "engine/navigation/NavSystem.h"
#include "engine/platform/Assets.h"
#include "game/characters/CharacterTemplates.h"
#include "game/characters/Hider.h"
#include "game/characters/Seeker.h"
#include "game/content/LevelLibrary.h"
#include "game/content/SkinLibrary.h"
#include "game/match/LevelController.h"
#include "game/match/LevelTemplate.h"
#include "game/scenes/GameAudio.h"

namespace peekaboo {
namespace {

struct Rig {
    Rig() {
        Log::SetConsoleEnabled(false);
        EngineConfig config;
        config.fixedDt = 0.02f;
        config.seed = 1;
        config.consoleLog = false;
        engine = std::make_unique<Engine>(config);
        scene = &engine->world().CreateScene("Bench", 1);
        engine->world().SetActiveScene(*scene);
        levels = LevelTemplate::LoadFolder(LevelLibrary::DefaultFolder());
        skins = SkinLibrary::LoadFile(SkinLibrary::DefaultPath());
        hider = CharacterTemplates::MakeHiderTemplate(skins, *GameAudio::Mixer());
        seeker = CharacterTemplates::MakeSeekerTemplate(skins, *GameAudio::Mixer());
    }

    // One timed load of `level` with its seven characters, as a match start makes it; then, not
    // timed, all of it goes again.
    void LoadOnce(benchmark::State& state, LevelTemplate& level) {
        Ref<LevelController> instance = level.Instantiate(*scene);
        NavMeshDataInstance data =
            engine->world().GetSystem<NavSystem>().AddNavMeshData(instance->navMeshData);
        for (int i = 0; i < 6; ++i)
            characters.push_back(Ref<SceneObject>(&hider(*scene)->sceneObject()));
        characters.push_back(Ref<SceneObject>(&seeker(*scene)->sceneObject()));
        state.PauseTiming();
        for (auto& c : characters)
            SceneObject::Destroy(*c);
        characters.clear();
        data.Remove();
        SceneObject::Destroy(instance->sceneObject());
        engine->RunFrame();
        state.ResumeTiming();
    }

    std::unique_ptr<Engine> engine;
    Scene* scene = nullptr;
    std::vector<Ref<SceneObject>> characters;
    std::vector<std::shared_ptr<LevelTemplate>> levels;
    SkinLibrary skins;
    Template<Hider> hider;
    Template<Seeker> seeker;
};

void BM_LoadLevel(benchmark::State& state) {
    Rig rig;
    auto& level = rig.levels.at(static_cast<size_t>(state.range(0)));
    level->BakedNavMesh();
    for (auto _ : state)
        rig.LoadOnce(state, *level);
    state.SetLabel(level->file().fileName);
}
BENCHMARK(BM_LoadLevel)->DenseRange(0, 11)->Unit(benchmark::kMillisecond);

// A cold load as the game makes one: the level's file read and parsed (its plan checked), a fresh
// template (so nothing of an earlier load is reused), its props placed, its baked navigation data
// read and the level and its characters instantiated. Ratio: the time against 5 ms.
void BM_ColdLoadLevel(benchmark::State& state) {
    Rig rig;
    const std::string fileName = rig.levels.at(static_cast<size_t>(state.range(0)))->file().fileName;
    const std::string path = LevelLibrary::DefaultFolder() + "/" + fileName;
    std::shared_ptr<LevelTemplate> level;
    for (auto _ : state) {
        state.PauseTiming();
        level.reset();
        state.ResumeTiming();
        const ReadResult<std::string> text = Assets::ReadText(path, LevelFile::kMaxFileBytes);
        ReadResult<LevelFile> parsed = LevelFile::Parse(text ? *text : std::string(), fileName);
        if (!parsed) {
            state.SkipWithError(parsed.error().c_str());
            return;
        }
        level = std::make_shared<LevelTemplate>(std::move(parsed).value());
        rig.LoadOnce(state, *level);
    }
    state.SetLabel(fileName);
    state.counters["ratio_to_5ms"] =
        benchmark::Counter(0.005 * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ColdLoadLevel)->DenseRange(0, 11)->Unit(benchmark::kMillisecond);

void BM_BakeNavigation(benchmark::State& state) {
    Rig rig;
    const LevelFile file = rig.levels.at(static_cast<size_t>(state.range(0)))->file();
    for (auto _ : state) {
        benchmark::DoNotOptimize(LevelTemplate::NavigationInput(file).Build());
    }
    state.SetLabel(file.fileName);
}
BENCHMARK(BM_BakeNavigation)->Arg(0)->Arg(11)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace peekaboo

BENCHMARK_MAIN();
