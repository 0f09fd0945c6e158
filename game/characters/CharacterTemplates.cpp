/*
 * Assembles hiders and seekers entirely in code. MakeAssets turns a skin library into meshes and
 * materials once, the returned template holds on to them, and each call of the template builds a
 * new object tree from them. Body makes the root, the helpers hang models, bursts, sounds and
 * footprints under it, and BuildHider or BuildSeeker hands those parts to the components as
 * references. Switching the root on is the last step of both builders, so new parts and references
 * belong before it.
 */
#include "game/characters/CharacterTemplates.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationController.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshHolder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "game/characters/CageEffect.h"
#include "game/characters/CharacterPose.h"
#include "game/characters/CharacterSounds.h"
#include "game/characters/CharacterTrigger.h"
#include "game/characters/FootStepParticleController.h"
#include "game/characters/Hider.h"
#include "game/characters/MovingEffect.h"
#include "game/characters/Seeker.h"
#include "game/content/ProceduralMeshes.h"
#include "game/content/SkinLibrary.h"
#include "game/data/ConstManager.h"

namespace peekaboo {

namespace {

// Where the lose sequence's rush ends: in front of the seeker's face, a little below it, so the face
// fills the view (which still looks up towards the point above the seeker) from outside the model.
const Vec3 kSeekerEye{0.0f, 1.35f, 1.0f};
// The "caught" stars float above the cage.
const Vec3 kCaughtTextHeight{0.0f, 2.3f, 0.0f};

// Everything a character template shares between the characters it builds.
struct CharacterAssets {
    // Entry i here, in bodies, in faces and in scarves belongs to the same skin. AddSkins counts
    // by bodies and indexes the others unchecked, so all four must grow together.
    std::vector<std::string> skinNames;
    std::vector<std::shared_ptr<Mesh>> bodies;
    // Per skin: its faces, one for each expression, and its scarf.
    std::vector<std::array<std::shared_ptr<Mesh>, ProceduralMeshes::kFaceCount>> faces;
    std::vector<std::shared_ptr<Mesh>> scarves;
    std::shared_ptr<Mesh> cage;
    std::shared_ptr<Material> lit;
    std::shared_ptr<Material> sprite;
    std::shared_ptr<Material> cageMaterial;
    // Null when the mixer has no such group; Sound hands it on as it is, and the characters are
    // still built.
    std::shared_ptr<AudioMixerGroup> effects;
};

// Reads the skins and the mixer only during this call, and keeps the library's order, so a skin's
// number in the library is also its model's number on the character.
std::shared_ptr<CharacterAssets> MakeAssets(const std::vector<SkinDescription>& skins,
                                            const AudioMixer& mixer) {
    auto assets = std::make_shared<CharacterAssets>();
    assets->effects = mixer.FindGroup(ConstManager::EffectsGroup);
    if (!assets->effects) {
        Log::Error("The mixer {} has no {} group: the characters' sounds ignore the sound switch",
                   mixer.name(), ConstManager::EffectsGroup);
    }
    for (const SkinDescription& skin : skins) {
        // The model object is named after the skin's controller, or after the skin itself when no
        // controller is given.
        assets->skinNames.push_back(skin.controller.empty() ? skin.name : skin.controller);
        assets->bodies.push_back(ProceduralMeshes::CharacterBody(skin));
        std::array<std::shared_ptr<Mesh>, ProceduralMeshes::kFaceCount> faces;
        for (int f = 0; f < ProceduralMeshes::kFaceCount; ++f)
            faces[static_cast<size_t>(f)] =
                ProceduralMeshes::CharacterFace(skin, static_cast<ProceduralMeshes::Face>(f));
        assets->faces.push_back(std::move(faces));
        assets->scarves.push_back(ProceduralMeshes::CharacterScarf(skin));
    }
    // Sized from CageEffect's own constants, so the bars agree with the radius from which CageSpot
    // derives its keep-out distance.
    assets->cage = ProceduralMeshes::CageBars(CageEffect::kRadius, CageEffect::kHeight, 10);
    assets->lit = Material::Make("Lit");
    assets->sprite = Material::Make("Sprite");
    assets->cageMaterial = Material::Make("Lit", Color(0.55f, 0.58f, 0.62f, 1.0f));
    return assets;
}

// Creates the child in the parent's scene, with `at` measured from the parent, so it follows the
// character.
SceneObject& Child(SceneObject& parent, const std::string& name, const Vec3& at = Vec3(0.0f)) {
    SceneObject& child = parent.scene().CreateObject(name, &parent);
    child.transform().SetLocalPosition(at);
    return child;
}

// Mesh and material are shared pointers, not copies: changing either through one character changes
// it for the others. A look for one object alone goes through a property block, as in
// CharacterPose::SetScarfColor.
void AddModel(SceneObject& object, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) {
    object.AddComponent<MeshHolder>().sharedMesh = std::move(mesh);
    object.AddComponent<MeshRenderer>().SetSharedMaterial(std::move(material));
}

// A one-shot burst of `count` sprites.
ParticleEffect& Burst(SceneObject& parent, const std::string& name, const CharacterAssets& assets, int count,
                      const Color& color, const Vec3& at = Vec3(0.0f, 0.5f, 0.0f)) {
    // Each burst has a child object of its own, so it can be placed and switched on or off without
    // touching the rest of the character.
    ParticleEffect& effect = Child(parent, name, at).AddComponent<ParticleEffect>();
    // The limit equals the burst's size, so the whole burst fits. Raise both together.
    effect.maxParticles = count;
    effect.duration = 0.5f;
    effect.bursts = {ParticleBurst{0.0f, count}};
    effect.startLifetime = 0.6f;
    effect.startSpeed = 2.0f;
    effect.startSize = 0.3f;
    effect.startColor = color;
    effect.endAlpha = 0.0f;
    effect.shapeRadius = 0.3f;
    effect.material = assets.sprite;
    // Comes after maxParticles is set. A caller may still adjust timing and speed on the returned
    // effect, as BuildHider does for the caught stars, but should leave the particle count alone.
    effect.Reserve();
    return effect;
}

// One child per sound, so each source keeps its own clip and loop setting. Only the footsteps ask
// for looping.
AudioSource& Sound(SceneObject& parent, const std::string& name, const CharacterAssets& assets,
                   std::shared_ptr<const AudioClip> clip, bool loop = false) {
    AudioSource& source = Child(parent, name).AddComponent<AudioSource>();
    source.clip = std::move(clip);
    source.loop = loop;
    source.outputAudioMixerGroup = assets.effects;
    return source;
}

// The body every character shares: tag, layer, rigid body marker and capsule.
SceneObject& Body(Scene& scene, const char* tag, float heightFactor) {
    SceneObject& root = scene.CreateObject(tag);
    // Off before the first component is added; otherwise components would wake while their
    // references are still empty.
    root.SetActive(false);
    root.tag = tag;
    root.layer = Layers::kCharacter;
    root.AddComponent<RigidBody>();
    CapsuleCollider& capsule = root.AddComponent<CapsuleCollider>();
    // Only the height scales, while the radius stays the same for both characters. The seeker's
    // factor of 1.2 gives 1.8 * 1.2 = 2.16.
    const float height = CharacterTemplates::kBodyHeight * heightFactor;
    capsule.radius = CharacterTemplates::kBodyRadius;
    capsule.height = height;
    // Half the height up, so the capsule's bottom rests at the root's origin: 0.9 for the hider,
    // 1.08 for the seeker.
    capsule.center = Vec3(0.0f, 0.5f * height, 0.0f);
    root.AddComponent<CharacterTrigger>();
    return root;
}

// Works for any character type with an `animator` list of controller references. The list gets one
// entry per skin, in library order, so a skin number indexes it directly.
template <typename C>
void AddSkins(SceneObject& root, C& character, const CharacterAssets& assets,
              std::initializer_list<std::string_view> parameters, bool hider) {
    for (size_t i = 0; i < assets.bodies.size(); ++i) {
        SceneObject& model = Child(root, assets.skinNames[i]);
        AddModel(model, assets.bodies[i], assets.lit);
        // CharacterPose::Update looks up "move", "sad" and "win" by name, so both builders'
        // parameter lists must contain these three.
        AnimationController& controller = model.AddComponent<AnimationController>(parameters);
        character.animator.push_back(Ref<AnimationController>(controller));
        CharacterPose& pose = model.AddComponent<CharacterPose>();
        // Each pose listens to the controller on its own model, so a flag set on one skin's
        // controller does not pose the others.
        pose.controller = Ref<AnimationController>(controller);
        pose.scaredOnTheRun = hider;
        for (int f = 0; f < ProceduralMeshes::kFaceCount; ++f) {
            SceneObject& face = Child(model, "Face");
            AddModel(face, assets.faces[i][static_cast<size_t>(f)], assets.lit);
            // One face shows until the pose's first Update chooses; the other expressions would
            // otherwise overlap it. The face objects share a name and are told apart by their
            // index in pose.faces.
            face.SetActive(f == 0);
            pose.faces[static_cast<size_t>(f)] = Ref<SceneObject>(face);
        }
        if (hider) {
            // Shown in its team colour once the roster gives the hider its place.
            SceneObject& scarf = Child(model, "Scarf");
            AddModel(scarf, assets.scarves[i], assets.lit);
            pose.scarf = Ref<MeshRenderer>(scarf.GetComponent<MeshRenderer>());
            // SetScarfColor switches it on again, so a hider that is never given a colour shows no
            // scarf.
            scarf.SetActive(false);
        }
        // Start shows the stored skin; until then only the first is worn.
        if (i != 0) model.SetActive(false);
    }
}

// Painted footprints after a paint puddle: flat prints left in the world, fading out.
FootStepParticleController& AddFootprints(SceneObject& root, const CharacterAssets& assets) {
    SceneObject& printsObject = Child(root, "FootPrints");
    ParticleEffect& prints = printsObject.AddComponent<ParticleEffect>();
    // At one print every 0.8 units, 48 prints cover about 38 units of walking.
    prints.maxParticles = 48;
    prints.duration = 1.0f;
    prints.looping = true;
    // In world space the prints stay where they were laid while their parent walks on; with zero
    // start speed they do not drift either.
    prints.simulationSpace = ParticleSpace::World;
    prints.renderMode = ParticleRenderMode::Oriented;
    prints.shape = ParticleShape::Point;
    prints.startSpeed = 0.0f;
    prints.startSize = 0.35f;
    prints.endAlpha = 0.0f;
    prints.material = assets.sprite;
    prints.Reserve();
    printsObject.SetActive(false);
    // The controller sits on the root and not on the prints object, which is switched off here.
    FootStepParticleController& trail = root.AddComponent<FootStepParticleController>();
    trail.particleSystemFootStep = Ref<ParticleEffect>(prints);
    // Off until the character walks out of a puddle.
    trail.SetEnabled(false);
    return trail;
}

Ref<Hider> BuildHider(Scene& scene, const CharacterAssets& assets) {
    SceneObject& root = Body(scene, "Hider", 1.0f);
    Hider& hider = root.AddComponent<Hider>();
    AddSkins(root, hider, assets, {"move", "sad", "win"}, true);

    // The cage, effects and sounds hang from the root, beside the skin models. Under a model they
    // would inherit CharacterPose's squash and hop, and vanish when another skin is shown.
    SceneObject& cageObject = Child(root, "Cage");
    AddModel(cageObject, assets.cage, assets.cageMaterial);
    cageObject.SetActive(false);
    CageEffect& cage = root.AddComponent<CageEffect>();
    cage.cageMeshObject = Ref<SceneObject>(cageObject);
    cage.particleSmoke =
        Ref<ParticleEffect>(Burst(root, "CageSmoke", assets, 16, Color(0.9f, 0.9f, 0.9f, 1.0f)));
    ParticleEffect& text =
        Burst(root, "CaughtText", assets, 6, Color(1.0f, 0.9f, 0.2f, 1.0f), kCaughtTextHeight);
    // Turns the one-shot burst into a repeating one. The 1.2 second cycle is twice the 0.6 second
    // lifetime, so one set of stars has faded before the next appears.
    text.looping = true;
    text.duration = 1.2f;
    text.startSpeed = 0.6f;
    text.sceneObject().SetActive(false);
    cage.particleText = Ref<ParticleEffect>(text);
    cage.particleRecure =
        Ref<ParticleEffect>(Burst(root, "RescueBurst", assets, 20, Color(0.4f, 1.0f, 0.5f, 1.0f)));
    cage.audioSourceCaught = Ref<AudioSource>(Sound(root, "CaughtSound", assets, CharacterSounds::Caught()));
    cage.audioSourceRescued =
        Ref<AudioSource>(Sound(root, "RescuedSound", assets, CharacterSounds::Rescued()));
    cage.audioSourceFootStep =
        Ref<AudioSource>(Sound(root, "FootStepSound", assets, CharacterSounds::FootSteps(), true));
    hider.cageEffect = Ref<CageEffect>(cage);

    MovingEffect& moving = root.AddComponent<MovingEffect>();
    moving.particleSmoke = Ref<ParticleEffect>(
        Burst(root, "MoveSmoke", assets, 8, Color(0.85f, 0.8f, 0.7f, 1.0f), Vec3(0.0f, 0.1f, 0.0f)));
    hider.movingEffect = Ref<MovingEffect>(moving);
    hider.particleRewardRescue =
        Ref<ParticleEffect>(Burst(root, "RescueReward", assets, 12, Color(1.0f, 0.85f, 0.2f, 1.0f)));

    // Only the hider's trail gets this reference; BuildSeeker leaves it empty.
    AddFootprints(root, assets).hider = Ref<Hider>(hider);
    // Must stay last: from here the components wake and may use any reference set above.
    root.SetActive(true);
    return Ref<Hider>(hider);
}

Ref<Seeker> BuildSeeker(Scene& scene, const CharacterAssets& assets) {
    SceneObject& root = Body(scene, "Seeker", 1.2f);
    Seeker& seeker = root.AddComponent<Seeker>();
    // "hit" is the seeker's extra flag; CharacterPose does not read it. The final false leaves out
    // the scarf and keeps the face calm on the run.
    AddSkins(root, seeker, assets, {"move", "win", "sad", "hit"}, false);
    seeker.particleRewardCatch =
        Ref<ParticleEffect>(Burst(root, "CatchReward", assets, 14, Color(1.0f, 0.35f, 0.3f, 1.0f)));
    // A child of the root, so it turns with the seeker but does not bob with the model's pose. One
    // unit ahead puts it outside the 0.4 radius of the body.
    seeker._cameraPos = Ref<SceneObject>(Child(root, "Eye", kSeekerEye));
    seeker._audioBite = Ref<AudioSource>(Sound(root, "BiteSound", assets, CharacterSounds::Bite()));
    AddFootprints(root, assets);
    root.SetActive(true);
    return Ref<Seeker>(seeker);
}

}  // namespace

Template<Hider> CharacterTemplates::MakeHiderTemplate(const SkinLibrary& skins, const AudioMixer& mixer) {
    std::shared_ptr<const CharacterAssets> assets = MakeAssets(skins.hiders, mixer);
    // The lambda holds the assets by shared pointer, so they live as long as any copy of the
    // template does, while the library and the mixer are not captured. Six calls make six hiders
    // around one set of meshes.
    return [assets](Scene& scene) { return BuildHider(scene, *assets); };
}

Template<Seeker> CharacterTemplates::MakeSeekerTemplate(const SkinLibrary& skins, const AudioMixer& mixer) {
    // A separate set from the hiders' one, made from the seeker skins, so nothing made by
    // MakeAssets is shared between the two kinds.
    std::shared_ptr<const CharacterAssets> assets = MakeAssets(skins.seekers, mixer);
    return [assets](Scene& scene) { return BuildSeeker(scene, *assets); };
}

}  // namespace peekaboo
