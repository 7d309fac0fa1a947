/*
 * Builds the gameplay's visual templates in code: particle bursts, floating text, combo clips and
 * the gradient background. Each prefab wraps a lambda that creates its objects in the scene it is
 * given and returns the root. DefaultEffects puts the two burst templates into the list that
 * FXControllerTemplate installs, and ConfigureScoreFeedback hands the text template and the combo
 * clips to the score's view.
 */
#include "app/gameplay/EffectTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "game/view/ScoreFeedback.h"
#include "game/view/FloatingText.h"

#include <memory>

namespace app::gameplay {

namespace {

// Adds a particle system that emits nothing by itself: it does not loop, does not start on awake
// and has a zero rate. The caller must therefore set bursts, and may replace the 0.6 s duration
// given here.
engine::ParticleSystem& OneShotSystem(engine::GameObject& o) {
    auto& ps = o.AddComponent<engine::ParticleSystem>();
    // Keep this a reference; a copy would take the settings and leave the system unchanged.
    auto& main = ps.main();
    main.loop = false;
    main.playOnAwake = false;
    main.duration = 0.6f;
    ps.emission().rateOverTime = 0.0f;
    ps.SetSortingLayer(kEffectsLayer);
    return ps;
}

}  // namespace

engine::Prefab BurstEffectTemplate() {
    return engine::Prefab("BurstEffect", [](engine::Scene& scene) -> engine::GameObject& {
        engine::GameObject& root = scene.CreateGameObject("BurstEffect");
        auto& ps = OneShotSystem(root);
        auto& main = ps.main();
        // The longest-lived droplets last 0.7 s, so they outlive the system's 0.6 s duration by a
        // moment.
        main.startLifetime = {0.35f, 0.7f};
        main.startSpeed = {2.5f, 6.0f};
        main.startSize = {0.22f, 0.45f};
        main.gravityModifier = 0.35f;
        main.maxParticles = 64;
        // 26 droplets at time 0. The cap of 64 leaves room for two overlapping bursts (52) but not
        // for a whole third one (78).
        ps.emission().bursts = {{0.0f, 26}};
        ps.shape().radius = 0.15f;
        ps.shape().arc = 360.0f;
        ps.lifetime().endSize = 0.25f;
        ps.lifetime().endAlpha = 0.0f;
        ps.lifetime().drag = 2.0f;
        ps.SetParticleSprite(engine::Sprite::Circle(1.0f));
        return root;
    });
}

engine::Prefab BombBurstEffectTemplate() {
    return engine::Prefab("BombBurstEffect", [](engine::Scene& scene) -> engine::GameObject& {
        engine::GameObject& root = scene.CreateGameObject("BombBurstEffect");
        auto& ps = OneShotSystem(root);
        auto& main = ps.main();
        // Replaces the 0.6 s set by OneShotSystem; it has to come after that call.
        main.duration = 0.8f;
        main.startLifetime = {0.5f, 1.0f};
        main.startSpeed = {4.0f, 9.0f};
        main.startSize = {0.3f, 0.6f};
        main.gravityModifier = 0.2f;
        main.maxParticles = 96;
        // 40 droplets at once; two overlapping bursts need 80, still under the cap of 96.
        ps.emission().bursts = {{0.0f, 40}};
        ps.shape().radius = 0.3f;
        ps.lifetime().endSize = 0.2f;
        ps.lifetime().drag = 1.5f;

        // Sparks: small stars that fly further, a beat after the blast.
        engine::GameObject& sparks = scene.CreateGameObject("Sparks", &root.transform());
        // The child has a system of its own, with its own bursts and cap, and keeps the 0.6 s
        // duration because only the root's was changed.
        auto& sp = OneShotSystem(sparks);
        sp.main().startLifetime = {0.6f, 1.1f};
        sp.main().startSpeed = {6.0f, 11.0f};
        sp.main().startSize = {0.15f, 0.25f};
        sp.main().maxParticles = 32;
        // The sparks start at 0.05 s and live up to 1.1 s, so the last is gone at about 1.15 s,
        // after the root's droplets, which end by 1.0 s. Two bursts of 16 exactly fill the cap of
        // 32.
        sp.emission().bursts = {{0.05f, 16}};
        sp.lifetime().drag = 1.0f;
        sp.SetParticleSprite(engine::Sprite::StarShape(5, 1.0f));
        return root;
    });
}

engine::Prefab BonusTextTemplate() {
    return engine::Prefab::Of<FloatingText>("BonusPoints", [](engine::Scene& scene) -> engine::GameObject& {
        engine::GameObject& root = scene.CreateGameObject("BonusPoints");
        auto& mover = root.AddComponent<FloatingText>();
        // Seen clearly for a moment, then fading on the way up, gone before it reaches the face. It rises
        // fast enough that the award of the next throw, a second or two later, starts clear below it.
        mover.m_Lifetime = 2.4f;
        mover.m_RiseSpeed = 0.8f;
        mover.m_FadeTime = 1.4f;
        // The line is 0.812 units tall, so 0.85 leaves a gap of about 0.04 between stacked awards.
        // Raise it together with the text size, or the lines will overlap.
        mover.m_StackSpacing = 0.85f;  // a line of the text below: 1.16 × 0.7 world units
        // As a child, the label follows the root's position and scale, so the sizes below are in
        // local units.
        engine::GameObject& label = scene.CreateGameObject("Text", &root.transform());
        auto& text = label.AddComponent<engine::TextRenderer>();
        engine::TextStyle style;
        style.size = 3.5f;  // local units: 0.7 world units at the copy's scale of 0.2
        style.font = engine::FontStyle::Bold;
        style.wrap = false;
        text.label().SetStyle(style);
        // At the copy's scale of 0.2 this box is 2.4 by 0.8 world units.
        text.SetBoxSize({12.0f, 4.0f});
        text.SetColor(engine::Color(1.0f, 0.93f, 0.55f, 1.0f));
        text.SetSortingLayer(kBonusTextLayer);
        return root;
    });
}

std::vector<FXController::FX> DefaultEffects() {
    // The entries are filled by index, so a third effect needs this size raised first.
    std::vector<FXController::FX> list(2);
    list[0].m_Type = FXController::FXType::BallHit;
    list[0].m_ParticleSystemTemplate = BurstEffectTemplate();
    list[0].m_PoolSize = 4;
    list[1].m_Type = FXController::FXType::BombHit;
    list[1].m_ParticleSystemTemplate = BombBurstEffectTemplate();
    list[1].m_PoolSize = 2;
    return list;
}

engine::Prefab FXControllerTemplate() {
    return engine::Prefab::Of<FXController>("FXController", [](engine::Scene& scene) -> engine::GameObject& {
        engine::GameObject& root = scene.CreateGameObject("FXController");
        // The list is assigned while the object is being built, so it is in place before the first
        // frame, when the pools are made from it.
        root.AddComponent<FXController>().m_FXList = DefaultEffects();
        return root;
    });
}

// The clip is filled through a non-const pointer and returned as a pointer to const, so whoever
// holds it can share it but not change it.
std::vector<std::shared_ptr<const Corlen::Tween::TransformTweenClip>> ComboScaleClips() {
    auto bounce = std::make_shared<Corlen::Tween::TransformTweenClip>();
    bounce->name = "ComboBounce";
    bounce->transformType = Corlen::Tween::TransformType::scale;
    bounce->from = {1.6f, 1.6f, 1.6f};
    bounce->to = {1.0f, 1.0f, 1.0f};
    bounce->duration = 0.3f;
    // OutBack runs past its target, so the scale dips a little below 1 before it settles there.
    bounce->ease = engine::Ease::OutBack;
    return {bounce};
}

std::shared_ptr<const Corlen::Tween::TransformTweenClip> ComboShakeClip() {
    auto shake = std::make_shared<Corlen::Tween::TransformTweenClip>();
    shake->name = "ComboShake";
    shake->transformType = Corlen::Tween::TransformType::shake;
    shake->duration = 0.35f;
    shake->strength = 12.0f;
    // 14 moves in 0.35 s give each 25 ms; a higher count with the same duration makes each move
    // shorter.
    shake->vibration = 14;
    shake->randomness = 60;
    shake->fadeOut = true;
    return shake;
}

void ConfigureScoreFeedback(ScoreFeedback& feedback) {
    feedback.m_TextBonusContainer = BonusTextTemplate();
    feedback.m_ScaleClips = ComboScaleClips();
    feedback.m_ShakeClip = ComboShakeClip();
}

std::vector<BackgroundController::ColorGradient> DefaultBackgroundSchemes() {
    auto scheme = [](engine::Color top, engine::Color bottom, float center) {
        BackgroundController::ColorGradient g;
        // Key 0 holds the top colour and key 1 the bottom one; swapping the positions would turn
        // the gradient upside down.
        g.m_Gradient.colorKeys = {{top, 0.0f}, {bottom, 1.0f}};
        g.m_Center = center;
        return g;
    };
    return {
        scheme({0.16f, 0.11f, 0.33f}, {0.05f, 0.04f, 0.12f}, 0.55f),  // night violet
        scheme({0.07f, 0.24f, 0.36f}, {0.02f, 0.07f, 0.13f}, 0.5f),   // deep sea
        scheme({0.33f, 0.12f, 0.22f}, {0.09f, 0.03f, 0.08f}, 0.6f),   // dusk
    };
}

engine::Prefab BackgroundTemplate() {
    return engine::Prefab::Of<BackgroundController>("Background", [](engine::Scene& scene) -> engine::GameObject& {
        engine::GameObject& root = scene.CreateGameObject("Background");
        auto& quad = root.AddComponent<engine::SpriteRenderer>();
        quad.SetSprite(engine::Sprite::Box({1.0f, 1.0f}));
        quad.SetSortingLayer(kBackgroundLayer);
        // Created inside the lambda, so each background built gets its own material and a change
        // to one does not recolour another.
        quad.SetSharedMaterial(std::make_shared<engine::Material>("BackgroundGradient"));
        auto& bg = root.AddComponent<BackgroundController>();
        // Points at the renderer on this same object, so the controller and its quad belong
        // together.
        bg.m_Renderer = &quad;
        bg.m_BackgroundColors = DefaultBackgroundSchemes();
        // Must stay within the scheme list, here 0 to 2; 0 starts with night violet.
        bg.m_CurrentIndex = 0;
        return root;
    });
}

}  // namespace app::gameplay
