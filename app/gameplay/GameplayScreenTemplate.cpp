#include "app/gameplay/GameplayScreenTemplate.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/LoopType.h"
#include "engine/ui/Localize.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "framework/ads/CheckAdsViability.h"
#include "framework/ui/CongratulationsUI.h"
#include "framework/ui/LifeUI.h"
#include "framework/ui/ScoreUI.h"
#include "framework/tween/TweenAnimator.h"
#include "framework/ui/UiBuilder.h"
#include "game/model/AnalyticsEvents.h"
#include "game/model/PopupsIds.h"
#include "game/model/ScoreIds.h"
#include "game/play/PowerUpController.h"
#include "game/play/PowerUpUI.h"
#include "game/view/FaceView.h"
#include "game/view/GameFaceUI.h"
#include "game/view/GameplayScreen.h"
#include "game/view/PowerupEffectController.h"
#include "game/view/ThrowButton.h"
#include "game/view/WaveFeedbackComponent.h"

using namespace engine;
using TarvelFramework::UiBuilder;

namespace app {

namespace {

constexpr Color kClear{0, 0, 0, 0};
constexpr Color kBadge{0.95f, 0.30f, 0.35f, 1.0f};
constexpr Color kAdBadge{0.25f, 0.75f, 0.45f, 1.0f};
constexpr Color kBarBack{1.0f, 1.0f, 1.0f, 0.18f};
constexpr Color kBarFill{1.0f, 0.80f, 0.30f, 1.0f};
/// Design pixels: the width of the face picture, and of its collider.
constexpr float kFacePictureSize = 200.0f;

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

UiImage& Picture(Scene& scene, std::string_view name, Transform& parent, Vector2 anchor, Vector2 position, Vector2 size,
                 const Sprite& sprite, Color color) {
    GameObject& o = UiBuilder::Place(scene, name, parent, anchor, position, size);
    auto& image = o.AddComponent<UiImage>();
    image.SetSprite(sprite);
    image.SetColor(color);
    image.SetRaycastTarget(false);
    return image;
}

TarvelFramework::CongratulationsUI& Announcement(Scene& scene, std::string_view name, Transform& parent, Vector2 position,
                                                 float fontSize) {
    Text& label = UiBuilder::Label(scene, name, parent, {0.5f, 0.5f}, position, {1000, 180}, fontSize);
    label.SetFontStyle(FontStyle::Bold);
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

/// One power-up button at `x` design pixels from the bottom centre: the button with its icon, the count
/// badge, the ad badge with its loading sign, the reward burst and the ad check of `adId`.
// Design pixels above the bottom edge: the row of the launcher between the two power-up buttons (the bomb
// button's height places the launcher when a level loads).
constexpr float kPowerUpRowHeight = 560.0f;

TarvelFramework::PowerUpController& PowerUpButton(Scene& scene, std::string_view name, Transform& parent, float x,
                                                  const Sprite& icon, const char* analyticsKey, const char* popupId,
                                                  const char* adId) {
    Button& button = UiBuilder::MakeButton(scene, name, parent, {0.5f, 0.0f}, {x, kPowerUpRowHeight}, {190, 190}, {},
                                           UiBuilder::NEUTRAL);
    Transform& b = button.transform();
    Picture(scene, "Icon", b, {0.5f, 0.5f}, {0, 0}, {110, 110}, icon, UiBuilder::TEXT);

    auto& ui = button.gameObject().AddComponent<TarvelFramework::PowerUpUI>();
    ui.m_Button = &button;

    UiImage& count = Picture(scene, "AmountDisplay", b, {1.0f, 1.0f}, {-10, -10}, {80, 80}, Sprite::Circle(80), kBadge);
    ui.m_AmountDisplay = count.gameObject().rectTransform();
    ui.m_AmountDisplayText = &UiBuilder::Label(scene, "Amount", count.transform(), {0.5f, 0.5f}, {0, 0}, {80, 80}, 46, {}, "0");

    UiImage& ad = Picture(scene, "AdsDisplay", b, {1.0f, 1.0f}, {-10, -10}, {90, 64}, Sprite::RoundedBox({90, 64}, 18), kAdBadge);
    ui.m_AdsDisplay = ad.gameObject().rectTransform();
    UiBuilder::Label(scene, "AdLabel", ad.transform(), {0.5f, 0.5f}, {0, 0}, {90, 64}, 34, {}, "AD");
    UiImage& loading = Picture(scene, "Loading", b, {0.5f, 0.5f}, {0, 0}, {150, 150}, Sprite::RingShape(75, 60),
                               Color(1, 1, 1, 0.6f));
    loading.gameObject().SetActive(false);

    auto& check = button.gameObject().AddComponent<TarvelFramework::CheckAdsViability>();
    check.m_AdID = adId;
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
    controller.m_AnalyticsKey = analyticsKey;
    controller.m_PopupID = popupId;
    controller.m_UI = &ui;
    Ref<TarvelFramework::PowerUpController> self(&controller);
    button.onClick.AddListener([self] {
        if (self) self->ButtonClick();
    });
    ui.SetItens(0, false);
    return controller;
}

}  // namespace

std::shared_ptr<const TarvelFramework::FaceUIDescriptor> DefaultFaceDescriptor() {
    auto descriptor = std::make_shared<TarvelFramework::FaceUIDescriptor>();
    constexpr int kPictures = 5;
    for (int i = 0; i < kPictures; ++i) {
        const float t = static_cast<float>(i) / (kPictures - 1);
        const Color bottom = Color::Lerp(Color(0.35f, 0.35f, 0.45f), Color(1.0f, 0.55f, 0.20f), t);
        const Color top = Color::Lerp(Color(0.60f, 0.60f, 0.70f), Color(1.0f, 0.95f, 0.55f), t);
        Sprite s = Sprite::Circle(200);
        s.gradient = true;
        s.gradientBottom = bottom;
        s.gradientTop = top;
        s.gradientCenter = 0.5f - 0.3f * t;
        descriptor->m_FaceSprites.push_back(s);
    }
    return descriptor;
}

Prefab GameplayScreenTemplate(std::shared_ptr<const TarvelFramework::FaceUIDescriptor> faces) {
    if (!faces || faces->m_FaceSprites.empty()) {
        // The face needs a picture for every stage of its progress; without any it would show nothing.
        Log::Error("GameplayScreenTemplate: the face has no pictures; the default pictures are used");
        faces = DefaultFaceDescriptor();
    }
    return Prefab::Of<TarvelFramework::GameplayScreen>("GameplayScreen", [faces](Scene& scene) -> GameObject& {
        GameObject& root = TarvelFramework::BaseScreen::BuildRoot(scene, "GameplayScreen", "GAMEPLAY_SCREEN");
        auto& screen = root.AddComponent<TarvelFramework::GameplayScreen>();
        screen.SetCanvasFromObject();
        Transform& r = root.transform();

        // Behind every other control, so the buttons above it keep their own presses.
        GameObject& throwArea = UiBuilder::Stretch(scene, "ThrowArea", &r);
        throwArea.AddComponent<UiImage>().SetColor(kClear);
        throwArea.AddComponent<ThrowButton>().SetTransition(Selectable::Transition::None);

        // The face: an anchor kept over the world face, carrying the face's collider where the picture is
        // drawn (untagged, off until the view takes it), and the picture below it (a hit punches the picture).
        GameObject& anchor = UiBuilder::Place(scene, "Face", r, {0.5f, 0.5f}, {0, 150}, {220, 220});
        auto& view = anchor.AddComponent<FaceView>();
        auto& collider = anchor.AddComponent<CircleCollider2D>();
        collider.SetRadius(kFacePictureSize * 0.5f);
        collider.SetEnabled(false);
        view.m_Collider = &collider;
        GameObject& faceObject = UiBuilder::Stretch(scene, "FaceObject", &anchor.transform());
        UiImage& picture = Picture(scene, "Picture", faceObject.transform(), {0.5f, 0.5f}, {0, 0}, {kFacePictureSize, kFacePictureSize},
                                   faces->m_FaceSprites.front(), UiBuilder::TEXT);
        UiImage& barBack = Picture(scene, "Progress", faceObject.transform(), {0.5f, 0.0f}, {0, -40}, {200, 22},
                                   Sprite::RoundedBox({200, 22}, 11), kBarBack);
        auto& slider = barBack.gameObject().AddComponent<Slider>();
        GameObject& fill = UiBuilder::Stretch(scene, "Fill", &barBack.transform());
        auto& fillImage = fill.AddComponent<UiImage>();
        fillImage.SetColor(kBarFill);
        fillImage.SetRaycastTarget(false);
        slider.SetFillRect(fill.rectTransform());
        slider.SetInteractable(false);
        Text& counter = UiBuilder::Label(scene, "WaveCounter", faceObject.transform(), {0.5f, 0.0f}, {0, -90}, {240, 60}, 44, {}, "");
        view.m_FaceObject = &faceObject;
        view.m_ImageFace = &picture;
        view.m_Slider = &slider;
        view.m_SliderCounter = &counter;
        view.m_FaceUIDescriptor = faces;

        // Score.
        auto& score = root.AddComponent<TarvelFramework::ScoreUI>();
        score.m_ScoreKey = ScoreIds::SCORE;
        score.m_CurrentValue.m_TextValue =
            &UiBuilder::Label(scene, "Score", r, {0.5f, 1.0f}, {0, -110}, {600, 120}, 96, {}, "0");
        score.m_CurrentValue.m_ShouldAnimate = true;
        score.m_CurrentValue.m_AnimationTime = 0.4f;
        GameObject& best = UiBuilder::Place(scene, "Best", r, {0.5f, 1.0f}, {0, -195}, {600, 60});
        UiBuilder::Label(scene, "BestTitle", best.transform(), {0.5f, 0.5f}, {-90, 0}, {200, 60}, 38, "BEST", "BEST");
        score.m_BestValue.m_TextValue = &UiBuilder::Label(scene, "BestValue", best.transform(), {0.5f, 0.5f}, {80, 0}, {200, 60}, 38, {}, "0");
        score.m_BestScoreObject = &best;

        // Lives.
        GameObject& lives = UiBuilder::Place(scene, "Lives", r, {0.0f, 1.0f}, {150, -110}, {220, 110});
        Picture(scene, "Heart", lives.transform(), {0.0f, 0.5f}, {50, 0}, {90, 90}, Sprite::HeartShape(90),
                Color(1.0f, 0.35f, 0.45f));
        auto& lifeUI = lives.AddComponent<TarvelFramework::LifeUI>();
        lifeUI.m_CurrentLife = &UiBuilder::Label(scene, "LifeCount", lives.transform(), {0.0f, 0.5f}, {150, 0}, {110, 100}, 70, {}, "0");
        auto& alert = lives.AddComponent<Animator>();
        alert.SetController(AlertAnimation());
        screen.m_LifeUI = lives.rectTransform();
        screen.m_LifeUIAnimator = &alert;

        // Settings.
        Button& settings = UiBuilder::MakeButton(scene, "SettingsButton", r, {1.0f, 1.0f}, {-110, -110}, {130, 130}, {},
                                                 UiBuilder::NEUTRAL, "II");
        Ref<TarvelFramework::GameplayScreen> self(&screen);
        settings.onClick.AddListener([self] {
            if (self) self->OpenSettings();
        });

        // Announcements.
        auto& waves = root.AddComponent<WaveFeedbackComponent>();
        waves.m_WaveInfoAnimation = &Announcement(scene, "WaveInfo", r, {0, 620}, 110);
        waves.m_NextWaveTerm = "NEXT_WAVE";
        waves.m_FinalWaveTerm = "FINAL_WAVE";
        screen.m_WaveFeedbackComponent = &waves;
        screen.m_CongratulationsUI = &Announcement(scene, "Congratulations", r, {0, -420}, 90);

        // Power-ups.
        screen.m_PowerupBomb = &PowerUpButton(scene, "BombPowerUp", r, -400, Sprite::StarShape(8, 110, 0.55f),
                                              AnalyticsEvents::use_bomb, PopupsIds::ADD_BOMB, "Hurricane");
        screen.m_PowerupTime = &PowerUpButton(scene, "SlowDownPowerUp", r, 400, Sprite::RingShape(55, 40),
                                              AnalyticsEvents::use_slowdown, PopupsIds::ADD_SLOW_DOWN, "AddMoreBalls");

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
