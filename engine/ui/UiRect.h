#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/math/MathUtil.h"

namespace peekaboo {

class Canvas;

// An axis-aligned rectangle given by its corners.
struct UiArea {
    Vec2 min{0.0f};
    Vec2 max{0.0f};

    Vec2 Size() const { return max - min; }
    Vec2 Center() const { return (min + max) * 0.5f; }
    bool Contains(const Vec2& p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

// The rectangle of a user-interface element, laid out inside the nearest UiRect above it (the
// Canvas at the top). Units are canvas units (the 1080 x 1920 reference canvas); y grows upward.
//
// The anchors are fractions of the parent's rectangle; with both anchors at one point the size is
// sizeDelta, with anchors apart the element stretches and sizeDelta is added to the stretched size.
// The pivot is a fraction of the element's own rectangle: it sits at the anchors' reference point
// (the anchors blended by the pivot) plus anchoredPosition, and is the centre of rotation and
// scale. Rotation and scale are the object's Transform local rotation and scale, so transform
// tweens turn and grow UI elements; the Transform's position is not used for layout.
//
// Everything is computed from the current fields when asked, so a change shows at once.
class UiRect : public Component {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0.0f, 0.0f};
    Vec2 sizeDelta{100.0f, 100.0f};

    // Fills the parent exactly.
    void StretchToParent();
    // Anchors and pivot at one point of the parent (e.g. (0.5, 1) for top centre), with a size.
    void Place(const Vec2& anchorAndPivot, const Vec2& position, const Vec2& size);

    // Own size and rectangle around the pivot, in canvas units.
    virtual Vec2 Size() const;
    UiArea LocalArea() const;

    // Maps points of LocalArea (z = 0) to screen pixels.
    virtual Mat4 LocalToScreenMatrix() const;
    Vec2 LocalToScreenPoint(const Vec2& local) const;
    // False when the element is squashed flat (scale 0) and no point maps back.
    bool ScreenToLocalPoint(const Vec2& screen, Vec2& local) const;
    bool ContainsScreenPoint(const Vec2& screen) const;

    // Corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec2, 4> ScreenCorners() const;
    // Smallest screen rectangle holding the corners.
    UiArea ScreenArea() const;
    // The pivot in screen pixels; setting it changes anchoredPosition.
    Vec2 ScreenPosition() const;
    void SetScreenPosition(const Vec2& screen);

    // The nearest UiRect above this one (nullptr at the top), and the Canvas at the top.
    UiRect* ParentRect() const;
    Canvas* GetCanvas() const;

  private:
    // The pivot in the parent's local space (screen pixels at the top).
    Vec2 PivotInParent() const;
};

}  // namespace peekaboo
