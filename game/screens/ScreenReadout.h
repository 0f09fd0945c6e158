#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace peekaboo {

// What the screens show, read without touching them: for readers outside the game (the
// automation snapshot). A new screen is reported by adding it here, beside the views.
struct ScreenReadout {
    bool start = false;
    // The in-match display's top bar, up from the match start to its end.
    bool play = false;
    bool win = false;
    bool lose = false;
    bool rate = false;
    bool shop = false;
    bool settings = false;
    bool tutorial = false;
    // The tutorial's page while it is open ("hide" or "seek").
    const char* tutorialPage = nullptr;
    std::optional<std::string> toast;
    // The texts readers name ("start.level", ...), in a fixed order; no value where the screen or
    // its text is missing.
    std::vector<std::pair<const char*, std::optional<std::string>>> texts;

    // The rating prompt's stars, while it is open.
    std::optional<int> rateStars;

    struct Shop {
        bool hiderTab = true;
        int viewed = 0;
        int hiderSkins = 0;
        int seekerSkins = 0;
        bool buy = false;
        bool video = false;
        bool select = false;
        bool selected = false;
    };
    // The shop, while it is open.
    std::optional<Shop> shopShown;

    // The screens of the loaded scene, or all false when it has none.
    static ScreenReadout Read();
};

}  // namespace peekaboo
