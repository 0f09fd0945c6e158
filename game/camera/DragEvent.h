#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace peekaboo {

class CameraController;

// The invisible screen area that takes the player's look drags and hands them to the camera rig.
// Needs a raycast-target graphic on its object to catch pointers.
class DragEvent : public Component,
                  public IPointerDownHandler,
                  public IDragHandler,
                  public IPointerUpHandler {
  public:
    Ref<CameraController> cameraController;

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;
};

}  // namespace peekaboo
