#pragma once

#include "engine/math/MathUtil.h"
#include "engine/render/Color.h"

namespace peekaboo {

// How a button looks: its face and its label.
struct ButtonStyle {
    Color face{1.0f, 1.0f, 1.0f, 1.0f};
    Color label{1.0f, 1.0f, 1.0f, 1.0f};
    // Label height as a share of the button's height.
    float labelScale = 0.45f;
};

// The look every screen shares: where things hang on their parent, the colours, the type sizes and
// the button styles. A screen builder takes its values from here, so the screens stay one family.
struct UiTheme {
    // Anchor points of a parent rectangle.
    static inline const Vec2 kCenter{0.5f, 0.5f};
    static inline const Vec2 kTop{0.5f, 1.0f};
    static inline const Vec2 kBottom{0.5f, 0.0f};
    static inline const Vec2 kLeft{0.0f, 0.5f};
    static inline const Vec2 kRight{1.0f, 0.5f};
    static inline const Vec2 kTopLeft{0.0f, 1.0f};
    static inline const Vec2 kTopRight{1.0f, 1.0f};
    static inline const Vec2 kBottomLeft{0.0f, 0.0f};

    // Palette.
    static inline const Color kClear{0.0f, 0.0f, 0.0f, 0.0f};
    static inline const Color kShade{0.05f, 0.05f, 0.12f, 0.72f};
    static inline const Color kCard{0.16f, 0.18f, 0.32f, 0.94f};
    // The same, solid: a panel that pauses the game hides it well.
    static inline const Color kSolidCard{0.16f, 0.18f, 0.32f, 1.0f};
    static inline const Color kCardInset{0.24f, 0.27f, 0.44f, 1.0f};
    static inline const Color kText{1.0f, 1.0f, 1.0f, 1.0f};
    static inline const Color kDimText{0.72f, 0.75f, 0.86f, 1.0f};
    static inline const Color kGold{1.0f, 0.84f, 0.2f, 1.0f};
    static inline const Color kHideColor{0.18f, 0.62f, 0.98f, 1.0f};
    static inline const Color kSeekColor{0.95f, 0.32f, 0.3f, 1.0f};
    static inline const Color kGoColor{0.24f, 0.78f, 0.36f, 1.0f};
    static inline const Color kAdColor{0.98f, 0.6f, 0.12f, 1.0f};
    static inline const Color kPlainColor{0.4f, 0.44f, 0.6f, 1.0f};
    static inline const Color kOffColor{0.3f, 0.32f, 0.4f, 1.0f};
    static inline const Color kMarkIdle{0.55f, 0.58f, 0.66f, 1.0f};
    static inline const Color kNotNeeded{0.08f, 0.08f, 0.1f, 0.7f};
    static inline const Color kBarBack{0.1f, 0.1f, 0.16f, 0.8f};
    // Behind light text over the sky.
    static inline const Color kReadingBack{0.05f, 0.05f, 0.12f, 0.75f};
    static inline const Color kStickBack{0.05f, 0.05f, 0.12f, 0.35f};
    // Over the view while the player's seeker counts.
    static inline const Color kCountdownDim{0.02f, 0.02f, 0.08f, 0.62f};
    // The rim and shadow of text over the 3D view.
    static inline const Color kTextRim{0.04f, 0.05f, 0.12f, 0.9f};
    static inline const Color kTextShadow{0.0f, 0.0f, 0.05f, 0.45f};
    static inline const Color kStarEmpty{0.32f, 0.34f, 0.46f, 1.0f};

    // Type sizes, canvas units.
    static constexpr float kHugeFont = 320.0f;
    static constexpr float kTitleFont = 110.0f;
    static constexpr float kHeadingFont = 96.0f;
    static constexpr float kLargeFont = 80.0f;
    static constexpr float kBodyFont = 56.0f;
    static constexpr float kSmallFont = 46.0f;
    static constexpr float kTinyFont = 32.0f;

    // Button styles.
    static inline const ButtonStyle kHideButton{kHideColor};
    static inline const ButtonStyle kSeekButton{kSeekColor};
    static inline const ButtonStyle kGoButton{kGoColor};
    static inline const ButtonStyle kAdButton{kAdColor};
    static inline const ButtonStyle kPlainButton{kPlainColor};
    // A flat, see-through face with a pale label: tabs, cells and close crosses.
    static inline const ButtonStyle kQuietButton{Color{1.0f, 1.0f, 1.0f, 0.0f}, kText};
};

}  // namespace peekaboo
