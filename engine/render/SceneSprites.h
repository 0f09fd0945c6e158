#pragma once

#include "engine/render/SpriteBatch.h"

namespace peekaboo {

class Camera;
class RenderSystem;
class Texture2D;

// Turns the particles and world texts a camera sees into quads: billboards face the camera,
// oriented particles lie as their rotation says, texts face the camera or sit in their object's
// plane.
class SceneSprites {
  public:
    static void Build(RenderSystem& scene, const Camera& camera, SpriteBatch& out);
    // A soft round dot for effects whose material has no texture.
    static const Texture2D& SoftDot();
};

}  // namespace peekaboo
