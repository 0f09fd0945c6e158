#include "game/screens/ToastMessage.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace peekaboo {

void ToastMessage::Show(std::string_view msg) {
    text_ = msg;
    shownAt_ = Time::unscaledTime;
    shown_ = true;
    Log::Info("Toast: {}", msg);
    if (platformToast_) platformToast_(msg);
}

const std::string* ToastMessage::CurrentText() {
    // A new run restarts the clock; a toast from before it is gone too.
    if (!shown_ || Time::unscaledTime < shownAt_ || Time::unscaledTime - shownAt_ >= kShortSeconds)
        return nullptr;
    return &text_;
}

std::optional<std::string> ToastMessage::Current() {
    const std::string* text = CurrentText();
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

void ToastMessage::Clear() {
    shown_ = false;
    text_.clear();
}

}  // namespace peekaboo
