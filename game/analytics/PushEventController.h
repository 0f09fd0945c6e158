#pragma once

#include "engine/core/Component.h"

namespace peekaboo {

// Ten seconds into a run, counts the run in "count_ss" and "count_day" and sends the session and
// play-day milestones.
class PushEventController : public Component {
  public:
    void Start() override;

  private:
    Routine CountRun();
};

}  // namespace peekaboo
