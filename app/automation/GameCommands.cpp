/*
 * Lets an automation client inspect the game and move its characters. Two commands return what the
 * snapshot builders produce, and the third looks a character up by name in the current roster and
 * sets its position and, if asked, its yaw. The lookup is made afresh for each command, so no
 * character pointer is kept between commands.
 */
#include "app/automation/GameCommands.h"

#include <string>

#include "app/automation/AutomationServer.h"
#include "app/automation/Snapshot.h"
#include "engine/navigation/NavAgent.h"
#include "game/characters/CharacterManager.h"
#include "game/characters/Hider.h"
#include "game/characters/Seeker.h"

namespace peekaboo {

namespace {

// "seeker" or "hider0" ... "hider5"; null when there is no such character now.
Character* FindCharacter(const std::string& name) {
    // Asked first, so that Instance() is not called while there is no roster.
    if (!CharacterManager::IsInstanceExisting()) return nullptr;
    CharacterManager& roster = CharacterManager::Instance();
    if (name == "seeker") return roster.seeker ? roster.seeker.Get() : nullptr;
    // Accepts exactly one digit: "hider3" gives index 3, while "hider12" is too long. "hider9"
    // passes here and is then held against the size of the roster.
    if (name.size() == 6 && name.starts_with("hider") && name[5] >= '0' && name[5] <= '9') {
        size_t index = static_cast<size_t>(name[5] - '0');
        if (index < roster.hiders.size() && roster.hiders[index]) return roster.hiders[index].Get();
    }
    return nullptr;
}

}  // namespace

void RegisterGameCommands(AutomationServer& server) {
    server.Register("state", [](CommandArgs&, AutomationServer::Reply& reply) { reply = BuildSnapshot(); });

    server.Register("level", [](CommandArgs& args, AutomationServer::Reply& reply) {
        auto layout = BuildLevelLayout();
        if (layout.is_null()) {
            args.Fail("no level is loaded");
            return;
        }
        // Copied key by key, because assigning the layout would drop the "ok" already in the
        // reply.
        for (auto it = layout.begin(); it != layout.end(); ++it)
            reply[it.key()] = it.value();
    });

    server.Register("place", [](CommandArgs& args, AutomationServer::Reply& reply) {
        auto name = args.String("character");
        auto position = args.Vector3("position");
        std::optional<float> yaw;
        // An absent or null yaw is no error and leaves the rotation alone.
        if (args.Has("yaw")) yaw = args.Float("yaw");
        // All fields are read before anything moves, so a bad yaw does not leave the character
        // half placed.
        if (!args.ok()) return;
        Character* character = FindCharacter(*name);
        if (!character) {
            args.Fail("unknown character \"" + *name + "\"");
            return;
        }
        Transform& t = character->transform();
        // An active navigation agent is warped as well, so the jump is not left to the transform
        // alone. The position is set afterwards in either case.
        if (auto* agent = character->GetComponent<NavAgent>(); agent && agent->isActiveAndEnabled()) {
            agent->Warp(*position);
        }
        t.SetPosition(*position);
        if (yaw) t.SetRotation(math::YawRotation(*yaw));
        reply["position"] = nlohmann::ordered_json::array({t.position().x, t.position().y, t.position().z});
    });
}

}  // namespace peekaboo
