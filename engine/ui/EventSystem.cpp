/*
 * Turns the frame's pointer states into calls on UI handlers. EarlyUpdate first drops presses
 * whose pointer is gone, then feeds each pointer through OnPressed, OnMoved and OnReleased.
 * OnPressed raycasts the registered canvases, climbs from the hit to the nearest handlers and
 * stores them in a Press slot; the later steps work from that slot and check each stored handler
 * again before calling it. The canvas list is shared with drawing through CanvasesInDrawOrder, and
 * Raycast walks it backwards so that hits agree with what is seen on top.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/ComponentTypes.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiRect.h"

namespace peekaboo {

namespace {

// Looks at this one object only. HitInTree asks again at each level on its way down, so one
// enabled group that does not block takes its whole subtree out of the search.
bool BlocksRaycasts(const SceneObject& object) {
    for (const auto& c : object.components()) {
        const auto* g = ComponentTypes::Cast<const OpacityGroup>(*c);
        if (g && g->IsAlive() && g->enabled() && !g->blocksRaycasts) return false;
    }
    return true;
}

// Topmost first: children over their parent, later siblings over earlier ones.
UiGraphic* HitInTree(const SceneObject& object, const Vec2& screen) {
    if (!object.activeSelf() || !BlocksRaycasts(object)) return nullptr;
    const auto& children = object.transform().children();
    // Reverse order, and children before the object's own graphics, mirrors the draw order: what
    // is drawn last is tested first.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (UiGraphic* hit = HitInTree((*it)->sceneObject(), screen)) return hit;
    }
    for (const auto& c : object.components()) {
        auto* g = ComponentTypes::Cast<UiGraphic>(*c);
        if (!g || !g->IsAlive() || !g->enabled() || !g->raycastTarget) continue;
        // A graphic without a rect has no area to test, so it cannot be hit.
        const UiRect* rect = g->rect();
        if (rect && rect->ContainsScreenPoint(screen)) return g;
    }
    return nullptr;
}

// The nearest shown component implementing H at or above the hit target.
template <typename H>
Component* FindHandler(const SceneObject& from) {
    // The climb starts at the object itself. A disabled handler is passed over, so the event
    // bubbles on to the next one above.
    for (const Transform* t = &from.transform(); t; t = t->parent()) {
        for (const auto& c : t->sceneObject().components()) {
            if (c->IsAlive() && c->isActiveAndEnabled() && ComponentTypes::Cast<H>(*c)) return c.get();
        }
    }
    return nullptr;
}

// Checks a handler remembered at press time just before use. One that was destroyed or disabled
// since gives null, and no replacement is looked up.
template <typename H>
H* Live(const Ref<Component>& handler) {
    Component* c = handler.Get();
    return c && c->isActiveAndEnabled() ? ComponentTypes::Cast<H>(*c) : nullptr;
}

}  // namespace

EventSystem& EventSystem::Get() {
    return World::Get().GetSystem<EventSystem>();
}

EventSystem::EventSystem() {
    canvases_.reserve(8);
    // Input must exist before this system, so it samples the frame's input first.
    Input::Pointers();
}

// The list holds plain pointers, so a canvas must unregister before it goes away; Canvas does both
// from OnEnable and OnDisable. A repeated registration is ignored, which keeps a canvas from being
// listed twice.
void EventSystem::Register(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) != canvases_.end()) return;
    canvases_.push_back(&canvas);
    canvasesSorted_ = false;
}

void EventSystem::Unregister(Canvas& canvas) {
    // Removing an entry cannot disturb the order of the rest, so the sorted flag stays as it is.
    std::erase(canvases_, &canvas);
}

void EventSystem::SortCanvases() const {
    if (canvasesSorted_) return;
    // Stable, so canvases with equal sortingOrder keep their relative order: 5, 0, 5 becomes 0, 5,
    // 5 with the two fives unswapped.
    std::stable_sort(canvases_.begin(), canvases_.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    canvasesSorted_ = true;
}

const std::vector<Canvas*>& EventSystem::CanvasesInDrawOrder() const {
    // sortingOrder may change at any time; re-checking is cheap for a handful of canvases.
    canvasesSorted_ = canvasesSorted_ && std::is_sorted(canvases_.begin(), canvases_.end(),
                                                        [](const Canvas* a, const Canvas* b) {
                                                            return a->sortingOrder < b->sortingOrder;
                                                        });
    SortCanvases();
    return canvases_;
}

UiGraphic* EventSystem::Raycast(const Vec2& screen) const {
    const auto& canvases = CanvasesInDrawOrder();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        const Canvas* canvas = *it;
        if (!canvas->IsAlive() || !canvas->isActiveAndEnabled()) continue;
        if (UiGraphic* hit = HitInTree(canvas->sceneObject(), screen)) return hit;
    }
    return nullptr;
}

// Answers from where the press began, not from where the pointer is now: dragging off the UI keeps
// it true, and a pointer that is merely hovering gives false.
bool EventSystem::IsPointerOverUi(int pointerId) const {
    for (const Press& p : presses_) {
        if (p.active && p.pointerId == pointerId) return p.onUi;
    }
    return false;
}

void EventSystem::EarlyUpdate() {
    const std::span<const PointerState> pointers = Input::Pointers();
    // Runs before new presses are taken, so that abandoned slots are available to them.
    CancelVanishedPresses(pointers);
    for (const PointerState& pointer : pointers) {
        // Press, move, release in this order lets a tap that starts and ends within one frame
        // still produce its down, up and click.
        if (pointer.pressedThisFrame) OnPressed(pointer);
        OnMoved(pointer);
        if (pointer.releasedThisFrame) OnReleased(pointer);
    }
}

void EventSystem::CancelVanishedPresses(std::span<const PointerState> pointers) {
    for (Press& press : presses_) {
        if (!press.active) continue;
        const bool present = std::any_of(pointers.begin(), pointers.end(),
                                         [&](const PointerState& p) { return p.id == press.pointerId; });
        // The press ends without an up or click call.
        if (!present) press = Press{};
    }
}

EventSystem::Press* EventSystem::FindPress(int pointerId) {
    for (Press& p : presses_) {
        if (p.active && p.pointerId == pointerId) return &p;
    }
    return nullptr;
}

void EventSystem::OnPressed(const PointerState& pointer) {
    Press* press = FindPress(pointer.id);
    if (!press) {
        for (Press& p : presses_) {
            if (!p.active) {
                press = &p;
                break;
            }
        }
    }
    // With every slot taken the press is ignored; its later moves and release then find no press
    // and do nothing.
    if (!press) return;
    *press = Press{};
    press->active = true;
    press->pointerId = pointer.id;
    press->pressPosition = pointer.pressPosition;
    press->lastPosition = pointer.pressPosition;

    const UiGraphic* hit = Raycast(pointer.pressPosition);
    if (!hit) return;
    // Set before the group check, so a press on a locked element still counts as being on the UI.
    press->onUi = true;
    const SceneObject& target = hit->sceneObject();
    // A locked group swallows the press: nothing beneath gets it, and nothing in it reacts.
    if (!OpacityGroup::Resolve(target).interactable) return;
    Component* down = FindHandler<IPointerDownHandler>(target);
    // The remaining handlers are stored before OnPointerDown runs, so whatever that call changes
    // in the hierarchy does not alter who was chosen for this press.
    press->drag = FindHandler<IDragHandler>(target);
    press->up = FindHandler<IPointerUpHandler>(target);
    press->click = FindHandler<IPointerClickHandler>(target);
    if (down) {
        PointerEventData data;
        data.pointerId = pointer.id;
        data.position = pointer.pressPosition;
        data.pressPosition = pointer.pressPosition;
        ComponentTypes::Cast<IPointerDownHandler>(*down)->OnPointerDown(data);
    }
}

void EventSystem::OnMoved(const PointerState& pointer) {
    Press* press = FindPress(pointer.id);
    if (!press || pointer.position == press->lastPosition) return;
    PointerEventData data;
    data.pointerId = pointer.id;
    data.position = pointer.position;
    data.delta = pointer.position - press->lastPosition;
    data.pressPosition = press->pressPosition;
    // Updated even when there is no drag handler, and before the call. Moving from x = 100 to 110
    // and then 130 reports deltas of 10 and 20.
    press->lastPosition = pointer.position;
    if (auto* drag = Live<IDragHandler>(press->drag)) drag->OnDrag(data);
}

void EventSystem::OnReleased(const PointerState& pointer) {
    Press* press = FindPress(pointer.id);
    if (!press) return;
    // Handlers may press again or destroy things; work from a copy and free the slot first.
    const Press done = *press;
    *press = Press{};
    PointerEventData data;
    data.pointerId = pointer.id;
    data.position = pointer.position;
    data.pressPosition = done.pressPosition;
    if (auto* up = Live<IPointerUpHandler>(done.up)) up->OnPointerUp(data);
    // Looked up only after OnPointerUp has run, so a click handler which that call disabled or
    // destroyed gets no click.
    auto* click = Live<IPointerClickHandler>(done.click);
    if (!click) return;
    const UiGraphic* hit = Raycast(pointer.position);
    if (!hit || !OpacityGroup::Resolve(hit->sceneObject()).interactable) return;
    // Compares handlers rather than graphics: pressing a button's icon and releasing on its label
    // is still a click, because both lead up to the same component.
    if (FindHandler<IPointerClickHandler>(hit->sceneObject()) == done.click.Get())
        click->OnPointerClick(data);
}

}  // namespace peekaboo
