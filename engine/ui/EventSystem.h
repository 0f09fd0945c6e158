#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/math/MathUtil.h"
#include "engine/platform/Input.h"
#include "engine/ui/PointerEvents.h"

namespace peekaboo {

class Canvas;
class Component;
class UiGraphic;

// Routes pointers (touches and the mouse's left button) to the UI, early in every frame after the
// input is sampled. Per pointer: the press goes to the topmost shown raycast target under it (the
// last drawn: highest canvas sortingOrder, then later siblings and children over parents); that
// target's nearest down, drag, up and click handlers at or above it are remembered; motion while
// held is a drag to the remembered drag handler (motion in the frame of the release too, before
// it); the release goes to the remembered up handler, and is a click if the click handler under
// the pointer then is the remembered one. A target inside a non-interactable OpacityGroup takes
// the press but nothing reacts to it. A handler destroyed meanwhile is skipped.
class EventSystem : public EngineSystem {
  public:
    // The system of the current World, created on first use.
    static EventSystem& Get();
    EventSystem();

    SystemOrder Order() const override { return SystemOrder::UiEvents; }
    void EarlyUpdate() override;

    // The topmost raycast target at a screen point, or nullptr.
    UiGraphic* Raycast(const Vec2& screen) const;
    // True while this pointer holds a press that began on a UI target.
    bool IsPointerOverUi(int pointerId) const;

    // Canvases register themselves while enabled. The renderer draws them in this order, lowest
    // sortingOrder first (ties in the order they were enabled).
    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    const std::vector<Canvas*>& CanvasesInDrawOrder() const;

  private:
    struct Press {
        int pointerId = 0;
        bool active = false;
        bool onUi = false;
        Vec2 pressPosition{0.0f};
        Vec2 lastPosition{0.0f};
        Ref<Component> up;
        Ref<Component> drag;
        Ref<Component> click;
    };

    void OnPressed(const PointerState& pointer);
    void OnMoved(const PointerState& pointer);
    void OnReleased(const PointerState& pointer);
    Press* FindPress(int pointerId);
    void CancelVanishedPresses(std::span<const PointerState> pointers);
    void SortCanvases() const;

    mutable std::vector<Canvas*> canvases_;
    mutable bool canvasesSorted_ = true;
    std::array<Press, Input::kMaxPointers> presses_{};
};

}  // namespace peekaboo
