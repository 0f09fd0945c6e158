#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzGame.h"
#include "app/automation/AutomationServer.h"
#include "app/automation/GameCommands.h"
#include "app/automation/InputCommands.h"
#include "app/automation/ServiceCommands.h"

namespace {

peekaboo::AutomationServer& Server() {
    // Made in place: the commands keep a reference to their server.
    static std::unique_ptr<peekaboo::AutomationServer> server = [] {
        auto s = std::make_unique<peekaboo::AutomationServer>(peekaboo::fuzz::FuzzGame::Get().engine());
        peekaboo::RegisterInputCommands(*s);
        peekaboo::RegisterGameCommands(*s);
        peekaboo::RegisterServiceCommands(*s);
        return s;
    }();
    return *server;
}

// Long steps are valid and only slow: the target keeps to a few frames a line.
bool TooLong(const nlohmann::json& command) {
    if (!command.is_object()) return false;
    for (const char* field : {"frames", "seconds"}) {
        auto it = command.find(field);
        if (it != command.end() && it->is_number() && it->get<double>() > 10.0) return true;
    }
    return false;
}

bool IsQuit(const nlohmann::json& command) {
    if (command.is_discarded() || !command.is_object()) return false;
    auto cmd = command.find("cmd");
    auto event = command.find("event");
    return cmd != command.end() && *cmd == "app" && event != command.end() && *event == "quit";
}

}  // namespace

// One protocol line: exactly one JSON object with "ok" in reply, never a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string line(reinterpret_cast<const char*>(data), size);
    if (line.find('\n') != std::string::npos) return 0;
    auto command = nlohmann::json::parse(line, nullptr, false);
    if (!command.is_discarded() && TooLong(command)) return 0;
    if (IsQuit(command)) return 0;  // would end the session every later input acts on
    const std::string reply = Server().HandleLine(line);
    auto parsed = nlohmann::json::parse(reply, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object() || !parsed.contains("ok")) __builtin_trap();
    return 0;
}
