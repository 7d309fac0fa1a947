#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiImage.h"
#include "tests/support/HeadlessScene.h"

namespace uitest {

/// A headless scene with one canvas, and helpers that place rectangles by their design-space centre.
class UiScene : public testsupport::HeadlessScene {
protected:
    void SetUp() override {
        HeadlessScene::SetUp();
        canvas = &NewCanvas("Canvas", 0);
    }

    engine::Canvas& NewCanvas(const char* name, int sortingOrder) {
        auto& go = scene().CreateUIObject(name);
        auto& c = go.AddComponent<engine::Canvas>();
        c.SetSortingOrder(sortingOrder);
        return c;
    }

    /// A UI object whose rectangle is centred at `center` (design pixels) with `size`, under `parent`
    /// (the canvas when null). Its parent must itself sit with its bottom-left corner at the design origin
    /// for `center` to be a design position; children of a placed rectangle are placed from its bottom-left.
    engine::GameObject& Place(const char* name, engine::Vector2 center, engine::Vector2 size,
                             engine::Transform* parent = nullptr) {
        auto& go = scene().CreateUIObject(name, parent ? parent : &canvas->transform());
        auto* rt = go.rectTransform();
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0.5f, 0.5f});
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(center);
        return go;
    }
    /// As Place, with a white box image (a raycast target).
    engine::UiImage& Box(const char* name, engine::Vector2 center, engine::Vector2 size,
                         engine::Transform* parent = nullptr) {
        return Place(name, center, size, parent).AddComponent<engine::UiImage>();
    }

    void Tap(engine::Vector2 p) {
        engine::Input::QueueTap(p);
        Frames(2);
    }
    void Down(engine::Vector2 p) {
        engine::Input::QueuePointer(engine::PointerPhase::Down, p);
        Frames(1);
    }
    void MoveTo(engine::Vector2 p) {
        engine::Input::QueuePointer(engine::PointerPhase::Move, p);
        Frames(1);
    }
    void Up(engine::Vector2 p) {
        engine::Input::QueuePointer(engine::PointerPhase::Up, p);
        Frames(1);
    }

    engine::Canvas* canvas = nullptr;
};

}  // namespace uitest
