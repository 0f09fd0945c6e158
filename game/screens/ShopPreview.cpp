#include "game/screens/ShopPreview.h"

#include "engine/render/Camera.h"

namespace peekaboo {

void ShopPreview::OnEnable() {
    if (camera) camera->SetEnabled(true);
}

void ShopPreview::OnDisable() {
    if (camera) camera->SetEnabled(false);
}

}  // namespace peekaboo
