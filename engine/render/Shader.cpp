/*
 * Keeps one process-wide registry that hands out a single shared shader per name and turns
 * property names into small ids that index back to those names.
 */
#include "engine/render/Shader.h"

#include <map>
#include <vector>

namespace peekaboo {

std::uint64_t Shader::NextSortId() {
    static std::uint64_t next = 0;
    return ++next;
}

namespace {

struct Registry {
    std::map<std::string, std::shared_ptr<Shader>, std::less<>> shaders;
    std::map<std::string, int, std::less<>> ids;
    std::vector<std::string> names;
};

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    auto& shaders = registry().shaders;
    auto it = shaders.find(name);
    if (it != shaders.end()) return it->second;
    auto shader = std::make_shared<Shader>(std::string(name));
    shaders.emplace(std::string(name), shader);
    return shader;
}

// Code still holding a shader keeps it alive, but the next Find of that name makes a new object
// with a new sort id.
void Shader::ForgetShaders() {
    registry().shaders.clear();
}

int Shader::PropertyToID(std::string_view propertyName) {
    Registry& r = registry();
    auto it = r.ids.find(propertyName);
    if (it != r.ids.end()) return it->second;
    // The id is the list's size before the push, so the first name gets 0 and PropertyName can
    // index by it.
    const int id = static_cast<int>(r.names.size());
    r.names.emplace_back(propertyName);
    r.ids.emplace(std::string(propertyName), id);
    return id;
}

const std::string& Shader::PropertyName(int id) {
    static const std::string unknown;
    const Registry& r = registry();
    if (id < 0 || static_cast<size_t>(id) >= r.names.size()) return unknown;
    return r.names[static_cast<size_t>(id)];
}

}  // namespace peekaboo
