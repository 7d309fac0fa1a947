/*
 * Runs animator controllers frame by frame and checks which state is current and what its clip
 * writes to scale, alpha or position. Tests set parameters, run frames so that transitions are
 * taken, then read the object back. A listener turns each event into "state:event" text, which
 * lets tests count peaks and endings. The last test needs no scene and evaluates a curve directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/HeadlessScene.h"

using namespace engine;

namespace {

using Cond = AnimatorController::Condition;

class RenderAnimator : public testsupport::HeadlessScene {
protected:
    void SetUp() override {
        HeadlessScene::SetUp();
        auto& o = scene().CreateGameObject("Effect");
        // Flash is a child of the animated object, so clips reach it by the path "Flash", while an
        // empty path means the object itself.
        auto& flash = scene().CreateGameObject("Flash", &o.transform());
        m_Flash = &flash.AddComponent<SpriteRenderer>();
        m_Animator = &o.AddComponent<Animator>();
        m_Animator->AddListener([this](std::string_view state, std::string_view event) {
            m_Events.push_back(std::string(state) + ":" + std::string(event));
        });
    }
    // Matches the whole "state:event" text. "End" events are added by the animator; no clip here
    // defines one.
    int Count(const std::string& e) const { return static_cast<int>(std::count(m_Events.begin(), m_Events.end(), e)); }
    Vector3 Scale() const { return m_Animator->transform().localScale(); }

    /// "Active" turns a pulsing loop on and off; "DamageActive" plays a flash from any state, once.
    static std::shared_ptr<AnimatorController> EffectController() {
        // Idle is added first and is the state the animator starts in. An empty source name in a
        // transition stands for any state, Flash included, which is what lets a new trigger
        // restart a running flash.
        auto c = std::make_shared<AnimatorController>();
        c->Bool("Active").Trigger("DamageActive");
        c->AddState("Idle", AnimationClip("Idle").Scale("", {{0, 0}}));
        // One pass takes 0.4 s, with the event at the largest scale halfway through.
        c->AddState("Active", AnimationClip("Pulse").Loop().Scale("", {{0, 1}, {0.2f, 1.2f}, {0.4f, 1}}).Event(0.2f, "Peak"));
        c->AddState("Flash", AnimationClip("Flash").Alpha("Flash", {{0, 1}, {0.3f, 0}}));
        c->AddTransition("Idle", "Active", {{"Active", Cond::Mode::If}});
        c->AddTransition("Active", "Idle", {{"Active", Cond::Mode::IfNot}});
        c->AddTransition("", "Flash", {{"DamageActive", Cond::Mode::If}});
        // No condition, just an exit time of 1.0, measured in clip lengths: it is reached after
        // 0.3 s, not after a second.
        c->AddTransition("Flash", "Idle", {}, true, 1.0f);
        return c;
    }

    Animator* m_Animator = nullptr;
    SpriteRenderer* m_Flash = nullptr;
    std::vector<std::string> m_Events;
};

TEST_F(RenderAnimator, BoolParameterSwitchesStatesAndTheClipDrivesTheObject) {
    m_Animator->SetController(EffectController());
    EXPECT_EQ(m_Animator->currentState(), "Idle");
    EXPECT_EQ(Scale().x, 0.0f);  // the default state is applied at once

    m_Animator->SetBool("Active", true);
    Frames(1);  // the transition happens in the frame the parameter was set
    EXPECT_EQ(m_Animator->currentState(), "Active");
    // The frame that enters the state shows the clip at time 0, so the scale is exactly 1.
    EXPECT_FLOAT_EQ(Scale().x, 1.0f);
    RunFor(0.2f);
    EXPECT_NEAR(Scale().x, 1.2f, 0.01f);
    EXPECT_NEAR(Scale().y, 1.2f, 0.01f);
    RunFor(0.6f);  // loops: peaks at 0.2 and 0.6
    EXPECT_EQ(Count("Active:Peak"), 2);
    EXPECT_NEAR(Scale().x, 1.0f, 0.02f);  // two whole passes: back at the start
    EXPECT_EQ(Count("Active:End"), 0);     // a looping clip never ends

    m_Animator->SetBool("Active", false);
    Frames(1);
    EXPECT_EQ(m_Animator->currentState(), "Idle");
    EXPECT_EQ(Scale().x, 0.0f);
}

TEST_F(RenderAnimator, TriggerPlaysItsStateOnceAndIsConsumed) {
    m_Animator->SetController(EffectController());
    m_Animator->SetBool("Active", true);
    Frames(1);
    m_Animator->SetTrigger("DamageActive");
    Frames(1);
    EXPECT_EQ(m_Animator->currentState(), "Flash");  // from any state
    EXPECT_FLOAT_EQ(m_Flash->color().a, 1.0f);
    RunFor(0.15f);
    // Half of the 0.3 s fade has passed, so alpha is halfway from 1 to 0.
    EXPECT_NEAR(m_Flash->color().a, 0.5f, 0.02f);
    RunFor(0.2f);  // past its end: the exit-time transition leaves it...
    EXPECT_EQ(Count("Flash:End"), 1);
    // Not compared with Idle, because Active is still true and the animator may already have moved
    // on.
    EXPECT_NE(m_Animator->currentState(), "Flash");
    // No other clip writes this alpha, so the last value of the flash stays.
    EXPECT_FLOAT_EQ(m_Flash->color().a, 0.0f);
    RunFor(0.5f);  // ...and the consumed trigger does not bring it back (Active is still true)
    EXPECT_EQ(m_Animator->currentState(), "Active");
    EXPECT_EQ(Count("Flash:End"), 1);

    // Fired again while flashing: the flash starts over.
    m_Animator->SetTrigger("DamageActive");
    Frames(1);
    RunFor(0.2f);
    // At 0.2 s alpha is down to about a third, so a value near 1 afterwards proves that the clip
    // restarted.
    m_Animator->SetTrigger("DamageActive");
    Frames(1);
    EXPECT_EQ(m_Animator->currentState(), "Flash");
    EXPECT_NEAR(m_Flash->color().a, 1.0f, 0.01f);
}

TEST_F(RenderAnimator, ResetTriggerCancelsItBeforeItIsUsed) {
    m_Animator->SetController(EffectController());
    m_Animator->SetTrigger("DamageActive");
    // Parameters are looked at when a frame runs, so a reset before that leaves nothing to act on.
    m_Animator->ResetTrigger("DamageActive");
    Frames(2);
    EXPECT_EQ(m_Animator->currentState(), "Idle");
}

TEST_F(RenderAnimator, UnknownParameterWarnsOnceAndChangesNothing) {
    m_Animator->SetController(EffectController());
    Log::Capture log;
    m_Animator->SetBool("Alert", true);
    m_Animator->SetBool("Alert", true);
    m_Animator->SetTrigger("Alert");
    Frames(1);
    // Three calls of two kinds use the same missing name, and they share one warning.
    EXPECT_EQ(log.Count(LogLevel::Warning, "'Alert' does not exist"), 1);
    EXPECT_EQ(m_Animator->currentState(), "Idle");
}

TEST_F(RenderAnimator, RunsOnScaledTimeUnlessToldOtherwise) {
    m_Animator->SetController(EffectController());
    m_Animator->SetBool("Active", true);
    Frames(1);
    Time::SetTimeScale(0.0f);
    RunFor(0.2f);
    EXPECT_FLOAT_EQ(Scale().x, 1.0f);  // nothing passes at time scale 0
    m_Animator->SetUseUnscaledTime(true);
    RunFor(0.2f);
    // The clip was still at time 0, so 0.2 s of unscaled time brings it exactly to its peak.
    EXPECT_NEAR(Scale().x, 1.2f, 0.01f);
    // The time scale is static and would otherwise carry over into later tests.
    Time::SetTimeScale(1.0f);
}

TEST_F(RenderAnimator, PositionCurvesMoveTheAnchoredPositionOfUiObjects) {
    auto& label = scene().CreateUIObject("WaveLabel");
    auto* rect = label.rectTransform();
    rect->SetAnchoredPosition({0, -300});
    auto& anim = label.AddComponent<Animator>();
    auto c = std::make_shared<AnimatorController>();
    c->Trigger("Show");
    // Hidden has no curves, so the label keeps its own position until Show takes over.
    c->AddState("Hidden", AnimationClip("Hidden"));
    c->AddState("Show", AnimationClip("Show").Position("", {{0.0f, {0, -300}}, {0.5f, {0, 100}}}, KeyEase::EaseOut));
    c->AddTransition("", "Show", {{"Show", Cond::Mode::If}});
    anim.SetController(c);
    anim.SetTrigger("Show");
    Frames(1);
    EXPECT_EQ(rect->anchoredPosition(), (Vector2{0, -300}));
    RunFor(0.25f);
    // The way is 400 long and ease-out gives 1 - 0.5 × 0.5 = 0.75 at half time, so -300 + 300 = 0.
    // The tolerance allows for frame steps.
    EXPECT_NEAR(rect->anchoredPosition().y, 0.0f, 3.0f);  // ease-out: three quarters of the way at half time
    RunFor(0.5f);
    EXPECT_EQ(rect->anchoredPosition(), (Vector2{0, 100}));
}

TEST(RenderAnimationCurve, EvaluatesKeysWithTheirEase) {
    AnimationCurve c;
    // A key's ease shapes the stretch from it to the next key, so the last key's ease has no
    // effect.
    c.keys = {{0, 0, KeyEase::Linear}, {1, 10, KeyEase::Step}, {2, 20, KeyEase::EaseInOut}, {3, 0}};
    struct Case {
        float t, value;
    };
    // Times before the first or after the last key take that key's value. The step holds 10 until
    // t = 2. At 2.25 the ease is 3 × 0.25² - 2 × 0.25³ = 0.15625 of the way from 20 to 0, giving
    // 16.875.
    const Case cases[] = {{-1, 0}, {0.5f, 5}, {1, 10}, {1.9f, 10}, {2, 20}, {2.5f, 10}, {2.25f, 20 - 20 * 0.15625f}, {4, 0}};
    for (const Case& k : cases) EXPECT_NEAR(c.Evaluate(k.t), k.value, 1e-4f) << k.t;
}

}  // namespace
