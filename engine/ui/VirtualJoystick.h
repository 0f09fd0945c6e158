#pragma once

#include "engine/core/Ref.h"
#include "engine/math/MathUtil.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiRect.h"

namespace peekaboo {

// An on-screen stick. Put it on the background element (with a raycast target graphic) and give it
// the knob's rect. Pressing and dragging inside gives the input vector: the pointer's offset from
// the background's centre divided by its radius (half its smaller side), x right and y up, clamped
// to length 1; below deadZone it reads zero. Releasing (or hiding the stick) zeroes it. The knob
// follows the vector, at most handleRange radii from the centre.
class VirtualJoystick : public Component,
                        public IPointerDownHandler,
                        public IDragHandler,
                        public IPointerUpHandler {
  public:
    Ref<UiRect> knob;
    float handleRange = 1.0f;
    float deadZone = 0.0f;

    Vec2 Direction() const { return input_; }
    float Horizontal() const { return input_.x; }
    float Vertical() const { return input_.y; }
    bool IsHeld() const { return held_; }

    // Holds the stick at a vector (clamped to length 1, dead zone applied; a non-finite vector
    // reads as zero), as the automation protocol does; Release lets go.
    void Hold(const Vec2& input);
    void Release();

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;
    void OnDisable() override;

  private:
    void SetInput(const Vec2& raw);
    void FollowPointer(const Vec2& screen);

    Vec2 input_{0.0f};
    bool held_ = false;
};

}  // namespace peekaboo
