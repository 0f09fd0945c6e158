#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace peekaboo {

// A short system notice, the way Android shows a toast. Off the phone there is no system to ask,
// so the notice is kept here for its short lifetime (read by the snapshot and drawn by the screens)
// and written to the log.
class ToastMessage {
  public:
    // Android's LENGTH_SHORT.
    static constexpr double kShortSeconds = 2.0;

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
};

}  // namespace peekaboo
