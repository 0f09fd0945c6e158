#pragma once

#include <memory>
#include <string>
#include <vector>

namespace peekaboo {

class SceneObject;

// A loaded scene: owns its scene objects (roots and descendants).
class Scene {
  public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }

    // A new active object, a root unless a parent is given (which must be in this scene).
    SceneObject& CreateObject(std::string name = "GameObject", SceneObject* parent = nullptr);
    std::vector<SceneObject*> GetRootObjects() const;
    size_t objectCount() const { return objects_.size(); }
    const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }

  private:
    friend class SceneObject;
    friend class World;

    std::unique_ptr<SceneObject> Take(SceneObject& object);
    void Put(std::unique_ptr<SceneObject> object);

    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
};

}  // namespace peekaboo
