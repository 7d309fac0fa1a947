/*
 * Checks how a design position on a UI canvas converts to world units as the main camera frames
 * them, and back again. The table test builds a scene for each case, places an element, then
 * reads, sets and rereads its world position; the second test covers an object that is on no
 * canvas. The expected numbers rest on a design area of 1080 x 1920 whose centre, (540, 960),
 * falls on the camera position.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace engine;

namespace {

class UiWorldSpace : public uitest::UiScene {
protected:
    Camera& MainCamera(Vector2 position, float size) {
        auto& go = scene().CreateGameObject("Main Camera");
        go.SetTag("MainCamera");
        go.transform().SetPosition(position);
        auto& cam = go.AddComponent<Camera>();
        cam.SetOrthographicSize(size);
        return cam;
    }
};

TEST_F(UiWorldSpace, AnElementIsInTheWorldWhereTheCameraShowsItsDesignPosition) {
    struct Case {
        const char* what;
        bool camera;
        Vector2 cameraPosition;
        float size;
        Vector3 canvasPosition;
        float canvasScale;
        Vector2 design;
        Vector2 world;
    };
    // Half the design height is 960, so at size 9.6 one world unit is 100 design units: {640, 660}
    // lies (100, -300) from the centre, which gives (1, -3). A moved camera adds its position, 300
    // / 100 + 2 = 5, and size 19.2 leaves 50 design units per world unit, 200 / 50 = 4.
    const std::vector<Case> cases{
        {"no camera: as a default one at the origin", false, {}, 9.6f, {}, 1.0f, {540, 960}, {0, 0}},
        {"default camera", true, {0, 0}, 9.6f, {}, 1.0f, {640, 660}, {1, -3}},
        {"moved camera", true, {3, 2}, 9.6f, {}, 1.0f, {540, 1260}, {3, 5}},
        {"zoomed out", true, {0, 0}, 19.2f, {}, 1.0f, {740, 960}, {4, 0}},
        {"canvas moved and scaled: the design position still decides", true, {0, 0}, 9.6f, {300, -40, 0}, 0.5f,
         {540, 1260}, {0, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without a fresh scene the camera and canvas of the previous case would still be there
        // and could decide the result.
        RestartScene();
        if (c.camera) MainCamera(c.cameraPosition, c.size);
        canvas = &NewCanvas("Canvas", 0);
        canvas->transform().SetLocalScale({c.canvasScale, c.canvasScale, 1});
        canvas->transform().SetPosition(c.canvasPosition);
        auto& face = Place("Face", c.design, {100, 100});
        Vector3 w = Canvas::WorldPositionOf(face.transform());
        EXPECT_NEAR(w.x, c.world.x, 1e-3f);
        EXPECT_NEAR(w.y, c.world.y, 1e-3f);

        // Setting it moves the element by anchored position; reading it back gives what was set.
        Canvas::SetWorldPositionOf(face.transform(), {c.world.x + 0.5f, c.world.y - 1.0f, 0});
        Vector3 back = Canvas::WorldPositionOf(face.transform());
        EXPECT_NEAR(back.x, c.world.x + 0.5f, 1e-3f);
        EXPECT_NEAR(back.y, c.world.y - 1.0f, 1e-3f);
        // Design units per world unit: the step of (0.5, -1) shifts the anchored position by (50,
        // -100) at size 9.6 and by (25, -50) at 19.2.
        const float unitsToDesign = 1920.0f / (2.0f * c.size);
        Vector2 moved = face.rectTransform()->anchoredPosition();
        EXPECT_NEAR(moved.x, c.design.x + 0.5f * unitsToDesign, 0.05f);
        EXPECT_NEAR(moved.y, c.design.y - 1.0f * unitsToDesign, 0.05f);
        Vector3 designBack = Canvas::DesignToWorldUnits(c.design);
        EXPECT_NEAR(designBack.x, c.world.x, 1e-3f);
        EXPECT_NEAR(Canvas::WorldUnitsToDesign(designBack).y, c.design.y, 1e-2f);
    }
}

TEST_F(UiWorldSpace, APlainObjectsWorldPositionIsItsPosition) {
    // This camera is off the origin and has another size, so a position wrongly sent through the
    // design conversion would come out changed.
    MainCamera({2, 2}, 4.0f);
    auto& o = scene().CreateGameObject("Launcher");
    o.transform().SetPosition({1.5f, -2.0f, 0});
    EXPECT_EQ(Canvas::WorldPositionOf(o.transform()), (Vector3{1.5f, -2.0f, 0}));
    Canvas::SetWorldPositionOf(o.transform(), {0.25f, 4.0f, 0});
    EXPECT_EQ(o.transform().position(), (Vector3{0.25f, 4.0f, 0}));
}

}  // namespace
