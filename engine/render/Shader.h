#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/RunState.h"

namespace peekaboo {

// A named shader program (assets/shaders/<name>.vert and .frag). Shaders are shared by name for the
// whole run; each graphics device compiles its own program the first time one is drawn with.
//
// Shaders of the engine: "Lit" (flat-shaded, fogged, "_Color" and "_MainTex"), "Unlit" (fogged),
// "Sprite" (particles, text and the UI), and the seeker-view pair "RadarDepth" and "RadarView".
class Shader {
  public:
    explicit Shader(std::string name) : name_(std::move(name)) {}

    // The one shader of that name, made on first request.
    static std::shared_ptr<Shader> Find(std::string_view name);
    // Forgets the shaders handed out; property ids stay, as code keeps them in statics.
    static void ForgetShaders();

    // Property ids are small integers shared by every material and shader; compute them once.
    static int PropertyToID(std::string_view propertyName);
    static const std::string& PropertyName(int id);

    const std::string& name() const { return name_; }
    // Shaders made earlier sort first, so draws group by program in the same order every run.
    std::uint64_t sortId() const { return sortId_; }

  private:
    static std::uint64_t NextSortId();

    std::string name_;
    std::uint64_t sortId_ = NextSortId();
};

// Shaders are shared by name for one run.
inline const RunState::Entry kShaderRunState{"Shader registry", [] { Shader::ForgetShaders(); }};

}  // namespace peekaboo
