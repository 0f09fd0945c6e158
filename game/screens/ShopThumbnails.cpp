#include "game/screens/ShopThumbnails.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/UiRawImage.h"

namespace peekaboo {

void ShopThumbnails::Update() {
    const int count = static_cast<int>(entries.size());
    if (next_ > count || !camera) return;
    // One photograph a drawn frame: wait until the last set-up has been drawn.
    const std::uint64_t drawn = RenderSystem::Get().framesDrawn();
    if (next_ > 0 && drawn == drawnAtSetUp_) return;
    drawnAtSetUp_ = drawn;
    // What the last frame drew is in its picture now: show it, and put its model away.
    if (next_ > 0) {
        Entry& taken = entries[static_cast<size_t>(next_ - 1)];
        if (taken.model) taken.model->SetActive(false);
        if (taken.image) taken.image->SetEnabled(true);
    }
    if (next_ == count) {
        camera->SetEnabled(false);
        ++next_;
        return;
    }
    Entry& entry = entries[static_cast<size_t>(next_)];
    if (entry.model) entry.model->SetActive(true);
    camera->targetTexture = entry.picture;
    camera->SetEnabled(true);
    ++next_;
}

}  // namespace peekaboo
