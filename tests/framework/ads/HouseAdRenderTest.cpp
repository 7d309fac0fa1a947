#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/services/AdService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiImage.h"
#include "framework/ads/HouseAdView.h"
#include "tests/support/HeadlessScene.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

/// The house ad drawn off-screen at half the design size over a bright full-screen "popup".
class HouseAdRenderTest : public testsupport::HeadlessScene {
protected:
    void SetUp() override {
        HeadlessScene::SetUp();
        auto backend = engine::SdlRenderBackend::CreateOffscreen(540, 960);
        if (!backend) GTEST_SKIP() << "no off-screen renderer";
        render().AttachBackend(std::move(backend));
        render().SetDrawOnlyForScreenshots(true);
        camera = &scene().CreateGameObject("Camera").AddComponent<engine::Camera>();
        engine::GameObject& popup = scene().CreateUIObject("Popup");
        popup.AddComponent<engine::Canvas>().SetSortingOrder(5000);
        popup.rectTransform()->SetSizeDelta({1080, 1920});
        engine::GameObject& panel = scene().CreateUIObject("Panel", &popup.transform());
        panel.rectTransform()->StretchToParent();
        panel.AddComponent<engine::UiImage>().SetColor({0, 1, 0, 1});
        view = &TarvelFramework::HouseAdView::Create(scene());
        service().settings().loadDelay = 0.1f;
        service().Initialize("test", true);
        RunFor(0.2f);
    }
    engine::RenderSystem& render() { return scene().System<engine::RenderSystem>(); }
    engine::AdService& service() { return scene().System<engine::AdService>(); }
    engine::Image Draw() {
        engine::Image image;
        EXPECT_TRUE(render().RenderToImage(image));
        // RINGSHOT_TEST_SHOTS=<dir> keeps the frames for a look.
        if (const char* dir = std::getenv("RINGSHOT_TEST_SHOTS"))
            image.SavePng(std::string(dir) + "/house-ad-" + std::to_string(++m_Shots) + ".png");
        return image;
    }
    static bool IsGreen(engine::Color32 c) { return c.g > 200 && c.r < 60 && c.b < 60; }

    engine::Log::Capture log;
    TarvelFramework::HouseAdView* view = nullptr;
    engine::Camera* camera = nullptr;
    int m_Shots = 0;
};

TEST_F(HouseAdRenderTest, TheHouseAdIsDrawnOverEverythingAndTheBannerAtItsPosition) {
    engine::Image before = Draw();
    EXPECT_TRUE(IsGreen(before.GetPixel(270, 480)));

    service().Show("KeepPlaying");
    RunFor(3.2f);  // the close control is there
    engine::Image during = Draw();
    // Near the corners (outside the card) the backdrop covers the popup completely.
    for (auto [x, y] : {std::pair{20, 940}, std::pair{520, 700}, std::pair{20, 300}}) {
        engine::Color32 c = during.GetPixel(x, y);
        EXPECT_FALSE(IsGreen(c)) << x << "," << y;
        // Stricter than not being green: a white or pale backdrop would pass the check above, but
        // its green value is far over 60.
        EXPECT_LT(c.g, 60) << x << "," << y;
    }

    // Closed: the popup shows again; the banner strip sits on the top edge.
    RunFor(8.1f);
    service().SetBannerPosition(engine::BannerPosition::TOP_CENTER);
    service().ShowBanner("Banner");
    Frames(1);
    engine::Image after = Draw();
    EXPECT_TRUE(IsGreen(after.GetPixel(270, 480)));
    EXPECT_FALSE(IsGreen(after.GetPixel(270, 10))) << "the strip at the top";
    EXPECT_TRUE(IsGreen(after.GetPixel(270, 950))) << "nothing at the bottom";
    // Both this pixel and (270, 10) are in the top rows; the strip covers the middle one and
    // leaves the corner free.
    EXPECT_TRUE(IsGreen(after.GetPixel(10, 10))) << "the strip is narrower than the screen";
}

// A landscape window shows the game's world beside the design area (here all green); the ad covers all of
// it, opaque, and the banner strip too.
TEST_F(HouseAdRenderTest, InAWindowOfAnyShapeTheAdIsOpaqueAndCoversTheBanner) {
    auto landscape = engine::SdlRenderBackend::CreateOffscreen(960, 540);
    ASSERT_TRUE(landscape);
    render().AttachBackend(std::move(landscape));
    camera->SetFillsWindow(true);
    camera->SetBackgroundColor({0, 1, 0, 1});
    service().SetBannerPosition(engine::BannerPosition::BOTTOM_CENTER);
    service().ShowBanner("Banner");
    service().Show("DefaultAds");
    RunFor(0.5f);
    engine::Image during = Draw();
    const engine::Color32 backdrop = during.GetPixel(4, 270);
    EXPECT_LT(backdrop.r + backdrop.g + backdrop.b, 100) << "the dark backdrop beside the design area";
    // Beside the design area, in its corners and where the banner strip is: the backdrop, unmixed.
    for (auto [x, y] : {std::pair{4, 4}, std::pair{955, 535}, std::pair{330, 10}, std::pair{480, 530},
                        std::pair{400, 525}, std::pair{560, 520}}) {
        const engine::Color32 c = during.GetPixel(x, y);
        EXPECT_EQ(c.r, backdrop.r) << x << "," << y;
        EXPECT_EQ(c.g, backdrop.g) << x << "," << y;
        EXPECT_EQ(c.b, backdrop.b) << x << "," << y;
    }
}

}  // namespace
