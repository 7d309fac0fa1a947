#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/render/IOverlayDrawer.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderSettings.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;

namespace {

class RenderSystemFrames : public rendertest::RenderScene {};

/// Fills a rectangle of design space.
class RectOverlay : public IOverlayDrawer {
public:
    RectOverlay(int order, Rect rect, Color color) : m_Order(order), m_Rect(rect), m_Color(color) {}
    int OverlayOrder() const override { return m_Order; }
    void DrawOverlay(Painter& painter) override {
        painter.FillRect(m_Rect, Affine2::Identity(), m_Color);
        ++draws;
    }
    int draws = 0;

private:
    int m_Order;
    Rect m_Rect;
    Color m_Color;
};

TEST_F(RenderSystemFrames, ScreenshotOfAHeadlessFrameIsAPngOfTheWindowSize) {
    const bool videoWasOn = SDL_WasInit(SDL_INIT_VIDEO) != 0;  // another suite may have started it
    AddSprite(Sprite::Circle(3.0f), {2.0f, 3.0f}, Color{1, 0, 0});
    const std::string path = (dataDir() / "frame.png").string();
    render().RequestScreenshot(path);
    Frames(1);
    EXPECT_EQ(render().lastScreenshotOk(), std::optional<bool>(true));
    EXPECT_FALSE(render().screenshotPending());

    ASSERT_TRUE(Image::LoadPng(path, m_Image));
    ASSERT_EQ(m_Image.width(), 540);
    ASSERT_EQ(m_Image.height(), 960);
    EXPECT_EQ(PixelAtWorld({2.0f, 3.0f}), kRed);
    EXPECT_EQ(PixelAtWorld({-2.0f, -3.0f}), kBackground32);
    // Opaque everywhere, as a window would show it.
    EXPECT_EQ(m_Image.GetPixel(271, 330).a, 255);
    // Drawn through the software renderer on a surface: SDL's video subsystem was not started for it.
    if (!videoWasOn) {
        EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    }
}

TEST_F(RenderSystemFrames, ScreenshotToAnUnwritablePlaceIsReportedNotThrown) {
    Log::Capture log;
    render().RequestScreenshot((dataDir() / "no" / "such" / "dir" / "x.png").string());
    Frames(1);
    EXPECT_EQ(render().lastScreenshotOk(), std::optional<bool>(false));
    EXPECT_EQ(log.Count(LogLevel::Error, "Screenshot"), 2);  // the cause, then the failure
}

TEST_F(RenderSystemFrames, OnlyEnabledRenderersOnActiveObjectsAreDrawn) {
    struct Case {
        const char* name;
        bool parentActive, objectActive, rendererEnabled;
        bool drawn;
    };
    const Case cases[] = {
        {"all on", true, true, true, true},
        {"renderer disabled", true, true, false, false},
        {"object inactive", true, false, true, false},
        {"parent inactive", false, true, true, false},
    };
    auto& parent = scene().CreateGameObject("Parent");
    auto& r = AddSprite(Sprite::Box({2, 2}), {0, 0}, Color{1, 0, 0});
    r.transform().SetParent(&parent.transform());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        parent.SetActive(c.parentActive);
        r.gameObject().SetActive(c.objectActive);
        r.SetEnabled(c.rendererEnabled);
        Draw();
        EXPECT_EQ(PixelAtWorld({0, 0}), c.drawn ? kRed : kBackground32);
        EXPECT_EQ(render().lastFrameStats().renderers, c.drawn ? 1 : 0);
    }
    // Destroyed at the end of a frame: gone from the next one.
    parent.SetActive(true);
    r.gameObject().SetActive(true);
    r.SetEnabled(true);
    scene().Destroy(r.gameObject());
    Frames(1);
    Draw();
    EXPECT_EQ(PixelAtWorld({0, 0}), kBackground32);
}

