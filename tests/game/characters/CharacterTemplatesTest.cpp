/*
 * Builds characters from the real skin library and audio mixer and checks that the parts gameplay
 * reaches for are present and connected. A template call returns a factory, and running that
 * factory on the scene yields the character. The stored skin number is written to Preferences
 * before this, and the Step afterwards lets the character start and put that skin on. ExpectBody
 * holds the checks that hiders and seekers share.
 */
#include <gtest/gtest.h>

#include "engine/animation/AnimationController.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Preferences.h"
#include "engine/render/MeshHolder.h"
#include "engine/render/ParticleEffect.h"
#include "game/characters/CageEffect.h"
#include "game/characters/CharacterTemplates.h"
#include "game/characters/CharacterTrigger.h"
#include "game/characters/FootStepParticleController.h"
#include "game/characters/Hider.h"
#include "game/characters/MovingEffect.h"
#include "game/characters/Seeker.h"
#include "game/content/SkinLibrary.h"
#include "game/data/ConstManager.h"
#include "game/scenes/GameAudio.h"
#include "support/EngineFixture.h"

namespace peekaboo::testing {
namespace {

class CharacterTemplatesTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        skins = SkinLibrary::LoadFile(SkinLibrary::DefaultPath());
    }

    // The ASSERT checks in here leave just this helper, not the calling test, so the caller's own
    // checks still run after a failure. Comparing the skin count before the loop keeps the
    // indexing into animator within bounds.
    template <typename C>
    static void ExpectBody(const C& character, const char* tag, size_t skinCount,
                           std::initializer_list<const char*> parameters) {
        const SceneObject& body = character.sceneObject();
        EXPECT_EQ(body.tag, tag);
        EXPECT_EQ(body.layer, Layers::kCharacter);
        EXPECT_NE(body.GetComponent<RigidBody>(), nullptr);
        EXPECT_NE(body.GetComponent<CharacterTrigger>(), nullptr);
        const CapsuleCollider* capsule = body.GetComponent<CapsuleCollider>();
        ASSERT_NE(capsule, nullptr);
        EXPECT_FALSE(capsule->isTrigger);
        // The capsule has to belong to the body's own rigid body; attached elsewhere, it would not
        // move and collide as part of this character.
        EXPECT_EQ(capsule->attachedRigidbody(), body.GetComponent<RigidBody>());
        ASSERT_EQ(character.animator.size(), skinCount);
        for (size_t i = 0; i < skinCount; ++i) {
            const AnimationController& controller = *character.animator[i];
            for (const char* p : parameters)
                EXPECT_TRUE(controller.HasParameter(p)) << i << " " << p;
            EXPECT_NE(controller.GetComponent<MeshHolder>()->sharedMesh, nullptr);
            // Each skin is its own model with its own controller.
            if (i > 0) {
                EXPECT_NE(character.animator[i - 1].Get(), &controller);
            }
        }
        EXPECT_NE(body.GetComponent<FootStepParticleController>(), nullptr);
    }

    SkinLibrary skins;
};

TEST_F(CharacterTemplatesTest, SkinLibraryHasEnoughLooksForTheShop) {
    EXPECT_GE(skins.hiders.size(), 6u);
    EXPECT_GE(skins.seekers.size(), 4u);
}

TEST_F(CharacterTemplatesTest, HiderCarriesBodySkinsCageEffectsAndSounds) {
    // Skin 3 is neither the first nor the last of the six or more hider looks, so falling back to
    // the first skin would be noticed.
    Preferences::SetInt(ConstManager::HiderID, 3);
    Ref<Hider> hider = CharacterTemplates::MakeHiderTemplate(skins, *GameAudio::Mixer())(*scene);
    ASSERT_TRUE(hider);
    Step();

    ExpectBody(*hider, "Hider", skins.hiders.size(), {"move", "sad", "win"});
    EXPECT_EQ(hider->idSkin, 3);
    for (size_t i = 0; i < hider->animator.size(); ++i) {
        // Exactly one skin may be visible: index 3 must be active and all others inactive, or two
        // models would be drawn inside each other.
        EXPECT_EQ(hider->animator[i]->sceneObject().ActiveInHierarchy(), i == 3) << i;
    }
    const CageEffect& cage = *hider->cageEffect;
    EXPECT_FALSE(cage.cageMeshObject->activeSelf());
    EXPECT_FALSE(cage.particleText->sceneObject().activeSelf());
    // The loop goes over pointers to the references, so a missing sound fails at the ASSERT before
    // its clip is read.
    for (const Ref<AudioSource>* sound :
         {&cage.audioSourceCaught, &cage.audioSourceRescued, &cage.audioSourceFootStep}) {
        ASSERT_TRUE(*sound);
        EXPECT_GT((*sound)->clip->length(), 0.0f);
    }
    EXPECT_TRUE(cage.particleSmoke && cage.particleRecure);
    EXPECT_TRUE(hider->movingEffect && hider->movingEffect->particleSmoke && hider->particleRewardRescue);
    // Footstep particles start switched off, although the component is already on the body.
    EXPECT_FALSE(hider->GetComponent<FootStepParticleController>()->enabled());

    // The mesh was inactive above, so finding it active in the hierarchy shows that the catch
    // switched it on and that its parents are active too.
    hider->GetCaught();
    EXPECT_TRUE(cage.cageMeshObject->ActiveInHierarchy());
}

