#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiImage.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;

namespace {

/// Full-screen coloured panels on root canvases of equal sorting order: the pixel at the centre and the
/// button a tap there reaches both tell which root is in front.
class UiRootOrder : public rendertest::RenderScene {
protected:
    struct Layer {
        Canvas* canvas;
        Button* button;
        int clicks = 0;
    };
    Layer& AddLayer(const char* name, Color color, Transform* parent = nullptr) {
        auto& go = scene().CreateUIObject(name, parent);
        auto& canvas = go.AddComponent<Canvas>();
        auto& panel = scene().CreateUIObject(std::string(name) + "Panel", &go.transform());
        panel.rectTransform()->StretchToParent();
        panel.AddComponent<UiImage>().SetColor(color);
        auto& button = panel.AddComponent<Button>();
        m_Layers.push_back(std::make_unique<Layer>(Layer{&canvas, &button}));
        Layer& layer = *m_Layers.back();
        button.onClick.AddListener([&layer] { ++layer.clicks; });
        return layer;
    }
    /// Which colour shows at the centre, and which layer a tap there reaches.
    void ExpectInFront(const Layer& front, Color32 color) {
        Frames(1);
        Draw();
        EXPECT_TRUE(Near(PixelAtWorld({0, 0}), color)) << Str(PixelAtWorld({0, 0}));
        std::vector<int> before;
        for (auto& l : m_Layers) before.push_back(l->clicks);
        Input::QueueTap({540, 960});
        Frames(2);
        for (size_t i = 0; i < m_Layers.size(); ++i)
            EXPECT_EQ(m_Layers[i]->clicks - before[i], m_Layers[i].get() == &front ? 1 : 0) << "layer " << i;
    }
    std::vector<std::unique_ptr<Layer>> m_Layers;
};

TEST_F(UiRootOrder, ARootCanvasBroughtToTheFrontDrawsAndTakesThePointerFirst) {
    Layer& popup = AddLayer("Popup", Color{0, 0, 1, 1});
    Layer& screen = AddLayer("Screen", Color{1, 0, 0, 1});
    ExpectInFront(screen, kRed);  // equal orders: the later one is in front

    popup.canvas->BringToFront();
    ExpectInFront(popup, kBlue);
    // It stays in front of roots made after it...
    Layer& later = AddLayer("Later", Color{0, 1, 0, 1});
    ExpectInFront(popup, kBlue);
    // ...and the sorting order still comes first.
    later.canvas->SetSortingOrder(1);
    ExpectInFront(later, kGreen);
}

TEST_F(UiRootOrder, ARootObjectBroughtToTheFrontTakesTheCanvasesBelowItAlong) {
    auto& popups = scene().CreateGameObject("Popups");
    Layer& popup = AddLayer("Popup", Color{0, 0, 1, 1}, &popups.transform());
    Layer& screen = AddLayer("Screen", Color{1, 0, 0, 1});
    ExpectInFront(screen, kRed);
    popups.transform().SetAsLastSibling();
    ExpectInFront(popup, kBlue);
    popups.transform().SetAsFirstSibling();
    ExpectInFront(screen, kRed);
}

TEST_F(UiRootOrder, AMarkerMovedToTheLastRootStaysLastAndRootsCanBePlaced) {
    auto names = [&] {
        std::vector<GameObject*> roots;
        scene().GetRootObjects(roots);
        std::string s;
        for (GameObject* r : roots)
            if (r->name() != "Main Camera") s += (s.empty() ? "" : " ") + r->name();
        return s;
    };
    scene().CreateGameObject("A");
    auto& marker = scene().CreateGameObject("AirTest");
    scene().CreateGameObject("screen:none", &marker.transform());
    marker.transform().SetAsLastSibling();
    scene().CreateGameObject("B");
    scene().CreateGameObject("C");
    EXPECT_EQ(names(), "A B C AirTest");
    EXPECT_EQ(marker.transform().GetSiblingIndex(), 4);  // the camera is root 0

    auto& b = *scene().Find("B");
    b.transform().SetAsFirstSibling();
    EXPECT_EQ(names(), "B A C AirTest");
    b.transform().SetSiblingIndex(3);
    EXPECT_EQ(names(), "A C B AirTest");
    EXPECT_EQ(b.transform().GetSiblingIndex(), 3);
    marker.transform().SetAsLastSibling();  // already last: no change
    EXPECT_EQ(names(), "A C B AirTest");
}

}  // namespace
