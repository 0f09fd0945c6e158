#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/UserData.h"

namespace peekaboo {

// The one writer of the profile: loads it when created, keeps its object across scene loads, and
// saves when the app goes to the background or quits. A second handler removes itself.
class SerializeEventHandler : public Component {
  public:
    std::shared_ptr<UserData> userData;

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void SaveData();

  private:
    static inline Ref<SerializeEventHandler> existing_;
};

}  // namespace peekaboo
