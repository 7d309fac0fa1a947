#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace engine;

namespace {

using UiControls = uitest::UiScene;

Vector2 WorldTop(const RectTransform& rt) {
    Vector3 c[4];
    rt.GetWorldCorners(c);
    return c[1];
}

TEST_F(UiControls, ASliderFollowsPressAndDrag) {
    // An 800-pixel track from x = 140 to x = 940; the fill stretches over the fill area by its anchors.
    auto& track = Box("Slider", {540, 960}, {800, 40});
    auto& area = scene().CreateUIObject("Fill Area", &track.transform());
    area.rectTransform()->StretchToParent();
    auto& fill = scene().CreateUIObject("Fill", &area.transform());
    fill.rectTransform()->StretchToParent();
    auto& slider = track.gameObject().AddComponent<Slider>();
    slider.SetFillRect(fill.rectTransform());
    slider.SetMaxValue(16);
    slider.SetWholeNumbers(true);
    std::vector<float> changes;
    slider.onValueChanged.AddListener([&](float v) { changes.push_back(v); });
    Frames(1);
    EXPECT_FLOAT_EQ(fill.rectTransform()->anchorMax().x, 0.0f);

    Down({140 + 0.25f * 800, 960});
    EXPECT_FLOAT_EQ(slider.value(), 4);
    MoveTo({140 + 0.5f * 800, 980});
    MoveTo({140 + 0.76f * 800, 990});  // 12.16 rounds to 12
    Up({140 + 0.76f * 800, 990});
    EXPECT_FLOAT_EQ(slider.value(), 12);
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.75f);
    EXPECT_FLOAT_EQ(fill.rectTransform()->anchorMax().x, 0.75f);
    EXPECT_EQ(changes, (std::vector<float>{4, 8, 12}));

    // Dragged past the end it stays in range; a slider that is not interactable does not move.
    Down({900, 960});
    MoveTo({2000, 960});
    Up({2000, 960});
    EXPECT_FLOAT_EQ(slider.value(), 16);
    slider.SetInteractable(false);
    Down({200, 960});
    Up({200, 960});
    EXPECT_FLOAT_EQ(slider.value(), 16);

    // A vertical one filling from the bottom.
    slider.SetInteractable(true);
    slider.SetDirection(Slider::Direction::BottomToTop);
    track.rectTransform().SetSizeDelta({40, 800});  // y from 560 to 1360
    Down({540, 560 + 0.5f * 800});
    Up({540, 560 + 0.5f * 800});
    EXPECT_FLOAT_EQ(slider.value(), 8);
    EXPECT_FLOAT_EQ(fill.rectTransform()->anchorMax().y, 0.5f);
}

class UiScroll : public uitest::UiScene {
protected:
    void SetUp() override {
        UiScene::SetUp();
        // A 600 × 400 viewport (y from 760 to 1160) over a 1000-pixel-tall page anchored to its top.
        auto& view = Box("Viewport", {540, 960}, {600, 400});
        view.gameObject().AddComponent<RectMask>();
        auto& page = scene().CreateUIObject("Content", &view.transform());
        content = page.rectTransform();
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 1000});
        content->SetAnchoredPosition({0, 0});
        // A button at the very top of the page: y from 1060 to 1160 while the page is at the top.
        auto& b = scene().CreateUIObject("Button", &page.transform());
        b.rectTransform()->SetAnchors({0.5f, 1}, {0.5f, 1});
        b.rectTransform()->SetPivot({0.5f, 1});
        b.rectTransform()->SetSizeDelta({300, 100});
        b.AddComponent<UiImage>();
        button = &b.AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
        scroll = &view.gameObject().AddComponent<ScrollRect>();
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        Frames(1);
    }
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(UiScroll, DraggingMovesTheNormalisedPositionWithinTheEnds) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);  // the top of the page is in view
    scroll->SetInertia(false);

    // Dragging up by 300 of the 600 hidden pixels: half way. Starting on the button, the drag takes over.
    Down({540, 1100});
    MoveTo({540, 1250});
    MoveTo({560, 1400});
    Up({560, 1400});
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0.0f);  // horizontal scrolling is off
    EXPECT_EQ(clicks, 0);

    // Far past the bottom end: clamped there.
    Down({540, 800});
    MoveTo({540, 1900});
    Up({540, 1900});
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-4f);

    // The wheel: one notch towards the user shows more of what is above.
    scroll->SetVerticalNormalizedPosition(0.5f);
    Input::QueuePointer(PointerPhase::Move, {540, 960});
    Input::QueueScroll({0, 1});
    Frames(1);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f + UiSettings::SCROLL_WHEEL_STEP / 600.0f, 1e-4f);

    scroll->SetNormalizedPosition({0, 1});
    EXPECT_NEAR(WorldTop(*content).y, 1160.0f, 1e-3f);
}

TEST_F(UiScroll, AFlingCoastsAndStopsAtTheEnd) {
    Down({540, 800});
    for (int i = 1; i <= 4; ++i) MoveTo({540, 800.0f + 60.0f * static_cast<float>(i)});
    float atRelease = scroll->verticalNormalizedPosition();
    Up({540, 1040});
    EXPECT_GT(scroll->velocity().y, 0.0f);
    Frames(10);
    EXPECT_LT(scroll->verticalNormalizedPosition(), atRelease);  // still moving after the release
    Frames(600);
    EXPECT_EQ(scroll->velocity().y, 0.0f);
    EXPECT_GE(scroll->verticalNormalizedPosition(), -1e-4f);
}

TEST_F(UiScroll, ATapOnTheContentClicksButNotWhereTheViewportClipsIt) {
    Tap({540, 1110});
    EXPECT_EQ(clicks, 1);
    // Scrolled down by 300, the button sits above the viewport: its old place is outside the mask.
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(WorldTop(*button->gameObject().rectTransform()).y, 1460.0f, 1e-3f);
    Tap({540, 1410});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
