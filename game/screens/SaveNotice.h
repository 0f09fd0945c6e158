#pragma once

#include "engine/core/Component.h"

namespace peekaboo {

// Tells the player, in a short toast, when progress cannot be saved and when a damaged store was
// set aside at start-up; the log keeps the detail. Lives for the whole run.
class SaveNotice : public Component {
  public:
    static constexpr const char* kCannotSave = "Your progress can't be saved right now!";
    static constexpr const char* kSetAside = "Some saved progress was damaged. We kept what we could!";
    // A store that fails every save would otherwise toast at every attempt.
    static constexpr double kQuietSeconds = 30.0;

    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    void Show(const char* notice);

    int failuresSeen_ = 0;
    double shownAt_ = -kQuietSeconds;
};

}  // namespace peekaboo
