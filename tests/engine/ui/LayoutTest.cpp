/*
 * Builds small panels of children, runs the vertical layout over them and compares the resulting
 * world rectangles with sums worked out by hand. One test forces the rebuild directly, the other
 * lets a frame run it after a text change. World y grows upwards, so a child further down the
 * stack has a smaller y.
 */
#include <gtest/gtest.h>

#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace engine;

namespace {

using UiLayout = uitest::UiScene;

// Corner 0 is the lower left and corner 2 the upper right, so x and y give the bottom-left corner.
// This holds only for unrotated objects.
Rect WorldRect(GameObject& go) {
    Vector3 c[4];
    go.rectTransform()->GetWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

GameObject& Element(Scene& s, const char* name, Transform& parent, float preferredHeight) {
    auto& go = s.CreateUIObject(name, &parent);
    go.AddComponent<LayoutElement>().SetPreferredHeight(preferredHeight);
    return go;
}

TEST_F(UiLayout, StacksActiveChildrenFromTheTopInOnePass) {
    // A 600 × 1000 panel: x from 240 to 840, top at 1460.
    auto& panel = Place("Panel", {540, 960}, {600, 1000});
    auto& group = panel.AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom: 240 + 10 gives x 250, and 600 − 10 − 20 gives the
    // width 570.
    group.SetPadding({10, 20, 30, 40});
    group.SetSpacing(5);
    auto& a = Element(scene(), "A", panel.transform(), 100);
    Element(scene(), "Hidden", panel.transform(), 500).SetActive(false);
    auto& b = scene().CreateUIObject("B", &panel.transform());  // no preferences: keeps its own 100 height
    auto& ignored = Element(scene(), "Ignored", panel.transform(), 300);
    ignored.GetComponent<LayoutElement>()->SetIgnoreLayout(true);
    auto& nested = scene().CreateUIObject("Nested", &panel.transform());
    auto& inner = nested.AddComponent<VerticalLayoutGroup>();
    inner.SetFitHeightToContent(true);
    auto& n1 = Element(scene(), "N1", nested.transform(), 40);
    Element(scene(), "N2", nested.transform(), 40);

    // No frame runs in this test, so this one call has to settle the inner group (40 + 40 = 80) as
    // well as the outer one.
    LayoutRebuilder::ForceRebuildLayoutImmediate(*panel.rectTransform());

    struct Expect {
        GameObject* go;
        Rect rect;
    };
    // Each y is a bottom edge: A 1460 − 30 − 100 = 1330, B 1330 − 5 − 100 = 1225, Nested 1225 − 5
    // − 80 = 1140. Hidden and Ignored add neither height nor spacing.
    const Expect expected[] = {
        {&a, {250, 1330, 570, 100}},       // 1460 − 30 padding
        {&b, {250, 1225, 570, 100}},       // 5 spacing below A
        {&nested, {250, 1140, 570, 80}},   // fitted to its two children
        {&n1, {250, 1180, 570, 40}},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.go->name());
        Rect r = WorldRect(*e.go);
        EXPECT_NEAR(r.x, e.rect.x, 1e-3f);
        EXPECT_NEAR(r.y, e.rect.y, 1e-3f);
        EXPECT_NEAR(r.width, e.rect.width, 1e-3f);
        EXPECT_NEAR(r.height, e.rect.height, 1e-3f);
    }
    EXPECT_FLOAT_EQ(group.contentHeight(), 30 + 100 + 5 + 100 + 5 + 80 + 40);
}

TEST_F(UiLayout, AWrappedLabelGrowsItsRowWhenItsTextChanges) {
    auto& page = Place("Page", {540, 960}, {600, 1600});
    auto& group = page.AddComponent<VerticalLayoutGroup>();
    group.SetFitHeightToContent(true);
    auto& label = scene().CreateUIObject("Body", &page.transform()).AddComponent<Text>();
    label.label().SetFontSize(40);
    label.SetText("One line.");
    auto& footer = Element(scene(), "Footer", page.transform(), 50);
    Frames(1);
    float oneLine = WorldRect(label.gameObject()).height;
    ASSERT_GT(oneLine, 30.0f);
    // The footer's top edge, its bottom plus its height of 50, must meet the label's bottom edge.
    EXPECT_NEAR(WorldRect(footer).y + 50, WorldRect(label.gameObject()).y, 1e-3f);

    // Changing the text marks the layout; the next frame settles it.
    label.SetText("A body text long enough to need several lines in a six hundred pixel wide popup window.");
    Frames(1);
    float grown = WorldRect(label.gameObject()).height;
    EXPECT_GT(grown, 2.5f * oneLine);
    EXPECT_NEAR(grown, label.PreferredHeightFor(600), 1e-3f);
    EXPECT_NEAR(WorldRect(footer).y + 50, WorldRect(label.gameObject()).y, 1e-3f);
    EXPECT_NEAR(WorldRect(page).height, grown + 50, 1e-3f);
}

}  // namespace
