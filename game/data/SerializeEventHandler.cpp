/*
 * Ties the profile's loading and saving to the life of one scene object, with existing_ marking
 * which handler is in charge.
 */
#include "game/data/SerializeEventHandler.h"

#include "engine/platform/Preferences.h"

namespace peekaboo {

void SerializeEventHandler::Awake() {
    // A duplicate leaves before Load, so it never touches the profile.
    if (existing_ && existing_.Get() != this) {
        SceneObject::Destroy(sceneObject());
        return;
    }
    existing_ = this;
    UserData::Load(false);
    userData = UserData::current;
    SceneObject::DontDestroyOnLoad(sceneObject());
}

void SerializeEventHandler::OnDestroy() {
    if (existing_.Get() == this) existing_.Reset();
}

void SerializeEventHandler::OnApplicationPause(bool paused) {
    if (paused) SaveData();
}

void SerializeEventHandler::OnApplicationQuit() {
    SaveData();
}

void SerializeEventHandler::SaveData() {
    UserData::Save();
    Preferences::Save();
}

}  // namespace peekaboo
