/*
 * Passes pointer events on to the camera rig; a press moves the reference point, so a new touch
 * does not swing the view by its distance from the last one.
 */
#include "game/camera/DragEvent.h"

#include "game/camera/CameraController.h"

namespace peekaboo {

void DragEvent::OnPointerDown(const PointerEventData& eventData) {
    if (cameraController) cameraController->_firstPos = eventData.position;
}

void DragEvent::OnDrag(const PointerEventData& eventData) {
    if (cameraController) cameraController->OnDrag(eventData.position);
}

void DragEvent::OnPointerUp(const PointerEventData& /*eventData*/) {}

}  // namespace peekaboo
