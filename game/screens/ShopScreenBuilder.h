#pragma once

#include "engine/core/Ref.h"

namespace peekaboo {

class SceneObject;
class ShopView;
struct SkinLibrary;

// The skin shop: tabs, the live preview of the viewed skin (a turning model drawn by its own camera
// into a texture on the card), the buy, ad and select buttons and one grid of skins a role.
// Built closed.
class ShopScreenBuilder {
  public:
    static Ref<ShopView> Build(SceneObject& canvas, const SkinLibrary& skins);
};

}  // namespace peekaboo
