#pragma once

#include "engine/math/MathUtil.h"

namespace peekaboo {

// A finger that turns the first-person view the way a player does: it goes down on the drag area
// on the side the view should turn away from, sweeps across by as many pixels as the turn needs
// (the camera rig turns by pixels x sensitivity x frame time), and lifts when the view faces
// where it should or the finger nears the screen's edge; a long turn takes several sweeps.
class LookDragger {
  public:
    // Smaller errors than this start no sweep; a sweep ends once the error is below kSettled.
    static constexpr float kSettled = 2.0f;
    // Fastest sweep, in pixels a frame.
    static constexpr float kMaxStepPixels = 48.0f;

    explicit LookDragger(int finger) : finger_(finger) {}

    // Once a frame. yawError and pitchError are the turns wanted (degrees; positive yaw turns
    // right, positive pitch looks further down), degreesPerPixel what one pixel of drag turns in
    // the next frame, and startThreshold the smallest yaw error worth a new sweep.
    void Update(float yawError, float pitchError, float degreesPerPixel, float startThreshold);
    // Lifts the finger if it is down.
    void Release();
    bool held() const { return held_; }

    // The pixel step of one frame for an error (clamped to the fastest sweep).
    static float StepPixels(float errorDegrees, float degreesPerPixel);

  private:
    bool StartSweep(float yawError);

    int finger_ = 0;
    bool held_ = false;
    Vec2 position_{0.0f};
};

}  // namespace peekaboo
