/*
 * Carries out calls on a tween handle by finding the manager, resolving the handle to its state
 * and reading or changing that state. When either step gives null, setters and Kill do nothing and
 * the queries return false or 0. Setters return the handle itself, so calls can be chained even on
 * a tween that has ended.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/tween/TweenManager.h"

namespace peekaboo {

// Every call resolves the handle afresh: the slot may have been reused, or the World replaced.
Tween& Tween::SetEase(Ease ease) {
    TweenManager* m = TweenManager::Find();
    if (auto* s = m ? m->Resolve(*this) : nullptr) {
        s->ease = ease;
        // The last SetEase call wins, whether it gave a named ease or a curve.
        s->useCurve = false;
    }
    return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
    TweenManager* m = TweenManager::Find();
    if (auto* s = m ? m->Resolve(*this) : nullptr) {
        s->curve = curve;
        s->useCurve = true;
    }
    return *this;
}

Tween& Tween::SetLoops(int loops) {
    TweenManager* m = TweenManager::Find();
    // Any negative count is stored as -1, and 0 is raised to 1: -5 becomes -1, 3 stays 3.
    if (auto* s = m ? m->Resolve(*this) : nullptr) s->loops = loops < 0 ? -1 : std::max(1, loops);
    return *this;
}

Tween& Tween::SetUpdate(bool realTime) {
    TweenManager* m = TweenManager::Find();
    if (auto* s = m ? m->Resolve(*this) : nullptr) s->realTime = realTime;
    return *this;
}

Tween& Tween::SetLink(const Object& object) {
    TweenManager* m = TweenManager::Find();
    // Keeps the object's id rather than a pointer to it.
    if (auto* s = m ? m->Resolve(*this) : nullptr) s->link = object.objectId();
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    TweenManager* m = TweenManager::Find();
    // Replaces the earlier callback; only one is held.
    if (auto* s = m ? m->Resolve(*this) : nullptr) s->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    TweenManager* m = TweenManager::Find();
    if (auto* s = m ? m->Resolve(*this) : nullptr) s->onComplete = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    TweenManager* m = TweenManager::Find();
    // Finish gets only the slot number, so a stale handle must be stopped here or it would end
    // whichever tween now uses that slot.
    if (!m || !m->Resolve(*this)) return;
    m->Finish(slot_, complete);
}

bool Tween::IsActive() const {
    const TweenManager* m = TweenManager::Find();
    return m && m->Resolve(*this) != nullptr;
}

float Tween::Elapsed() const {
    const TweenManager* m = TweenManager::Find();
    const auto* s = m ? m->Resolve(*this) : nullptr;
    // A tween that has just begun can also give 0; IsActive tells the two apart.
    return s ? static_cast<float>(s->elapsed) : 0.0f;
}

int Tween::CompletedLoops() const {
    const TweenManager* m = TweenManager::Find();
    const auto* s = m ? m->Resolve(*this) : nullptr;
    return s ? s->completedLoops : 0;
}

}  // namespace peekaboo
