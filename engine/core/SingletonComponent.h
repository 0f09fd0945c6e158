#pragma once

#include <string>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace peekaboo {

// Base of a component class of which the running game holds at most one instance.
//   class CharacterManager : public SingletonComponent<CharacterManager> { ... };
// A derived Awake must call SingletonComponent<T>::Awake() first, or replace the creation step
// with its own (then the instance is recorded by the first use of Instance()).
template <typename T>
class SingletonComponent : public Component {
  public:
    bool dontDestroyOnLoad = true;
    bool isDuplicateIntance = false;

    // Finds or creates the one instance.
    static T& Instance() {
        if (instance_) return *instance_;
        World& world = World::Get();
        if (T* found = world.FindObjectOfType<T>()) {
            instance_ = Ref<T>(found);
        } else {
            SceneObject& object = world.ActiveScene() ? world.ActiveScene()->CreateObject(ClassName())
                                                      : world.Persistent().CreateObject(ClassName());
            instance_ = Ref<T>(&object.AddComponent<T>());
        }
        if (instance_ && instance_->dontDestroyOnLoad)
            SceneObject::DontDestroyOnLoad(instance_->sceneObject());
        return *instance_;
    }

    static bool IsInstanceExisting() { return static_cast<bool>(instance_); }

    void Awake() override { RegisterAsInstance(); }

  protected:
    // The default creation step.
    void RegisterAsInstance() {
        if (instance_ && instance_.Get() == static_cast<T*>(this)) return;
        if (instance_) {
            isDuplicateIntance = true;
            SceneObject::Destroy(sceneObject());
            return;
        }
        instance_ = Ref<T>(static_cast<T*>(this));
        if (dontDestroyOnLoad) SceneObject::DontDestroyOnLoad(sceneObject());
    }

    static std::string ClassName() {
        std::string n = typeid(T).name();
        // Itanium names look like "N8peekaboo16CharacterManagerE"; keep the last identifier.
        std::string out;
        size_t i = 0;
        while (i < n.size()) {
            if (n[i] >= '0' && n[i] <= '9') {
                size_t len = 0;
                while (i < n.size() && n[i] >= '0' && n[i] <= '9')
                    len = len * 10 + static_cast<size_t>(n[i++] - '0');
                out = n.substr(i, len);
                i += len;
            } else {
                ++i;
            }
        }
        return out.empty() ? n : out;
    }

    static inline Ref<T> instance_;
};

}  // namespace peekaboo
