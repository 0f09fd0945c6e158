#include "game/content/UiSprites.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/render/SpriteLibrary.h"
#include "engine/render/Texture2D.h"

namespace peekaboo {

namespace {

constexpr int kDiscSize = 128;

// White, with coverage in alpha: the edge fades over about one pixel so it stays smooth when scaled.
std::shared_ptr<Texture2D> MakeDisc() {
    auto disc = std::make_shared<Texture2D>(kDiscSize, kDiscSize, Color32{255, 255, 255, 0});
    disc->name = UiSprites::kDisc;
    const float centre = kDiscSize * 0.5f;
    const float radius = centre - 1.0f;
    for (int y = 0; y < kDiscSize; ++y)
        for (int x = 0; x < kDiscSize; ++x) {
            const float d = std::hypot(x + 0.5f - centre, y + 0.5f - centre);
            const float coverage = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
            disc->SetPixel(x, y, Color32{255, 255, 255, Color32::ToByte(coverage)});
        }
    disc->Apply();
    return disc;
}

}  // namespace

void UiSprites::Register() {
    if (!SpriteLibrary::Find(kDisc)) SpriteLibrary::Register(kDisc, MakeDisc());
}

}  // namespace peekaboo
