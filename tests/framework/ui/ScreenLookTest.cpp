/*
 * Draws the framework's screen and window templates off-screen and measures from the pixels
 * whether their buttons can be read. A test instantiates a template, lets its entrance finish,
 * draws one image and samples it around each button, then compares the sampled colours by contrast
 * ratio. Two further tests check the parts this rests on: the fitting of a long label onto one
 * line, and the ratio and choice of label colour. The fixture skips the drawing tests where no
 * renderer or no fonts are available, while the plain colour test needs neither.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/services/LocalizationManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "framework/ui/AlertPopup.h"
#include "framework/ui/ConfirmationPopup.h"
#include "framework/ui/GameLostScreen.h"
#include "framework/ui/HomeScreen.h"
#include "framework/ui/LevelCompletedScreen.h"
#include "framework/ui/SettingsScreen.h"
#include "framework/ui/UiBuilder.h"
#include "tests/support/HeadlessScene.h"

namespace {

using TarvelFramework::UiBuilder;

// Scales 0 to 255 bytes to the 0 to 1 range, so 255 gives 1.0. Alpha is set to 1 because the pixel
// is what finally reached the image.
engine::Color ToColor(engine::Color32 c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f}; }

/// A screen or window template drawn off-screen at half the design size, the way a player sees it.
class ScreenLook : public testsupport::HeadlessScene {
protected:
    void SetUp() override {
        HeadlessScene::SetUp();
        // Half of a 1080 by 1920 design; the factor 0.5 in Look depends on this size. Each skip
        // returns from SetUp at once, before the backend is attached.
        auto backend = engine::SdlRenderBackend::CreateOffscreen(540, 960);
        if (!backend) GTEST_SKIP() << "no off-screen renderer";
        if (!engine::FontLibrary::Instance().Available()) GTEST_SKIP() << "no fonts";
        render().AttachBackend(std::move(backend));
        render().SetDrawOnlyForScreenshots(true);
        scene().CreateGameObject("Camera").AddComponent<engine::Camera>();
        std::map<std::string, std::string, std::less<>> texts = {
            {"CONTINUE", "CONTINUE"}, {"GIVE_UP", "GIVE UP"}, {"NEXT_LEVEL", "SIGUIENTE NIVEL"}, {"PLAY", "PLAY"},
            {"OK", "OK"},             {"YES", "YES"},         {"NO", "NO"}};
        // The text for NEXT_LEVEL is deliberately longer than its key, so the level-completed
        // button is also drawn with a long label.
        engine::LocalizationManager::Main().SetTables("en", texts, texts);
    }
    void TearDown() override {
        engine::LocalizationManager::Main().SetTables("en", {}, {});
        HeadlessScene::TearDown();
    }
    engine::RenderSystem& render() { return scene().System<engine::RenderSystem>(); }
    engine::Image Draw(const std::string& name) {
        engine::Image image;
        // EXPECT is needed here because the ASSERT macros return without a value and so cannot be
        // used in a function that returns an image.
        EXPECT_TRUE(render().RenderToImage(image));
        // RINGSHOT_TEST_SHOTS=<dir> keeps the frames for a look.
        if (const char* dir = std::getenv("RINGSHOT_TEST_SHOTS")) image.SavePng(std::string(dir) + "/look-" + name + ".png");
        return image;
    }

    /// What a player sees of one button: its face above the label, the label's ink (the pixel of its
    /// rectangle that stands out most from the face) and what lies just left of the button.
    struct Seen {
        engine::Color face, ink, around;
    };
    static Seen Look(const engine::Image& image, engine::Button& button) {
        engine::RectTransform& rt = *button.gameObject().rectTransform();
        const engine::Vector2 centre = engine::Canvas::DesignCenterOf(rt);
        const engine::Vector2 size = rt.rect().size();
        auto pixel = [&](float dx, float dy) {
            // Design y grows upwards and image y downwards, so y is flipped before halving. A
            // design point at (540, 1820) lands on pixel (270, 50). The clamp on the next line
            // keeps a sample beside a button near the border inside the image.
            int x = static_cast<int>((centre.x + dx) * 0.5f), y = static_cast<int>((1920.0f - (centre.y + dy)) * 0.5f);
            return ToColor(image.GetPixel(std::clamp(x, 0, image.width() - 1), std::clamp(y, 0, image.height() - 1)));
        };
        Seen seen;
        // For a button 170 high this is about 61 above the centre, with the top edge at 85.
        seen.face = pixel(0, size.y * 0.36f);  // above the label, below the top edge
        // Lies 24 design units, or 12 pixels, beyond the left edge.
        seen.around = pixel(-size.x * 0.5f - 24.0f, 0);
        float best = 0.0f;
        // A step of 2 design units is one pixel of the half-size image, so the scan skips no pixel
        // in the label area and can catch thin strokes.
        for (float dy = -size.y * 0.3f; dy <= size.y * 0.3f; dy += 2.0f)
            for (float dx = -size.x * 0.35f; dx <= size.x * 0.35f; dx += 2.0f) {
                engine::Color c = pixel(dx, dy);
                // Equal colours have a ratio of 1, which already beats the starting 0, so the ink
                // is set even for a blank label. Such a button then fails the 3:1 check.
                if (float ratio = UiBuilder::ContrastRatio(c, seen.face); ratio > best) best = ratio, seen.ink = c;
            }
        return seen;
    }
};

TEST_F(ScreenLook, EveryButtonReadsOnItsFaceAndItsFaceStandsOutFromWhatIsAroundIt) {
    struct Case {
        const char* name;
        engine::Prefab (*make)();
        std::vector<const char*> buttons;
    };
    const Case cases[] = {
        {"game-lost", &TarvelFramework::GameLostScreen::Template, {"ContinueButton", "GiveUpButton"}},
        {"level-completed", &TarvelFramework::LevelCompletedScreen::Template, {"NextLevelButton"}},
        {"home", &TarvelFramework::HomeScreen::Template, {"PlayButton"}},
        {"settings", &TarvelFramework::SettingsScreen::Template, {"ExitButton", "HomeButton"}},
        {"alert", &TarvelFramework::AlertPopup::Template, {"Window/OkButton"}},
        {"confirmation", &TarvelFramework::ConfirmationPopup::Template, {"Window/ConfirmButton", "Window/CancelButton"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject& root = scene().Instantiate(c.make());
        root.SetActive(true);  // windows are built hidden
        RunFor(1.0f);         // past every entrance
        engine::Image image = Draw(c.name);
        for (const char* path : c.buttons) {
            SCOPED_TRACE(path);
            engine::Transform* t = root.transform().Find(path);
            ASSERT_NE(t, nullptr);
            Seen seen = Look(image, *t->gameObject().GetComponent<engine::Button>());
            // Labels are bold and large: 3:1 is the least that reads at a glance; a control's edge
            // needs 3:1 against its surroundings to be seen as one.
            EXPECT_GE(UiBuilder::ContrastRatio(seen.ink, seen.face), 3.0f);
            EXPECT_GE(UiBuilder::ContrastRatio(seen.face, seen.around), 3.0f);
        }
        // The old screen has to be gone before the next is drawn, or both would be in one image;
        // the extra frame lets the removal take effect.
        scene().Destroy(root);
        Frames(1);
    }
}

TEST_F(ScreenLook, AButtonLabelTooLongForItsFaceShrinksOntoOneLineAndGrowsBackForAShortOne) {
    engine::GameObject& canvas = scene().CreateUIObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::Button& button = UiBuilder::MakeButton(scene(), "Next", canvas.transform(), {0.5f, 0.5f}, {0, 0},
                                                   {600, 170}, {}, UiBuilder::POSITIVE, "NEXT");
    auto& label = *button.transform().Find("Label")->gameObject().GetComponent<engine::Text>();
    // Taken before the label text is changed, this is the size that the short labels must come
    // back to exactly.
    const float full = label.fontSize();
    const float room = label.rectTransform().rect().width;
    struct Case {
        const char* text;
        bool shrinks;
    };
    // The order matters: the long label stands between two short ones, so the last case starts
    // from a shrunken font and proves that it grows back.
    for (Case c : {Case{"NEXT", false}, Case{"SIGUIENTE NIVEL MUY LARGO", true}, Case{"OK", false}}) {
        SCOPED_TRACE(c.text);
        label.SetText(c.text);
        Frames(1);
        EXPECT_EQ(label.Lines().size(), 1u);
        EXPECT_LE(label.PreferredSize(0.0f).x, room);
        if (c.shrinks) EXPECT_LT(label.fontSize(), full);
        else EXPECT_EQ(label.fontSize(), full);
    }
}

TEST(ScreenLookColours, LabelColourIsTheInkThatStandsOutMoreAndTheRatioIsTheUsualOne) {
    // The ratio is (lighter luminance + 0.05) / (darker + 0.05): white on black gives 1.05 / 0.05
    // = 21, and two equal colours give 1.
    EXPECT_NEAR(UiBuilder::ContrastRatio(engine::Color::White(), engine::Color::Black()), 21.0f, 0.01f);
    EXPECT_NEAR(UiBuilder::ContrastRatio({0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}), 1.0f, 1e-4f);
    for (engine::Color fill : {UiBuilder::POSITIVE, UiBuilder::NEUTRAL, UiBuilder::ACCENT, UiBuilder::REWARD,
                               engine::Color{0.9f, 0.3f, 0.26f}, engine::Color{0.26f, 0.40f, 0.76f}}) {
        const engine::Color ink = UiBuilder::LabelColorFor(fill);
        // The ink that was not chosen, so that the next check can compare the choice with its
        // alternative.
        const engine::Color other = ink == UiBuilder::TEXT ? UiBuilder::TEXT_DARK : UiBuilder::TEXT;
        EXPECT_GE(UiBuilder::ContrastRatio(ink, fill), UiBuilder::ContrastRatio(other, fill));
        // Being the better of two inks is not enough: on a badly chosen fill both could stay below
        // 3.
        EXPECT_GE(UiBuilder::ContrastRatio(ink, fill), 3.0f) << fill.r << "," << fill.g << "," << fill.b;
    }
}

}  // namespace
