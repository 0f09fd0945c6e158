/*
 * Keeps component hooks, scene ownership and liveness in step with an object tree. Attaching a
 * component, switching an object's own flag and changing its parent all end in RefreshComponent,
 * which compares the state a component should have with the state it was last told and calls only
 * the hooks that differ. Those hooks can change the tree under the walk, so liveness is tested
 * again after them. Destruction is only queued here, through the World.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <array>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace peekaboo {

SceneObject::SceneObject(Scene& scene, std::string objectName)
    : name(std::move(objectName)), scene_(&scene), transform_(*this) {}

SceneObject::~SceneObject() {
    // Dead before the components go, so code run by their destructors already finds IsAlive false
    // here.
    MarkDead();
    // Components go first, in reverse order, while the object they belong to is still whole.
    while (!components_.empty())
        components_.pop_back();
}

bool SceneObject::ActiveInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
        if (!t->sceneObject().activeSelf_) return false;
    }
    return true;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.owner_ = this;
    // A component added to a dead object starts dead: it is owned and registered like the rest,
    // but gets no Awake.
    if (!IsAlive()) c.MarkDead();
    components_.push_back(std::move(component));
    World::Get().Register(c);
    if (IsAlive()) RefreshComponent(c);
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActive();
}

void SceneObject::RefreshComponent(Component& c) {
    if (!c.IsAlive()) return;
    bool inHierarchy = ActiveInHierarchy();
    // Awake depends on the hierarchy alone, so a disabled component still gets it, once.
    if (inHierarchy && !c.awoken_) {
        c.awoken_ = true;
        c.Awake();
        if (!c.IsAlive() || !IsAlive()) return;
    }
    bool shouldBeEnabled = inHierarchy && c.enabled_ && c.awoken_;
    if (shouldBeEnabled && !c.enabledState_) {
        // Recorded before the hook runs, so a refresh started inside OnEnable finds the states
        // equal and does not call it again.
        c.enabledState_ = true;
        World::Get().Enabled(c);
        c.OnEnable();
    } else if (!shouldBeEnabled && c.enabledState_) {
        c.enabledState_ = false;
        c.OnDisable();
    }
}

void SceneObject::RefreshActive() {
    if (!IsAlive()) return;
    bool inHierarchy = ActiveInHierarchy();
    // By index, because a hook may attach components and move the vector's storage.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        RefreshComponent(c);
        if (!IsAlive()) return;
        if (!inHierarchy) World::Get().routines().StopAll(c, false);
    }
    // Copy: a hook may reparent. A handful of children are copied onto the stack, so showing or
    // hiding a small group takes nothing from the heap.
    const std::vector<Transform*>& live = transform_.children();
    constexpr size_t kOnStack = 16;
    if (live.size() <= kOnStack) {
        std::array<Transform*, kOnStack> children{};
        const size_t count = live.size();
        std::copy(live.begin(), live.end(), children.begin());
        for (size_t i = 0; i < count; ++i)
            children[i]->sceneObject().RefreshActive();
        return;
    }
    std::vector<Transform*> children = live;
    for (Transform* child : children)
        child->sceneObject().RefreshActive();
}

void SceneObject::OnParentChanged() {
    Transform* p = transform_.parent();
    // The object joins its new parent's scene before the refresh, so hooks run after the move.
    if (p && &p->sceneObject().scene() != scene_) MoveToScene(p->sceneObject().scene());
    RefreshActive();
}

void SceneObject::MoveToScene(Scene& target) {
    if (&target == scene_) return;
    std::unique_ptr<SceneObject> self = scene_->Take(*this);
    if (!self) return;
    target.Put(std::move(self));
    for (Transform* child : transform_.children())
        child->sceneObject().MoveToScene(target);
}

void SceneObject::MarkDeadRecursive() {
    destroyQueued_ = true;
    MarkDead();
    for (auto& c : components_)
        c->MarkDead();
    for (Transform* child : transform_.children())
        child->sceneObject().MarkDeadRecursive();
}

void SceneObject::Destroy(SceneObject& object) {
    World::Get().QueueDestroy(object);
}

void SceneObject::Destroy(Component& component) {
    World::Get().QueueDestroy(component);
}

void SceneObject::DontDestroyOnLoad(SceneObject& object) {
    // Starts at the root because MoveToScene carries descendants only; moving a child alone would
    // leave its parents behind.
    SceneObject& root = object.transform().root().sceneObject();
    root.MoveToScene(World::Get().Persistent());
}

}  // namespace peekaboo
