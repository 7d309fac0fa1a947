/*
 * Builds the home, settings and level-completed screens as prefabs whose builder functions create
 * the objects and wire them to the framework's controllers. Home is laid out from an empty root,
 * while the other two build the framework's template first and add to it. Two small components
 * keep parts of the screens current: one writes the level caption, the other moves a switch's knob
 * to match its track picture. The builders copy what they capture, since they can run after the
 * function that made them has returned.
 */
#include "app/FrameworkScreens.h"

#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/render/ComposedSprite.h"
#include "engine/services/LocalizationManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Localize.h"
#include "engine/ui/UiImage.h"
#include "framework/core/Game.h"
#include "framework/ui/FitLabel.h"
#include "framework/ui/HomeScreen.h"
#include "framework/ui/HomeUI.h"
#include "framework/ui/LegalUI.h"
#include "framework/ui/LevelCompletedScreen.h"
#include "framework/ui/RateAppController.h"
#include "framework/ui/ScoreUI.h"
#include "framework/ui/ScreenEntrance.h"
#include "framework/ui/SettingsScreen.h"
#include "framework/ui/SocialUI.h"
#include "framework/ui/SoundUI.h"
#include "framework/ui/UiBuilder.h"

namespace app {

using namespace engine;
using TarvelFramework::UiBuilder;

namespace {

/// "LEVEL 3": the level being played, written each time the screen holding it shows.
class LevelCaption : public Component {
public:
    Ref<Text> m_Text;

    // The builders add this component before they set `m_Text`, so an enable that comes in between
    // finds no text and does nothing.
    void OnEnable() override {
        if (!m_Text) return;
        const std::string& word = LocalizationManager::Main().GetTranslation("LEVEL");
        const int level = TarvelFramework::Game::CurrentLevel();
        // Without a translation the English word is used, and a level of 0 or less is shown as 1,
        // so the caption reads "LEVEL 1" before any level is current.
        m_Text->SetText((word.empty() ? std::string("LEVEL") : word) + " " + std::to_string(level > 0 ? level : 1));
    }
};

/// Makes a sound switch read as a switch: the knob slides to the lit end and the state word follows the
/// picture the switch shows (SoundUI swaps the track's picture between the on and off shapes).
class SwitchLook : public Component {
public:
    // The track is 170 wide and the knob 66, so at 44 from the middle the knob's edge is at 77 of
    // 85, leaving 8 pixels of track beyond it. Change this along with either size.
    static constexpr float TRAVEL = 44.0f;  // design pixels from the track's middle to either end
    static constexpr float SLIDE_SECONDS = 0.12f;

    Ref<UiImage> m_Track;
    // Must equal the picture SoundUI shows for "on", because comparing the two is how the state is
    // read.
    Sprite m_OnTrack;
    Ref<RectTransform> m_Knob;
    Ref<Text> m_State;

