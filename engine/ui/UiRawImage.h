#pragma once

#include <memory>

#include "engine/ui/UiGraphic.h"

namespace peekaboo {

class Texture;

// A texture stretched over its rect, tinted by its colour: most often a RenderTexture a camera draws
// into, which puts a live 3D view among the UI layers. Draws nothing without a texture.
class UiRawImage : public UiGraphic {
  public:
    std::shared_ptr<Texture> texture;
};

}  // namespace peekaboo
