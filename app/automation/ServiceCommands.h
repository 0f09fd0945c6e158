#pragma once

namespace peekaboo {

class AutomationServer;

// events, ads and remote, and the service parts of the snapshot.
void RegisterServiceCommands(AutomationServer& server);

}  // namespace peekaboo
