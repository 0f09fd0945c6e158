#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace peekaboo {

class SceneObject;
class Transform;
class Collider;

// A behaviour attached to a scene object. The engine calls the hooks below; what exists at each:
//
//   constructor   Only the component itself: no owner yet. Give fields their defaults here.
//   Awake         The owner and its transform exist, and every component added before this one.
//                 Runs when the component is added to an active object, else when the object
//                 first becomes active. Object templates are built inactive and activated last,
//                 so Awake sees every field the template set.
//   OnEnable      After Awake, and each time the component becomes active and enabled again.
//   Start         Once, before the component's first Update; every object created in the same
//                 frame has had its Awake.
//   Update        Every frame, in creation order. A component added during a frame first updates
//                 in the next frame. Routines resume after the Update pass.
//   LateUpdate    Every frame after Update, routines, tweens and navigation.
//   OnTriggerEnter/OnTriggerExit  When a collider with a rigid body starts or stops overlapping a
//                 trigger on this object (or this object's collider touches another's trigger).
//   OnApplicationPause(paused), OnApplicationQuit  App lifecycle, delivered to active components.
//   OnDisable     When the component stops being active and enabled, also before destruction.
//   OnDestroy     At the end of the frame in which it (or its object) was destroyed. Refs to it
//                 already read false.
class Component : public Object {
  public:
    Component() = default;
    ~Component() override;

    SceneObject& sceneObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <typename T>
    T* GetComponent() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The engine's own versions only note that this type has no such step, so the frame loop
    // stops calling it (they are never called from an override).
    virtual void Update() { hasNoUpdate_ = true; }
    virtual void LateUpdate() { hasNoLateUpdate_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Delayed routines, owned by this component and stopped when it is destroyed or its object is
    // deactivated. Starting one on an inactive object fails (with a warning) and returns an empty
    // handle.
    RoutineHandle StartRoutine(Routine routine, std::string_view name = {});
    void StopRoutine(RoutineHandle& handle);
    void StopRoutine(std::string_view name);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;

    // Calls a member function once after a delay in game time. Delayed calls survive deactivation
    // but not destruction or CancelInvoke.
    template <typename T>
    void Invoke(void (T::*method)(), float seconds) {
        T* self = static_cast<T*>(this);
        StartInvoke(InvokeRoutine(self, method, seconds));
    }
    void CancelInvoke();
    bool IsInvoking() const;

  private:
    friend class SceneObject;
    friend class World;
    friend class UpdateLists;
    friend class ComponentTypes;

    template <typename T>
    static Routine InvokeRoutine(T* self, void (T::*method)(), float seconds) {
        co_await WaitForSeconds(seconds);
        (self->*method)();
    }
    void StartInvoke(Routine routine);

    SceneObject* owner_ = nullptr;
    std::uint32_t typeId_ = 0;  // the class it was made as (ComponentTypes), set when added
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledState_ = false;  // OnEnable called, OnDisable not yet
    bool destroyQueued_ = false;
    // The World's update lists: creation order, and which lists hold this component.
    std::uint64_t order_ = 0;
    bool inStartList_ = false;
    bool inUpdateList_ = false;
    bool inLateUpdateList_ = false;
    bool hasNoUpdate_ = false;
    bool hasNoLateUpdate_ = false;
};

}  // namespace peekaboo

// Components always come with their objects.
#include "engine/core/SceneObject.h"
