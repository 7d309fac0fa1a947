/*
 * Checks that icons and important shapes can be told apart from what lies behind them. The first
 * test feeds fixed colours to the picking function, the second lets the component recolour an icon
 * in a running scene, and the third measures the real templates against the default background
 * schemes. The last one reads its colours from the templates and schemes themselves, so a palette
 * change is tested without editing the test.
 */
#include "game/view/IconContrast.h"

#include <gtest/gtest.h>

#include "app/gameplay/EffectTemplates.h"
#include "app/gameplay/GameplayTemplates.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/model/GameContent.h"
#include "game/play/ShieldPiece.h"
#include "game/view/BackgroundController.h"
#include "tests/support/HeadlessScene.h"

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace engine;

TEST(IconContrastPick, LightShapesGetInkAndDarkOnesWhite) {
    const Color white{1, 1, 1, 1}, ink{0.1f, 0.08f, 0.18f, 1};
    struct Case {
        const char* name;
        Color background;
        bool ink;
    };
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
    // The case name is printed on failure, since the colours alone would not tell which row went
    // wrong.
    for (const Case& c : cases) EXPECT_EQ(IconContrast::Pick(c.background, white, ink), c.ink ? ink : white) << c.name;
    // Black and white fix the two ends of the luminance scale at 0 and 1.
    EXPECT_NEAR(IconContrast::Luminance({1, 1, 1}), 1.0f, 1e-4f);
    EXPECT_NEAR(IconContrast::Luminance({0, 0, 0}), 0.0f, 1e-4f);
}

class IconContrastTest : public testsupport::HeadlessScene {};

TEST_F(IconContrastTest, TheIconFollowsItsShapeWhenTheShapeChangesColour) {
    SpriteRenderer *shape = nullptr, *icon = nullptr;
    {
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
    // The second colour is set after the icon has already been coloured once, so a component that
    // picked its colour only at the start would fail here.
    shape->SetColor({0.5f, 0.1f, 0.6f});
    Frames(1);
    EXPECT_EQ(icon->color(), c.m_OnDark);
}

// What costs a life (a spike, the edge of a blocked piece) and what is there to collect (a rainbow) stands
// out from the background behind it by 3:1 at least, the least a thing one must see reaches, on every
// background scheme from its top colour to its bottom one.
TEST_F(IconContrastTest, HazardsAndCollectablesStandOutFromEveryBackground) {
    // The path is built from the source directory, so the test does not depend on the folder it is
    // started in.
    ContentLoader loader(std::filesystem::path(RINGSHOT_SOURCE_DIR) / "content");
    auto content = GameContent::Load(loader);
    ASSERT_TRUE(content);
    // Names and colours are stored by value, so the loops below need none of the objects created
    // in the scope.
    std::vector<std::pair<std::string, Color>> shown;
    {
        Scene::CreationScope pass(scene());
        GameObject& spike = scene().Instantiate(app::SpikeTemplate());
        shown.emplace_back("spike", spike.GetComponent<SpriteRenderer>()->color());
        GameObject& rainbow = scene().Instantiate(app::RainbowTemplate());
        const auto* star = rainbow.GetComponent<SpriteRenderer>();
        // The star's tint is white: its gradient is what shows.
        EXPECT_EQ(star->color(), Color::White());
        // Both ends of the star's gradient are entered separately, because one end could stand out
        // while the other fades into the background.
        shown.emplace_back("rainbow, bottom", star->sprite().gradientBottom);
        shown.emplace_back("rainbow, top", star->sprite().gradientTop);
        GameObject& ring = scene().Instantiate(app::RingTemplate(content->m_SlotInfo));
        std::vector<ShieldPiece*> pieces;
        ring.GetComponentsInChildren(pieces, true);
        ASSERT_FALSE(pieces.empty());
        ASSERT_TRUE(pieces.front()->m_RendererRim);
        shown.emplace_back("blocked piece's edge", pieces.front()->m_RendererRim->color());
    }
    for (const BackgroundController::ColorGradient& scheme : app::gameplay::DefaultBackgroundSchemes()) {
        const auto& keys = scheme.m_Gradient.colorKeys;
        // Calling front() or back() on an empty list is undefined, so a scheme without keys has to
        // end the test here.
        ASSERT_FALSE(keys.empty());
        for (int step = 0; step <= 10; ++step) {
            // Eleven steps run from the last key (step 0) to the first (step 10), and step 5 is an
            // even mix of the two. With four entries in the list, each scheme gets 44 comparisons,
            // and a failed one does not stop the rest.
            const Color behind = Color::Lerp(keys.back().color, keys.front().color, static_cast<float>(step) / 10.0f);
            for (const auto& [what, color] : shown)
                EXPECT_GE(Color::ContrastRatio(color, behind), 3.0f)
                    << what << " on " << behind.r << "," << behind.g << "," << behind.b;
        }
    }
}

}  // namespace