    // Watches the picture instead of being told of a change, so it follows the switch whatever
    // caused the change. When the state is the one already shown it leaves early, so the tween and
    // the text are touched only on a change.
    void LateUpdate() override {
        if (!m_Track || !m_Knob) return;
        const int on = m_Track->sprite() == m_OnTrack ? 1 : 0;
        if (on == m_Shown) return;
        // The first state is shown as it is; a change slides.
        const Vector2 to{on ? TRAVEL : -TRAVEL, 0.0f};
        // A second tap within the slide would otherwise leave two tweens pulling the knob to
        // opposite ends.
        Tweens::Kill(*m_Knob);
        // The slide ignores the time scale, so the knob still moves if the game's time is stopped
        // behind the settings.
        if (m_Shown < 0) m_Knob->SetAnchoredPosition(to);
        else Tweens::AnchoredPosition(*m_Knob, to, SLIDE_SECONDS).SetIgnoreTimeScale();
        m_Shown = on;
        if (m_State) {
            m_State->SetText(LocalizationManager::Main().GetTranslation(on ? "SWITCH_ON" : "SWITCH_OFF"));
            m_State->SetColor(on ? UiBuilder::TEXT : UiBuilder::TEXT_MUTED);
        }
    }
    // Forgets the state, so the next time the switch shows, the knob is placed at once and the
    // state word is fetched again, in case the language has changed meanwhile.
    void OnDisable() override { m_Shown = -1; }

private:
    // -1: nothing shown yet; 0: off; 1: on.
    int m_Shown = -1;
};

constexpr Color kRow{0.27f, 0.25f, 0.54f, 1.0f};
constexpr Color kSwitchOn{0.22f, 0.80f, 0.45f, 1.0f};
constexpr Color kSwitchOff{0.16f, 0.14f, 0.30f, 1.0f};

/// A settings row: a full-width button whose label sits on the left.
Button& Row(Scene& scene, std::string_view name, Transform& parent, float y, std::string_view term, Vector2 size) {
    Button& button = UiBuilder::MakeButton(scene, name, parent, {0.5f, 1.0f}, {0, y}, size, term, kRow);
    if (Transform* label = button.transform().Find("Label")) {
        auto* text = label->gameObject().GetComponent<Text>();
        RectTransform& rt = *label->gameObject().rectTransform();
        // Makes the label narrower and moves it left to free the right side for a switch's track
        // and state word: a row 800 wide gets a label 540 wide, moved 90 to the left.
        rt.SetSizeDelta({size.x - 260.0f, size.y});
        rt.SetAnchoredPosition({-90.0f, rt.anchoredPosition().y});
        if (text) {
            text->label().SetAlignment(TextAlignH::Left, TextAlignV::Middle);
            text->label().SetFontSize(size.y * 0.36f);
        }
        // FitLabel keeps a font size of its own, so it needs the new one too, and must fit again
        // now that the label's box has changed.
        if (auto* fit = label->gameObject().GetComponent<TarvelFramework::FitLabel>()) {
            fit->m_FontSize = size.y * 0.36f;
            fit->Fit();
        }
    }
    return button;
}

/// A sound switch: a row with its name, and a track on its right lit green with the knob at its right end
/// while the channel plays, dark with the knob at its left end while it is off.
TarvelFramework::SoundConfiguration SoundSwitch(Scene& scene, std::string_view name, Transform& parent, float y,
                                                std::string_view term) {
    // Three rows of this height are placed 140 apart in Settings, which leaves 16 between them.
    const Vector2 size{800, 124};
    TarvelFramework::SoundConfiguration sw;
    Button& button = Row(scene, name, parent, y, term, size);
    GameObject& track = UiBuilder::Place(scene, "Lamp", button.transform(), {1.0f, 0.5f}, {-110, 4}, {170, 80});
    auto& image = track.AddComponent<UiImage>();
    // The track lies on top of the row's button. Not being a raycast target, it lets a tap
    // through, so the whole row works as the switch; the same holds for the knob.
    image.SetRaycastTarget(false);
    image.SetColor(Color::White());
    // A corner radius of 40 is half the height of 80, which makes the ends full half circles. The
    // off picture has the same shape, so a change of state alters only the colours.
    Sprite on = Sprite::RoundedBox({170, 80}, 40);
    on.gradient = true;
    on.gradientTop = UiBuilder::Shade(kSwitchOn, 1.2f);
    on.gradientBottom = kSwitchOn;
    Sprite off = Sprite::RoundedBox({170, 80}, 40);
    off.gradient = true;
    off.gradientTop = kSwitchOff;
    off.gradientBottom = UiBuilder::Shade(kSwitchOff, 0.7f);
    // Starts in the on state, with the knob placed to match. SwitchLook corrects the knob and
    // fills in the empty state word on its first LateUpdate.
    image.SetSprite(on);
    GameObject& knob = UiBuilder::Place(scene, "Knob", track.transform(), {0.5f, 0.5f}, {SwitchLook::TRAVEL, 0},
                                        {66, 66});
    auto& knobImage = knob.AddComponent<UiImage>();
    knobImage.SetSprite(Sprite::Circle(66));
    knobImage.SetColor(Color::White());
    knobImage.SetRaycastTarget(false);
    Text& state = UiBuilder::Label(scene, "State", button.transform(), {1.0f, 0.5f}, {-250, 4}, {110, 60}, 38);
    state.label().SetFontStyle(FontStyle::Bold);
    UiBuilder::FitOneLine(state);
    auto& look = button.gameObject().AddComponent<SwitchLook>();
    look.m_Track = &image;
    // The same `on` sprite goes to SwitchLook here and to SoundUI as `m_OnImage` below. If only
    // one were changed, the knob would stay at the off end while the channel plays.
    look.m_OnTrack = on;
    look.m_Knob = knob.rectTransform();
    look.m_State = &state;
    sw.m_Button = &button;
    sw.m_Image = &image;
    sw.m_OnImage = on;
    sw.m_OffImage = off;
    return sw;
}

/// A caption over a group of settings.
void Caption(Scene& scene, Transform& parent, float y, std::string_view term) {
    UiBuilder::Label(scene, "Caption", parent, {0.5f, 1.0f}, {0, y}, {800, 56}, 38, term)
        .SetColor(UiBuilder::TEXT_MUTED);
}

/// The home screen's emblem, in two parts: a ring of shield pieces (it turns) and the face inside it.
constexpr float kEmblemInner = 0.70f;  // inner radius / outer radius of the ring

ComposedSprite EmblemRing(float size) {
    ComposedSprite ring({size, size});
    // At the home screen's size of 560 this gives an outer radius of 280 and an inner one of 196.
    const float outer = size * 0.5f, inner = outer * kEmblemInner;
    const Color pieces[] = {{0.98f, 0.40f, 0.42f}, {1.0f, 0.64f, 0.20f}, {1.0f, 0.86f, 0.26f}, {0.46f, 0.88f, 0.42f},
                            {0.28f, 0.80f, 0.90f}, {0.36f, 0.52f, 1.0f},  {0.66f, 0.44f, 0.98f}, {0.96f, 0.46f, 0.82f}};
    // A dark disc 4% wider than the ring, added first so that it lies behind the pieces and shows
    // as a rim and in the gaps between them.
    ring.Add(Sprite::Circle(size * 1.04f), {0, 0}, {0.05f, 0.03f, 0.14f, 0.55f});
    // Eight steps of 45 degrees close the circle. Each piece spans 40 and starts 2.5 into its
    // step, so piece 1 runs from 47.5 to 87.5 and piece 2 starts at 92.5, a gap of 5. A different
    // number of colours needs a different step.
    for (int i = 0; i < 8; ++i)
        ring.Add(Sprite::RingSectorShape(outer, inner, 45.0f * static_cast<float>(i) + 2.5f, 40.0f), {0, 0}, pieces[i]);
    return ring;
}

ComposedSprite EmblemFace(float face) {
    ComposedSprite emblem({face, face});
    // The darker disc goes in first and sits 3% lower, so it shows as a shaded edge under the
    // lighter face.
    emblem.Add(Sprite::Circle(face), {0, -face * 0.03f}, {0.85f, 0.55f, 0.10f});
    emblem.Add(Sprite::Circle(face * 0.94f), {0, 0}, {1.0f, 0.84f, 0.30f});
    const Color ink{0.22f, 0.12f, 0.20f};
    emblem.Add(Sprite::Circle(face * 0.15f), {-face * 0.18f, face * 0.10f}, ink);
    emblem.Add(Sprite::Circle(face * 0.15f), {face * 0.18f, face * 0.10f}, ink);
    // Both glints are offset to the same side of their eyes, 0.03 right and 0.04 up, so the light
    // seems to come from one direction. Mirroring the offsets would break that.
    emblem.Add(Sprite::Circle(face * 0.05f), {-face * 0.15f, face * 0.14f}, Color::White());
    emblem.Add(Sprite::Circle(face * 0.05f), {face * 0.21f, face * 0.14f}, Color::White());
    // The smile: the lower part of a thin ring.
    emblem.Add(Sprite::RingSectorShape(face * 0.22f, face * 0.15f, 200.0f, 140.0f), {0, -face * 0.06f}, ink);
    emblem.Add(Sprite::Circle(face * 0.12f), {-face * 0.32f, -face * 0.08f}, {1.0f, 0.55f, 0.50f, 0.6f});
    emblem.Add(Sprite::Circle(face * 0.12f), {face * 0.32f, -face * 0.08f}, {1.0f, 0.55f, 0.50f, 0.6f});
    return emblem;
}

}  // namespace

// `openSettings` may be empty: the listener tests it, because calling an empty std::function
// throws.
Prefab FrameworkScreens::Home(std::function<void()> openSettings) {
    return Prefab::Of<TarvelFramework::HomeScreen>("HomeScreen", [openSettings](Scene& scene) -> GameObject& {
        GameObject& root = TarvelFramework::BaseScreen::BuildRoot(scene, "HomeScreen", "HOME_SCREEN");
        root.AddComponent<TarvelFramework::HomeScreen>().SetCanvasFromObject();
        TarvelFramework::ScreenEntrance::Attach(root);
        Transform& r = root.transform();
        UiBuilder::Backdrop(scene, "Backdrop", r);
        // A soft glow behind the emblem.
        UiBuilder::Picture(scene, "Glow", r, {0.5f, 0.5f}, {0, 170}, {900, 900}, Sprite::Circle(900),
                           {0.55f, 0.35f, 1.0f, 0.14f});
        UiBuilder::Picture(scene, "Glow", r, {0.5f, 0.5f}, {0, 170}, {700, 700}, Sprite::Circle(700),
                           {0.60f, 0.40f, 1.0f, 0.12f});
        GameObject& emblem =
            UiBuilder::Composed(scene, "Emblem", r, {0.5f, 0.5f}, {0, 170}, {560, 560}, EmblemRing(560));
        // The face is 1.55 inner radii across, about 304, inside a hole 392 wide, which leaves
        // about 44 of space all round. It is a sibling of the ring and not its child; as a child
        // it would turn with it.
        const float face = 280.0f * kEmblemInner * 1.55f;
        UiBuilder::Composed(scene, "Face", r, {0.5f, 0.5f}, {0, 170}, {face, face}, EmblemFace(face));
        // The ring turns slowly, the way it does in play; the face stays upright.
        Tweens::LocalRotate(emblem.transform(), {0, 0, 360}, 24.0f, RotateMode::AddLocal)
            .SetEase(Ease::Linear)
            .SetLoops(-1)
            .SetIgnoreTimeScale();
        UiBuilder::Title(scene, "Title", r, {0.5f, 1.0f}, {0, -300}, {1000, 200}, 150, "RINGSHOT");
        UiBuilder::Label(scene, "Tagline", r, {0.5f, 1.0f}, {0, -430}, {900, 70}, 46, "HOME_TAGLINE")
            .SetColor(UiBuilder::TEXT_MUTED);

        // The level to play and the best score so far.
        UiBuilder::Panel(scene, "LevelPill", r, {0.5f, 0.0f}, {0, 745}, {420, 104}, {0.22f, 0.18f, 0.48f, 1.0f});
        auto& caption = root.AddComponent<LevelCaption>();
        // "LEVEL 1" is only the starting text; LevelCaption replaces it when the screen is
        // enabled.
        caption.m_Text = &UiBuilder::Label(scene, "Level", r, {0.5f, 0.0f}, {0, 748}, {400, 90}, 58, {}, "LEVEL 1");
        caption.m_Text->label().SetFontStyle(FontStyle::Bold);
        auto& score = root.AddComponent<TarvelFramework::ScoreUI>();
        score.m_ScoreKey = "SCORE";
        // The star, the caption and the value all hang under this object, so ScoreUI is handed the
        // whole line as one `m_BestScoreObject`.
        GameObject& best = UiBuilder::Place(scene, "Best", r, {0.5f, 0.0f}, {0, 635}, {600, 70});
        UiBuilder::Picture(scene, "BestStar", best.transform(), {0.5f, 0.5f}, {-170, 2}, {56, 56},
                           Sprite::StarShape(5, 56, 0.5f), UiBuilder::ACCENT);
        UiBuilder::Label(scene, "BestCaption", best.transform(), {0.5f, 0.5f}, {-60, 0}, {150, 70}, 44, "BEST")
            .SetColor(UiBuilder::ACCENT);
        score.m_BestValue.m_TextValue =
            &UiBuilder::Label(scene, "BestValue", best.transform(), {0.5f, 0.5f}, {100, 0}, {200, 70}, 48, {}, "0");
        score.m_BestValue.m_TextValue->SetColor(UiBuilder::ACCENT);
        score.m_BestValue.m_TextValue->label().SetFontStyle(FontStyle::Bold);
        score.m_BestScoreObject = &best;

        auto& ui = root.AddComponent<TarvelFramework::HomeUI>();
        // Anchored to the bottom edge, like the level and the best score above it, so these keep
        // their spacing when the screen's height changes; the title is tied to the top in the same
        // way.
        ui.m_PlayButton = &UiBuilder::MakeButton(scene, "PlayButton", r, {0.5f, 0.0f}, {0, 420}, {660, 210}, "PLAY",
                                                 UiBuilder::POSITIVE);
        // A gentle beat draws the eye to it; the centre stays put, so a tap aimed at it lands.
        Tweens::Scale(ui.m_PlayButton->transform(), {1.05f, 1.05f, 1.0f}, 0.7f)
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo)
            .SetIgnoreTimeScale();
        Button& settings = UiBuilder::MakeIconButton(scene, "SettingsButton", r, {1.0f, 1.0f}, {-110, -110}, 150,
                                                     UiBuilder::GearIcon(100), UiBuilder::NEUTRAL);
        settings.onClick.AddListener([openSettings] {
            if (openSettings) openSettings();
        });
        return root;
    });
}

