/*
 * Holds a scene's objects in one flat list, whatever their depth in the tree, and hands ownership
 * to another scene through Take and Put.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

namespace peekaboo {

// Defined here because destroying the list needs the complete SceneObject type, which the header
// only declares.
Scene::~Scene() = default;

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
    auto object = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& ref = *object;
    objects_.push_back(std::move(object));
    if (parent) ref.transform().SetParent(&parent->transform(), false);
    return ref;
}

std::vector<SceneObject*> Scene::GetRootObjects() const {
    std::vector<SceneObject*> roots;
    for (const auto& o : objects_) {
        if (!o->transform().parent() && o->IsAlive()) roots.push_back(o.get());
    }
    return roots;
}

// Gives up ownership, or returns null when the object is not in this scene. The object's scene_
// still names the old scene until Put updates it.
std::unique_ptr<SceneObject> Scene::Take(SceneObject& object) {
    auto it =
        std::find_if(objects_.begin(), objects_.end(), [&](const auto& p) { return p.get() == &object; });
    if (it == objects_.end()) return nullptr;
    std::unique_ptr<SceneObject> out = std::move(*it);
    objects_.erase(it);
    return out;
}

void Scene::Put(std::unique_ptr<SceneObject> object) {
    object->scene_ = this;
    objects_.push_back(std::move(object));
}

}  // namespace peekaboo
