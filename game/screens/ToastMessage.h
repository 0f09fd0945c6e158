#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/RunState.h"

namespace peekaboo {

// A short system notice, the way Android shows a toast. The notice is kept here for its short
// lifetime (read by the snapshot) and written to the log. Where the platform has toasts of its own
// (Android), its layer hands in the function that shows one and the game's own toast view stays
// hidden; elsewhere that view draws the notice.
class ToastMessage {
  public:
    // Android's LENGTH_SHORT.
    static constexpr double kShortSeconds = 2.0;

    using PlatformToast = void (*)(std::string_view msg);
    // None: the game draws its own toasts.
    static void SetPlatformToast(PlatformToast show) { platformToast_ = show; }
    static bool HasPlatformToast() { return platformToast_ != nullptr; }

    static void Show(std::string_view msg);
    // The notice on screen now, if any; a toast lives in real time, like the system's.
    static std::optional<std::string> Current();
    // The same without a copy, for per-frame readers; null when nothing is shown.
    static const std::string* CurrentText();
    static void Clear();

  private:
    static inline std::string text_;
    static inline double shownAt_ = 0.0;
    static inline bool shown_ = false;
    static inline PlatformToast platformToast_ = nullptr;
};

// No toast is left over from an earlier run.
inline const RunState::Entry kToastMessageRunState{"ToastMessage", [] { ToastMessage::Clear(); }};

}  // namespace peekaboo
