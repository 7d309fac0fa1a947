/*
 * Renders the effects into an image in memory and judges them by their pixels. SetUp attaches an
 * off-screen backend and puts the background in front of a magenta camera colour, so any gap shows
 * up clearly. Each test arranges its objects, takes a frame with Draw, and then samples single
 * pixels or counts matching ones around a world point. Thresholds are loose on purpose of shape
 * and blending: they ask for enough pixels of a colour, not for an exact picture.
 */
#include "app/gameplay/EffectTemplates.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderBackend.h"
#include "game/view/BackgroundController.h"
#include "game/view/FXController.h"
#include "engine/render/TextRenderer.h"
#include "tests/support/HeadlessScene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

namespace {

/// The background, a burst and a floating bonus text drawn off-screen at half the design size (50 pixels
/// per world unit, the origin at the centre).
class EffectsRenderTest : public testsupport::HeadlessScene {
protected:
    void SetUp() override {
        HeadlessScene::SetUp();
        auto backend = engine::SdlRenderBackend::CreateOffscreen(540, 960);
        // Skipping here also keeps the test body from running, which matters because background is
        // still null at this point.
        if (!backend) GTEST_SKIP() << "no off-screen renderer";
        render().AttachBackend(std::move(backend));
        render().SetDrawOnlyForScreenshots(true);
        scene().CreateGameObject("Camera").AddComponent<engine::Camera>().SetBackgroundColor({1, 0, 1, 1});
        background = scene().Instantiate(app::gameplay::BackgroundTemplate()).GetComponent<BackgroundController>();
        background->OnValidate();
    }
    engine::RenderSystem& render() { return scene().System<engine::RenderSystem>(); }
    engine::Image Draw(const std::string& name) {
        engine::Image image;
        // An EXPECT, since the ASSERT macros return without a value and cannot be used in a
        // function that returns an image.
        EXPECT_TRUE(render().RenderToImage(image));
        // RINGSHOT_TEST_SHOTS=<dir> keeps the frames for a look.
        if (const char* dir = std::getenv("RINGSHOT_TEST_SHOTS")) image.SavePng(std::string(dir) + "/" + name + ".png");
        return image;
    }
    /// Pixels in the square of half-size `r` around a world point that pass `test`.
    static int Count(const engine::Image& image, float wx, float wy, int r,
                     const std::function<bool(engine::Color32)>& test) {
        // Converts world units to pixels at 50 per unit from the centre (270, 480), with y flipped
        // because image rows run downwards. The point (-2, 3) becomes pixel (170, 330). The square
        // includes both edges, so r = 40 looks at 81 by 81 pixels; it must lie inside the image.
        const int cx = 270 + static_cast<int>(wx * 50), cy = 480 - static_cast<int>(wy * 50);
        int n = 0;
        for (int y = cy - r; y <= cy + r; ++y)
            for (int x = cx - r; x <= cx + r; ++x)
                if (test(image.GetPixel(x, y))) ++n;
        return n;
    }
    // Distance between an 8-bit channel and a 0 to 1 colour value, which is scaled to 255 and
    // rounded first.
    static int Near(uint8_t channel, float value) { return std::abs(int(channel) - int(value * 255.0f + 0.5f)); }

    engine::Log::Capture log;
    BackgroundController* background = nullptr;
};

TEST_F(EffectsRenderTest, TheGradientFillsTheViewFromTopToBottomColour) {
    const auto& keys = background->m_BackgroundColors[0].m_Gradient.colorKeys;
    engine::Image image = Draw("background");
    const engine::Color32 top = image.GetPixel(270, 2), bottom = image.GetPixel(270, 957);
    // Rows 2 and 957 lie just inside the 960-row image, where the gradient has barely left its end
    // colours. The limit of 12 is for the three channel differences together.
    EXPECT_LE(Near(top.r, keys.front().color.r) + Near(top.g, keys.front().color.g) + Near(top.b, keys.front().color.b), 12);
    EXPECT_LE(Near(bottom.r, keys.back().color.r) + Near(bottom.g, keys.back().color.g) + Near(bottom.b, keys.back().color.b),
              12);
    for (engine::Color32 corner : {image.GetPixel(0, 0), image.GetPixel(539, 959)})
        EXPECT_FALSE(corner.r == 255 && corner.b == 255) << "no camera background shows at the edges";
}

TEST_F(EffectsRenderTest, ABurstShowsInItsColourAndTheBonusTextIsReadable) {
    engine::GameObject& fxObject = scene().CreateGameObject("FX");
    auto& fx = fxObject.AddComponent<FXController>();
    fx.m_FXList = app::gameplay::DefaultEffects();
    engine::GameObject& bonus = scene().Instantiate(app::gameplay::BonusTextTemplate(), {2, -3, 0}, {}, nullptr);
    bonus.transform().SetLocalScale({0.2f, 0.2f, 0.2f});
    bonus.GetComponentInChildren<engine::TextRenderer>()->SetText("100");
    // The effect list is filled before this frame and PlayFX is called after it, so the controller
    // has had an update in which to get its effects ready.
    Frames(1);
    fx.PlayFX(FXController::FXType::BallHit, {-2, 3, 0}, {1, 0, 0, 1});
    Frames(3);
    engine::Image image = Draw("burst-and-bonus");

    // Mostly red pixels, at least 41 of the 6561 in the square; the fade and blend of the
    // particles need not give pure red.
    const int red = Count(image, -2, 3, 40, [](engine::Color32 c) { return c.r > 150 && c.g < 80 && c.b < 80; });
    EXPECT_GT(red, 40) << "the burst is drawn in the colour it was given";
    // Blue is left out of the test, so white and yellow text both count as bright.
    const int bright = Count(image, 2, -3, 40, [](engine::Color32 c) { return c.r > 200 && c.g > 190; });
    EXPECT_GT(bright, 30) << "the bonus text is drawn at its place";
    // The text sits at pixel (370, 630), far from the burst at (170, 330), so red found here would
    // mean that the burst's tint had reached the text.
    EXPECT_EQ(Count(image, 2, -3, 60, [](engine::Color32 c) { return c.r > 150 && c.g < 80 && c.b < 80; }), 0);
}

}  // namespace
