#pragma once

#include <functional>

#include "engine/core/Ref.h"

namespace peekaboo {

class Scene;

// An object template: a function that builds a fresh object tree in a scene and returns its root
// component. Instantiating a template runs it.
template <typename T>
using Template = std::function<Ref<T>(Scene&)>;

}  // namespace peekaboo
