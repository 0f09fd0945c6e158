#include "engine/physics/TriggerEvents.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace peekaboo {

namespace {

// Colliders live until the end of the frame in which they are destroyed, and events never wait
// past the call that queued them, so the argument is always valid memory; its owner may be dead.
void Deliver(SceneObject& object, bool enter, Collider& argument) {
    if (!object.IsAlive()) return;
    // By index: a callback may add components.
    const auto& components = object.components();
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (!c->IsAlive()) continue;
        if (enter) {
            c->OnTriggerEnter(argument);
        } else {
            c->OnTriggerExit(argument);
        }
    }
}

void DeliverSide(Collider& self, bool enter, Collider& argument) {
    SceneObject& object = self.sceneObject();
    Deliver(object, enter, argument);
    RigidBody* body = self.attachedRigidbody();
    if (body && &body->sceneObject() != &object) Deliver(body->sceneObject(), enter, argument);
}

}  // namespace

void TriggerEvents::Queue(bool enter, Collider& trigger, Collider& other) {
    events_.push_back({enter, &trigger, &other});
}

void TriggerEvents::Dispatch() {
    if (dispatching_) return;
    dispatching_ = true;
    for (size_t i = 0; i < events_.size(); ++i) {
        Event e = events_[i];
        DeliverSide(*e.trigger, e.enter, *e.other);
        DeliverSide(*e.other, e.enter, *e.trigger);
    }
    events_.clear();
    dispatching_ = false;
}

}  // namespace peekaboo
