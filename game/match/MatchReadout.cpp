/*
 * Finds the match's GameFlow and reads through it and the character roster on each call. The
 * results point into the live match and nothing is copied, so take a fresh readout instead of
 * keeping one.
 */
#include "game/match/MatchReadout.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/characters/CharacterManager.h"
#include "game/match/GameFlow.h"
#include "game/match/LevelController.h"

namespace peekaboo {

namespace {
// Returned by reference, so it must outlive the call.
const std::vector<Ref<Hider>> kNoHiders;
}  // namespace

MatchReadout MatchReadout::Current() {
    MatchReadout readout;
    readout.flow_ = World::Get().FindObjectOfType<GameFlow>(true);
    return readout;
}

const MatchState& MatchReadout::state() const {
    return flow_->state;
}

const Transform* MatchReadout::camera() const {
    return flow_ && flow_->gameCamera ? &flow_->gameCamera->transform() : nullptr;
}

const LevelController* MatchReadout::level() const {
    return flow_ ? flow_->state.levelInstance.Get() : nullptr;
}

// Comes from the roster, not from flow_, so it does not depend on the readout holding a match.
const Seeker* MatchReadout::seeker() const {
    if (!CharacterManager::IsInstanceExisting()) return nullptr;
    return CharacterManager::Instance().seeker.Get();
}

const std::vector<Ref<Hider>>& MatchReadout::hiders() const {
    if (!CharacterManager::IsInstanceExisting()) return kNoHiders;
    return CharacterManager::Instance().hiders;
}

}  // namespace peekaboo
