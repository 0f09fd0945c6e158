#include "game/screens/ToastView.h"

#include "engine/ui/UiText.h"
#include "game/screens/ToastMessage.h"

namespace peekaboo {

void ToastView::Update() {
    // The platform shows its own toasts where it has them.
    const std::string* notice = ToastMessage::HasPlatformToast() ? nullptr : ToastMessage::CurrentText();
    const bool shown = notice != nullptr;
    if (panel && panel->activeSelf() != shown) panel->SetActive(shown);
    if (notice && text && text->text != *notice) text->text = *notice;
}

}  // namespace peekaboo
