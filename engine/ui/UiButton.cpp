/*
 * Runs a button's onClick callback, either from a pointer click routed by the EventSystem or from
 * code through Click. IsPressable gathers the conditions a real pointer would have to meet, and
 * Click and FindPressable rely on it. Both click paths stop if the object registered as the
 * callback's owner has been destroyed.
 */
#include "engine/ui/UiButton.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/UiGraphic.h"

namespace peekaboo {

namespace {

// A shown raycast target at or below `object`, whose pointers would bubble up to it.
bool HasRaycastTarget(const SceneObject& object) {
    // A hidden object rules out its whole subtree, as it does in the pointer search.
    if (!object.activeSelf()) return false;
    for (const auto& c : object.components()) {
        const auto* g = ComponentTypes::Cast<const UiGraphic>(*c);
        if (g && g->IsAlive() && g->enabled() && g->raycastTarget && g->rect()) return true;
    }
    for (const Transform* child : object.transform().children()) {
        if (HasRaycastTarget(child->sceneObject())) return true;
    }
    return false;
}

}  // namespace

void UiButton::SetOnClick(std::function<void()> callback, const Object& owner) {
    onClick = std::move(callback);
    // Only the owner's id is kept, so its destruction can be noticed later and the callback is
    // then no longer run.
    owner_ = owner.objectId();
}

bool UiButton::IsPressable() const {
    if (!IsAlive() || !isActiveAndEnabled() || !interactable) return false;
    const Canvas* canvas = sceneObject().GetComponentInParent<Canvas>();
    if (!canvas || !canvas->isActiveAndEnabled()) return false;
    const OpacityGroup::Effect group = OpacityGroup::Resolve(sceneObject());
    // Both flags matter: a locked group swallows the press, and a group that does not block lets
    // it pass through to what lies beneath.
    return group.interactable && group.blocksRaycasts && HasRaycastTarget(sceneObject());
}

bool UiButton::Click() {
    if (!IsPressable()) return false;
    if (!owner_.IsEmpty() && !owner_.IsAlive()) return false;
    // The outcome may destroy this button or give it a new outcome; run a copy.
    if (auto callback = onClick) callback();
    // Also true when no callback is set: the result says the click was accepted.
    return true;
}

std::vector<UiButton*> UiButton::FindPressable() {
    std::vector<UiButton*> out;
    World* world = World::Current();
    if (!world) return out;
    for (UiButton* b : world->FindObjectsOfType<UiButton>()) {
        if (b->IsPressable()) out.push_back(b);
    }
    return out;
}

UiButton* UiButton::Find(std::string_view id) {
    World* world = World::Current();
    if (!world) return nullptr;
    UiButton* hidden = nullptr;
    for (UiButton* b : world->FindObjectsOfType<UiButton>(true)) {
        if (b->id != id) continue;
        // Several buttons may share an id. The first active one wins, and the first inactive one
        // is returned only if none is active.
        if (b->isActiveAndEnabled()) return b;
        if (!hidden) hidden = b;
    }
    return hidden;
}

void UiButton::OnPointerClick(const PointerEventData& /*eventData*/) {
    // Checks less than Click does, since the EventSystem has just raycast to this button and
    // tested the groups above the hit.
    if (!interactable || !isActiveAndEnabled()) return;
    if (!owner_.IsEmpty() && !owner_.IsAlive()) return;
    if (auto callback = onClick) callback();
}

}  // namespace peekaboo
