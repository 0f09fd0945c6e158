#pragma once

#include <memory>

#include "engine/core/Ref.h"

namespace peekaboo {

class AudioMixer;
class SceneObject;
class SettingsController;

// The settings panel: sound and music switches, the privacy policy and the close button, with the
// Escape key that opens it. Built closed.
class SettingsScreenBuilder {
  public:
    static Ref<SettingsController> Build(SceneObject& canvas, std::shared_ptr<AudioMixer> mixer);
};

}  // namespace peekaboo
