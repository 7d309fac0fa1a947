/*
 * Checks where particles and trails land in a canvas's drawing order by rendering a small scene
 * and sampling single pixels. The fixture lays a red image under everything, each test adds a
 * green particle or trail and then something blue, and the colour at a chosen point tells which of
 * them ended up on top. Objects must be created in the intended back-to-front order, and frames
 * must run before Draw so that the particle or the trail exists.
 */
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiImage.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;

namespace {

/// A canvas with a red image under everything and a blue one drawn after the renderer under test.
class UiCanvasRenderers : public rendertest::RenderScene {
protected:
    // The base set-up has to come first, since the canvas is created in its scene. The red image
    // is the canvas's first child and fills the 1080 × 1920 design area, so red at a sample point
    // means nothing else was drawn there.
    void SetUp() override {
        RenderScene::SetUp();
        auto& go = scene().CreateUIObject("Canvas");
        canvas = &go.AddComponent<Canvas>();
        auto& under = Ui("Under", {540, 960}, {1080, 1920});
        under.AddComponent<UiImage>().SetColor({1, 0, 0, 1});
    }
    // Both anchors sit in the canvas's bottom-left corner, so the anchored position is the design
    // position itself and the size delta is the full size.
    GameObject& Ui(const char* name, Vector2 center, Vector2 size) {
        auto& go = scene().CreateUIObject(name, &canvas->transform());
        auto* rt = go.rectTransform();
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(center);
        return go;
    }
    // Call this after creating the renderer under test: being a later sibling is what puts the
    // blue image in front.
    void Over(Vector2 center, Vector2 size) { Ui("Over", center, size).AddComponent<UiImage>().SetColor({0, 0, 1, 1}); }
    /// The pixel at a design position (the default camera: 100 design pixels per unit, centred).
    Color32 PixelAtDesign(Vector2 d) { return PixelAtWorld({(d.x - 540.0f) / 100.0f, (d.y - 960.0f) / 100.0f}); }

    Canvas* canvas = nullptr;
};

// The particle spans x from 340 to 740 and the blue image x from 640 to 840. So 440 shows the
// particle alone, 700 lies in the overlap where the later element must win, and y = 1300 is above
// both.
TEST_F(UiCanvasRenderers, ParticlesDrawBetweenTheElementsBeforeAndAfterThemInDesignPixels) {
    auto& sparks = Ui("Sparks", {540, 960}, {10, 10});
    auto& ps = sparks.AddComponent<ParticleSystem>();
    // Together these settings leave one motionless, opaque square: no speed, no fading, no
    // continuous emission, and a single particle at time zero that outlives the test.
    ps.main().startSpeed = 0.0f;
    ps.main().startSize = 400.0f;  // design pixels inside a canvas
    ps.main().startLifetime = 10.0f;
    ps.main().startColor = {0, 1, 0, 1};
    ps.lifetime().endAlpha = 1.0f;
    ps.emission().rateOverTime = 0;
    ps.emission().bursts = {{0.0f, 1}};
    Over({740, 960}, {200, 600});
    // A world sprite of the highest order right there: canvases draw over the world whatever its order.
    AddSprite(Sprite::Box({3, 3}), {0, 0}, Color{1, 1, 0, 1}, 10000);
    Frames(2);
    // Stops here if the particle is missing, as the pixel checks would then say nothing about
    // order.
    ASSERT_EQ(ps.particleCount(), 1);
    Draw();
    EXPECT_TRUE(Near(PixelAtDesign({440, 960}), kGreen)) << Str(PixelAtDesign({440, 960}));
    EXPECT_TRUE(Near(PixelAtDesign({700, 960}), kBlue)) << Str(PixelAtDesign({700, 960}));
    EXPECT_TRUE(Near(PixelAtDesign({540, 1300}), kRed)) << Str(PixelAtDesign({540, 1300}));
}

TEST_F(UiCanvasRenderers, ATrailDrawsInItsCanvasUnderWhatComesAfterIt) {
    auto& head = Ui("Head", {200, 300}, {10, 10});
    auto& trail = head.AddComponent<TrailRenderer>();
    trail.SetTime(10.0f);
    trail.SetWidth(60.0f);  // design pixels
    trail.SetMinVertexDistance(5.0f);
    trail.SetStartColor({0, 1, 0, 1});
    trail.SetEndColor({0, 1, 0, 1});
    Over({800, 300}, {200, 200});
    // Eighteen positions 40 pixels apart, one frame each. Every step exceeds the minimum vertex
    // distance of 5, and the whole run is far shorter than the trail time of 10 s, so the
    // beginning is still there when drawn.
    for (float x = 200; x <= 880; x += 40) {
        head.rectTransform()->SetAnchoredPosition({x, 300});
        Frames(1);
    }
    Draw();
    EXPECT_TRUE(Near(PixelAtDesign({400, 300}), kGreen)) << Str(PixelAtDesign({400, 300}));
    EXPECT_TRUE(Near(PixelAtDesign({800, 300}), kBlue)) << Str(PixelAtDesign({800, 300}));
    // The 60-pixel-wide trail covers y from 270 to 330, so y = 400 must still show the background.
    EXPECT_TRUE(Near(PixelAtDesign({400, 400}), kRed)) << Str(PixelAtDesign({400, 400}));
}

}  // namespace

namespace {

TEST_F(UiCanvasRenderers, ParticlesDrawAtTheirCanvasSortingOrder) {
    auto& sparks = Ui("Sparks", {540, 960}, {10, 10});
    auto& ps = sparks.AddComponent<ParticleSystem>();
    ps.main().startSpeed = 0.0f;
    ps.main().startSize = 400.0f;
    ps.main().startLifetime = 10.0f;
    ps.main().startColor = {0, 1, 0, 1};
    ps.lifetime().endAlpha = 1.0f;
    ps.emission().rateOverTime = 0;
    ps.emission().bursts = {{0.0f, 1}};
    // Another canvas covering the left half of the burst: the sorting orders decide which is in front.
    auto& popupObject = scene().CreateUIObject("Popup");
    auto& popup = popupObject.AddComponent<Canvas>();
    popup.SetSortingOrder(1);
    auto& panel = scene().CreateUIObject("Panel", &popup.transform());
    // Same corner anchoring as the Ui helper, which cannot be used here because it parents to the
    // fixture's canvas.
    panel.rectTransform()->SetAnchors({0, 0}, {0, 0});
    panel.rectTransform()->SetSizeDelta({300, 600});
    panel.rectTransform()->SetAnchoredPosition({390, 960});
    panel.AddComponent<UiImage>().SetColor({0, 0, 1, 1});
    Frames(2);
    Draw();
    // The panel spans x from 240 to 540, so 420 lies on both it and the particle, while 640 lies
    // on the particle alone.
    EXPECT_TRUE(Near(PixelAtDesign({420, 960}), kBlue)) << Str(PixelAtDesign({420, 960}));
    EXPECT_TRUE(Near(PixelAtDesign({640, 960}), kGreen)) << Str(PixelAtDesign({640, 960}));
    // Raising the fixture's canvas from below the popup to above it brings its particle to the
    // front as well. No frame runs in between, so the new order must take effect at the next Draw.
    canvas->SetSortingOrder(2);
    Draw();
    EXPECT_TRUE(Near(PixelAtDesign({420, 960}), kGreen)) << Str(PixelAtDesign({420, 960}));
}

}  // namespace
