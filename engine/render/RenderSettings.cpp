/*
 * Forwards to the render system, so the settings belong to its world.
 */
#include "engine/render/RenderSettings.h"

#include "engine/render/RenderSystem.h"

namespace peekaboo {

RenderSettings& RenderSettings::Current() {
    return RenderSystem::Get().settings;
}

}  // namespace peekaboo
