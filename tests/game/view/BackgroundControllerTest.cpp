/*
 * Tests how the background picks its colour scheme and sizes its quad to the camera. Make creates
 * a camera and then the background from the game's template; tests call the controller and read
 * the result back from the renderer's active material, its transform and the captured log.
 */
#include "game/view/BackgroundController.h"

#include "app/gameplay/EffectTemplates.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/HeadlessScene.h"

#include <gtest/gtest.h>

namespace {

class BackgroundControllerTest : public testsupport::HeadlessScene {
protected:
    BackgroundController& Make() {
        engine::GameObject& cam = scene().CreateGameObject("Camera");
        camera = &cam.AddComponent<engine::Camera>();
        engine::GameObject& bg = scene().Instantiate(app::gameplay::BackgroundTemplate());
        return *bg.GetComponent<BackgroundController>();
    }
    static const engine::Material& MaterialOf(BackgroundController& bg) { return *bg.m_Renderer->activeMaterial(); }
    engine::Camera* camera = nullptr;
    engine::Log::Capture log;
};

TEST_F(BackgroundControllerTest, SchemesAreChosenByTheIndexMagnitude) {
    BackgroundController& bg = Make();
    ASSERT_EQ(bg.m_BackgroundColors.size(), 3u);
    const auto& scheme2 = bg.m_BackgroundColors[2];
    bg.SetBackgroundColor(-5);
    const engine::Material& m = MaterialOf(bg);
    EXPECT_EQ(m.GetColor(engine::Material::kColorTop), scheme2.m_Gradient.colorKeys.front().color);
    EXPECT_EQ(m.GetColor(engine::Material::kColorBottom), scheme2.m_Gradient.colorKeys.back().color);
    EXPECT_FLOAT_EQ(m.GetFloat(engine::Material::kCenter), scheme2.m_Center);

    // The index wraps by remainder after its sign is dropped: -5 becomes 5 and 5 % 3 is 2, while 4
    // % 3 is 1. The lowest int is the edge case, because negating it overflows an int; its
    // magnitude 2147483648 leaves 2.
    EXPECT_EQ(BackgroundController::SchemeIndex(4, 3), 1);
    EXPECT_EQ(BackgroundController::SchemeIndex(-2147483647 - 1, 3), 2);
}

TEST_F(BackgroundControllerTest, AnEmptySchemeListIsReportedAndChangesNothing) {
    BackgroundController& bg = Make();
    // Sets a known colour first, so the check at the end can tell "unchanged" from "never set".
    // With no schemes there is nothing to take a remainder by, so the call has to stop before
    // choosing an index.
    bg.SetBackgroundColor(1);
    const engine::Color before = MaterialOf(bg).GetColor(engine::Material::kColorTop);
    bg.m_BackgroundColors.clear();
    bg.SetBackgroundColor(0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Background color list is empty!"), 1);
    EXPECT_EQ(MaterialOf(bg).GetColor(engine::Material::kColorTop), before);
}

TEST_F(BackgroundControllerTest, TheQuadCoversTheCameraViewWithAMargin) {
    // A 5 by 10 area with the margin of 1 added once to each side gives 6 by 11; the depth stays
    // 1.
    EXPECT_EQ(BackgroundController::ArenaScale(5.0f, 1.0f, 2.0f), (engine::Vector3{6, 11, 1}));

    BackgroundController& bg = Make();
    camera->SetOrthographicSize(8.0f);
    bg.m_Camera = camera;
    bg.OnValidate();
    const engine::Vector3 scale = bg.m_Renderer->transform().localScale();
    const engine::Vector2 view = camera->viewSize();
    EXPECT_FLOAT_EQ(scale.x, view.x + BackgroundController::BG_EXTRA_MARGIN);
    EXPECT_FLOAT_EQ(scale.y, view.y + BackgroundController::BG_EXTRA_MARGIN);
    EXPECT_TRUE(MaterialOf(bg).HasColor(engine::Material::kColorTop)) << "the authoring step sets the colours too";
}

}  // namespace
