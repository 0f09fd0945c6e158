#pragma once

namespace peekaboo {

// Pictures for the UI, drawn once on the CPU and registered with the sprite library: images naming
// them draw as these shapes instead of plain rectangles. All are white with their coverage in alpha,
// so an image's colour tints them.
class UiSprites {
  public:
    static constexpr const char* kDisc = "Disc";
    // A five-pointed star, point up.
    static constexpr const char* kStar = "Star";
    // A padlock.
    static constexpr const char* kLock = "Lock";
    // A rounded bar twice as wide as it is high: switch tracks.
    static constexpr const char* kPill = "Pill";

    // Makes and registers the pictures the first time; later calls find them there.
    static void Register();
};

}  // namespace peekaboo
