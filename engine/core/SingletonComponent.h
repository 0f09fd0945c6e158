#pragma once

#include <string>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace peekaboo {

// Base of a component class of which the running game holds at most one instance. The instance is
// recorded in the current World, so it never outlives its run.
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
        World& world = World::Get();
        if (T* existing = Recorded(world)) return *existing;
        T* instance = world.FindObjectOfType<T>();
        if (!instance) {
            SceneObject& object = world.ActiveScene() ? world.ActiveScene()->CreateObject(ClassName())
                                                      : world.Persistent().CreateObject(ClassName());
            instance = &object.AddComponent<T>();
        }
        // Adding it may have recorded it already (its Awake), or destroyed it as a duplicate.
        if (!Recorded(world)) world.SetSingleton(ComponentTypes::Of<T>(), Ref<Component>(instance));
        // An instance that died as it was made stops the program here, with a message.
        T& recorded = static_cast<T&>(*world.Singleton(ComponentTypes::Of<T>()));
        if (recorded.dontDestroyOnLoad) SceneObject::DontDestroyOnLoad(recorded.sceneObject());
        return recorded;
    }

    static bool IsInstanceExisting() {
        World* world = World::Current();
        return world && Recorded(*world);
    }

    void Awake() override { RegisterAsInstance(); }

  protected:
    // The default creation step.
    void RegisterAsInstance() {
        World& world = World::Get();
        T* recorded = Recorded(world);
        if (recorded == static_cast<T*>(this)) return;
        if (recorded) {
            isDuplicateIntance = true;
            SceneObject::Destroy(sceneObject());
            return;
        }
        world.SetSingleton(ComponentTypes::Of<T>(), Ref<Component>(static_cast<Component*>(this)));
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

  private:
    static T* Recorded(const World& world) {
        return static_cast<T*>(world.Singleton(ComponentTypes::Of<T>()).Get());
    }
};

}  // namespace peekaboo
