/*
 * Checks text that hangs on a game object in the world, judged by the rendered pixels. The tests
 * add a "+20" through the fixture, draw, and look for the bounds of white ink or count
 * rasterisations. Position, sorting order and colour must take effect on the next draw without
 * rasterising again, while a new text costs one more.
 */
#include <gtest/gtest.h>

#include "engine/render/TextRenderer.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;

namespace {

class RenderWorldText : public rendertest::RenderScene {
protected:
    TextRenderer& Bonus(Vector2 position, int order = 0) {
        auto& go = scene().CreateGameObject("Bonus");
        go.transform().SetPosition(position);
        auto& t = go.AddComponent<TextRenderer>();
        t.SetText("+20");
        t.label().SetFontSize(1.0f);  // world units
        t.SetSortingOrder(order);
        return t;
    }
    /// Window-pixel bounds of the white ink (the background is dark blue, the sprites red).
    struct Bounds {
        // right stays at -1 until a pixel matches, which is what any() tests.
        int left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
        bool any() const { return right >= 0; }
    };
    Bounds Ink() {
        Draw();
        Bounds b;
        for (int y = 0; y < m_Image.height(); ++y)
            for (int x = 0; x < m_Image.width(); ++x) {
                Color32 p = m_Image.GetPixel(x, y);
                // White passes on green and blue alike; the red sprite and the dark blue
                // background both fail on green.
                if (p.g > 150 && p.b > 150) {
                    b.left = std::min(b.left, x);
                    b.right = std::max(b.right, x);
                    b.top = std::min(b.top, y);
                    b.bottom = std::max(b.bottom, y);
                }
            }
        return b;
    }
};

TEST_F(RenderWorldText, TextSitsAtItsObjectInWorldUnits) {
    Bonus({1, 2});
    Frames(1);
    Bounds b = Ink();
    ASSERT_TRUE(b.any()) << "no text drawn";
    // World (1, 2) is design (640, 1160), window (320, 380) at half scale; one unit is 50 window pixels.
    EXPECT_NEAR((b.left + b.right) / 2.0, 320.0, 4.0);
    EXPECT_NEAR((b.top + b.bottom) / 2.0, 380.0, 8.0) << b.top << ".." << b.bottom << " x " << b.left << ".." << b.right;
    // Font size 1 is 50 window pixels, and the characters fill only part of that height, hence the
    // wide range.
    EXPECT_GT(b.bottom - b.top, 25);
    EXPECT_LT(b.bottom - b.top, 55);
}

TEST_F(RenderWorldText, TextSortsWithSpritesByOrder) {
    auto& text = Bonus({0, 0}, 0);
    // The box covers 200 by 100 window pixels around the text, so any white left means the text is
    // on top.
    AddSprite(Sprite::Box({4, 2}), {0, 0}, {1, 0, 0, 1}, 5);
    Frames(1);
    EXPECT_FALSE(Ink().any()) << "text of a lower order must be under the sprite";
    text.SetSortingOrder(10);
    EXPECT_TRUE(Ink().any()) << "text of a higher order must be over the sprite";
}

TEST_F(RenderWorldText, MovingAndFadingDoNotRenderTheTextAgain) {
    auto& text = Bonus({0, 0});
    Frames(1);
    Draw();
    EXPECT_EQ(text.rasterizeCount(), 1);
    for (int i = 0; i < 10; ++i) {
        text.transform().SetPosition({0, 0.1f * static_cast<float>(i)});
        // Alpha runs from 1 down to 0.28, so the text stays partly visible throughout.
        text.SetColor(Color::White().WithAlpha(1.0f - 0.08f * static_cast<float>(i)));
        Draw();
    }
    EXPECT_EQ(text.rasterizeCount(), 1);
    text.SetText("+40");
    Draw();
    EXPECT_EQ(text.rasterizeCount(), 2);
    text.SetColor(Color::White().WithAlpha(0.0f));
    EXPECT_FALSE(Ink().any());
}

}  // namespace
