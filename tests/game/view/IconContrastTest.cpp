/*
 * Checks that an icon stays readable on the shape beneath it. The first test calls the static
 * functions alone, with a table of backgrounds and the expected choice between two colours. The
 * second puts the component in a headless scene, recolours the background sprite and reads the
 * icon's colour a frame later.
 */
#include "game/view/IconContrast.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "tests/support/HeadlessScene.h"

namespace {

using namespace engine;

TEST(IconContrastPick, LightShapesGetInkAndDarkOnesWhite) {
    const Color white{1, 1, 1, 1}, ink{0.1f, 0.08f, 0.18f, 1};
    struct Case {
        const char* name;
        Color background;
        bool ink;
    };
    // Orange must still take ink while blue already takes white, so these two rows bracket the
    // point where the choice flips.
    const Case cases[] = {
        {"white (a rainbow bubble)", {1, 1, 1}, true},
        {"pale cyan", {0.75f, 0.95f, 1.0f}, true},
        {"yellow", {1.0f, 0.9f, 0.1f}, true},
        {"orange", {0.9f, 0.6f, 0.0f}, true},
        {"deep red", {0.75f, 0.05f, 0.1f}, false},
        {"blue", {0.0f, 0.45f, 0.7f}, false},
        {"navy", {0.1f, 0.1f, 0.4f}, false},
        {"black", {0, 0, 0}, false},
    };
    // c.ink is the row's flag; the bare ink is the dark colour.
    for (const Case& c : cases) EXPECT_EQ(IconContrast::Pick(c.background, white, ink), c.ink ? ink : white) << c.name;
    EXPECT_NEAR(IconContrast::Luminance({1, 1, 1}), 1.0f, 1e-4f);
    EXPECT_NEAR(IconContrast::Luminance({0, 0, 0}), 0.0f, 1e-4f);
}

class IconContrastTest : public testsupport::HeadlessScene {};

TEST_F(IconContrastTest, TheIconFollowsItsShapeWhenTheShapeChangesColour) {
    SpriteRenderer *shape = nullptr, *icon = nullptr;
    {
        // The scope closes before the first frame, so both sprite references are set by the time
        // the scene ticks.
        Scene::CreationScope pass(scene());
        GameObject& piece = scene().CreateGameObject("Piece");
        shape = &piece.AddComponent<SpriteRenderer>();
        GameObject& mark = scene().CreateGameObject("Icon", &piece.transform());
        icon = &mark.AddComponent<SpriteRenderer>();
        auto& contrast = mark.AddComponent<IconContrast>();
        contrast.m_Icon = icon;
        contrast.m_Background = shape;
    }
    const IconContrast& c = *icon->GetComponent<IconContrast>();
    shape->SetColor({1.0f, 0.95f, 0.6f});
    Frames(1);
    EXPECT_EQ(icon->color(), c.m_OnLight);
    // Going from light to dark on the same component fails any choice that is made once and kept.
    shape->SetColor({0.5f, 0.1f, 0.6f});
    Frames(1);
    EXPECT_EQ(icon->color(), c.m_OnDark);
}

}  // namespace
