#include "app/gameplay/GameplayScreenTemplate.h"
#include "app/gameplay/GameplayTemplates.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/ComposedSprite.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/LoopType.h"
#include "engine/ui/Localize.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComposedImage.h"
#include "engine/ui/UiImage.h"
#include "framework/ads/CheckAdsViability.h"
#include "framework/ui/CongratulationsUI.h"
#include "framework/ui/LifeUI.h"
#include "framework/ui/ScoreUI.h"
#include "framework/tween/TweenAnimator.h"
#include "framework/ui/UiBuilder.h"
#include "game/model/ScoreIds.h"
#include "game/play/PowerUpController.h"
#include "game/play/PowerUpTable.h"
#include "game/view/FaceView.h"
#include "game/view/GameFaceUI.h"
#include "game/view/GameplayScreen.h"
#include "game/view/PowerUpUI.h"
#include "game/view/PowerupEffectController.h"
#include "game/view/ThrowButton.h"
#include "game/view/WaveFeedbackComponent.h"

using namespace engine;
using TarvelFramework::UiBuilder;

namespace app {

namespace {

constexpr Color kClear{0, 0, 0, 0};
constexpr Color kBadge{0.95f, 0.30f, 0.35f, 1.0f};
constexpr Color kAdBadge{0.20f, 0.72f, 0.42f, 1.0f};
constexpr Color kBarBack{0.0f, 0.0f, 0.0f, 0.35f};
constexpr Color kBarRim{1.0f, 1.0f, 1.0f, 0.35f};
constexpr Color kBarFill{1.0f, 0.80f, 0.30f, 1.0f};
constexpr Color kGold{1.0f, 0.85f, 0.40f, 1.0f};
constexpr Color kButton{0.33f, 0.36f, 0.62f, 1.0f};
constexpr Color kButtonRim{1.0f, 1.0f, 1.0f, 0.55f};
constexpr Color kHeart{1.0f, 0.35f, 0.45f, 1.0f};
/// Design pixels: the width of the face picture, and of its collider. The face element is scaled to the
/// world face's size on the screen (FaceView), so this only sets the units its features are drawn in.
constexpr float kFacePictureSize = 200.0f;
/// The features of the face.
constexpr Color kInk{0.30f, 0.15f, 0.10f, 1.0f};
constexpr Color kCheek{1.0f, 0.45f, 0.45f, 0.45f};
constexpr Color kTongue{0.95f, 0.42f, 0.45f, 1.0f};

// The heads-up display, design pixels from the top edge (the band above the ring and its orbit).
constexpr float kTopRowY = -88.0f;
constexpr float kBestRowY = -162.0f;
constexpr float kProgressRowY = -226.0f;
// The level and wave announcements, from the middle: in the band between the orbit and the progress bar,
// a line of kAnnouncementSize with room to spare above and below.
constexpr float kAnnouncementY = 652.5f;
constexpr float kAnnouncementSize = 72.0f;
// The hit congratulations, from the middle: between the orbit and the launcher row.
constexpr float kCongratulationsY = -480.0f;
// Where the points of a hit float up from, design pixels above the bottom edge: under the ring, clear of
// the face (which the screen draws over the world).
constexpr float kBonusPointsHeight = 600.0f;

/// The announcement pop: grows in, holds, fades away. Played by the trigger "Show".
std::shared_ptr<const AnimatorController> ShowAnimation() {
    auto controller = std::make_shared<AnimatorController>();
    controller->Trigger(TarvelFramework::CongratulationsUI::SHOW_TRIGGER)
        .AddState("Hidden", AnimationClip("Hidden").Alpha("", {{0, 0}}))
        .AddState("Show", AnimationClip("Show")
                              .Scale("", {{0, 0.3f}, {0.2f, 1.15f}, {0.35f, 1.0f}, {1.2f, 1.0f}})
                              .Alpha("", {{0, 0}, {0.15f, 1}, {1.0f, 1}, {1.4f, 0}}))
        .AddTransition("", "Show", {{TarvelFramework::CongratulationsUI::SHOW_TRIGGER}})
        .AddTransition("Show", "Hidden", {}, true, 1.0f);
    return controller;
}

/// The lives display pulses while the last life is left.
std::shared_ptr<const AnimatorController> AlertAnimation() {
    auto controller = std::make_shared<AnimatorController>();
    controller->Bool(TarvelFramework::GameplayScreen::ALERT_PARAMETER)
        .AddState("Idle", AnimationClip("Idle").Colour("Heart", {{0, Color(1.0f, 0.35f, 0.45f)}}))
        .AddState("Alert", AnimationClip("Alert").Loop().Colour("Heart", {{0, Color(1.0f, 0.35f, 0.45f)},
                                                                          {0.3f, Color(1.0f, 0.95f, 0.95f)},
                                                                          {0.6f, Color(1.0f, 0.35f, 0.45f)}}))
        .AddTransition("Idle", "Alert", {{TarvelFramework::GameplayScreen::ALERT_PARAMETER}})
        .AddTransition("Alert", "Idle",
                       {{TarvelFramework::GameplayScreen::ALERT_PARAMETER, AnimatorController::Condition::Mode::IfNot}});
    return controller;
}

/// A red flash over the screen when a life is lost.
std::shared_ptr<const AnimatorController> DamageAnimation() {
    auto controller = std::make_shared<AnimatorController>();
    controller->Trigger(TarvelFramework::GameplayScreen::DAMAGE_TRIGGER)
        .AddState("Idle", AnimationClip("Idle").Alpha("", {{0, 0}}))
        .AddState("Damage", AnimationClip("Damage").Alpha("", {{0, 0}, {0.06f, 0.45f}, {0.4f, 0}}))
        .AddTransition("", "Damage", {{TarvelFramework::GameplayScreen::DAMAGE_TRIGGER}})
        .AddTransition("Damage", "Idle", {}, true, 1.0f);
    return controller;
}

/// A colour pulse of the power-up overlay, played until stopped: `color` fading to a third of its alpha
/// and back every `seconds`.
Corlen::Tween::TweenAnimator& Pulse(GameObject& overlay, UiImage& image, const char* name, Color color, float seconds) {
    auto clip = std::make_shared<Corlen::Tween::ImageTweenClip>();
    clip->name = name;
    clip->from = color;
    clip->to = Color(color.r, color.g, color.b, color.a / 3.0f);
    clip->duration = seconds;
    clip->isLoop = true;
    clip->loopType = LoopType::Yoyo;
    clip->ease = Ease::InOutSine;
    auto& animator = overlay.AddComponent<Corlen::Tween::TweenAnimator>();
    animator.m_RunOnEnable = false;
    Corlen::Tween::ImageTween entry;
    entry.name = name;
    entry.clip = clip;
    entry.target = &image;
    animator.m_ImageTween.push_back(entry);
    return animator;
}

TarvelFramework::CongratulationsUI& Announcement(Scene& scene, std::string_view name, Transform& parent, Vector2 position,
                                                 float fontSize) {
    // Tall enough for a line of the font (accents and descenders included).
    Text& label = UiBuilder::Label(scene, name, parent, {0.5f, 0.5f}, position, {1000, fontSize * 1.25f}, fontSize);
    label.label().SetFontStyle(FontStyle::Bold);
    auto& localize = label.gameObject().AddComponent<Localize>();
    localize.SetEnabled(false);
    auto& animator = label.gameObject().AddComponent<Animator>();
    animator.SetController(ShowAnimation());
    auto& ui = label.gameObject().AddComponent<TarvelFramework::CongratulationsUI>();
    ui.m_Animator = &animator;
    ui.m_Text = &label;
    ui.m_Term = &localize;
    return ui;
}

// Design pixels from the middle of the bottom edge: the power-up buttons at the two ends of the launcher row
// (GameplayFraming::LauncherRowHeight), clear of the waiting bubbles lined up left of the launcher.
constexpr float kPowerUpSize = 164.0f;
// The combo label, right of the launcher above the row.
constexpr Vector2 kComboPosition{190.0f, 360.0f};

/// A round button with a light rim, so it stands out against the dark background.
Button& RoundButton(Scene& scene, std::string_view name, Transform& parent, Vector2 anchor, Vector2 position, float size,
                    std::string_view text = {}) {
    Button& button = UiBuilder::MakeButton(scene, name, parent, anchor, position, {size, size}, {}, kButton, text);
    UiBuilder::Picture(scene, "Rim", button.transform(), {0.5f, 0.5f}, {0, 0}, {size, size},
            Sprite::RingShape(size * 0.5f, size * 0.5f - 6.0f), kButtonRim);
    return button;
}

/// One power-up button at `x` design pixels from the bottom centre: the button with its icon, the count
/// badge, the ad badge ("▶ AD") with its loading sign, the reward burst and the ad check of `adId`.
TarvelFramework::PowerUpController& PowerUpButton(Scene& scene, Transform& parent, const PowerUpKind& kind) {
    Button& button = RoundButton(scene, kind.m_Button.m_Name, parent, {0.5f, 0.0f},
                                 {kind.m_Button.m_X, GameplayFraming::LauncherRowHeight}, kPowerUpSize);
    Transform& b = button.transform();
    UiBuilder::Picture(scene, "Icon", b, {0.5f, 0.5f}, {0, 0}, {92, 92}, kind.m_Button.m_Icon, UiBuilder::TEXT);

    auto& ui = button.gameObject().AddComponent<TarvelFramework::PowerUpUI>();
    ui.m_Button = &button;

    UiImage& count = UiBuilder::Picture(scene, "AmountDisplay", b, {1.0f, 1.0f}, {-14, -14}, {76, 76}, Sprite::Circle(76), kBadge);
    UiBuilder::Picture(scene, "Rim", count.transform(), {0.5f, 0.5f}, {0, 0}, {76, 76}, Sprite::RingShape(38, 33), UiBuilder::TEXT);
    ui.m_AmountDisplay = count.gameObject().rectTransform();
    ui.m_AmountDisplayText = &UiBuilder::Label(scene, "Amount", count.transform(), {0.5f, 0.5f}, {0, 0}, {76, 76}, 44, {}, "0");
    ui.m_AmountDisplayText->label().SetFontStyle(FontStyle::Bold);

    // Centred over the button's top, so that a button at the screen's edge keeps the badge on the screen.
    UiImage& ad = UiBuilder::Picture(scene, "AdsDisplay", b, {0.5f, 1.0f}, {0, 4}, {140, 62}, Sprite::RoundedBox({140, 62}, 31), kAdBadge);
    ui.m_AdsDisplay = ad.gameObject().rectTransform();
    // A play sign pointing right, then the word.
    UiImage& play = UiBuilder::Picture(scene, "Play", ad.transform(), {0.5f, 0.5f}, {-42, 0}, {26, 26}, Sprite::TriangleShape({26, 26}),
                            UiBuilder::TEXT);
    play.transform().SetLocalEulerAngles({0, 0, -90});
    Text& adLabel = UiBuilder::Label(scene, "AdLabel", ad.transform(), {0.5f, 0.5f}, {14, 0}, {82, 62}, 32, "AD_BADGE");
    adLabel.label().SetFontStyle(FontStyle::Bold);
    UiBuilder::FitOneLine(adLabel);
    UiImage& loading = UiBuilder::Picture(scene, "Loading", b, {0.5f, 0.5f}, {0, 0}, {150, 150}, Sprite::RingShape(75, 60),
                               Color(1, 1, 1, 0.6f));
    loading.gameObject().SetActive(false);

    auto& check = button.gameObject().AddComponent<TarvelFramework::CheckAdsViability>();
    check.m_AdID = kind.m_AdID;
    check.m_LoadingSign = &loading.gameObject();

    ui.m_CheckAdsViability = &check;
    GameObject& burst = scene.CreateUIObject("RewardBurst", &b);
    auto& ps = burst.AddComponent<ParticleSystem>();
    ps.main().duration = 0.5f;
    ps.main().playOnAwake = false;
    ps.main().startSpeed = MinMax(300.0f, 600.0f);
    ps.main().startSize = MinMax(14.0f, 26.0f);
    ps.main().startLifetime = MinMax(0.3f, 0.6f);
    ps.emission().rateOverTime = 0.0f;
    ps.emission().bursts = {{0.0f, 24}};
    ui.m_PSReward = &ps;

    auto& controller = button.gameObject().AddComponent<TarvelFramework::PowerUpController>();
    controller.m_AnalyticsKey = kind.m_AnalyticsKey;
    controller.m_PopupID = kind.m_PopupID;
    ui.Observe(controller);
    Ref<TarvelFramework::PowerUpController> self(&controller);
    button.onClick.AddListener([self] {
        if (self) self->ButtonClick();
    });
    ui.SetItens(0, false);
    return controller;
}

}  // namespace

namespace {

/// The features of the face, in a box of the picture's size with the origin in its middle (y up).
struct FaceFeatures {
    ComposedSprite c{{kFacePictureSize, kFacePictureSize}};

