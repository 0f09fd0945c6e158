#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "game/data/SkinStore.h"

namespace peekaboo {

// Common base of the hider and the seeker: who drives it and whether its match is running.
class Character : public Component {
  public:
    // Driven by the player rather than the computer; set by the match controller.
    bool isPlayer = false;
    // The character's match is running; managed by Hider and Seeker themselves.
    bool isPlaying = false;

  protected:
    // Activates the object of skins[id] and deactivates the others. A number outside the skins
    // (a stale or tampered stored value) is reported and skin 0 is shown instead; the stored value
    // itself is left alone. Returns the skin shown.
    template <typename Skin>
    static std::int32_t ShowSkin(const std::vector<Ref<Skin>>& skins, std::int32_t id, SkinRole role) {
        const auto count = static_cast<std::int32_t>(skins.size());
        id = SkinStore::Checked(role, id, skins.size());
        for (std::int32_t i = 0; i < count; ++i) {
            if (!skins[static_cast<size_t>(i)]) continue;
            SceneObject& object = skins[static_cast<size_t>(i)]->sceneObject();
            if (i == id && !object.ActiveInHierarchy()) object.SetActive(true);
            if (i != id && object.ActiveInHierarchy()) object.SetActive(false);
        }
        return id;
    }
};

}  // namespace peekaboo
