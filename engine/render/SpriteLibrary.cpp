/*
 * Holds shared textures by name in a map made on first use; registering a name again replaces its
 * texture.
 */
#include "engine/render/SpriteLibrary.h"

#include <map>

namespace peekaboo {

namespace {
std::map<std::string, std::shared_ptr<Texture2D>, std::less<>>& sprites() {
    static std::map<std::string, std::shared_ptr<Texture2D>, std::less<>> all;
    return all;
}
}  // namespace

void SpriteLibrary::Register(std::string name, std::shared_ptr<Texture2D> texture) {
    sprites()[std::move(name)] = std::move(texture);
}

// The pointer is borrowed: replacing the entry or calling Clear can end the texture's life unless
// someone else shares it.
const Texture2D* SpriteLibrary::Find(std::string_view name) {
    if (name.empty()) return nullptr;
    auto it = sprites().find(name);
    return it == sprites().end() ? nullptr : it->second.get();
}

void SpriteLibrary::Clear() {
    sprites().clear();
}

}  // namespace peekaboo
