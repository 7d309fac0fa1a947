#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/HeadlessScene.h"

using namespace engine;

namespace {

class RenderWindow : public testsupport::HeadlessScene {
protected:
    RenderSystem& render() { return scene().System<RenderSystem>(); }
};

// The windowed path on SDL's dummy video driver: the window's own renderer draws, letterboxed at the
// window's size, and a screenshot reads that frame back.
TEST_F(RenderWindow, WindowRendererDrawsLetterboxedAndScreenshotsItsFrame) {
    Application::SetHeadless(false);
    Window window;
    bool opened = window.Open({800, 960, true});
    Application::SetHeadless(true);
    ASSERT_TRUE(opened) << SDL_GetError();
    {
        auto backend = SdlRenderBackend::CreateForWindow(window.handle(), true);
        ASSERT_NE(backend, nullptr) << SDL_GetError();
        EXPECT_FALSE(backend->isOffscreen());
        render().AttachBackend(std::move(backend));
    }
    scene().CreateGameObject("Camera").AddComponent<Camera>().SetBackgroundColor({0, 0, 1});
    auto& box = scene().CreateGameObject("Box").AddComponent<SpriteRenderer>();
    box.SetSprite(Sprite::Box({2, 2}));
    box.SetColor({1, 0, 0});
    const std::string path = (dataDir() / "window.png").string();
    render().RequestScreenshot(path);
    Frames(1);
    ASSERT_EQ(render().lastScreenshotOk(), std::optional<bool>(true));

    Image shot;
    ASSERT_TRUE(Image::LoadPng(path, shot));
    ASSERT_EQ(shot.width(), 800);
    ASSERT_EQ(shot.height(), 960);
    // Design area 540 wide in the middle: 130-pixel bars either side.
    EXPECT_EQ(shot.GetPixel(60, 480), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(shot.GetPixel(740, 480), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(shot.GetPixel(140, 100), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(shot.GetPixel(400, 480), (Color32{255, 0, 0, 255}));  // the box at the world origin

    // The window owner takes the backend back before closing its window.
    auto backend = render().DetachBackend();
    backend.reset();
    window.Close();
}

}  // namespace
