/*
 * Holds a short list of named booleans and a clock that measures how long their present
 * combination has lasted. SetBool finds its entry by a linear search and, on a real change, zeroes
 * the clock and raises the version; Update then moves the clock on by scaled game time.
 */
#include "engine/animation/AnimationController.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace peekaboo {

AnimationController::AnimationController(std::initializer_list<std::string_view> parameterNames) {
    for (std::string_view n : parameterNames)
        AddParameter(n);
}

void AnimationController::AddParameter(std::string_view name, bool defaultValue) {
    // Declaring a name again keeps its single entry and only resets the value; the clock and the
    // version stay as they are.
    if (Parameter* p = Find(name)) {
        p->value = defaultValue;
        return;
    }
    parameters_.push_back({std::string(name), defaultValue});
}

bool AnimationController::HasParameter(std::string_view name) const {
    return Find(name) != nullptr;
}

void AnimationController::SetBool(std::string_view name, bool value) {
    Parameter* p = Find(name);
    if (!p) {
        Log::Warning("AnimationController on '{}': no parameter named '{}'", this->name(), name);
        return;
    }
    // Setting the value already held must not restart the clock, or a call repeated every frame
    // would pin the pose at its start.
    if (p->value == value) return;
    p->value = value;
    stateTime_ = 0.0;
    ++stateVersion_;
}

bool AnimationController::GetBool(std::string_view name) const {
    const Parameter* p = Find(name);
    return p && p->value;
}

void AnimationController::Update() {
    stateTime_ += static_cast<double>(Time::deltaTime) * speed;
}

AnimationController::Parameter* AnimationController::Find(std::string_view name) {
    for (Parameter& p : parameters_) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

const AnimationController::Parameter* AnimationController::Find(std::string_view name) const {
    return const_cast<AnimationController*>(this)->Find(name);
}

}  // namespace peekaboo
