#pragma once

#include "engine/core/SystemOrder.h"

namespace peekaboo {

// A per-run engine service (collision world, navigation, tweens, input, UI events, ...). The
// World owns one of each kind, created on first use and destroyed after the scenes; the frame
// loop calls the phase hooks of every system in the order of the table in SystemOrder.h.
//
// Frame: Time advances -> BeginFrame -> EarlyUpdate -> Start/Update -> routines -> PostUpdate ->
//        LateUpdate -> Render -> EndOfFrame (destruction, scene loads)
class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    // This system's row in the order table; lower runs first within a phase.
    virtual SystemOrder Order() const { return SystemOrder::Default; }
    virtual void BeginFrame() {}   // input sampling, service notifications
    virtual void EarlyUpdate() {}  // UI event dispatch, collision sync and trigger events
    virtual void PostUpdate() {}   // tweens, navigation agents, animation, particles
    virtual void Render() {}       // drawing, sound
    virtual void EndOfFrame() {}
};

}  // namespace peekaboo
