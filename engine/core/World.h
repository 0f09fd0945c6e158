#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/ComponentTypes.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/UpdateLists.h"

namespace peekaboo {

// Everything alive in one run of the engine: the loaded scenes, the scene that survives loads, all
// components in creation order, the routine scheduler and the engine systems. There is one current
// World at a time; the Engine makes it, tests make their own.
class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current() { return current_; }
    static World& Get();

    // Scenes.
    Scene& CreateScene(std::string name, int buildIndex);
    Scene& Persistent() { return *persistent_; }
    Scene* ActiveScene() const { return active_; }
    void SetActiveScene(Scene& scene) { active_ = &scene; }
    // Destroys every scene but the persistent one (their objects get OnDisable and OnDestroy).
    void UnloadScenes();
    std::vector<Scene*> LoadedScenes() const;

    // Components, in creation order.
    void Register(Component& component) {
        updateLists_.Assign(component);
        components_.push_back(&component);
    }
    // The component became active and enabled: it joins the frame's start or update lists.
    void Enabled(Component& component) { updateLists_.Enabled(component); }
    const UpdateLists& updateLists() const { return updateLists_; }
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : components_) {
            if (!c->IsAlive()) continue;
            if (!includeInactive && !c->sceneObject().ActiveInHierarchy()) continue;
            if (auto* t = ComponentTypes::Cast<T>(*c)) return t;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : components_) {
            if (!c->IsAlive()) continue;
            if (!includeInactive && !c->sceneObject().ActiveInHierarchy()) continue;
            if (auto* t = ComponentTypes::Cast<T>(*c)) out.push_back(t);
        }
        return out;
    }
    size_t componentCount() const { return components_.size(); }

    // The one instance of each singleton component class (SingletonComponent), by class id. Kept
    // here so that it goes with the run that made it.
    Ref<Component> Singleton(ComponentTypes::Id type) const {
        return type < singletons_.size() ? singletons_[type] : Ref<Component>();
    }
    void SetSingleton(ComponentTypes::Id type, Ref<Component> instance) {
        if (singletons_.size() <= type) singletons_.resize(type + 1);
        singletons_[type] = instance;
    }

    // Frame phases, called by the frame loop.
    void RunStartAndUpdate();
    void RunRoutines() { routines_.Resume(); }
    void RunLateUpdate();
    void EndOfFrame();
    void BroadcastPause(bool paused);
    void BroadcastQuit();

    void ForEachSystem(void (EngineSystem::*phase)());

    RoutineScheduler& routines() { return routines_; }

    // Systems, one of each type, created on first use.
    template <typename S>
    S& GetSystem() {
        if (S* s = FindSystem<S>()) return *s;
        auto owned = std::make_unique<S>();
        S& ref = *owned;
        systemIndex_[std::type_index(typeid(S))] = owned.get();
        systems_.push_back(std::move(owned));
        // A system made while a phase runs joins at the end; the order is restored after the phase,
        // so no system runs twice or is skipped.
        systemsUnsorted_ = true;
        if (phaseDepth_ == 0) SortSystems();
        return ref;
    }
    template <typename S>
    S* FindSystem() const {
        auto it = systemIndex_.find(std::type_index(typeid(S)));
        return it == systemIndex_.end() ? nullptr : static_cast<S*>(it->second);
    }

    // Deferred destruction.
    void QueueDestroy(SceneObject& object);
    void QueueDestroy(Component& component);
    void FlushDestroyed();

    // Runs after the frame's destruction; the scene manager uses it to load scenes.
    std::function<void()> endOfFrameHook;

    // Asks whoever runs the frames to stop (the engine's loop), from code that does not know it:
    // a system that has done what the run was for, such as writing a screenshot.
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

  private:
    void SortSystems();
    void DestroyNow(SceneObject& object);
    void DestroyComponentNow(Component& component);
    void DestroyScene(Scene& scene);
    void PruneComponents();

    static inline World* current_ = nullptr;

    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    Scene* active_ = nullptr;
    std::vector<Component*> components_;
    std::vector<Ref<Component>> singletons_;
    UpdateLists updateLists_;
    std::vector<SceneObject*> pendingObjects_;
    std::vector<Component*> pendingComponents_;
    RoutineScheduler routines_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::unordered_map<std::type_index, EngineSystem*> systemIndex_;
    int phaseDepth_ = 0;
    bool quitRequested_ = false;
    bool systemsUnsorted_ = false;
};

}  // namespace peekaboo
