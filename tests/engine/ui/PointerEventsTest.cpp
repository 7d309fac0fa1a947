#include <gtest/gtest.h>

#include "engine/core/Assert.h"

#include <string>
#include <vector>

#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSettings.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace engine;

namespace {

/// Records what reaches it, with the frame it arrived in.
class Recorder : public Selectable {
public:
    std::vector<std::string> got;
    void OnPointerDown(PointerEventData& d) override {
        Selectable::OnPointerDown(d);
        got.push_back("down@" + std::to_string(Time::FrameCount()));
    }
    void OnPointerUp(PointerEventData& d) override {
        Selectable::OnPointerUp(d);
        got.push_back("up");
    }
    void OnPointerClick(PointerEventData& d) override {
        Selectable::OnPointerClick(d);
        got.push_back("click");
    }
};

/// Counts presses of a button.
struct Clicks {
    int count = 0;
    void Watch(Button& b) {
        b.onClick.AddListener([this] { ++count; });
    }
};

using UiPointer = uitest::UiScene;

TEST_F(UiPointer, TheTopmostTargetTakesThePointer) {
    // The button is always at the centre; what lies over it (or under it) decides who gets the tap.
    enum class Layout { PanelLaterSibling, PanelOnHigherCanvas, PanelEarlierSibling, PanelOnLowerCanvas,
                        PanelNotBlockingRaycasts, PanelWithoutRaycastTarget, PanelInactive };
    struct Case {
        const char* what;
        Layout layout;
        int buttonClicks;
    };
    const std::vector<Case> cases{
        {"a popup panel drawn after the button", Layout::PanelLaterSibling, 0},
        {"a panel on a canvas of higher order created first", Layout::PanelOnHigherCanvas, 0},
        {"a panel drawn before the button", Layout::PanelEarlierSibling, 1},
        {"a panel on a canvas of lower order created later", Layout::PanelOnLowerCanvas, 1},
        {"a panel whose group lets raycasts through", Layout::PanelNotBlockingRaycasts, 1},
        {"a panel image that is no raycast target", Layout::PanelWithoutRaycastTarget, 1},
        {"an inactive panel", Layout::PanelInactive, 1},
    };
    const Vector2 center{540, 960};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RestartScene();
        canvas = nullptr;
        Canvas* buttonCanvas = nullptr;
        Canvas* panelCanvas = nullptr;
        if (c.layout == Layout::PanelOnHigherCanvas) panelCanvas = &NewCanvas("Popups", 5);
        buttonCanvas = canvas = &NewCanvas("Screen", 0);
        if (c.layout == Layout::PanelOnLowerCanvas) panelCanvas = &NewCanvas("Below", -1);
        if (!panelCanvas) panelCanvas = buttonCanvas;

        UiImage* earlier = nullptr;
        if (c.layout == Layout::PanelEarlierSibling) earlier = &Box("Panel", center, {1000, 1000}, &panelCanvas->transform());
        auto& button = Box("Button", center, {300, 120}, &buttonCanvas->transform()).gameObject().AddComponent<Button>();
        UiImage* panel = earlier ? earlier : &Box("Panel", center, {1000, 1000}, &panelCanvas->transform());
        if (c.layout == Layout::PanelNotBlockingRaycasts)
            panel->gameObject().AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
        if (c.layout == Layout::PanelWithoutRaycastTarget) panel->SetRaycastTarget(false);
        if (c.layout == Layout::PanelInactive) panel->gameObject().SetActive(false);

        Clicks clicks;
        clicks.Watch(button);
        Frames(1);
        Tap(center);
        EXPECT_EQ(clicks.count, c.buttonClicks);
    }
}

TEST_F(UiPointer, AButtonThatIsNotInteractableDoesNothingAndStillBlocks) {
    auto& under = Box("Under", {540, 960}, {600, 600}).gameObject().AddComponent<Button>();
    auto& group = Place("Group", {540, 960}, {600, 600}).AddComponent<CanvasGroup>();
    // The group's own rectangle sits at the canvas centre, so its child is placed from its bottom-left.
    auto& buttonImage = Box("Button", {300, 300}, {300, 120}, &group.transform());
    auto& button = buttonImage.gameObject().AddComponent<Button>();
    Clicks top, below;
    top.Watch(button);
    below.Watch(under);
    Frames(1);

    Tap({540, 960});
    EXPECT_EQ(top.count, 1);

    button.SetInteractable(false);
    Tap({540, 960});
    group.SetInteractable(true);
    button.SetInteractable(true);
    group.SetInteractable(false);
    Tap({540, 960});
    EXPECT_EQ(top.count, 1);
    EXPECT_EQ(below.count, 0);  // what lies under a disabled button is not pressed either
    EXPECT_EQ(buttonImage.stateTint(), UiSettings::DISABLED_TINT);

    group.SetInteractable(true);
    Frames(30);
    EXPECT_EQ(buttonImage.stateTint(), UiSettings::NORMAL_TINT);
    Down({540, 960});
    EXPECT_EQ(buttonImage.stateTint(), UiSettings::PRESSED_TINT);  // the pressed look shows at once
    Up({540, 960});
    Frames(30);
    EXPECT_EQ(buttonImage.stateTint(), UiSettings::NORMAL_TINT);
    EXPECT_EQ(top.count, 2);
}

