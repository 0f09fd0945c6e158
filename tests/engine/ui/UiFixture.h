#pragma once

#include <string>
#include <vector>

#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "support/EngineFixture.h"

namespace peekaboo::testing {

// A portrait screen at the reference size (one pixel a canvas unit) with one canvas, and helpers
// to lay out images by their screen area and to touch the screen with one finger.
class UiTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetSize(1080, 1920);
        canvas = &Create("Canvas").AddComponent<Canvas>();
    }
    void TearDown() override {
        EngineTest::TearDown();
        Screen::Reset();
    }

    // A child of `parent` covering [min, max] of the parent's rectangle (lower-left origin).
    UiRect& AddRect(SceneObject& parent, const std::string& name, Vec2 min, Vec2 max) {
        SceneObject& o = scene->CreateObject(name, &parent);
        auto& r = o.AddComponent<UiRect>();
        r.anchorMin = r.anchorMax = r.pivot = Vec2(0.0f);
        r.anchoredPosition = min;
        r.sizeDelta = max - min;
        return r;
    }
    UiImage& AddImage(SceneObject& parent, const std::string& name, Vec2 min, Vec2 max) {
        return AddRect(parent, name, min, max).sceneObject().AddComponent<UiImage>();
    }
    SceneObject& root() { return canvas->sceneObject(); }

    void Down(Vec2 p, int finger = 0) {
        Input::InjectPointer(finger, PointerAction::Down, p);
        Step();
    }
    void Move(Vec2 p, int finger = 0) {
        Input::InjectPointer(finger, PointerAction::Move, p);
        Step();
    }
    void Up(Vec2 p, int finger = 0) {
        Input::InjectPointer(finger, PointerAction::Up, p);
        Step();
    }
    void Tap(Vec2 p) {
        Down(p);
        Up(p);
    }

    Canvas* canvas = nullptr;
};

}  // namespace peekaboo::testing
