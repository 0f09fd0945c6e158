#include "game/screens/ToastView.h"

#include "engine/ui/UiText.h"
#include "game/screens/ToastMessage.h"

namespace peekaboo {

void ToastView::Update() {
    const std::string* notice = ToastMessage::CurrentText();
    const bool shown = notice != nullptr;
    if (panel && panel->activeSelf() != shown) panel->SetActive(shown);
    if (notice && text && text->text != *notice) text->text = *notice;
}

}  // namespace peekaboo