// The builder holds its own share of `legal`, so the descriptor lives at least as long as the
// prefab does.
Prefab FrameworkScreens::Settings(std::shared_ptr<TarvelFramework::LegalDescriptor> legal) {
    Prefab base = TarvelFramework::SettingsScreen::Template();
    return Prefab::Of<TarvelFramework::SettingsScreen>("SettingsScreen", [base, legal](Scene& scene) -> GameObject& {
        // The template comes first because everything below is added to its root. The vertical
        // positions are distances from the top edge, chosen by hand, so a new row means moving
        // those beneath it.
        GameObject& root = base.Build(scene);
        Transform& t = root.transform();

        Caption(scene, t, -385, "AUDIO");
        auto& sound = root.AddComponent<TarvelFramework::SoundUI>();
        sound.m_AllAudioButton = SoundSwitch(scene, "SoundButton", t, -480, "SOUND");
        sound.m_MusicButton = SoundSwitch(scene, "MusicButton", t, -620, "MUSIC");
        sound.m_SFXButton = SoundSwitch(scene, "EffectsButton", t, -760, "EFFECTS");

        Caption(scene, t, -858, "ABOUT");
        auto& legalUi = root.AddComponent<TarvelFramework::LegalUI>();
        legalUi.m_LegalDescriptor = legal;
        legalUi.m_PrivacyPolicyButton = &UiBuilder::MakeButton(scene, "PrivacyButton", t, {0.5f, 1.0f}, {0, -950},
                                                               {800, 110}, "PRIVACY_POLICY", UiBuilder::NEUTRAL);
        // Two buttons 390 wide, centred 205 either side of the middle, reach from -400 to 400 with
        // 20 between them, in line with the privacy button above, which is 800 wide.
        legalUi.m_LicenseButton = &UiBuilder::MakeButton(scene, "LicenseButton", t, {0.5f, 1.0f}, {-205, -1080},
                                                         {390, 110}, "LICENSE", UiBuilder::NEUTRAL);
        legalUi.m_CreditsButton = &UiBuilder::MakeButton(scene, "CreditsButton", t, {0.5f, 1.0f}, {205, -1080},
                                                         {390, 110}, "CREDITS", UiBuilder::NEUTRAL);

        auto& social = root.AddComponent<TarvelFramework::SocialUI>();
        // Three buttons 250 wide at steps of 270 leave 20 between neighbours and reach from -395
        // to 395, just within the width of the rows above.
        social.m_FacebookButton = &UiBuilder::MakeButton(scene, "FacebookButton", t, {0.5f, 1.0f}, {-270, -1210},
                                                         {250, 104}, "SOCIAL_FACEBOOK", {0.26f, 0.40f, 0.76f, 1.0f});
        social.m_GoogleButton = &UiBuilder::MakeButton(scene, "GoogleButton", t, {0.5f, 1.0f}, {0, -1210},
                                                       {250, 104}, "SOCIAL_GOOGLE", {0.90f, 0.30f, 0.26f, 1.0f});
        social.m_RankingButton = &UiBuilder::MakeButton(scene, "RankingButton", t, {0.5f, 1.0f}, {270, -1210},
                                                        {250, 104}, "RANKING", UiBuilder::ACCENT);
        return root;
    });
}