TEST_F(RenderSystemFrames, OverlaysDrawOverTheWorldInTheirOrderInDesignSpace) {
    AddSprite(Sprite::Box({20, 30}), {0, 0}, Color{1, 0, 0}, 1000);
    // The lower-left quarter of the design area, and a square over its corner.
    RectOverlay low(5, {0, 0, 540, 960}, Color{0, 1, 0});
    RectOverlay high(7, {400, 800, 400, 400}, Color{0, 0, 1});
    render().AddOverlay(high);
    render().AddOverlay(low);
    Draw();
    EXPECT_EQ(m_Image.GetPixel(100, 900), kGreen);   // design (200, 120)
    EXPECT_EQ(m_Image.GetPixel(260, 420), kBlue);    // design (520, 1080): inside both, the higher wins
    EXPECT_EQ(m_Image.GetPixel(400, 100), kRed);     // the world where no overlay is
    EXPECT_EQ(render().lastFrameStats().overlays, 2);

    render().RemoveOverlay(high);
    Draw();
    EXPECT_EQ(m_Image.GetPixel(260, 420), kRed);
    EXPECT_EQ(high.draws, 1);
}

TEST_F(RenderSystemFrames, ClipsKeepDrawingInsideTheirRectangle) {
    struct ClippedOverlay : IOverlayDrawer {
        int OverlayOrder() const override { return 0; }
        void DrawOverlay(Painter& p) override {
            p.PushClip({100, 100, 400, 400});
            p.PushClip({300, 300, 800, 800});  // nested clips intersect
            p.FillRect({0, 0, 1080, 1920}, Affine2::Identity(), Color{0, 1, 0});
            p.PopClip();
            p.PopClip();
        }
    } overlay;
    render().AddOverlay(overlay);
    Draw();
    EXPECT_EQ(m_Image.GetPixel(200, 750), kGreen);         // design (400, 420)
    EXPECT_EQ(m_Image.GetPixel(100, 750), kBackground32);  // design (200, 420): outside the inner clip
    EXPECT_EQ(m_Image.GetPixel(300, 750), kBackground32);  // design (600, 420): outside the outer clip
}

TEST_F(RenderSystemFrames, ALandscapeWindowShowsTheBarsInLetterboxColourUnlessTheCameraFillsTheWindow) {
    // 960 × 540: the design area is 304 px wide in the middle, bars of 328 px on either side.
    AttachOffscreen(960, 540);
    AddSprite(Sprite::Box({30, 2}), {0, 0}, Color{1, 0, 0});  // a world strip far wider than the view
    RectOverlay ui(0, {-2000, 0, 5000, 100}, Color{0, 1, 0});  // a UI strip asking for more than the design area
    render().AddOverlay(ui);
    const Color32 letterbox = Color32::From(RenderSettings::kLetterboxColor);

    Draw();
    EXPECT_EQ(m_Image.GetPixel(100, 100), letterbox);  // bar, above the strip
    EXPECT_EQ(m_Image.GetPixel(100, 270), letterbox);  // bar, on the strip's line
    EXPECT_EQ(m_Image.GetPixel(480, 270), kRed);
    EXPECT_EQ(m_Image.GetPixel(100, 535), letterbox);  // bar, on the UI strip's line

    camera().SetFillsWindow(true);
    Draw();
    EXPECT_EQ(m_Image.GetPixel(100, 100), kBackground32) << "the bars show the camera's background";
    EXPECT_EQ(m_Image.GetPixel(900, 100), kBackground32);
    EXPECT_EQ(m_Image.GetPixel(100, 270), kRed) << "world renderers reach into the bars";
    EXPECT_EQ(m_Image.GetPixel(480, 270), kRed);
    EXPECT_EQ(m_Image.GetPixel(480, 535), kGreen);
    EXPECT_EQ(m_Image.GetPixel(100, 535), kBackground32) << "the UI stays inside the design area";
}

