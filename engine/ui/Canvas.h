#pragma once

#include "engine/core/ComponentTypes.h"
#include "engine/math/MathUtil.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiRect.h"

namespace peekaboo {

// The root of a screen overlay, on a root scene object. Its rectangle is the whole screen measured
// in canvas units: the reference resolution scaled to fit, matching the screen's width, its
// height, or a blend (matchWidthOrHeight 0 = width, 1 = height, geometric in between). Elements are
// drawn in hierarchy order: children over their parent, later siblings over earlier ones. Canvases
// with a higher sortingOrder are drawn over (and hit before) lower ones.
class Canvas : public UiRect {
  public:
    Vec2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.0f;
    int sortingOrder = 0;

    // Screen pixels per canvas unit.
    float ScaleFactor() const;

    Vec2 Size() const override;
    Mat4 LocalToScreenMatrix() const override;

    // Calls visit(graphic) for every shown graphic in draw order, back to front. A hidden object is
    // skipped with everything below it, a disabled graphic on its own.
    template <typename F>
    void VisitInDrawOrder(F&& visit) const {
        Visit(sceneObject(), visit);
    }

    void OnEnable() override;
    void OnDisable() override;

  private:
    template <typename F>
    static void Visit(const SceneObject& object, F& visit) {
        if (!object.activeSelf()) return;
        for (const auto& c : object.components()) {
            if (auto* g = ComponentTypes::Cast<UiGraphic>(*c); g && g->IsAlive() && g->enabled()) visit(*g);
        }
        for (const Transform* child : object.transform().children())
            Visit(child->sceneObject(), visit);
    }
};

}  // namespace peekaboo
