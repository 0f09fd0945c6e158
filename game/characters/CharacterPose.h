#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "game/content/ProceduralMeshes.h"

namespace peekaboo {

class AnimationController;
class MeshRenderer;

// Brings one skin model to life from its animation controller's flags: squash and stretch with a
// little hop while it runs, a slump when it is sad, jumps when it cheers; and the face to match
// (scared on the run for a hider, sad in the cage, beaming at a win). A hider also wears a scarf
// in the colour of its place in the team, over whatever skin is chosen.
class CharacterPose : public Component {
  public:
    using Face = ProceduralMeshes::Face;

    Ref<AnimationController> controller;
    std::array<Ref<SceneObject>, ProceduralMeshes::kFaceCount> faces{};
    Ref<MeshRenderer> scarf;
    // A running hider looks scared; a running seeker keeps its calm face.
    bool scaredOnTheRun = false;

    void Update() override;

    void SetScarfColor(const Color& color);
    Face face() const { return shown_; }
    // The colours of the team's places, by roster index.
    static Color TeamColor(int index);

  private:
    void ShowFace(Face face);

    Face shown_ = Face::Calm;
    bool faceSet_ = false;
    float phase_ = 0.0f;
};

}  // namespace peekaboo
