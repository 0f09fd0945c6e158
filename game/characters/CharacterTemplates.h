#pragma once

#include <memory>

#include "engine/core/Template.h"

namespace peekaboo {

class AudioMixer;
class Hider;
class Seeker;
struct SkinLibrary;

// The hider and seeker object templates: body and collider on the "Character" layer with a rigid
// body marker, one model with its own animation controller per skin of the library, and the
// effects and sounds each character carries. Meshes, materials and sounds are made once per
// template and shared by every character it builds. A character is built inactive and woken last,
// so its components wake with every reference set.
class CharacterTemplates {
  public:
    // The standard body: skins scale it.
    static constexpr float kBodyHeight = 1.8f;
    static constexpr float kBodyRadius = 0.4f;

    // The characters' sounds play through the mixer's "Effects" group, so the sound switch silences
    // them; a mixer without one is an error in the log.
    static Template<Hider> MakeHiderTemplate(const SkinLibrary& skins, const AudioMixer& mixer);
    static Template<Seeker> MakeSeekerTemplate(const SkinLibrary& skins, const AudioMixer& mixer);
};

}  // namespace peekaboo
