/*
 * Renders the playing screen over the arena into an image and compares one pixel at the face
 * before and during a pause. SetUp attaches the off-screen renderer and creates the camera before
 * the game is built. The test then finds the face's pixel through that camera and calls Draw once
 * for each state, so both readings come from the same spot.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderBackend.h"
#include "game/play/FaceController.h"
#include "tests/game/view/GameplayScreenFixture.h"

namespace {

/// The playing screen drawn off-screen at half the design size over the arena.
class GameplayScreenRenderTest : public viewtest::GameplayScreenFixture {
protected:
    void SetUp() override {
        GameplayScreenFixture::SetUp();
        auto backend = engine::SdlRenderBackend::CreateOffscreen(540, 960);
        // The skip returns from SetUp with m_Camera still null. That does no harm, because
        // GoogleTest does not run the test body after a skip in SetUp.
        if (!backend) GTEST_SKIP() << "no off-screen renderer";
        render().AttachBackend(std::move(backend));
        render().SetDrawOnlyForScreenshots(true);
        {
            engine::Scene::CreationScope pass(scene());
            m_Camera = &scene().CreateGameObject("Camera").AddComponent<engine::Camera>();
        }
        BuildGameWithScreen();
    }
    engine::RenderSystem& render() { return scene().System<engine::RenderSystem>(); }
    engine::Image Draw(const std::string& name) {
        engine::Image image;
        EXPECT_TRUE(render().RenderToImage(image));
        // RINGSHOT_TEST_SHOTS=<dir> keeps the frames for a look.
        if (const char* dir = std::getenv("RINGSHOT_TEST_SHOTS")) image.SavePng(std::string(dir) + "/gameplay-screen-" + name + ".png");
        return image;
    }
    engine::Camera* m_Camera = nullptr;
};

TEST_F(GameplayScreenRenderTest, TheFacePictureIsDrawnOverTheWorldFaceAndHiddenByAPause) {
    SurfaceCircleWave w = playtest::MakeWave({1, 2, 3, 4, 5, 6, 1, 2});
    PlayWaves({&w});
    FaceController& face = *m_Arena.face;
    FaceView& view = ScreenFace();
    ASSERT_TRUE(view.m_FaceObject);
    // The screen element sits where the camera draws the world face.
    const engine::Vector3 drawn = engine::Canvas::WorldPositionOf(view.m_FaceObject->transform());
    EXPECT_NEAR(drawn.x, face.transform().position().x, 1e-3f);
    EXPECT_NEAR(drawn.y, face.transform().position().y, 1e-3f);

    const engine::Vector2 design = m_Camera->WorldToDesign(face.transform().position());
    // The image is half the design size, so both coordinates are halved. Design y grows upwards
    // while image rows count from the top, hence the subtraction from 960: design point (540,
    // 1200) lands on pixel (270, 360).
    const int px = static_cast<int>(design.x / 2), py = static_cast<int>(960 - design.y / 2);
    const engine::Color32 shown = Draw("face").GetPixel(px, py);
    Controller().OnPauseGame();
    // The pause needs a frame to pass before the second picture is taken.
    Frames(1);
    const engine::Color32 paused = Draw("paused").GetPixel(px, py);
    EXPECT_NE(shown.r + shown.g + shown.b, paused.r + paused.g + paused.b) << "the picture was drawn and the pause hid it";
    Controller().OnResumeGame();
}

}  // namespace
