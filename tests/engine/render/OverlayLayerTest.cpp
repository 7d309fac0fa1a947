#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/render/IOverlayDrawer.h"
#include "engine/render/Painter.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;

namespace {

/// Half-transparent shapes with feathered edges over each other: what a layer has to get right.
class Glass : public IOverlayDrawer {
public:
    int OverlayOrder() const override { return 0; }
    void DrawOverlay(Painter& painter) override {
        painter.FillRect({100, 300, 700, 500}, Affine2::Identity(), color);
        painter.DrawSprite(Sprite::Circle(420), Affine2::Translation({540, 700}), Color{0.2f, 0.4f, 1.0f, 0.6f});
        painter.DrawSprite(Sprite::RoundedBox({500, 200}, 60), Affine2::Translation({600, 1400}), Color::White());
    }
    Color color{1.0f, 0.8f, 0.1f, 0.5f};
};

class OverlayLayers : public rendertest::RenderScene {
protected:
    void SetUp() override {
        RenderScene::SetUp();
        m_World = &AddSprite(Sprite::Box({4, 4}), {0, 0}, Color{1, 0, 0});
        render().AddOverlay(m_Glass);
    }
    int LargestDifference(const Image& a, const Image& b) const {
        int most = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const Color32 p = a.GetPixel(x, y), q = b.GetPixel(x, y);
                most = std::max({most, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
            }
        return most;
    }
    Glass m_Glass;
    SpriteRenderer* m_World = nullptr;
};

TEST_F(OverlayLayers, AnUnchangedOverlayComesFromItsLayerAndLooksAsDrawnDirectly) {
    Draw();
    const Image direct = m_Image;
    EXPECT_EQ(render().lastFrameStats().layered, 0) << "a first frame is drawn as it is";
    for (int frame = 0; frame < 2; ++frame) {
        Draw();
        EXPECT_EQ(render().lastFrameStats().layered, 1);
        // Blending onto transparency, dividing the alpha back out and blending again round each channel:
        // two steps of 8 bits at most, only where something half-transparent is.
        EXPECT_LE(LargestDifference(direct, m_Image), 2);
    }
    render().SetOverlayLayers(false);
    Draw();
    EXPECT_EQ(render().lastFrameStats().layered, 0);
    EXPECT_EQ(LargestDifference(direct, m_Image), 0);
}

TEST_F(OverlayLayers, AChangeShowsAtOnceAndTheWorldStillMovesUnderALayer) {
    Draw();
    Draw();
    ASSERT_EQ(render().lastFrameStats().layered, 1);
    // The world under the layer moves (out of the overlay's way): the layer is the overlay alone.
    m_World->transform().SetPosition({0, 7});
    Draw();
    EXPECT_EQ(render().lastFrameStats().layered, 1);
    EXPECT_TRUE(Near(PixelAtWorld({0, 7}), kRed)) << Str(PixelAtWorld({0, 7}));
    // The overlay itself changes: drawn anew that very frame.
    m_Glass.color = {0.0f, 1.0f, 0.0f, 1.0f};
    Draw();
    EXPECT_EQ(render().lastFrameStats().layered, 0);
    EXPECT_EQ(m_Image.GetPixel(200, 800), kGreen);  // design (400, 320), inside the filled rectangle
}

}  // namespace