TEST_F(UiPointer, DownAndUpReachTheSelectableAndAClickNeedsBoth) {
    auto& a = Box("A", {300, 960}, {200, 200}).gameObject().AddComponent<Recorder>();
    auto& b = Box("B", {800, 960}, {200, 200}).gameObject().AddComponent<Recorder>();
    // A label on top of A, with no handler of its own: the events bubble up to A.
    Box("Label", {100, 100}, {100, 100}, &a.transform());
    Frames(1);

    Input::QueuePointer(PointerPhase::Down, {300, 960});
    Frames(1);
    const std::string pressFrame = "down@" + std::to_string(Time::FrameCount());
    EXPECT_EQ(a.got, (std::vector<std::string>{pressFrame}));  // the moment of pressing, not of release
    EXPECT_TRUE(a.IsPressed());
    Up({300, 960});
    EXPECT_EQ(a.got, (std::vector<std::string>{pressFrame, "up", "click"}));

    // Pressed on A, released on B: A hears the release, nobody clicks.
    a.got.clear();
    Down({300, 960});
    MoveTo({800, 960});
    Up({800, 960});
    ASSERT_EQ(a.got.size(), 2u);
    EXPECT_EQ(a.got[1], "up");
    EXPECT_TRUE(b.got.empty());

    // A press on the label over A is A's press.
    a.got.clear();
    Tap({250, 910});
    ASSERT_EQ(a.got.size(), 3u);
    EXPECT_EQ(a.got[2], "click");

    // A selectable that is not interactable hears nothing through its lists.
    int listened = 0;
    b.onPointerDown.AddListener([&](PointerEventData&) { ++listened; });
    b.SetInteractable(false);
    Tap({800, 960});
    EXPECT_EQ(listened, 0);
}

TEST_F(UiPointer, AButtonDestroyedByItsOwnClickIsSafeAndFreeingItAtOnceIsRefused) {
    auto& button = Box("Button", {540, 960}, {300, 120}).gameObject().AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] {
        ++clicks;
        scene().Destroy(button.gameObject());
    });
    Frames(1);
    Tap({540, 960});
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(scene().Find("Button"), nullptr);

    auto& other = Box("Other", {540, 960}, {300, 120}).gameObject().AddComponent<Button>();
    other.onClick.AddListener([&] { scene().DestroyImmediate(other.gameObject()); });
    Frames(1);
    engine::ScopedAssertCapture asserts;
    Tap({540, 960});
    EXPECT_TRUE(asserts.Saw("is not allowed during a pointer handler of 'Other'"));
    EXPECT_NE(scene().Find("Other"), nullptr);
}

}  // namespace

namespace {

/// On its first press, brings in many more pointers at once (fingers landing elsewhere), so that the
/// event system's list of pointers grows while the first press is being delivered.
class Crowding : public Component, public IPointerDownHandler, public IPointerClickHandler {
public:
    int clicks = 0;
    Vector2 clickPressPosition;
    void OnPointerDown(PointerEventData& d) override {
        if (d.pointerId != 0) return;
        auto& es = scene().System<EventSystem>();
        for (int id = 1; id <= 40; ++id) es.Process({PointerPhase::Down, {10.0f + id, 10.0f}, id});
    }
    void OnPointerClick(PointerEventData& d) override {
        ++clicks;
        clickPressPosition = d.pressPosition;
    }
};

TEST_F(UiPointer, PointersAddedWhileAPressIsDeliveredLeaveThatPressIntact) {
    auto& box = Box("Target", {540, 960}, {400, 400});
    auto& crowd = box.gameObject().AddComponent<Crowding>();
    Frames(1);
    Down({530, 950});
    MoveTo({535, 955});  // a small move, no drag
    Up({535, 955});
    EXPECT_EQ(crowd.clicks, 1);
    EXPECT_EQ(crowd.clickPressPosition, (Vector2{530, 950}));
    // The other pointers are still pressed and are released normally.
    for (int id = 1; id <= 40; ++id) Input::QueuePointer(PointerPhase::Up, {10.0f + id, 10.0f}, id);
    Frames(1);
    EXPECT_EQ(crowd.clicks, 1);
}

}  // namespace
