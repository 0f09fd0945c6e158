#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/RunState.h"
#include "engine/render/Texture2D.h"

namespace peekaboo {

// The pictures UI images name by their sprite field. The game registers its procedural pictures at
// start-up; a name nobody registered draws as plain colour.
class SpriteLibrary {
  public:
    static void Register(std::string name, std::shared_ptr<Texture2D> texture);
    static const Texture2D* Find(std::string_view name);
    static void Clear();
};

// Each run registers the pictures it draws.
inline const RunState::Entry kSpriteLibraryRunState{"SpriteLibrary", [] { SpriteLibrary::Clear(); }};

}  // namespace peekaboo
