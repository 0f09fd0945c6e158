// Cost of the object model's handles and lookups: making and destroying objects (with the heap
// allocations each takes), copying and checking references, and finding a component by type,
// against the dynamic_cast scan it replaced.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/ComponentTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/loop/Engine.h"
#include "support/AllocationCounter.h"

namespace peekaboo {
namespace {

class Part : public Component {};
class PartA : public Part {};
class PartB : public Part {};
class PartC : public Component {};
class Wanted : public PartB {};

EngineConfig Config() {
    EngineConfig c;
    c.fixedDt = 0.02;
    c.consoleLog = false;
    return c;
}

// An object of five components, the one looked for last.
struct Holder {
    Holder() : engine(Config()) {
        scene = &engine.world().CreateScene("Bench", 0);
        engine.world().SetActiveScene(*scene);
        object = &scene->CreateObject("holder");
        object->AddComponent<PartA>();
        object->AddComponent<PartC>();
        object->AddComponent<PartB>();
        object->AddComponent<PartC>();
        object->AddComponent<Wanted>();
    }
    Engine engine;
    Scene* scene = nullptr;
    SceneObject* object = nullptr;
};

template <typename T>
T* ScanWithDynamicCast(const SceneObject& object) {
    for (const auto& c : object.components()) {
        if (!c->IsAlive()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

void BM_GetComponentByTypeId(benchmark::State& state) {
    Holder h;
    for (auto _ : state) {
        benchmark::DoNotOptimize(h.object->GetComponent<Wanted>());
        benchmark::DoNotOptimize(h.object->GetComponent<PartB>());
    }
}
BENCHMARK(BM_GetComponentByTypeId);

void BM_GetComponentByDynamicCastScan(benchmark::State& state) {
    Holder h;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ScanWithDynamicCast<Wanted>(*h.object));
        benchmark::DoNotOptimize(ScanWithDynamicCast<PartB>(*h.object));
    }
}
BENCHMARK(BM_GetComponentByDynamicCastScan);

void BM_RefCopyAndCheck(benchmark::State& state) {
    Holder h;
    const Ref<Component> source(h.object->GetComponent<Wanted>());
    for (auto _ : state) {
        Ref<Component> copy = source;
        benchmark::DoNotOptimize(copy);
        benchmark::DoNotOptimize(static_cast<bool>(copy));
    }
    state.counters["ref_bytes"] = sizeof(Ref<Component>);
}
BENCHMARK(BM_RefCopyAndCheck);

// An empty object made and destroyed; the allocations reported are those of one object's life.
void BM_MakeAndDestroyObject(benchmark::State& state) {
    Holder h;
    // Warm: the slot table, the scene's lists and the destruction queue have their room.
    for (int i = 0; i < 64; ++i)
        SceneObject::Destroy(h.scene->CreateObject("o"));
    h.engine.RunFrame();
    long long allocations = 0;
    long long objects = 0;
    for (auto _ : state) {
        const long long before = testing::AllocationCount();
        SceneObject& o = h.scene->CreateObject("o");
        SceneObject::Destroy(o);
        h.engine.world().FlushDestroyed();
        allocations += testing::AllocationCount() - before;
        ++objects;
    }
    state.counters["allocs_per_object"] = static_cast<double>(allocations) / static_cast<double>(objects);
}
BENCHMARK(BM_MakeAndDestroyObject);

}  // namespace
}  // namespace peekaboo

BENCHMARK_MAIN();
