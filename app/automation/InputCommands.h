#pragma once

namespace peekaboo {

class AutomationServer;
class UiButton;

// press, joystick, pointer, drag and key: input delivered the way a device or a finger would.
void RegisterInputCommands(AutomationServer& server);

// Shown, interactable and not covered by anything drawn on top of it (an ad, a panel).
bool IsButtonReachable(UiButton& button);

}  // namespace peekaboo
