#include <gtest/gtest.h>

#include "engine/render/ComposedSpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiComposedImage.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;

namespace {

constexpr Color kYellow{1, 1, 0, 1};
constexpr Color kDark{0, 0, 0, 1};
constexpr Color kMouth{1, 0, 0, 1};

/// A face 3 units wide: eyes above the centre, a mouth below.
ComposedSprite Smiling() {
    ComposedSprite face{{3, 3}};
    face.Add(Sprite::Circle(3), {0, 0}, kYellow)
        .Add(Sprite::Circle(0.5f), {-0.5f, 0.4f}, kDark)
        .Add(Sprite::Circle(0.5f), {0.5f, 0.4f}, kDark)
        .Add(Sprite::Box({1.2f, 0.3f}), {0, -0.6f}, kMouth);
    return face;
}

/// The same face with closed eyes (thin bars turned a little) and no mouth.
ComposedSprite Sleeping() {
    ComposedSprite face{{3, 3}};
    face.Add(Sprite::Circle(3), {0, 0}, kYellow)
        .Add(Sprite::Box({0.6f, 0.08f}), {-0.5f, 0.4f}, kDark, 10.0f)
        .Add(Sprite::Box({0.6f, 0.08f}), {0.5f, 0.4f}, kDark, -10.0f);
    return face;
}

class RenderComposed : public rendertest::RenderScene {};

TEST_F(RenderComposed, PiecesDrawInOrderAtTheirPlacesAndFollowTheObject) {
    auto& go = scene().CreateGameObject("Face");
    auto& face = go.AddComponent<ComposedSpriteRenderer>();
    face.SetComposedSprite(Smiling());
    Frames(1);
    Draw();
    EXPECT_TRUE(Near(PixelAtWorld({-0.5f, 0.4f}), {0, 0, 0, 255})) << Str(PixelAtWorld({-0.5f, 0.4f}));
    EXPECT_TRUE(Near(PixelAtWorld({0, 0.2f}), {255, 255, 0, 255})) << Str(PixelAtWorld({0, 0.2f}));
    EXPECT_TRUE(Near(PixelAtWorld({0, -0.6f}), kRed)) << Str(PixelAtWorld({0, -0.6f}));
    EXPECT_TRUE(Near(PixelAtWorld({2, 0}), kBackground32));

    // Upside down and tinted to half brightness: the eyes are below now, every piece is darker.
    go.transform().SetRotation(Quaternion::Euler(0, 0, 180));
    face.SetColor({0.5f, 0.5f, 0.5f, 1});
    Draw();
    EXPECT_TRUE(Near(PixelAtWorld({0.5f, -0.4f}), {0, 0, 0, 255})) << Str(PixelAtWorld({0.5f, -0.4f}));
    EXPECT_TRUE(Near(PixelAtWorld({0, 0.6f}), {128, 0, 0, 255}, 4)) << Str(PixelAtWorld({0, 0.6f}));
    EXPECT_TRUE(Near(PixelAtWorld({0.5f, 0.4f}), {128, 128, 0, 255}, 4)) << Str(PixelAtWorld({0.5f, 0.4f}));
}

TEST_F(RenderComposed, SwappingTheCompositionChangesTheExpression) {
    auto& face = scene().CreateGameObject("Face").AddComponent<ComposedSpriteRenderer>();
    face.SetComposedSprite(Smiling());
    Frames(1);
    Draw();
    ASSERT_TRUE(Near(PixelAtWorld({0, -0.6f}), kRed));
    face.SetComposedSprite(Sleeping());
    Draw();
    EXPECT_TRUE(Near(PixelAtWorld({0, -0.6f}), {255, 255, 0, 255})) << Str(PixelAtWorld({0, -0.6f}));
    EXPECT_TRUE(Near(PixelAtWorld({-0.5f, 0.4f}), {0, 0, 0, 255})) << Str(PixelAtWorld({-0.5f, 0.4f}));
    EXPECT_TRUE(Near(PixelAtWorld({-0.5f, 0.6f}), {255, 255, 0, 255})) << "a closed eye is a thin bar";
}

TEST_F(RenderComposed, AScreenImageStretchesTheCompositionOverItsRectangle) {
    auto& canvasObject = scene().CreateUIObject("Canvas");
    auto& canvas = canvasObject.AddComponent<Canvas>();
    auto& go = scene().CreateUIObject("Face", &canvas.transform());
    auto* rt = go.rectTransform();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetSizeDelta({600, 300});  // twice as wide as the 3-unit box is tall: 200 px per unit across, 100 up
    rt->SetAnchoredPosition({540, 960});
    go.AddComponent<UiComposedImage>().SetComposedSprite(Smiling());
    Frames(1);
    Draw();
    // The mouth at (0, -0.6) of the box: 60 design px below the centre, 0.6 world units at the default camera.
    EXPECT_TRUE(Near(PixelAtWorld({0, -0.6f}), kRed)) << Str(PixelAtWorld({0, -0.6f}));
    // An eye at (-0.5, 0.4): 100 px left, 40 px up.
    EXPECT_TRUE(Near(PixelAtWorld({-1.0f, 0.4f}), {0, 0, 0, 255})) << Str(PixelAtWorld({-1.0f, 0.4f}));
    EXPECT_TRUE(Near(PixelAtWorld({0, 1.6f}), kBackground32)) << "the face is 300 px tall";
}

}  // namespace
