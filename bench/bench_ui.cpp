/*
 * Measures two costs of a screen full of buttons: handling one tap per frame, and drawing the
 * screen. BuildScreen makes the same widget tree for both, and its row count comes from the
 * benchmark argument. The tap benchmark attaches no render backend, while the drawing one attaches
 * an off-screen target before its first Tick. Both run one Tick before timing starts, to keep
 * first-frame work out of the result.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/platform/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace {

using namespace engine;

// A screen of `rows` × 4 buttons, each with a label, under a full-screen panel.
Canvas& BuildScreen(Scene& scene, int rows) {
    auto& root = scene.CreateUIObject("Canvas");
    auto& canvas = root.AddComponent<Canvas>();
    auto& panel = scene.CreateUIObject("Panel", &root.transform());
    panel.rectTransform()->StretchToParent();
    panel.AddComponent<UiImage>().SetColor({0.1f, 0.1f, 0.2f, 1});
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < 4; ++c) {
            auto& b = scene.CreateUIObject("Button", &panel.transform());
            auto* rt = b.rectTransform();
            // With both anchors on one corner, size and position are fixed values that do not
            // follow the panel's size.
            rt->SetAnchors({0, 0}, {0, 0});
            rt->SetSizeDelta({240, 80});
            // Steps of 260 by 90 around 240 by 80 buttons leave gaps of 20 and 10. Button 0 is at
            // (150, 100), the point BM_TapOnBusyScreen taps.
            rt->SetAnchoredPosition({150.0f + 260.0f * static_cast<float>(c), 100.0f + 90.0f * static_cast<float>(r)});
            b.AddComponent<UiImage>().SetSprite(Sprite::RoundedBox({1, 1}, 20));
            b.AddComponent<Button>();
            auto& label = scene.CreateUIObject("Label", &b.transform());
            label.rectTransform()->StretchToParent();
            // Numbers run on across rows, so row 2, column 3 reads "Button 11" and no two labels
            // share a text.
            label.AddComponent<Text>().SetText("Button " + std::to_string(r * 4 + c));
        }
    return canvas;
}

// A tap on a busy screen: raycast, bubbling and the click, per frame.
void BM_TapOnBusyScreen(benchmark::State& state) {
    Scene scene;
    BuildScreen(scene, static_cast<int>(state.range(0)));
    scene.Tick(1.0f / 60.0f);
    for (auto _ : state) {
        // Queued before Tick so that the same frame handles it; one tap per iteration keeps the
        // queue from growing.
        Input::QueueTap({150, 100});
        scene.Tick(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations());
}
// The arguments are rows: 5 gives 20 buttons and 20 gives 80.
BENCHMARK(BM_TapOnBusyScreen)->Arg(5)->Arg(20);

// Drawing the same screen into a 540 × 960 off-screen target (labels come from their cached textures).
void BM_DrawBusyScreen(benchmark::State& state) {
    Scene scene;
    BuildScreen(scene, static_cast<int>(state.range(0)));
    auto& render = scene.System<RenderSystem>();
    render.AttachBackend(SdlRenderBackend::CreateOffscreen(540, 960));
    scene.Tick(1.0f / 60.0f);
    for (auto _ : state) scene.Tick(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DrawBusyScreen)->Arg(5)->Arg(20);

}  // namespace
