#pragma once

namespace peekaboo {

class SpriteBatch;

// Draws the UI on a real screen: every enabled canvas, lowest sortingOrder first, each element in
// hierarchy order, into the render system's screen overlay. Images draw their sprite (or plain
// colour) with their fill, raw images their texture (a camera's picture); texts are laid out from the game
// font; opacity groups fade both.
class UiPainter {
  public:
    static void Paint(SpriteBatch& out);
    // Makes Paint the overlay painter of the current world's render system.
    static void Install();
};

}  // namespace peekaboo
