/*
 * Lays out an element by recursion through the rects above it: size, pivot position and matrix
 * each ask the parent rect first, and a rect without a parent measures against the screen. The
 * local space has its origin at the pivot. Hit tests and screen positions go through the same
 * matrix, inverted when mapping back, so they agree with what is drawn. Nothing is cached, so each
 * query climbs the hierarchy again.
 */
#include "engine/ui/UiRect.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"

namespace peekaboo {

namespace {

Vec2 ScreenSize() {
    return Vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

// The 2D part of a matrix that maps points with z = 0: screen = a * local + t.
struct Affine2 {
    glm::mat2 a{1.0f};
    Vec2 t{0.0f};

    // Takes the x and y parts of the first two columns and of the translation; the third column
    // would only multiply z, which is 0.
    explicit Affine2(const Mat4& m) : a(Vec2(m[0]), Vec2(m[1])), t(Vec2(m[3])) {}
    Vec2 Apply(const Vec2& p) const { return a * p + t; }
    bool Invert(const Vec2& p, Vec2& out) const {
        const float det = glm::determinant(a);
        // A matrix with almost no area has no usable inverse; out is then left untouched.
        if (std::abs(det) < 1e-12f) return false;
        out = glm::inverse(a) * (p - t);
        return true;
    }
};

}  // namespace

void UiRect::StretchToParent() {
    anchorMin = Vec2(0.0f);
    anchorMax = Vec2(1.0f);
    anchoredPosition = Vec2(0.0f);
    sizeDelta = Vec2(0.0f);
}

void UiRect::Place(const Vec2& anchorAndPivot, const Vec2& position, const Vec2& size) {
    anchorMin = anchorAndPivot;
    anchorMax = anchorAndPivot;
    pivot = anchorAndPivot;
    anchoredPosition = position;
    sizeDelta = size;
}

Vec2 UiRect::Size() const {
    const UiRect* parent = ParentRect();
    const Vec2 parentSize = parent ? parent->Size() : ScreenSize();
    // In a parent 1080 wide, anchors 0 and 1 with a sizeDelta of -40 give 1040; equal anchors
    // cancel the parent's share.
    return parentSize * (anchorMax - anchorMin) + sizeDelta;
}

UiArea UiRect::LocalArea() const {
    const Vec2 size = Size();
    UiArea area;
    // Puts the pivot at (0, 0): size (100, 40) with pivot (0.5, 0) spans (-50, 0) to (50, 40).
    area.min = -pivot * size;
    area.max = area.min + size;
    return area;
}

Vec2 UiRect::PivotInParent() const {
    const UiRect* parent = ParentRect();
    const UiArea parentArea = parent ? parent->LocalArea() : UiArea{Vec2(0.0f), ScreenSize()};
    // The anchors' reference point, blended by the pivot, plus the offset.
    const Vec2 anchorPoint = glm::mix(anchorMin, anchorMax, pivot);
    return parentArea.min + parentArea.Size() * anchorPoint + anchoredPosition;
}

Mat4 UiRect::LocalToScreenMatrix() const {
    const UiRect* parent = ParentRect();
    const Mat4 parentMatrix = parent ? parent->LocalToScreenMatrix() : Mat4(1.0f);
    const Transform& t = transform();
    // Points are scaled first, then rotated, then moved. As the pivot is the local origin, the
    // first two leave it in place.
    Mat4 local = glm::translate(Mat4(1.0f), Vec3(PivotInParent(), 0.0f));
    local *= glm::mat4_cast(t.localRotation());
    local = glm::scale(local, t.localScale());
    return parentMatrix * local;
}

Vec2 UiRect::LocalToScreenPoint(const Vec2& local) const {
    return Affine2(LocalToScreenMatrix()).Apply(local);
}

bool UiRect::ScreenToLocalPoint(const Vec2& screen, Vec2& local) const {
    return Affine2(LocalToScreenMatrix()).Invert(screen, local);
}

bool UiRect::ContainsScreenPoint(const Vec2& screen) const {
    Vec2 local;
    // The inversion must come first, as it fills local for the area test.
    return ScreenToLocalPoint(screen, local) && LocalArea().Contains(local);
}

std::array<Vec2, 4> UiRect::ScreenCorners() const {
    const Affine2 m(LocalToScreenMatrix());
    const UiArea a = LocalArea();
    return {m.Apply(a.min), m.Apply(Vec2(a.min.x, a.max.y)), m.Apply(a.max), m.Apply(Vec2(a.max.x, a.min.y))};
}

UiArea UiRect::ScreenArea() const {
    const auto corners = ScreenCorners();
    // Starts from a real corner; starting from zero would stretch the area to the screen's origin.
    UiArea area{corners[0], corners[0]};
    for (const Vec2& c : corners) {
        area.min = glm::min(area.min, c);
        area.max = glm::max(area.max, c);
    }
    return area;
}

Vec2 UiRect::ScreenPosition() const {
    return Affine2(LocalToScreenMatrix()).Apply(Vec2(0.0f));
}

void UiRect::SetScreenPosition(const Vec2& screen) {
    const UiRect* parent = ParentRect();
    Vec2 target = screen;
    // Brings the target into the parent's space. Under a parent squashed flat the position stays
    // as it was; without a parent, that space is already screen pixels.
    if (parent && !Affine2(parent->LocalToScreenMatrix()).Invert(screen, target)) return;
    // Only anchoredPosition moves the pivot, one to one in the parent's space.
    anchoredPosition += target - PivotInParent();
}

UiRect* UiRect::ParentRect() const {
    // Objects without a UiRect are passed over, so their rotation and scale do not affect the
    // layout.
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        if (UiRect* r = t->sceneObject().GetComponent<UiRect>()) return r;
    }
    return nullptr;
}

Canvas* UiRect::GetCanvas() const {
    return sceneObject().GetComponentInParent<Canvas>();
}

}  // namespace peekaboo
