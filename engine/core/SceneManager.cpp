/*
 * Maps build indices to builder functions and replaces the loaded scenes by running one of them.
 * LoadScene only notes the index; the hook that Attach sets on the World performs the load at the
 * end of the frame. LoadSceneNow skips the wait, and both ways end in LoadNow.
 */
#include "engine/core/SceneManager.h"

#include <map>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace peekaboo {

namespace {

struct Entry {
    std::string name;
    SceneManager::Builder builder;
};

std::map<int, Entry>& Registry() {
    static std::map<int, Entry> registry;
    return registry;
}

// One slot: a second valid request in the same frame replaces the first, while a failed one leaves
// it in place.
std::optional<int> pending;

void LoadNow(int buildIndex) {
    auto it = Registry().find(buildIndex);
    if (it == Registry().end()) return;
    World& world = World::Get();
    world.UnloadScenes();
    Scene& scene = world.CreateScene(it->second.name, buildIndex);
    // Made active before the builder runs, so an Awake triggered during building already sees the
    // new scene as the active one.
    world.SetActiveScene(scene);
    Log::Info("Loading scene {} \"{}\"", buildIndex, it->second.name);
    // Copy the builder: it may register scenes itself.
    SceneManager::Builder builder = it->second.builder;
    builder(scene);
}

}  // namespace

void SceneManager::Register(int buildIndex, std::string name, Builder builder) {
    Registry()[buildIndex] = Entry{std::move(name), std::move(builder)};
}

void SceneManager::ClearRegistry() {
    Registry().clear();
    pending.reset();
}

int SceneManager::sceneCountInBuildSettings() {
    return static_cast<int>(Registry().size());
}

bool SceneManager::Has(int buildIndex) {
    return Registry().count(buildIndex) > 0;
}

void SceneManager::LoadScene(int buildIndex) {
    if (!Has(buildIndex)) {
        Log::Error("Scene with build index {} is not registered", buildIndex);
        return;
    }
    pending = buildIndex;
}

void SceneManager::LoadScene(std::string_view name) {
    // Searched in index order, so with a duplicate name the lowest build index wins.
    for (const auto& [index, entry] : Registry()) {
        if (entry.name == name) {
            pending = index;
            return;
        }
    }
    Log::Error("Scene \"{}\" is not registered", name);
}

void SceneManager::LoadSceneNow(int buildIndex) {
    if (!Has(buildIndex)) {
        Log::Error("Scene with build index {} is not registered", buildIndex);
        return;
    }
    pending.reset();
    LoadNow(buildIndex);
}

Scene* SceneManager::GetActiveScene() {
    World* w = World::Current();
    return w ? w->ActiveScene() : nullptr;
}

std::string SceneManager::ActiveSceneName() {
    Scene* s = GetActiveScene();
    return s ? s->name() : std::string();
}

bool SceneManager::HasPendingLoad() {
    return pending.has_value();
}

void SceneManager::Attach() {
    pending.reset();
    World::Get().endOfFrameHook = [] {
        if (!pending) return;
        int index = *pending;
        // Cleared before loading, so a LoadScene call made by the builder is kept for the next run
        // of the hook.
        pending.reset();
        LoadNow(index);
    };
}

}  // namespace peekaboo
