/*
 * Keeps the scenes, components and systems of one run and takes them down in order. Destruction
 * has two steps: QueueDestroy marks an object or component dead and puts it on a pending list, and
 * FlushDestroyed later runs the hooks and frees it, so pointers to it stay valid until that flush.
 * ForEachSystem runs one phase over the systems and puts off sorting until the outermost phase is
 * over.
 */
#include "engine/core/World.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"

namespace peekaboo {

World::World() {
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    current_ = this;
}

World::~World() {
    // Scenes first: components may still reach systems from OnDisable and OnDestroy.
    FlushDestroyed();
    for (auto& scene : scenes_)
        DestroyScene(*scene);
    DestroyScene(*persistent_);
    FlushDestroyed();
    scenes_.clear();
    persistent_.reset();
    components_.clear();
    // With the index empty, FindSystem returns null while the systems are being freed, instead of
    // a pointer to one already gone.
    systemIndex_.clear();
    while (!systems_.empty())
        systems_.pop_back();
    if (current_ == this) current_ = nullptr;
}

World& World::Get() {
    if (!current_) {
        std::fprintf(stderr, "fatal: no World exists\n");
        std::abort();
    }
    return *current_;
}

Scene& World::CreateScene(std::string name, int buildIndex) {
    scenes_.push_back(std::make_unique<Scene>(std::move(name), buildIndex));
    if (!active_) active_ = scenes_.back().get();
    return *scenes_.back();
}

std::vector<Scene*> World::LoadedScenes() const {
    std::vector<Scene*> out;
    for (const auto& s : scenes_)
        out.push_back(s.get());
    out.push_back(persistent_.get());
    return out;
}

void World::UnloadScenes() {
    for (auto& scene : scenes_)
        DestroyScene(*scene);
    FlushDestroyed();
    // The scenes go only after the flush, because DestroyNow takes each object out of its scene.
    scenes_.clear();
    active_ = nullptr;
}

void World::DestroyScene(Scene& scene) {
    for (SceneObject* root : scene.GetRootObjects())
        QueueDestroy(*root);
}

void World::RunStartAndUpdate() {
    updateLists_.RunStart();
    updateLists_.RunUpdate();
}

void World::RunLateUpdate() {
    updateLists_.RunLateUpdate();
}

void World::BroadcastPause(bool paused) {
    // The count is fixed up front, so components registered by a hook get no call this time.
    // Indexing, unlike an iterator, survives the list growing.
    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c->IsAlive() && c->isActiveAndEnabled()) c->OnApplicationPause(paused);
    }
}

void World::BroadcastQuit() {
    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c->IsAlive() && c->isActiveAndEnabled()) c->OnApplicationQuit();
    }
}

void World::ForEachSystem(void (EngineSystem::*phase)()) {
    ++phaseDepth_;
    for (size_t i = 0; i < systems_.size(); ++i)
        (systems_[i].get()->*phase)();
    // Sorting inside the loop would shift the indices: with A and B at 0 and 1, if B creates C
    // with a lower order, the list would become C, A, B, and index 2 would run B again and miss C.
    // Nested calls raise phaseDepth_, so only the outermost one sorts.
    if (--phaseDepth_ == 0 && systemsUnsorted_) SortSystems();
}

void World::SortSystems() {
    systemsUnsorted_ = false;
    // Stable, so systems of equal order keep their places relative to each other.
    std::stable_sort(systems_.begin(), systems_.end(), [](const auto& a, const auto& b) {
        return static_cast<int>(a->Order()) < static_cast<int>(b->Order());
    });
}

void World::EndOfFrame() {
    FlushDestroyed();
    if (endOfFrameHook) endOfFrameHook();
    ForEachSystem(&EngineSystem::EndOfFrame);
}

void World::QueueDestroy(SceneObject& object) {
    if (object.destroyQueued_) return;
    object.MarkDeadRecursive();
    pendingObjects_.push_back(&object);
}

void World::QueueDestroy(Component& component) {
    if (component.destroyQueued_) return;
    component.destroyQueued_ = true;
    component.MarkDead();
    pendingComponents_.push_back(&component);
}

void World::FlushDestroyed() {
    // Hooks may destroy more; keep going until nothing is pending.
    while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
        // Taken into locals so that hooks can queue more without disturbing the loops below; the
        // additions wait for the next round.
        auto objects = std::move(pendingObjects_);
        pendingObjects_.clear();
        auto comps = std::move(pendingComponents_);
        pendingComponents_.clear();
        // Components go before objects, because freeing an object frees its components too and
        // would leave c dangling.
        for (Component* c : comps) {
            // Skip components whose whole object also goes: it handles them.
            if (c->owner_->destroyQueued_) continue;
            DestroyComponentNow(*c);
        }
        // Objects whose ancestor is also queued are freed with that ancestor.
        for (SceneObject* o : objects) {
            bool ancestorQueued = false;
            for (Transform* p = o->transform().parent(); p; p = p->parent()) {
                if (p->sceneObject().destroyQueued_) ancestorQueued = true;
            }
            if (!ancestorQueued) DestroyNow(*o);
        }
    }
}

void World::DestroyNow(SceneObject& object) {
    // Hooks first, children before parents' detachment, then free the tree.
    std::vector<SceneObject*> tree;
    // A parent is listed before its children, and tree[0] is the object itself, which the loop
    // over the descendants relies on when it starts at 1.
    std::vector<SceneObject*> stack{&object};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        tree.push_back(o);
        for (Transform* child : o->transform().children())
            stack.push_back(&child->sceneObject());
    }
    for (SceneObject* o : tree) {
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.enabledState_) {
                c.enabledState_ = false;
                c.OnDisable();
            }
        }
    }
    // A second pass, so that OnDisable has run across the whole tree before the first OnDestroy.
    for (SceneObject* o : tree) {
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.awoken_) c.OnDestroy();
            routines_.StopAll(c, true);
        }
    }
    // components_ holds plain pointers, so the dead must leave it before their memory goes.
    PruneComponents();
    object.transform().DetachFromParent();
    std::unique_ptr<SceneObject> owned = object.scene().Take(object);
    // Children are owned by the scene too: take them out so they die with the root.
    std::vector<std::unique_ptr<SceneObject>> descendants;
    for (size_t i = 1; i < tree.size(); ++i) {
        auto d = tree[i]->scene().Take(*tree[i]);
        if (d) descendants.push_back(std::move(d));
    }
    // Explicit, because locals are destroyed in reverse order, which would free the descendants
    // before the root.
    owned.reset();
    descendants.clear();
}

void World::DestroyComponentNow(Component& c) {
    if (c.enabledState_) {
        c.enabledState_ = false;
        c.OnDisable();
    }
    if (c.awoken_) c.OnDestroy();
    routines_.StopAll(c, true);
    PruneComponents();
    auto& list = c.owner_->components_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &c) {
            list.erase(it);
            break;
        }
    }
}

// Goes by IsAlive, so it also drops components that are still queued; their hooks still run, as
// the pending lists are separate.
void World::PruneComponents() {
    std::erase_if(components_, [](Component* c) { return !c->IsAlive(); });
    updateLists_.PruneDead();
}

}  // namespace peekaboo
