/*
 * Follows the object it sits on: enabling starts the camera and resets the yaw, disabling stops
 * the camera.
 */
#include "game/screens/ShopPreview.h"

#include "engine/render/Camera.h"
#include "game/screens/Turntable.h"

namespace peekaboo {

void ShopPreview::OnEnable() {
    if (camera) camera->SetEnabled(true);
    if (turntable) turntable->yaw = openingYaw;
}

void ShopPreview::OnDisable() {
    if (camera) camera->SetEnabled(false);
}

}  // namespace peekaboo
