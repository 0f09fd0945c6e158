/*
 * Each Update turns the text against the camera's forward direction, not towards its position, so
 * it stays parallel to the view even off-centre.
 */
#include "game/screens/TextMeshCountdown.h"

#include <string>

#include "engine/render/WorldText.h"

namespace peekaboo {

void TextMeshCountdown::Update() {
    if (!cameraTransform || !textMesh) return;
    const Vec3 away = -cameraTransform->transform().forward();
    textMesh->transform().SetRotation(math::LookRotation(away, math::kUp));
}

void TextMeshCountdown::SetCoutdownTime(int second, bool /*anim*/) {
    if (textMesh) textMesh->text = std::to_string(second);
}

}  // namespace peekaboo
