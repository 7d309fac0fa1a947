/*
 * Exercises the tween engine from the outside: a Tweens factory call starts a tween, chained
 * setters shape it, and the test then lets time pass and reads back the tweened value. Most tests
 * step a headless scene in frames of 1/60 s, so frame counts give exact tween times; tweens put on
 * a TweenClock ignore those frames and move only inside the clock's Advance. Callbacks record into
 * locals captured by reference, which shows both how often and in what order they ran. The
 * expected numbers come from start plus eased progress times distance, so changing a duration,
 * ease or frame count means working them out again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenClock.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "tests/support/HeadlessScene.h"

using namespace engine;

namespace {

/// A component with a colour, standing in for the render and UI components that tween theirs.
class Tint : public Component {
public:
    Color color{1, 1, 1, 1};
};

/// Owns a manual clock, as the ring does.
class ClockOwner : public Component {
public:
    TweenClock clock;
};

// Each test runs in a headless scene. Several expectations rely on a new object starting at the
// origin with scale one, because the tests never set that themselves.
class Tweening : public testsupport::HeadlessScene {
protected:
    Transform& NewTransform(const char* name = "o") { return scene().CreateGameObject(name).transform(); }
};

// Out-quad gives 1 − (1 − 0.5)² = 0.75 after 30 of 60 frames, hence 7.5. After frame 59 the value
// is about 9.997, still short of the target, so the tween must be active; frame 60 has to land on
// 10 exactly, not just near it.
TEST_F(Tweening, MoveEndsOnItsValueAtItsDurationWithTheDefaultOutQuad) {
    Transform& t = NewTransform();
    int completed = 0;
    Tween tw = Tweens::LocalMove(t, {10, 0, 0}, 1.0f).OnComplete([&] { ++completed; });
    Frames(30);
    EXPECT_NEAR(t.localPosition().x, 7.5f, 1e-3f);  // out-quad at half time
    Frames(29);
    EXPECT_LT(t.localPosition().x, 10.0f);
    EXPECT_TRUE(tw.IsActive());
    Frames(1);
    EXPECT_EQ(t.localPosition(), (Vector3{10, 0, 0}));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tw.IsActive());
    // Ten more frames show that a finished tween does not complete a second time.
    Frames(10);
    EXPECT_EQ(completed, 1);
}

// The 0.5 s delay is 30 frames and the tween itself another 30. The start value must be read at
// frame 30, not at creation: from 4 to 10, half way (frame 45) is 7, whereas a start of 0 would
// give 5. The recorded frame numbers also need the frame counter to be at zero when the test
// begins.
TEST_F(Tweening, DelayWaitsThenTheStartIsReadWhenTheTweenStarts) {
    Transform& t = NewTransform();
    std::vector<std::string> calls;
    Tweens::LocalMove(t, {10, 0, 0}, 0.5f)
        .SetEase(Ease::Linear)
        .SetDelay(0.5f)
        .OnStart([&] { calls.push_back("start " + std::to_string(Time::FrameCount())); })
        .OnComplete([&] { calls.push_back("complete " + std::to_string(Time::FrameCount())); });
    Frames(10);
    t.SetLocalPosition({4, 0, 0});  // moved during the delay: the tween starts from here
    Frames(20);
    EXPECT_EQ(calls, (std::vector<std::string>{"start 30"}));
    EXPECT_NEAR(t.localPosition().x, 4.0f, 1e-3f);
    Frames(15);
    EXPECT_NEAR(t.localPosition().x, 7.0f, 1e-3f);
    Frames(15);
    EXPECT_EQ(calls, (std::vector<std::string>{"start 30", "complete 60"}));
}

TEST_F(Tweening, CallbacksRunStartThenUpdatesThenOneLoopEndPerPassThenComplete) {
    Transform& t = NewTransform();
    std::vector<char> calls;
    Tweens::Scale(t, 2.0f, 0.1f)
        .SetLoops(2)
        .OnStart([&] { calls.push_back('s'); })
        .OnUpdate([&] { calls.push_back('u'); })
        .OnStepComplete([&] { calls.push_back('l'); })
        .OnComplete([&] { calls.push_back('c'); });
    // Three frames more than the tween needs, so a callback that came after the completion would
    // show up in the list.
    Frames(15);
    // 12 frames of 1/60 s make 0.2 s: a pass ends on frame 6 and the tween on frame 12.
    const std::vector<char> expected = {'s', 'u', 'u', 'u', 'u', 'u', 'u', 'l', 'u', 'u', 'u', 'u', 'u', 'u', 'l', 'c'};
    EXPECT_EQ(calls, expected);
}

// Expected values for one loop type, sampled a quarter into the second pass and at the end of both
// passes.
struct LoopCase {
    LoopType type;
    float atOneAndAQuarter;
    float atEnd;
};

// With a linear ease from 0 to 1 the value at 1.25 s shows how the second pass is built: Restart
// begins again and gives 0.25, Yoyo runs back and gives 1 − 0.25 = 0.75, Incremental goes on from
// the first pass's end and gives 1 + 0.25 = 1.25.
TEST_F(Tweening, LoopTypesRestartMirrorOrAddUp) {
    const LoopCase cases[] = {
        {LoopType::Restart, 0.25f, 1.0f},
        {LoopType::Yoyo, 0.75f, 0.0f},
        {LoopType::Incremental, 1.25f, 2.0f},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Tint& host = scene().CreateGameObject("host").AddComponent<Tint>();
        // Starts outside every expected value, so a setter that is never called cannot pass. The
        // lambdas refer to this local and to loopsDone, so the tween has to end within its own
        // iteration; the two runs add up to its full 2 s.
        float value = -1.0f;
        int loopsDone = 0;
        Tweens::Value(host, 0.0f, 1.0f, [&](float v) { value = v; }, 1.0f)
            .SetEase(Ease::Linear)
            .SetLoops(2, c.type)
            .OnStepComplete([&] { ++loopsDone; });
        RunFor(1.25f);
        EXPECT_NEAR(value, c.atOneAndAQuarter, 1e-3f);
        EXPECT_EQ(loopsDone, 1);
        RunFor(0.75f);
        EXPECT_FLOAT_EQ(value, c.atEnd);
        EXPECT_EQ(loopsDone, 2);
    }
}

// In-quad at a quarter is 0.25² = 0.0625. At 1.75 s the way back is three quarters done, which
// must mirror to the same point of the curve. Easing the return as a fresh pass would give 1 −
// 0.75² = 0.4375 instead.
TEST_F(Tweening, YoyoPlaysTheCurveBackwardsOnTheWayBack) {
    Tint& host = scene().CreateGameObject("host").AddComponent<Tint>();
    float value = 0.0f;
    Tweens::Value(host, 0.0f, 1.0f, [&](float v) { value = v; }, 1.0f).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
    RunFor(0.25f);
    const float out = value;
    RunFor(1.5f);  // a quarter from the end of the way back: the same point of the curve
    EXPECT_NEAR(value, out, 1e-3f);
    EXPECT_NEAR(out, 0.0625f, 1e-3f);
}

TEST_F(Tweening, EndlessLoopsRunUntilKilledAndCompleteOnTheEndValue) {
    Transform& t = NewTransform();
    int completed = 0;
    Tween tw = Tweens::LocalMove(t, {1, 0, 0}, 0.5f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completed; });
    EXPECT_TRUE(std::isinf(tw.Duration()));
    // 10.25 s is 20.5 passes of 0.5 s. Stopping in the middle of a pass keeps the count of 20
    // clear of rounding at a pass boundary.
    RunFor(10.25f);
    EXPECT_TRUE(tw.IsActive());
    EXPECT_EQ(tw.CompletedLoops(), 20);
    EXPECT_EQ(completed, 0);
    // An endless tween has no last pass to jump to, so Complete puts it on the target value and
    // runs the completion callback at once, without a frame in between.
    tw.Complete();
    EXPECT_EQ(t.localPosition(), (Vector3{1, 0, 0}));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tw.IsActive());
}

// The second argument of SetFrom decides when the from value is written: true moves the object
// straight away, false leaves it at 0 through the 30 delay frames and moves it on the frame the
// delay ends. Both then run the same path, so 0.5 s later each is half way from −10 to 10, at 0.
TEST_F(Tweening, FromValueAppliesAtOnceOrWhenTheDelayEnds) {
    Transform& now = NewTransform("now");
    Transform& later = NewTransform("later");
    Tweens::LocalMove(now, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).SetFrom({-10, 0, 0}, true);
    Tweens::LocalMove(later, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).SetFrom({-10, 0, 0}, false);
    EXPECT_EQ(now.localPosition().x, -10.0f);
    EXPECT_EQ(later.localPosition().x, 0.0f);
    Frames(29);
    EXPECT_EQ(later.localPosition().x, 0.0f);
    Frames(1);
    EXPECT_NEAR(later.localPosition().x, -10.0f, 1e-3f);
    RunFor(0.5f);
    EXPECT_NEAR(now.localPosition().x, 0.0f, 1e-3f);
    EXPECT_NEAR(later.localPosition().x, 0.0f, 1e-3f);
}

TEST_F(Tweening, PausedTweensKeepTheirPlaceUntilToggledBack) {
    Transform& t = NewTransform();
    Tween tw = Tweens::LocalMove(t, {1, 0, 0}, 1.0f).SetEase(Ease::Linear);
    RunFor(0.25f);
    tw.TogglePause();
    EXPECT_FALSE(tw.IsPlaying());
    // The pause is twice as long as the whole tween, so any time counted while paused would have
    // finished it. A paused tween stays active and needs only the remaining 0.75 s.
    RunFor(2.0f);
    EXPECT_NEAR(t.localPosition().x, 0.25f, 1e-3f);
    EXPECT_TRUE(tw.IsActive());
    tw.TogglePause();
    RunFor(0.75f);
    EXPECT_FLOAT_EQ(t.localPosition().x, 1.0f);
    EXPECT_FALSE(tw.IsActive());
}

// RunFor goes on stepping frames at time scale zero, which lets the unscaled tween finish while
// the scaled one has not left its start. At scale 0.5 the scaled tween then needs 2 s of running
// for its 1 s duration.
TEST_F(Tweening, ScaledTweensStopAtTimeScaleZeroAndUnscaledOnesGoOn) {
    Transform& scaled = NewTransform("scaled");
    Transform& unscaled = NewTransform("unscaled");
    Tweens::Scale(scaled, 2.0f, 1.0f);
    Tweens::Scale(unscaled, 2.0f, 1.0f).SetIgnoreTimeScale();
    Time::SetTimeScale(0.0f);
    RunFor(1.0f);
    EXPECT_EQ(scaled.localScale(), Vector3::One());
    EXPECT_EQ(unscaled.localScale(), (Vector3{2, 2, 2}));
    Time::SetTimeScale(0.5f);
    RunFor(2.0f);
    EXPECT_EQ(scaled.localScale(), (Vector3{2, 2, 2}));
}

// Advance does its work before it returns: position, completion callback and active count are all
// checked right after the call, with no frame run. Neither scene frames nor the time scale have
// any effect on such a tween.
TEST_F(Tweening, ClockTweensMoveOnlyWhenTheirClockIsAdvanced) {
    ClockOwner& owner = scene().CreateGameObject("ring").AddComponent<ClockOwner>();
    Transform& t = owner.transform();
    int completed = 0;
    Tweens::LocalMove(t, {1, 0, 0}, 1.0f).SetEase(Ease::Linear).SetClock(owner.clock).OnComplete([&] { ++completed; });
    RunFor(2.0f);
    EXPECT_EQ(t.localPosition().x, 0.0f);
    owner.clock.Advance(0.5f);
    EXPECT_NEAR(t.localPosition().x, 0.5f, 1e-4f);
    Time::SetTimeScale(0.0f);  // the clock's owner decides what a second is
    owner.clock.Advance(0.5f);
    EXPECT_EQ(t.localPosition().x, 1.0f);
    EXPECT_EQ(completed, 1);  // inside Advance
    EXPECT_EQ(owner.clock.ActiveCount(), 0);

    // One advance longer than the delay plays the rest of it as tween time.
    Tweens::LocalMove(t, {0, 0, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).SetClock(owner.clock);
    owner.clock.Advance(0.75f);
    // Of the 0.75 s, 0.5 s goes to the delay and 0.25 s to the tween, which runs from 1 back to 0
    // and so stands at 0.75.
    EXPECT_NEAR(t.localPosition().x, 0.75f, 1e-4f);
}

// The tween's target is a different object that stays alive, so only the loss of the clock can end
// it. The handle outlives both clock and tween, and calling Complete on it then must neither run
// the callback nor move the target to its end.
TEST_F(Tweening, DestroyingTheClockKillsItsTweensWithoutCompletingThem) {
    ClockOwner& owner = scene().CreateGameObject("ring").AddComponent<ClockOwner>();
    Transform& other = NewTransform("other");
    int completed = 0;
    Tween tw = Tweens::LocalMove(other, {1, 0, 0}, 1.0f).SetClock(owner.clock).OnComplete([&] { ++completed; });
    owner.clock.Advance(0.25f);
    scene().Destroy(owner.gameObject());
    Frames(1);
    EXPECT_FALSE(tw.IsActive());
    tw.Complete();
    EXPECT_EQ(completed, 0);
    EXPECT_LT(other.localPosition().x, 1.0f);
}

TEST_F(Tweening, ACallbackThatClearsItsClockAndRefillsItLeavesTheNewTweensForTheNextAdvance) {
    // The ring's pattern ending: its last tween's completion kills what is left on the clock and puts the
    // next pattern's tweens on it. Those wait for the next advance, the first as much as the second.
    ClockOwner& owner = scene().CreateGameObject("ring").AddComponent<ClockOwner>();
    Transform& a = NewTransform("a");
    Transform& b = NewTransform("b");
    Transform& c = NewTransform("c");
    int killedCompleted = 0;
    Tweens::LocalMove(a, {1, 0, 0}, 0.25f).SetClock(owner.clock).OnComplete([&] {
        owner.clock.KillAll();
        Tweens::LocalMove(b, {1, 0, 0}, 1.0f).SetEase(Ease::Linear).SetClock(owner.clock);
        Tweens::LocalMove(c, {1, 0, 0}, 1.0f).SetEase(Ease::Linear).SetClock(owner.clock);
    });
    // These are added after the tween on a, so the clock still holds them when that tween's
    // callback calls KillAll. The clock advances 2 s in total, enough to complete them had they
    // survived.
    for (Transform* t : {&b, &c})
        Tweens::Scale(*t, 2.0f, 1.0f).SetClock(owner.clock).OnComplete([&] { ++killedCompleted; });
    // The tween on a ends at 0.25 s, leaving 0.25 s of this advance unused. None of it may reach
    // the tweens made in the callback: they are counted as active but still stand at 0.
    owner.clock.Advance(0.5f);
    EXPECT_EQ(b.localPosition().x, 0.0f);
    EXPECT_EQ(c.localPosition().x, 0.0f);
    EXPECT_EQ(owner.clock.ActiveCount(), 2);
    owner.clock.Advance(0.5f);
    EXPECT_NEAR(b.localPosition().x, 0.5f, 1e-4f);
    EXPECT_NEAR(c.localPosition().x, 0.5f, 1e-4f);
    owner.clock.Advance(1.0f);
    EXPECT_EQ(killedCompleted, 0);
}

// The setter receives whole numbers that never go down, from 0 on the first frame to exactly 10 on
// the last.
TEST_F(Tweening, IntValuesStepThroughWholeNumbersAndToReadsTheStartWhenItStarts) {
    Tint& host = scene().CreateGameObject("label").AddComponent<Tint>();
    std::vector<int> seen;
    Tweens::IntValue(host, 0, 10, [&](int v) { seen.push_back(v); }, 0.5f).SetEase(Ease::Linear);
    RunFor(0.5f);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), 0);
    EXPECT_EQ(seen.back(), 10);
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_LE(seen[i - 1], seen[i]);
    EXPECT_NE(std::find(seen.begin(), seen.end(), 5), seen.end());

    // A count-up from whatever the label shows when it starts (after its delay).
    int shown = 3;
    Tweens::To<int>(host, [&] { return shown; }, [&](int v) { shown = v; }, 20, 1.0f).SetDelay(0.5f);
    RunFor(0.25f);
    shown = 12;
    // One frame past the delay the count has barely begun, so it sits at or just above 12. A start
    // value of 3 kept from creation would still be far below that here.
    RunFor(0.25f + 1.0f / 60.0f);
    EXPECT_GE(shown, 12);
    EXPECT_LT(shown, 14);
    RunFor(1.0f);
    EXPECT_EQ(shown, 20);
}

// From white to red, red stays at 1 while green falls to 0.5 at half time. The getter and setter
// are the tween's only way to the colour; the component itself is what the tween is bound to.
TEST_F(Tweening, ColourAndFadeWorkOnAnyComponentThroughGetterAndSetter) {
    Tint& tint = scene().CreateGameObject("sprite").AddComponent<Tint>();
    Tweens::Color(tint, [&] { return tint.color; }, [&](Color c) { tint.color = c; }, Color{1, 0, 0, 1}, 1.0f).SetEase(Ease::Linear);
    RunFor(0.5f);
    EXPECT_NEAR(tint.color.g, 0.5f, 1e-3f);
    EXPECT_NEAR(tint.color.r, 1.0f, 1e-6f);
    RunFor(0.5f);
    EXPECT_EQ(tint.color, (Color{1, 0, 0, 1}));

    // The fade leaves the colour channels to others.
    Tweens::Fade(tint, [&] { return tint.color; }, [&](Color c) { tint.color = c; }, 0.0f, 1.0f).SetEase(Ease::Linear);
    RunFor(0.5f);
    // Changed in the middle of the fade. A fade that remembered the whole colour from its start
    // would write blue back to 0, so each step has to take the current colour and replace just its
    // alpha.
    tint.color.b = 1.0f;
    RunFor(0.5f);
    EXPECT_EQ(tint.color, (Color{1, 0, 1, 0}));
}

TEST_F(Tweening, SpritesImagesAndCanvasGroupsTweenTheirColourAndAlphaDirectly) {
    SpriteRenderer& sprite = scene().CreateGameObject("piece").AddComponent<SpriteRenderer>();
    GameObject& window = scene().CreateUIObject("window");
    UiImage& image = window.AddComponent<UiImage>();
    CanvasGroup& group = window.AddComponent<CanvasGroup>();
    sprite.SetColor(Color::White());
    image.SetColor(Color{0, 0, 1, 1});
    group.SetAlpha(0.0f);
    Tweens::Color(sprite, Color{1, 0, 0, 1}, 1.0f).SetEase(Ease::OutBounce);
    Tweens::Fade(image, 0.5f, 1.0f);
    Tweens::Fade(group, 1.0f, 0.3f);
    // Long enough for the longest of the three. The group's fade ends after 0.3 s and must hold
    // its value for the rest.
    RunFor(1.0f);
    EXPECT_EQ(sprite.GetColor(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(image.GetColor(), (Color{0, 0, 1, 0.5f}));
    EXPECT_EQ(group.alpha(), 1.0f);

    // Bound to the component: destroying the sprite renderer alone ends its tween.
    Tween tw = Tweens::Color(sprite, Color::Black(), 1.0f);
    scene().Destroy(sprite);
    Frames(1);
    EXPECT_FALSE(tw.IsActive());
}

// One rotation about z, in degrees. The to value is the target angle for Shortest and Absolute,
// but an offset from the starting angle for AddLocal.
struct RotationCase {
    const char* name;
    float from;
    float to;
    RotateMode mode;
    float atHalf;  // z angle in [0, 360)
    float atEnd;
};

// Half-way angles follow from the signed turn each mode picks. Shortest from 350 to 10 turns +20
// and passes 0; from 0 to 270 it turns −90 and passes −45, which is 315. Absolute from 350 to 10
// turns −340 and passes 180. AddLocal from 30 by −90 passes −15, which is 345, and ends at −60,
// which is 300.
TEST_F(Tweening, RotationsTakeTheShortestWayTheWrittenAnglesOrAddToTheCurrentOne) {
    const RotationCase cases[] = {
        {"shortest across zero", 350, 10, RotateMode::Shortest, 0, 10},
        {"shortest never beyond half a turn", 0, 270, RotateMode::Shortest, 315, 270},
        {"absolute the long way back", 350, 10, RotateMode::Absolute, 180, 10},
        {"absolute two turns", 0, 720, RotateMode::Absolute, 0, 0},
        {"added to the current angle", 30, -90, RotateMode::AddLocal, 345, 300},
    };
    for (const RotationCase& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& t = NewTransform();
        t.SetLocalEulerAngles({0, 0, c.from});
        float quarter = -1.0f;
        Tween tw = Tweens::LocalRotate(t, {0, 0, c.to}, 1.0f, c.mode).SetEase(Ease::Linear);
        RunFor(0.25f);
        quarter = t.localEulerAngles().z;
        RunFor(0.25f);
        // Compared as a difference of angles, so that 359.99 and 0 count as close.
        EXPECT_NEAR(Mathf::DeltaAngle(t.localEulerAngles().z, c.atHalf), 0.0f, 0.05f);
        RunFor(0.5f);
        EXPECT_NEAR(Mathf::DeltaAngle(t.localEulerAngles().z, c.atEnd), 0.0f, 0.05f);
        // Two full turns read 0 at the start, the half and the end, so a tween that never moved
        // would pass the checks above. A quarter of 720 is 180, which tells them apart.
        if (c.mode == RotateMode::Absolute && c.to == 720) {
            EXPECT_NEAR(quarter, 180.0f, 0.05f);  // it really turns
        }
    }
}

// The targets are world values under a parent that is moved and turned by 90 degrees. A world
// angle of 45 therefore means a local angle of 45 − 90 = −45, read back as 315.
TEST_F(Tweening, WorldRotationAndMoveHonourTheParent) {
    Transform& parent = NewTransform("parent");
    parent.SetLocalPosition({5, 0, 0});
    parent.SetLocalEulerAngles({0, 0, 90});
    Transform& child = scene().CreateGameObject("child", &parent).transform();
    Tweens::Move(child, {0, 3, 0}, 0.5f);
    Tweens::Rotate(child, {0, 0, 45}, 0.5f);
    RunFor(0.5f);
    EXPECT_NEAR(child.position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(child.position().y, 3.0f, 1e-4f);
    EXPECT_NEAR(child.eulerAngles().z, 45.0f, 1e-3f);
    EXPECT_NEAR(child.localEulerAngles().z, 315.0f, 1e-3f);
}

TEST_F(Tweening, AnchoredPositionMovesAUiRectangle) {
    RectTransform& rect = *scene().CreateUIObject("window").rectTransform();
    rect.SetAnchoredPosition({0, -300});
    Tweens::AnchoredPosition(rect, {0, 0}, 0.3f).SetEase(Ease::OutBack);
    RunFor(0.2f);
    EXPECT_GT(rect.anchoredPosition().y, 0.0f);  // out-back overshoots the end
    RunFor(0.1f);
    EXPECT_EQ(rect.anchoredPosition(), (Vector2{0, 0}));
}

}  // namespace
