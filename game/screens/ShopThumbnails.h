#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace peekaboo {

class Camera;
class RenderTexture;
class UiRawImage;

// The shop grid's pictures, taken from the skins' own models: the first time the shop is open, its
// camera photographs one model a frame into that skin's picture, then stops for good. Until its
// photograph is taken a cell shows its drawn stand-in.
class ShopThumbnails : public Component {
  public:
    struct Entry {
        Ref<SceneObject> model;
        std::shared_ptr<RenderTexture> picture;
        Ref<UiRawImage> image;
    };

    Ref<Camera> camera;
    std::vector<Entry> entries;

    void Update() override;

    bool done() const { return next_ > static_cast<int>(entries.size()); }

  private:
    int next_ = 0;
    std::uint64_t drawnAtSetUp_ = 0;
};

}  // namespace peekaboo
