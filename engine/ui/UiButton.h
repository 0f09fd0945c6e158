#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

namespace peekaboo {

// A pressable element: a click (press and release on it) runs onClick. The button is hit through a
// raycast target graphic on its object or below it. `id` is the stable name the automation
// protocol presses it by (e.g. "win.next").
class UiButton : public Component, public IPointerClickHandler {
  public:
    std::string id;
    bool interactable = true;
    std::function<void()> onClick;

    // onClick tied to `owner`: once the owner is destroyed the click does nothing.
    void SetOnClick(std::function<void()> callback, const Object& owner);

    // Shown (active and enabled), interactable here and in every OpacityGroup above, reachable by
    // raycasts (every group blocks them) and with a raycast target graphic. It may still be covered
    // by something on top: EventSystem::Raycast at its centre tells.
    bool IsPressable() const;
    // Runs onClick if the button is pressable; true if it ran.
    bool Click();

    // Pressable buttons of the current World in creation order, and one by id (pressable or not;
    // the first shown one wins over a hidden one).
    static std::vector<UiButton*> FindPressable();
    static UiButton* Find(std::string_view id);

    void OnPointerClick(const PointerEventData& eventData) override;

  private:
    ObjectId owner_;  // empty: the outcome is tied to no object
};

}  // namespace peekaboo
