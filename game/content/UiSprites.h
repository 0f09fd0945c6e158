#pragma once

namespace peekaboo {

// Round pictures for the UI, drawn once on the CPU and registered with the sprite library: images
// naming them draw as discs instead of plain rectangles.
class UiSprites {
  public:
    static constexpr const char* kDisc = "Disc";

    // Makes and registers the pictures the first time; later calls find them there.
    static void Register();
};

}  // namespace peekaboo
