#pragma once

#include "engine/math/MathUtil.h"

namespace peekaboo {

// What a pointer handler is told. Positions are screen pixels, origin bottom-left, y up.
struct PointerEventData {
    int pointerId = 0;
    Vec2 position{0.0f};
    Vec2 delta{0.0f};  // since the previous event of this press
    Vec2 pressPosition{0.0f};
};

// Components implement these to receive pointers from the EventSystem. The press goes to the
// nearest handler at or above the topmost raycast target under the pointer; drags and the release
// go to the handlers found at that press, wherever the pointer is by then.
class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

// A click: the release happens over the same click handler that took the press.
class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

}  // namespace peekaboo
