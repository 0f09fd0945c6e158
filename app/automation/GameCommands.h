#pragma once

namespace peekaboo {

class AutomationServer;

// state, level and place.
void RegisterGameCommands(AutomationServer& server);

}  // namespace peekaboo