TEST_F(RenderSystemFrames, TheVisibleSizeOfAWindowFillingCameraCoversTheBars) {
    camera().SetOrthographicSize(5.0f);
    const Vector2 design = camera().viewSize();
    struct Case {
        int w, h;
        bool fills;
        Vector2 expected;
    };
    const Case cases[] = {
        {1920, 1080, true, {10.0f * 1920 / 1080, 10.0f}},  // landscape: as wide as the window, as high as the view
        {540, 1200, true, {design.x, design.x * 1200 / 540}},  // a tall phone: bars above and below
        {540, 960, true, design},                               // the design shape: no bars
        {1920, 1080, false, design},                            // not filling: the design view
        {0, 0, true, design},                                   // no window known yet
    };
    for (const Case& c : cases) {
        camera().SetFillsWindow(c.fills);
        const Vector2 v = camera().VisibleSize(c.w, c.h);
        EXPECT_NEAR(v.x, c.expected.x, 1e-3f) << c.w << "x" << c.h;
        EXPECT_NEAR(v.y, c.expected.y, 1e-3f) << c.w << "x" << c.h;
    }
}

TEST_F(RenderSystemFrames, ScreenshotOnlyModeDrawsNothingUntilAskedAndThenOneFrame) {
    render().SetDrawOnlyForScreenshots(true);
    AddSprite(Sprite::Box({1, 1}), {0, 0}, Color{1, 0, 0});
    Frames(3);
    EXPECT_EQ(render().lastFrameStats().renderers, 0);
    render().RequestScreenshot((dataDir() / "one.png").string());
    Frames(1);
    EXPECT_EQ(render().lastFrameStats().renderers, 1);
    EXPECT_TRUE(std::filesystem::exists(dataDir() / "one.png"));
}

class RenderHeadless : public testsupport::HeadlessScene {};

TEST_F(RenderHeadless, HeadlessFramesDrawNothingAndTouchNoVideo) {
    const bool videoWasOn = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    scene().CreateGameObject("Camera").AddComponent<Camera>();
    auto& o = scene().CreateGameObject("Box");
    o.AddComponent<SpriteRenderer>().SetSprite(Sprite::Box({1, 1}));
    Frames(5);
    auto* rs = scene().FindSystem<RenderSystem>();
    ASSERT_NE(rs, nullptr);  // renderers registered with it...
    EXPECT_EQ(rs->backend(), nullptr);
    EXPECT_EQ(rs->lastFrameStats().renderers, 0);  // ...but nothing was drawn
    Image img;
    EXPECT_FALSE(rs->RenderToImage(img));
    if (!videoWasOn) {
        EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    }
}

TEST_F(RenderHeadless, CameraMapsWorldToDesignAndBack) {
    auto& cam = scene().CreateGameObject("Camera").AddComponent<Camera>();
    Camera* main = Camera::main();
    EXPECT_EQ(main, &cam);
    EXPECT_EQ(cam.WorldToDesign({0, 0}), (Vector2{540, 960}));
    EXPECT_EQ(cam.WorldToDesign({1, -1}), (Vector2{640, 860}));
    cam.transform().SetPosition({2, 3, -10});
    cam.SetOrthographicSize(4.8f);  // 200 design px per unit
    EXPECT_EQ(cam.WorldToDesign({2, 3}), (Vector2{540, 960}));
    EXPECT_EQ(cam.WorldToDesign({3, 3.5f}), (Vector2{740, 1060}));
    Vector3 back = cam.DesignToWorld({740, 1060});
    EXPECT_NEAR(back.x, 3.0f, 1e-4f);
    EXPECT_NEAR(back.y, 3.5f, 1e-4f);
    EXPECT_NEAR(cam.viewSize().x, 9.6f * 1080.0f / 1920.0f, 1e-4f);

    // A camera tagged "MainCamera" is preferred over one enabled earlier.
    auto& tagged = scene().CreateGameObject("Main");
    tagged.SetTag("MainCamera");
    auto& second = tagged.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), &second);
    tagged.SetActive(false);
    EXPECT_EQ(Camera::main(), &cam);
}

}  // namespace
