/*
 * Flips the linked panel between open and closed on an Escape press; without a link it does
 * nothing.
 */
#include "game/screens/SettingsHotkey.h"

#include "engine/platform/Input.h"
#include "game/screens/SettingsController.h"

namespace peekaboo {

void SettingsHotkey::Update() {
    if (!settings || !Input::GetKeyDown(KeyCode::Escape)) return;
    settings->OpenMe(!settings->IsOpen());
}

}  // namespace peekaboo
