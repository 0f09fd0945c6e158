#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace peekaboo {

class Scene;

// A thing in a scene: name, tag, layer, active flag, one transform and owned components.
class SceneObject : public Object {
  public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    // Set on objects that never move once built (a level's floor, walls and furniture): the renderer
    // may keep what it draws of them, such as their shadows, until they change.
    bool isStatic = false;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }

    // Adds a component; Awake and OnEnable run at once when the object is active in the hierarchy.
    template <typename T, typename... A>
    T& AddComponent(A&&... args) {
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        owned->typeId_ = ComponentTypes::Of<T>();
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }

    // The first live component that is a T (its class or one derived from it, as dynamic_cast
    // answers), found by type id.
    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (!c->IsAlive()) continue;
            if (auto* t = ComponentTypes::Cast<T>(*c)) return t;
        }
        return nullptr;
    }

    // This object first, then its descendants depth first in child order.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.children()) {
            if (T* t = child->sceneObject().GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }

    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }

    template <typename T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent()) {
            if (T* c = t->sceneObject().GetComponent<T>()) return c;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    void SetActive(bool active);
    bool activeSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    bool CompareTag(std::string_view t) const { return tag == t; }

    // Destruction takes effect at the end of the frame; Refs read false at once.
    static void Destroy(SceneObject& object);
    static void Destroy(Component& component);
    // Moves the object's root to the scene that survives scene loads.
    static void DontDestroyOnLoad(SceneObject& object);

  private:
    friend class Transform;
    friend class Scene;
    friend class World;
    friend class Component;

    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (const auto& c : components_) {
            if (!c->IsAlive()) continue;
            if (auto* t = ComponentTypes::Cast<T>(*c)) out.push_back(t);
        }
        for (Transform* child : transform_.children()) {
            child->sceneObject().CollectInChildren<T>(out, includeInactive);
        }
    }

    void Attach(std::unique_ptr<Component> component);
    void OnParentChanged();
    // Brings every component's Awake/OnEnable/OnDisable in line with the active state, down the tree.
    void RefreshActive();
    void RefreshComponent(Component& c);
    void MarkDeadRecursive();
    void MoveToScene(Scene& target);

    Scene* scene_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool destroyQueued_ = false;
};

template <typename T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

}  // namespace peekaboo
