#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace peekaboo {

// Drives a character's pose from named boolean parameters ("move", "sad", ...) set by game logic.
// The renderer reads the parameter values and how long the current combination has held, scaled
// by `speed`, to pick and advance the pose. Parameters are declared by the character's template;
// setting one that was never declared is a mistake and is logged.
class AnimationController : public Component {
  public:
    struct Parameter {
        std::string name;
        bool value = false;
    };

    AnimationController() = default;
    explicit AnimationController(std::initializer_list<std::string_view> parameterNames);

    // Playback speed, 1 = normal; 0 freezes the pose.
    float speed = 1.0f;

    void AddParameter(std::string_view name, bool defaultValue = false);
    bool HasParameter(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    // False for an undeclared name.
    bool GetBool(std::string_view name) const;

    const std::vector<Parameter>& parameters() const { return parameters_; }
    // Pose time in seconds since a parameter last changed its value, advanced by game time x speed.
    float stateTime() const { return static_cast<float>(stateTime_); }
    // Counts parameter changes, so a renderer can tell that the pose must blend anew.
    int stateVersion() const { return stateVersion_; }

    void Update() override;

  private:
    Parameter* Find(std::string_view name);
    const Parameter* Find(std::string_view name) const;

    std::vector<Parameter> parameters_;
    double stateTime_ = 0.0;
    int stateVersion_ = 0;
};

}  // namespace peekaboo
