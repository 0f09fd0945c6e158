/*
 * Forwards a component's calls to its owner and to the World's routines, keeping no list of its
 * own. Starting a routine needs a live component and goes through World::Get(); stopping and
 * querying use World::Current(), and without a world they do nothing or answer false.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace peekaboo {

Component::~Component() = default;

Transform& Component::transform() const {
    return owner_->transform();
}

const std::string& Component::name() const {
    return owner_->name;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is stored first, so the owner refreshes against the new value. A component without
    // an owner only records it.
    if (owner_) owner_->RefreshComponent(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabledState_ && IsAlive();
}

RoutineHandle Component::StartRoutine(Routine routine, std::string_view name) {
    if (!IsAlive()) return {};
    if (!owner_->ActiveInHierarchy()) {
        Log::Warning("Routine '{}' could not start: object '{}' is inactive", name, owner_->name);
        return {};
    }
    return World::Get().routines().Start(*this, std::move(routine), name, false);
}

void Component::StopRoutine(RoutineHandle& handle) {
    if (World* w = World::Current()) w->routines().Stop(handle);
    // Cleared even without a world, so the caller's handle always ends empty.
    handle = {};
}

void Component::StopRoutine(std::string_view name) {
    if (World* w = World::Current()) w->routines().StopNamed(*this, name);
}

void Component::StopAllRoutines() {
    if (World* w = World::Current()) w->routines().StopAll(*this, false);
}

bool Component::IsRoutineRunning(RoutineHandle handle) const {
    World* w = World::Current();
    return w && handle && w->routines().IsRunning(handle);
}

void Component::StartInvoke(Routine routine) {
    // Unlike StartRoutine, this does not ask whether the object is active.
    if (!IsAlive()) return;
    World::Get().routines().Start(*this, std::move(routine), "", true);
}

void Component::CancelInvoke() {
    if (World* w = World::Current()) w->routines().StopInvokes(*this);
}

bool Component::IsInvoking() const {
    World* w = World::Current();
    return w && w->routines().HasInvokes(*this);
}

}  // namespace peekaboo