    FaceFeatures& Eyes(float size = 26.0f, float y = 16.0f) {
        for (float x : {-36.0f, 36.0f}) {
            c.Add(Sprite::Circle(size), {x, y}, kInk);
            c.Add(Sprite::Circle(size * 0.36f), {x + size * 0.18f, y + size * 0.2f}, Color(1, 1, 1, 0.9f));
        }
        return *this;
    }
    /// Closed, laughing eyes: two arcs bowed upwards.
    FaceFeatures& HappyEyes() {
        for (float x : {-36.0f, 36.0f}) c.Add(Sprite::RingSectorShape(17.0f, 10.0f, 15.0f, 150.0f), {x, 8.0f}, kInk);
        return *this;
    }
    /// Eyes squeezed shut in pain.
    FaceFeatures& HurtEyes() {
        for (float x : {-36.0f, 36.0f}) c.Add(Sprite::CrossShape(30.0f, 0.28f), {x, 16.0f}, kInk, 45.0f);
        return *this;
    }
    /// Brows tilted by `degrees`: positive raises their inner ends (worry), negative lowers them.
    FaceFeatures& Brows(float degrees, float y = 48.0f) {
        c.Add(Sprite::RoundedBox({40.0f, 9.0f}, 4.5f), {-38.0f, y}, kInk, degrees);
        c.Add(Sprite::RoundedBox({40.0f, 9.0f}, 4.5f), {38.0f, y}, kInk, -degrees);
        return *this;
    }
    /// A smile: the lower part of a ring of `radius` whose centre is at `y`, `sweep` degrees wide.
    FaceFeatures& Smile(float radius, float thickness, float sweep, float y) {
        c.Add(Sprite::RingSectorShape(radius, radius - thickness, 270.0f - sweep * 0.5f, sweep), {0.0f, y}, kInk);
        return *this;
    }
    /// A frown: the upper part of a ring whose centre is at `y`.
    FaceFeatures& Frown(float radius, float thickness, float sweep, float y) {
        c.Add(Sprite::RingSectorShape(radius, radius - thickness, 90.0f - sweep * 0.5f, sweep), {0.0f, y}, kInk);
        return *this;
    }
    FaceFeatures& StraightMouth(float width, float y) {
        c.Add(Sprite::RoundedBox({width, 10.0f}, 5.0f), {0.0f, y}, kInk);
        return *this;
    }
    /// A wide open laugh with a tongue.
    FaceFeatures& OpenMouth(float radius, float y) {
        c.Add(Sprite::RingSectorShape(radius, 0.0f, 180.0f, 180.0f), {0.0f, y}, kInk);
        c.Add(Sprite::Circle(radius * 0.9f), {0.0f, y - radius * 0.55f}, kTongue);
        return *this;
    }
    FaceFeatures& Cheeks() {
        for (float x : {-60.0f, 60.0f}) c.Add(Sprite::Circle(30.0f), {x, -14.0f}, kCheek);
        return *this;
    }
};

}  // namespace

std::shared_ptr<const TarvelFramework::FaceUIDescriptor> DefaultFaceDescriptor() {
    auto descriptor = std::make_shared<TarvelFramework::FaceUIDescriptor>();
    constexpr int kPictures = 5;
    for (int i = 0; i < kPictures; ++i) {
        // A pale, anxious face warms up to a glowing one as the level fills.
        const float t = static_cast<float>(i) / (kPictures - 1);
        Sprite s = Sprite::Circle(kFacePictureSize);
        s.gradient = true;
        s.gradientBottom = Color::Lerp(Color(0.88f, 0.68f, 0.42f), Color(1.0f, 0.58f, 0.16f), t);
        s.gradientTop = Color::Lerp(Color(0.98f, 0.90f, 0.72f), Color(1.0f, 0.94f, 0.42f), t);
        s.gradientCenter = 0.5f - 0.2f * t;
        descriptor->m_FaceSprites.push_back(s);
    }
    // Worried, unsure, calm, smiling, delighted: the expression follows the broken pieces of the level.
    descriptor->m_FaceExpressions = {
        FaceFeatures().Brows(20.0f).Eyes(24.0f).Frown(30.0f, 9.0f, 100.0f, -70.0f).c,
        FaceFeatures().Brows(6.0f).Eyes().StraightMouth(50.0f, -44.0f).c,
        FaceFeatures().Brows(0.0f, 50.0f).Eyes().Smile(32.0f, 9.0f, 110.0f, -22.0f).c,
        FaceFeatures().Brows(-4.0f, 52.0f).Eyes(28.0f).Cheeks().Smile(42.0f, 11.0f, 140.0f, -16.0f).c,
        FaceFeatures().Brows(-6.0f, 50.0f).HappyEyes().Cheeks().OpenMouth(44.0f, -20.0f).c,
    };
    descriptor->m_HurtExpression = FaceFeatures().Brows(24.0f, 46.0f).HurtEyes().Frown(26.0f, 10.0f, 130.0f, -72.0f).c;
    return descriptor;
}

Prefab GameplayScreenTemplate(std::shared_ptr<const TarvelFramework::FaceUIDescriptor> faces,
                              std::vector<const PowerUpKind*> kinds) {
    if (!faces || faces->m_FaceSprites.empty()) {
        // The face needs a picture for every stage of its progress; without any it would show nothing.
        Log::Error("GameplayScreenTemplate: the face has no pictures; the default pictures are used");
        faces = DefaultFaceDescriptor();
    }
    return Prefab::Of<TarvelFramework::GameplayScreen>("GameplayScreen", [faces, kinds](Scene& scene) -> GameObject& {
        GameObject& root = TarvelFramework::BaseScreen::BuildRoot(scene, "GameplayScreen", "GAMEPLAY_SCREEN");
        auto& screen = root.AddComponent<TarvelFramework::GameplayScreen>();
        screen.SetCanvasFromObject();
        Transform& r = root.transform();

        // Behind every other control, so the buttons above it keep their own presses.
        GameObject& throwArea = UiBuilder::Stretch(scene, "ThrowArea", &r);
        throwArea.AddComponent<UiImage>().SetColor(kClear);
        throwArea.AddComponent<ThrowButton>().SetTransition(Selectable::Transition::None);

        // The face: an anchor kept over the world face (and as large on the screen), carrying the face's
        // collider where the picture is drawn (untagged, off until the view takes it), and the picture below
        // it with a rim and the features over it (a hit punches the picture).
        GameObject& anchor = UiBuilder::Place(scene, "Face", r, {0.5f, 0.5f}, {0, 150}, {220, 220});
        auto& view = anchor.AddComponent<FaceView>();
        auto& collider = anchor.AddComponent<CircleCollider2D>();
        collider.SetRadius(kFacePictureSize * 0.5f);
        collider.SetEnabled(false);
        view.m_Collider = &collider;
        view.m_WorldRadius = GameplayLayout::FaceRadius;
        view.m_DesignRadius = kFacePictureSize * 0.5f;
        GameObject& faceObject = UiBuilder::Stretch(scene, "FaceObject", &anchor.transform());
        UiBuilder::Picture(scene, "Rim", faceObject.transform(), {0.5f, 0.5f}, {0, 0}, {kFacePictureSize + 12, kFacePictureSize + 12},
                Sprite::Circle(kFacePictureSize + 12), Color(0.55f, 0.28f, 0.10f));
        UiImage& picture = UiBuilder::Picture(scene, "Picture", faceObject.transform(), {0.5f, 0.5f}, {0, 0}, {kFacePictureSize, kFacePictureSize},
                                   faces->m_FaceSprites.front(), UiBuilder::TEXT);
        GameObject& features = UiBuilder::Place(scene, "Expression", faceObject.transform(), {0.5f, 0.5f}, {0, 0},
                                                {kFacePictureSize, kFacePictureSize});
        auto& expression = features.AddComponent<UiComposedImage>();
        expression.SetRaycastTarget(false);
        if (!faces->m_FaceExpressions.empty()) expression.SetComposedSprite(faces->m_FaceExpressions.front());
        screen.m_FaceView = &view;
        view.m_FaceObject = &faceObject;
        view.m_ImageFace = &picture;
        view.m_ImageExpression = &expression;
        view.m_FaceUIDescriptor = faces;

        // The level's progress and the wave counter, in the band above the ring.
        GameObject& progress = UiBuilder::Place(scene, "LevelProgress", r, {0.5f, 1.0f}, {0, kProgressRowY}, {600, 56});
        UiBuilder::Picture(scene, "Rim", progress.transform(), {0.5f, 0.5f}, {-50, 0}, {428, 40}, Sprite::RoundedBox({428, 40}, 20), kBarRim);
        UiImage& barBack = UiBuilder::Picture(scene, "Progress", progress.transform(), {0.5f, 0.5f}, {-50, 0}, {420, 32},
                                   Sprite::RoundedBox({420, 32}, 16), kBarBack);
        auto& slider = barBack.gameObject().AddComponent<Slider>();
        GameObject& fill = UiBuilder::Stretch(scene, "Fill", &barBack.transform());
        auto& fillImage = fill.AddComponent<UiImage>();
        fillImage.SetSprite(Sprite::RoundedBox({420, 32}, 16));
        fillImage.SetColor(kBarFill);
        fillImage.SetRaycastTarget(false);
        slider.SetFillRect(fill.rectTransform());
        slider.SetInteractable(false);
        Text& counter = UiBuilder::Label(scene, "WaveCounter", progress.transform(), {0.5f, 0.5f}, {225, 0}, {130, 56}, 44, {}, "");
        counter.label().SetFontStyle(FontStyle::Bold);
        view.m_Slider = &slider;
        view.m_SliderCounter = &counter;

        // Score, with the best score under it.
        auto& score = root.AddComponent<TarvelFramework::ScoreUI>();
        score.m_ScoreKey = ScoreIds::SCORE;
        Text& scoreLabel = UiBuilder::Label(scene, "Score", r, {0.5f, 1.0f}, {0, kTopRowY}, {560, 120}, 100, {}, "0");
        scoreLabel.label().SetFontStyle(FontStyle::Bold);
        score.m_CurrentValue.m_TextValue = &scoreLabel;
        score.m_CurrentValue.m_ShouldAnimate = true;
        score.m_CurrentValue.m_AnimationTime = 0.4f;
        GameObject& best = UiBuilder::Place(scene, "Best", r, {0.5f, 1.0f}, {0, kBestRowY}, {600, 56});
        Text& bestTitle = UiBuilder::Label(scene, "BestTitle", best.transform(), {0.5f, 0.5f}, {-105, 0}, {200, 56}, 38, "BEST", "BEST");
        bestTitle.label().SetAlignment(TextAlignH::Right, TextAlignV::Middle);
        bestTitle.SetColor(kGold);
        Text& bestValue = UiBuilder::Label(scene, "BestValue", best.transform(), {0.5f, 0.5f}, {105, 0}, {200, 56}, 40, {}, "0");
        bestValue.label().SetAlignment(TextAlignH::Left, TextAlignV::Middle);
        bestValue.label().SetFontStyle(FontStyle::Bold);
        bestValue.SetColor(kGold);
        score.m_BestValue.m_TextValue = &bestValue;
        score.m_BestScoreObject = &best;

        // The combo, beside the launcher where the eye follows the throws.
        Text& combo = UiBuilder::Label(scene, COMBO_LABEL_NAME, r, {0.5f, 0.0f}, kComboPosition, {240, 110}, 76, {}, "");
        combo.label().SetFontStyle(FontStyle::Bold);
        combo.SetColor(kGold);
        combo.SetEnabled(false);

        UiBuilder::Place(scene, BONUS_POINTS_NAME, r, {0.5f, 0.0f}, {0, kBonusPointsHeight}, {10, 10});

        // Lives.
        GameObject& lives = UiBuilder::Place(scene, "Lives", r, {0.0f, 1.0f}, {140, kTopRowY}, {230, 110});
        UiBuilder::Picture(scene, "Heart", lives.transform(), {0.0f, 0.5f}, {48, 0}, {86, 86}, Sprite::HeartShape(86), kHeart);
        auto& lifeUI = lives.AddComponent<TarvelFramework::LifeUI>();
        lifeUI.m_CurrentLife = &UiBuilder::Label(scene, "LifeCount", lives.transform(), {0.0f, 0.5f}, {145, 0}, {110, 100}, 66, {}, "0");
        lifeUI.m_CurrentLife->label().SetFontStyle(FontStyle::Bold);
        auto& alert = lives.AddComponent<Animator>();
        alert.SetController(AlertAnimation());
        screen.m_LifeUI = lives.rectTransform();
        screen.m_LifeUIAnimator = &alert;

        // Settings.
        // The pause sign is a picture, two bars: no word to translate, the same in every language.
        Button& settings = RoundButton(scene, "SettingsButton", r, {1.0f, 1.0f}, {-95, kTopRowY}, 120);
        ComposedSprite pause({52, 52});
        pause.Add(Sprite::RoundedBox({16, 52}, 5), {-13, 0}, Color::White());
        pause.Add(Sprite::RoundedBox({16, 52}, 5), {13, 0}, Color::White());
        UiBuilder::Composed(scene, "PauseIcon", settings.transform(), {0.5f, 0.5f}, {0, 2}, {52, 52}, pause,
                            UiBuilder::LabelColorFor(kButton));
        Ref<TarvelFramework::GameplayScreen> self(&screen);
        settings.onClick.AddListener([self] {
            if (self) self->OpenSettings();
        });

        // Announcements.
        auto& waves = root.AddComponent<WaveFeedbackComponent>();
        waves.m_WaveInfoAnimation = &Announcement(scene, "WaveInfo", r, {0, kAnnouncementY}, kAnnouncementSize);
        waves.m_NextWaveTerm = "NEXT_WAVE";
        waves.m_FinalWaveTerm = "FINAL_WAVE";
        screen.m_WaveFeedbackComponent = &waves;
        screen.m_CongratulationsUI = &Announcement(scene, "Congratulations", r, {0, kCongratulationsY}, 84);

        // Power-ups, one button for each row of the table.
        for (const PowerUpKind* kind : kinds) {
            TarvelFramework::PowerUpController& powerUp = PowerUpButton(scene, r, *kind);
            screen.m_PowerUps.emplace_back(&powerUp);
            if (kind->m_Name == PowerUpNames::bomb) screen.m_PowerupBomb = &powerUp;
            if (kind->m_Name == PowerUpNames::slowdown) screen.m_PowerupTime = &powerUp;
        }

        // Overlays that never take the pointer.
        GameObject& overlay = UiBuilder::Stretch(scene, "PowerUpEffect", &r);
        auto& overlayImage = overlay.AddComponent<UiImage>();
        overlayImage.SetColor(Color(0.35f, 0.65f, 1.0f, 0.18f));
        overlayImage.SetRaycastTarget(false);
        overlayImage.SetEnabled(false);
        auto& effect = overlay.AddComponent<PowerupEffectController>();
        effect.m_Image = &overlayImage;
        effect.m_BombEffect = &Pulse(overlay, overlayImage, "BombEffect", Color(1.0f, 0.45f, 0.15f, 0.22f), 0.35f);
        effect.m_SlowDownEffect = &Pulse(overlay, overlayImage, "SlowDownEffect", Color(0.35f, 0.65f, 1.0f, 0.22f), 0.9f);
        screen.m_PowerupEffectController = &effect;

        GameObject& damage = UiBuilder::Stretch(scene, "DamageFeedback", &r);
        auto& flash = damage.AddComponent<UiImage>();
        flash.SetColor(Color(1.0f, 0.1f, 0.15f, 0.0f));
        flash.SetRaycastTarget(false);
        auto& damageAnimator = damage.AddComponent<Animator>();
        damageAnimator.SetController(DamageAnimation());
        screen.m_DamageFeedback = &damageAnimator;
        return root;
    });
}

}  // namespace app
