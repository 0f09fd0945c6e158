#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace peekaboo {

class SettingsController;

// Escape opens the settings panel at any moment, over a running match too, where it is the pause
// menu; Escape again closes it. It lives outside the panel, which sleeps while it is closed.
class SettingsHotkey : public Component {
  public:
    Ref<SettingsController> settings;

    void Update() override;
};

}  // namespace peekaboo
