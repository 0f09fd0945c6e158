#pragma once

#include <string>

#include "engine/core/Component.h"

namespace peekaboo {

// Plays one clip, the first-person hands' walk cycle: Play starts the default clip from its first
// frame, it runs for `clipLength` seconds of game time x `speed` and then stops (or wraps when
// `loop` is set). Hiding the object stops it. The renderer poses the hands from clipName and time.
class ClipPlayer : public Component {
  public:
    std::string clipName = "Default";
    float clipLength = 1.0f;  // seconds
    float speed = 1.0f;
    bool loop = false;

    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    // Seconds into the clip and that as a share of its length: 0 after Stop, the end once it ran out.
    float time() const { return static_cast<float>(time_); }
    float normalizedTime() const;
    int playCount() const { return playCount_; }

    void Update() override;
    void OnDisable() override;

  private:
    bool playing_ = false;
    double time_ = 0.0;
    int playCount_ = 0;
};

}  // namespace peekaboo
