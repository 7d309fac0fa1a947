#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "tests/engine/physics/PhysicsTestScene.h"

using namespace engine;
using physicstest::PhysicsScene;
using Lines = std::vector<std::string>;

namespace {

struct CameraCase {
    const char* name;
    Vector2 cameraPosition;
    float orthographicSize;
    Vector2 faceWorld;   // where the camera shows the face's design position (540, 1260)
    float radiusWorld;   // the face's 60 design pixels in world units
};

class PhysicsUiCollider : public PhysicsScene, public ::testing::WithParamInterface<CameraCase> {
protected:
    void SetUp() override {
        PhysicsScene::SetUp();
        auto& cam = scene().CreateGameObject("Main Camera");
        cam.SetTag("MainCamera");
        camera = &cam.AddComponent<Camera>();
        auto& canvasObject = scene().CreateUIObject("Canvas");
        canvas = &canvasObject.AddComponent<Canvas>();
    }
    /// A screen element of 120 × 120 design pixels centred at a design position, with a circle collider.
    GameObject& Face(Vector2 design) {
        auto& go = scene().CreateUIObject("face", &canvas->transform());
        auto* rt = go.rectTransform();
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetSizeDelta({120, 120});
        rt->SetAnchoredPosition(design);
        go.AddComponent<physicstest::TriggerLog>().log = &log;
        Circle(go, 60.0f);
        return go;
    }

    Camera* camera = nullptr;
    Canvas* canvas = nullptr;
};

TEST_P(PhysicsUiCollider, AScreenElementIsHitWhereTheCameraShowsIt) {
    const CameraCase& c = GetParam();
    camera->transform().SetPosition(c.cameraPosition);
    camera->SetOrthographicSize(c.orthographicSize);
    auto& face = Face({540, 1260});
    Vector3 world = Canvas::WorldPositionOf(face.transform());
    EXPECT_NEAR(world.x, c.faceWorld.x, 1e-4f);
    EXPECT_NEAR(world.y, c.faceWorld.y, 1e-4f);

    // A bubble that flies straight at the element's world position, and one that passes beside it.
    const float speed = 3.0f, bubbleRadius = 0.1f;
    auto& bubble = Bubble("bubble", {c.faceWorld.x, c.faceWorld.y - 2.0f}, {0, speed}, bubbleRadius);
    Bubble("beside", {c.faceWorld.x + c.radiusWorld + 0.3f, c.faceWorld.y - 2.0f}, {0, speed}, bubbleRadius);
    float hitAt = 0.0f;
    face.GetComponent<physicstest::TriggerLog>()->onEnter = [&](Collider2D&) {
        hitAt = bubble.transform().position().y;
    };
    Frames(90);
    EXPECT_EQ(log, (Lines{"face>bubble", "bubble>face"}));
    // Entered where the outlines meet, within one step of travel.
    EXPECT_NEAR(hitAt, c.faceWorld.y - c.radiusWorld - bubbleRadius, speed / 60.0f + 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, PhysicsUiCollider,
                         ::testing::Values(CameraCase{"default_camera", {0, 0}, 9.6f, {0, 3}, 0.6f},
                                           CameraCase{"moved_camera", {2, -1}, 9.6f, {2, 2}, 0.6f},
                                           CameraCase{"zoomed_in", {0, 0}, 4.8f, {0, 1.5f}, 0.3f}),
                         [](const ::testing::TestParamInfo<CameraCase>& info) { return std::string(info.param.name); });

class PhysicsUiBody : public PhysicsUiCollider {};

TEST_F(PhysicsUiBody, ADynamicBodyOnAScreenElementMovesItInWorldUnits) {
    auto& face = Face({540, 960});
    auto& body = Body(face);
    body.SetVelocity({1.0f, 0.0f});  // one world unit per second: 100 design pixels at the default size
    RunFor(1.0f);
    EXPECT_NEAR(face.rectTransform()->anchoredPosition().x, 640.0f, 0.5f);
    EXPECT_NEAR(face.rectTransform()->anchoredPosition().y, 960.0f, 1e-3f);
    EXPECT_NEAR(Canvas::WorldPositionOf(face.transform()).x, 1.0f, 5e-3f);
}

}  // namespace
