#pragma once

namespace peekaboo {

// A per-run engine service (collision world, navigation, tweens, input, UI events, ...). The
// World owns one of each kind, created on first use and destroyed after the scenes; the frame
// loop calls the phase hooks of every system, lowest order first.
//
// Frame: Time advances -> BeginFrame -> EarlyUpdate -> Start/Update -> routines -> PostUpdate ->
//        LateUpdate -> Render -> EndOfFrame (destruction, scene loads)
class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    // Lower runs first within a phase.
    virtual int Order() const { return 0; }
    virtual void BeginFrame() {}   // input sampling, service notifications
    virtual void EarlyUpdate() {}  // UI event dispatch, collision sync and trigger events
    virtual void PostUpdate() {}   // tweens, navigation agents, animation, particles
    virtual void Render() {}       // drawing, sound
    virtual void EndOfFrame() {}
};

}  // namespace peekaboo
