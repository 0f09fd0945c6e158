/*
 * Turns a tap into two injected pointer events spread over two calls: Tap sends the press and
 * Update sends the release. The down flag links them and refuses a second tap until the first is
 * lifted.
 */
#include "game/autoplay/ButtonTapper.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiRect.h"

namespace peekaboo {

bool ButtonTapper::IsReachable(UiButton& button) {
    if (!button.IsPressable()) return false;
    UiRect* rect = button.GetComponent<UiRect>();
    if (!rect) return false;
    UiGraphic* hit = EventSystem::Get().Raycast(rect->ScreenArea().Center());
    // A hit on a graphic nested under the button, such as its label, counts as the button.
    return hit && hit->transform().IsChildOf(button.transform());
}

UiButton* ButtonTapper::FindReachable(std::string_view id) {
    UiButton* button = UiButton::Find(id);
    return button && IsReachable(*button) ? button : nullptr;
}

bool ButtonTapper::Tap(UiButton& button) {
    if (down_) return false;
    UiRect* rect = button.GetComponent<UiRect>();
    if (!rect) return false;
    // The point is kept so the release lands where the press did, even if the button moves in
    // between.
    position_ = rect->ScreenArea().Center();
    Input::InjectPointer(finger_, PointerAction::Down, position_);
    down_ = true;
    return true;
}

// Running this before Tap in a frame keeps press and release in different frames.
void ButtonTapper::Update() {
    if (!down_) return;
    Input::InjectPointer(finger_, PointerAction::Up, position_);
    down_ = false;
}

}  // namespace peekaboo