Prefab FrameworkScreens::LevelCompleted(Ref<TarvelFramework::RateAppController> rate) {
    Prefab base = TarvelFramework::LevelCompletedScreen::Template();
    return Prefab::Of<TarvelFramework::LevelCompletedScreen>(
        "LevelCompletedScreen", [base, rate](Scene& scene) -> GameObject& {
            GameObject& root = base.Build(scene);
            // The callbacks are set only if the template's root carries the screen component; the
            // level caption is added either way.
            if (auto* screen = root.GetComponent<TarvelFramework::LevelCompletedScreen>()) {
                // `rate` is tested when the callback runs, not when the screen is built, so
                // without a controller the screen still works and merely shows no prompt.
                screen->m_ShowRatePopup = [rate] {
                    if (rate) rate->ShowRatePopup();
                };
                screen->m_BindRateData = [rate] {
                    // The descriptor is a second thing that may be absent, so it is tested after
                    // the controller and before its data is bound.
                    if (rate && rate->m_RateAppDescriptor) rate->m_RateAppDescriptor->BindData();
                };
            }
            // Which level was just won, over the title.
            auto& caption = root.AddComponent<LevelCaption>();
            caption.m_Text = &UiBuilder::Label(scene, "Level", root.transform(), {0.5f, 1.0f}, {0, -190}, {600, 80},
                                               60, {}, "LEVEL 1");
            caption.m_Text->label().SetFontStyle(FontStyle::Bold);
            return root;
        });
}

}  // namespace app
