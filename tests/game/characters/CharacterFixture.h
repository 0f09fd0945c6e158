/*
 * Assembles hiders, a seeker, walls and the player's surroundings from bare components, without
 * the real templates or content. MakeHider and MakeSeeker wire the effect, sound and skin
 * references by hand and enter the character in the shared roster. StartMatch later walks that
 * same roster, so characters have to be made before it is called. Tests then step the engine and
 * read animation flags back through Param.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/animation/AnimationController.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Layers.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/VirtualJoystick.h"
#include "game/camera/CameraController.h"
#include "game/characters/CageEffect.h"
#include "game/characters/CharacterManager.h"
#include "game/characters/Hider.h"
#include "game/characters/MovingEffect.h"
#include "game/characters/Seeker.h"
#include "support/EngineFixture.h"

namespace peekaboo::testing {

// Small stand-ins for the character templates: a hider with its skins, cage, smoke and sounds, a
// seeker with its skins and catch particle, and walls; the roster is filled as the match does.
class CharacterTest : public EngineTest {
  protected:
    // A constant tone at 1000 samples per second, so the length in seconds times 1000 is the
    // sample count: the default 0.5 s gives 500 samples.
    static std::shared_ptr<const AudioClip> Clip(float seconds = 0.5f) {
        return AudioClip::Create("beep", std::vector<float>(static_cast<size_t>(seconds * 1000.0f), 0.1f),
                                 1000);
    }

    SceneObject& Child(SceneObject& parent, const std::string& name) {
        SceneObject& child = Create(name);
        child.transform().SetParent(&parent.transform(), false);
        return child;
    }

    ParticleEffect& Particle(SceneObject& parent, const std::string& name) {
        return Child(parent, name).AddComponent<ParticleEffect>();
    }

    // Each source sits on its own child object, so one body can carry several sounds that play
    // independently.
    AudioSource& Sound(SceneObject& parent, const std::string& name) {
        AudioSource& source = Child(parent, name).AddComponent<AudioSource>();
        source.clip = Clip();
        return source;
    }

    // Works for any character type with an animator list. Skins are appended in order, so "Skin2"
    // is animator[2] when the list starts empty, and an index into the list is the skin number.
    template <typename C>
    void AddSkins(SceneObject& body, C& character, int skins,
                  std::initializer_list<std::string_view> params) {
        for (int i = 0; i < skins; ++i) {
            auto& controller =
                Child(body, "Skin" + std::to_string(i)).AddComponent<AnimationController>(params);
            character.animator.push_back(Ref<AnimationController>(controller));
        }
    }

    // What the player's character plays in, set up as the match does it: a floor, the camera rig
    // and holder, the joystick in the roster, and the first-person hands.
    struct PlayerRig {
        CameraController* rig = nullptr;
        SceneObject* holder = nullptr;
        VirtualJoystick* stick = nullptr;
        ClipPlayer* hands = nullptr;
    };
    // The floor box is 1 unit high and centred at y = -0.5, which puts its top at y = 0, where
    // characters stand. Holder and joystick are entered in the roster; the rig and the hands are
    // just returned, so a test has to connect those itself.
    PlayerRig MakePlayerRig() {
        PlayerRig out;
        MakeWall(Vec3(0.0f, -0.5f, 0.0f), Vec3(60.0f, 1.0f, 60.0f), Layers::kFloor);
        out.rig = &Create("CameraRig").AddComponent<CameraController>();
        out.holder = &Create("CameraHolder");
        out.stick = &Create("Joystick").AddComponent<VirtualJoystick>();
        roster()._cameraParent = Ref<SceneObject>(*out.holder);
        roster().joystick = Ref<VirtualJoystick>(*out.stick);
        out.hands = &Create("Hands").AddComponent<ClipPlayer>();
        return out;
    }

    // The name takes the roster's current size, so the first hider is "Hider0" and names match
    // roster indices as long as none is removed.
    Hider& MakeHider(const Vec3& position, int skins = 1) {
        SceneObject& body = Create("Hider" + std::to_string(roster().hiders.size()));
        body.tag = "Hider";
        body.transform().SetPosition(position);
        Hider& hider = body.AddComponent<Hider>();
        AddSkins(body, hider, skins, {"move", "sad", "win"});
        CageEffect& cage = body.AddComponent<CageEffect>();
        SceneObject& cageMesh = Child(body, "Cage");
        // The cage starts hidden, as before a catch, so a test can tell a caught hider by the mesh
        // becoming active.
        cageMesh.SetActive(false);
        cage.cageMeshObject = Ref<SceneObject>(cageMesh);
        cage.particleSmoke = Ref<ParticleEffect>(Particle(body, "Smoke"));
        cage.particleText = Ref<ParticleEffect>(Particle(body, "Text"));
        cage.particleText->sceneObject().SetActive(false);
        cage.particleRecure = Ref<ParticleEffect>(Particle(body, "Rescued"));
        cage.audioSourceCaught = Ref<AudioSource>(Sound(body, "Caught"));
        cage.audioSourceRescued = Ref<AudioSource>(Sound(body, "Released"));
        cage.audioSourceFootStep = Ref<AudioSource>(Sound(body, "FootStep"));
        hider.cageEffect = Ref<CageEffect>(cage);
        MovingEffect& moving = body.AddComponent<MovingEffect>();
        moving.particleSmoke = Ref<ParticleEffect>(Particle(body, "MoveSmoke"));
        hider.movingEffect = Ref<MovingEffect>(moving);
        hider.particleRewardRescue = Ref<ParticleEffect>(Particle(body, "RescueReward"));
        // Entering the roster is what lets StartMatch reach this hider, and it also advances the
        // number used for the next name.
        roster().hiders.push_back(Ref<Hider>(hider));
        return hider;
    }

    // The roster has a single seeker slot: a second call replaces the reference, while the earlier
    // body stays in the scene. The eye point and bite sound are not set here, so a test that runs
    // the lose sequence has to supply them.
    Seeker& MakeSeeker(const Vec3& position, float yaw = 0.0f, int skins = 1) {
        SceneObject& body = Create("Seeker");
        body.tag = "Seeker";
        body.transform().SetPosition(position);
        body.transform().SetRotation(math::YawRotation(yaw));
        Seeker& seeker = body.AddComponent<Seeker>();
        AddSkins(body, seeker, skins, {"move", "sad", "win", "hit"});
        seeker.particleRewardCatch = Ref<ParticleEffect>(Particle(body, "CatchReward"));
        roster().seeker = Ref<Seeker>(seeker);
        return seeker;
    }

    // The size is the full extent around the center, not half of it: 60 wide at x = 0 covers -30
    // to 30.
    SceneObject& MakeWall(const Vec3& center, const Vec3& size, int layer = Layers::kWall) {
        SceneObject& wall = Create("Wall");
        wall.layer = layer;
        wall.transform().SetPosition(center);
        wall.AddComponent<BoxCollider>().size = size;
        return wall;
    }

    // The match start as the match controller runs it: hiders first, then the seeker.
    void StartMatch() {
        for (auto& hider : roster().hiders)
            hider->StartGame();
        // A match without a seeker is allowed, so tests about hiders alone can use the same start.
        if (roster().seeker) roster().seeker->StartGame();
    }

    static CharacterManager& roster() { return CharacterManager::Instance(); }
    // Reads the flag on the skin currently worn; a flag set on another skin's controller does not
    // show up here.
    static bool Param(const Hider& h, const char* name) { return h.CurrentAnimator()->GetBool(name); }
    static bool Param(const Seeker& s, const char* name) { return s.SeekerAnimator()->GetBool(name); }
};

}  // namespace peekaboo::testing