TEST_F(CharacterTemplatesTest, SeekerCarriesBodySkinsEyeAndBite) {
    Preferences::SetInt(ConstManager::SeekerID, 1);
    Ref<Seeker> seeker = CharacterTemplates::MakeSeekerTemplate(skins, *GameAudio::Mixer())(*scene);
    ASSERT_TRUE(seeker);
    Step();

    ExpectBody(*seeker, "Seeker", skins.seekers.size(), {"move", "win", "sad", "hit"});
    EXPECT_EQ(seeker->SeekerAnimator(), seeker->animator[1].Get());
    EXPECT_TRUE(seeker->SeekerAnimator()->sceneObject().ActiveInHierarchy());
    EXPECT_FALSE(seeker->animator[0]->sceneObject().ActiveInHierarchy());
    ASSERT_TRUE(seeker->_cameraPos);
    EXPECT_GT(seeker->_cameraPos->transform().position().y, 1.0f);
    // The lose sequence ends at the eye point: in front of every skin's face, with room for the
    // camera's near plane, so the view never shows the inside of the head.
    const Vec3 eye = seeker->_cameraPos->transform().localPosition();
    // All skins are measured, not just the worn one, since the single eye point serves whichever
    // skin is chosen. A face reaching z = 0.3 would need the eye beyond 0.7.
    for (const Ref<AnimationController>& skin : seeker->animator) {
        const MeshHolder* model = skin->sceneObject().GetComponent<MeshHolder>();
        ASSERT_TRUE(model && model->sharedMesh);
        EXPECT_GT(eye.z, model->sharedMesh->bounds().max().z + 0.4f) << skin->sceneObject().name;
    }
    ASSERT_TRUE(seeker->_audioBite);
    EXPECT_GT(seeker->_audioBite->clip->length(), 0.0f);
    EXPECT_TRUE(seeker->particleRewardCatch);
}

TEST_F(CharacterTemplatesTest, StoredSkinPastTheLibraryShowsTheFirstWithAWarning) {
    // The size is one past the last valid index: with four skins, 0 to 3 exist and 4 is stored.
    Preferences::SetInt(ConstManager::SeekerID, static_cast<int>(skins.seekers.size()));
    Ref<Seeker> seeker = CharacterTemplates::MakeSeekerTemplate(skins, *GameAudio::Mixer())(*scene);
    // Capturing starts after the character is built and before the step, so the warning has to
    // come from the step, when the stored number is applied.
    LogCapture log;

    Step();

    EXPECT_EQ(seeker->idSkin, 0);
    EXPECT_TRUE(seeker->animator[0]->sceneObject().ActiveInHierarchy());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Seeker skin"));
}

TEST_F(CharacterTemplatesTest, SoundsPlayThroughTheEffectsGroup) {
    // A local mixer with two groups shows that the group is chosen by name: "Music" is added
    // first, so taking the first group would fail.
    AudioMixer mixer;
    mixer.AddGroup("Music");
    std::shared_ptr<AudioMixerGroup> effects = mixer.AddGroup("Effects");
    Ref<Hider> hider = CharacterTemplates::MakeHiderTemplate(skins, mixer)(*scene);
    Ref<Seeker> seeker = CharacterTemplates::MakeSeekerTemplate(skins, mixer)(*scene);

    // The true argument includes inactive children, so sounds on hidden parts are checked as well.
    for (const AudioSource* source : hider->sceneObject().GetComponentsInChildren<AudioSource>(true)) {
        EXPECT_EQ(source->outputAudioMixerGroup, effects) << source->name();
    }
    EXPECT_EQ(seeker->_audioBite->outputAudioMixerGroup, effects);

    LogCapture log;
    // The returned factory is not run here, so the error has to be logged while the template is
    // being made, before any character exists.
    CharacterTemplates::MakeSeekerTemplate(skins, AudioMixer("Bare"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no Effects group"));
}

}  // namespace
}  // namespace peekaboo::testing
