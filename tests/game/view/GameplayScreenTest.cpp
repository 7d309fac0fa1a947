/*
 * Plays levels with the real playing screen and checks its banners, face, controls, life display
 * and power-ups against the arena behind it. SetUp builds the game once for each test. A test then
 * usually starts a level with PlayWaves, acts through the controller, the ring, a control or
 * queued input, and steps frames so that timed effects can run. Face tests compare world
 * positions, because the screen's face and the arena's face are separate objects that must stay in
 * one place.
 */
#include <gtest/gtest.h>

#include "engine/platform/Input.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/ui/Localize.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "framework/ui/AlertPopup.h"

#include <typeindex>
#include "game/play/FaceController.h"
#include "game/view/FaceView.h"
#include "game/view/ThrowButton.h"
#include "tests/game/view/GameplayScreenFixture.h"

namespace {

using viewtest::GameplayScreenFixture;

class GameplayScreenTest : public GameplayScreenFixture {
protected:
    void SetUp() override {
        GameplayScreenFixture::SetUp();
        BuildGameWithScreen();
    }
    engine::Text& WaveInfo() { return *Screen().m_WaveFeedbackComponent->m_WaveInfoAnimation->m_Text; }
    engine::Localize& WaveTerm() { return *Screen().m_WaveFeedbackComponent->m_WaveInfoAnimation->m_Term; }
    std::string Counter() { return m_Arena.face->m_SliderCounter->text(); }
};

TEST_F(GameplayScreenTest, WaveBannersOfALevelOfOneWaveAndOfThreeWaves) {
    SurfaceCircleWave w = playtest::MakeWave({1, 2, 3, 4, 5, 6, 1, 2});
    PlayWaves({&w});
    EXPECT_EQ(Counter(), "1/1");
    EXPECT_EQ(WaveInfo().text(), "LEVEL 1");
    // A full second is longer than a wave sound takes to come, as the steps below show, so silence
    // here means that the only wave of a level is announced neither as next nor as final.
    RunFor(1.0f);
    EXPECT_EQ(Count("WaveFinal") + Count("WaveNext"), 0);

    Controller().PlayWaves({&w, &w, &w});
    WaitReady();
    EXPECT_EQ(Counter(), "1/3");
    const struct {
        const char* counter;
        const char* term;
        const char* sound;
    } waves[] = {{"2/3", "NEXT_WAVE", "WaveNext"}, {"3/3", "FINAL_WAVE", "WaveFinal"}};
    for (const auto& wave : waves) {
        SCOPED_TRACE(wave.counter);
        // Counting from the current total makes the check below about this wave alone, whatever
        // was played before it.
        const int sounds = Count(wave.sound);
        Ring()->ForceCompleteWave();
        EXPECT_EQ(Counter(), wave.counter);
        // The counter changes at once but the sound comes later. At 60 frames a second this runs
        // 24 frames, and the 12 frames after it must bring exactly one sound, so the delay lies
        // between 0.4 and 0.6 seconds.
        RunFor(0.4f);
        EXPECT_EQ(Count(wave.sound), sounds);
        RunFor(0.2f);
        EXPECT_EQ(Count(wave.sound), sounds + 1);
        EXPECT_TRUE(WaveTerm().enabled());
        EXPECT_EQ(WaveTerm().term(), wave.term);
        WaitReady();
    }
    // The totals cover the whole test: three waves give one "next" and one "final" sound, and
    // starting the first wave gives neither.
    EXPECT_EQ(Count("WaveNext"), 1);
    EXPECT_EQ(Count("WaveFinal"), 1);
}

TEST_F(GameplayScreenTest, ALevelLoadPutsTheLauncherAtTheBombControlsHeight) {
    SurfaceCircleWave w = playtest::MakeWave({1, 1, 1, 1, 1, 1, 1, 1});
    PlayWaves({&w});
    const float x = m_Arena.launcher->transform().position().x;
    // A layout whose bomb control sits lower: the next level's launcher follows it, sideways not at all.
    engine::RectTransform& control = *Bomb().gameObject().rectTransform();
    control.SetAnchoredPosition(control.anchoredPosition() - engine::Vector2{0, 200});
    const float lowered = engine::Canvas::WorldPositionOf(control).y;
    // Makes sure the layout change is large enough to matter: the control must now lie more than
    // one world unit below the launcher, or the later height check could pass without the launcher
    // having moved.
    ASSERT_LT(lowered, m_Arena.launcher->transform().position().y - 1.0f);
    PlayWaves({&w});
    const engine::Vector3 launcher = m_Arena.launcher->transform().position();
    EXPECT_NEAR(launcher.y, lowered, 1e-4f);
    EXPECT_FLOAT_EQ(launcher.x, x);
    // The controller keeps its own copy of the launcher position, which has to change together
    // with the transform.
    EXPECT_EQ(Controller().m_LauncherPosition, launcher);
}

TEST_F(GameplayScreenTest, TheFaceIsDrawnOnTheScreenWithItsColliderAndAPauseHidesOnlyThePicture) {
    SurfaceCircleWave w = playtest::MakeWave({1, 1, 1, 1, 1, 1, 1, 1});
    PlayWaves({&w, &w});
    FaceController& face = *m_Arena.face;
    FaceView& view = ScreenFace();
    ASSERT_TRUE(view.m_ImageFace);
    // Two waves of eight pieces make a goal of 16. The four breaks below are a quarter of it,
    // which is enough to move the face from picture 0 to picture 1.
    EXPECT_EQ(face.goal(), 16);
    // The picture follows the progress from the first picture.
    TakeSlots();
    for (int s = 0; s < 4; ++s) Slot(s).Break({});
    Frames(1);
    EXPECT_EQ(view.SpriteIndex(), 1);
    EXPECT_EQ(view.m_ImageFace->sprite(), view.m_FaceUIDescriptor->m_FaceSprites[1]);
    Controller().OnPauseGame();
    EXPECT_FALSE(view.m_FaceObject->activeInHierarchy());
    // The collider stays active while the picture object is inactive, so it must not sit on that
    // object or below it. Otherwise a pause would switch it off as well.
    ASSERT_TRUE(view.m_Collider);
    EXPECT_TRUE(view.m_Collider->isActiveAndEnabled());
    Controller().OnResumeGame();
    EXPECT_TRUE(view.m_FaceObject->activeInHierarchy());
    EXPECT_EQ(face.count(), 4);
}

// The face on the screen stays over the world face: after standing still for a while, it follows the face
// moving, and the camera moving or zooming under it, the very next frame.
TEST_F(GameplayScreenTest, TheFaceOnTheScreenFollowsTheWorldFaceAndTheCameraAfterStandingStill) {
    SurfaceCircleWave w = playtest::MakeWave({1, 1, 1, 1, 1, 1, 1, 1});
    PlayWaves({&w, &w});
    FaceController& face = *m_Arena.face;
    FaceView& view = ScreenFace();
    engine::Camera* found = scene().FindObjectOfType<engine::Camera>();
    // Only a scene without a camera gets one here. The later steps move and zoom this camera, so
    // the test cannot run without it.
    if (!found) {
        // The fixture draws nothing; a camera of the game's kind shows the world here.
        engine::GameObject& o = scene().CreateGameObject("Main Camera");
        o.SetTag("MainCamera");
        found = &o.AddComponent<engine::Camera>();
        o.transform().SetPosition({0, 0, -10});
    }
    engine::Camera& camera = *found;
    auto expectOverTheFace = [&](const char* what) {
        const engine::Vector3 drawn = engine::Canvas::WorldPositionOf(view.transform());
        const engine::Vector3 world = face.transform().position();
        EXPECT_NEAR(drawn.x, world.x, 1e-3f) << what;
        EXPECT_NEAR(drawn.y, world.y, 1e-3f) << what;
    };
    // Ten frames without movement come before each change, so an update that is skipped while
    // nothing moves has time to settle. The single frame after the change must then wake it again.
    Frames(10);
    expectOverTheFace("standing still");
    const engine::Vector3 scale = view.transform().localScale();
    face.transform().SetPosition(face.transform().position() + engine::Vector3{0.4f, -0.3f, 0});
    Frames(1);
    expectOverTheFace("the face moved");
    Frames(10);
    camera.transform().SetPosition(camera.transform().position() + engine::Vector3{-0.5f, 0.25f, 0});
    Frames(1);
    expectOverTheFace("the camera moved");
    Frames(10);
    // A larger orthographic size shows more of the world, so everything in it looks smaller: at
    // 1.25 times the size, the face must be drawn at 1 / 1.25 = 0.8 of its earlier scale.
    camera.SetOrthographicSize(camera.orthographicSize() * 1.25f);
    Frames(1);
    expectOverTheFace("the camera zoomed out");
    EXPECT_NEAR(view.transform().localScale().x, scale.x / 1.25f, 1e-3f) << "as large on the screen as the world face";
}

TEST_F(GameplayScreenTest, BubblesMeetTheFaceWhereTheScreenDrawsItAndTheWorldFaceWhenTheScreenHides) {
    SurfaceCircleWave w = playtest::MakeWave({1, 1, 1, 1, 1, 1, 1, 1});
    PlayWaves({&w, &w});
    FaceView* view = Screen().gameObject().GetComponentInChildren<FaceView>();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->m_Collider);
    EXPECT_TRUE(view->m_Collider->enabled());
    // Exactly one of the two face colliders is enabled at a time. With both on, a single bubble
    // could meet the face twice.
    EXPECT_FALSE(FaceCollider()->enabled());
    const engine::Vector3 drawn = engine::Canvas::WorldPositionOf(view->transform());
    EXPECT_NEAR(drawn.x, m_Arena.face->transform().position().x, 1e-3f);
    EXPECT_NEAR(drawn.y, m_Arena.face->transform().position().y, 1e-3f);

    // Slot 5 is the bottom piece while the ring stands still: a bubble through its gap reaches the face.
    TakeSlots();
    // Slots count from zero, so Slot(4) is the fifth piece, the one at the bottom.
    Slot(4).Break({});
    std::vector<const engine::Collider2D*> met;
    auto throwThroughTheGap = [&] {
        WaitReady();
        // The bubble is taken before the throw, while it is still at the front of the sequence.
        // The callback holds its own reference and tests it, since the bubble may be gone by the
        // time the result arrives.
        engine::Ref<Projectile> bubble = Launcher().m_ProjectileSequence.front().Get();
        const size_t before = m_Results.size();
        ASSERT_TRUE(Launcher().Throw([&, bubble](bool hit) {
            m_Results.push_back(hit);
            // The colliders are copied inside the callback, at the moment of the result, and
            // replace those of the previous throw, so each comparison below sees one bubble's
            // contacts only.
            met.clear();
            if (bubble)
                for (auto& c : bubble->m_ColliderList) met.push_back(c.Get());
        }));
        // Waits at most 60 frames, one second of game time. If no result comes, the size check
        // below fails instead of the loop running forever.
        for (int f = 0; f < 60 && m_Results.size() == before; ++f) Frames(1);
        ASSERT_EQ(m_Results.size(), before + 1);
        // Reaching the face through a gap is reported as false, the same as a throw without a hit,
        // so the callers also check faceHits and the collider met.
        EXPECT_FALSE(m_Results.back());
    };
    throwThroughTheGap();
    EXPECT_EQ(m_Arena.face->faceHits(), 1);
    EXPECT_EQ(met, (std::vector<const engine::Collider2D*>{view->m_Collider.Get()}));

    // The screen hides: the world face's collider takes over.
    Screen().gameObject().SetActive(false);
    EXPECT_FALSE(view->m_Collider->enabled());
    EXPECT_TRUE(FaceCollider()->enabled());
    throwThroughTheGap();
    EXPECT_EQ(m_Arena.face->faceHits(), 2);
    EXPECT_EQ(met, (std::vector<const engine::Collider2D*>{FaceCollider()}));
}

TEST_F(GameplayScreenTest, TheThrowControlThrowsOnThePressWhenTheLauncherIsReady) {
    SurfaceCircleWave w = playtest::MakeWave({1, 2, 3, 4, 5, 6, 1, 2});
    PlayWaves({&w});
    ThrowButton* control = Screen().gameObject().GetComponentInChildren<ThrowButton>();
    ASSERT_NE(control, nullptr);
    engine::PointerEventData press;
    control->OnPointerDown(press);
    EXPECT_FALSE(Launcher().ReadyToLaunch());
    Projectile* next = Launcher().m_ProjectileSequence.front().Get();
    control->OnPointerDown(press);  // not ready yet: nothing
    EXPECT_EQ(Launcher().m_ProjectileSequence.front().Get(), next);
}

TEST_F(GameplayScreenTest, LifeFeedbackAlertsOnTheLastLifeAndFlashesOnEveryLoss) {
    SurfaceCircleWave w = playtest::MakeWave({1, 2, 3, 4, 5, 6, 1, 2});
    PlayWaves({&w});
    Controller().OnLifeNumberUpdate(2);
    EXPECT_FALSE(Screen().m_LifeUIAnimator->GetBool("Alert"));
    Controller().OnLifeNumberUpdate(1);
    EXPECT_TRUE(Screen().m_LifeUIAnimator->GetBool("Alert"));
    Controller().OnLifeNumberUpdate(3);
    EXPECT_FALSE(Screen().m_LifeUIAnimator->GetBool("Alert"));
    // Two punches close together: the display ends at its own scale.
    engine::Transform& lives = *Screen().m_LifeUI;
    Controller().OnLifeNumberUpdate(2);
    // The second change comes 0.3 seconds after the first, while the first punch may still be
    // running. If the second took the swollen scale as its resting size, the display would not
    // return to 1.
    RunFor(0.3f);
    Controller().OnLifeNumberUpdate(3);
    RunFor(1.5f);
    EXPECT_NEAR(lives.localScale().x, 1.0f, 1e-4f);
    Controller().Kill();
    Frames(1);
    EXPECT_EQ(Screen().m_DamageFeedback->currentState(), "Damage");
}

}  // namespace

namespace {

TEST_F(GameplayScreenTest, SpaceThrowsOnlyWithTheGameplayInFrontAndNoWindowOverIt) {
    SurfaceCircleWave w = playtest::MakeWave({1, 2, 3, 4, 5, 6, 1, 2});
    PlayWaves({&w});
    // A window over the gameplay (say, a power-up's offer).
    engine::GameObject& windowObject = scene().CreateUIObject("Window");
    auto& window = windowObject.AddComponent<TarvelFramework::AlertPopup>();
    // Enters the window in the popup manager's table under its type, so that it counts as an open
    // popup although it was created by hand.
    m_Popups->m_InstantiatedTemplates[std::type_index(typeid(TarvelFramework::AlertPopup))] = &window;
    engine::Input::QueueKeyDown(engine::KeyCode::Space);
    Frames(1);
    EXPECT_TRUE(Launcher().ReadyToLaunch());
    windowObject.SetActive(false);
    // The key is queued again because the first press was used up in the frame when the window
    // blocked it. Readiness is lost only if this second press throws.
    engine::Input::QueueKeyDown(engine::KeyCode::Space);
    Frames(1);
    EXPECT_FALSE(Launcher().ReadyToLaunch());
}

}  // namespace

namespace {

TEST_F(GameplayScreenTest, LeavingDuringTheFacesCompletionEffectDropsTheCompletion) {
    SurfaceCircleWave w = playtest::MakeWave({1, 1, 1, 1, 1, 1, 1, 1});
    for (float leaveAfter : {0.3f, 1.2f}) {
        SCOPED_TRACE(leaveAfter);
        PlayWaves({&w});
        ASSERT_TRUE(ScreenFace().m_CompletionEffect);
        Ring()->ForceCompleteWave();
        RunFor(leaveAfter);  // during the face's effect, then during the wait after it
        Manager().LeaveGame();
        // The state is noted right after leaving. Three more seconds outlast both parts of the
        // completion, so a completion that was still pending would show up as a change of state.
        const std::string state = StateName();
        RunFor(3.0f);
        EXPECT_EQ(StateName(), state);
    }
}

}  // namespace

namespace {

TEST_F(GameplayScreenTest, ATapOnThePlayAreaThrowsAndATapOnAPowerUpUsesItInstead) {
    SurfaceCircleWave w = playtest::MakeWave({1, 2, 3, 4, 5, 6, 1, 2});
    PlayWaves({&w});
    auto center = [](const engine::Component& c) { return engine::Canvas::DesignCenterOf(*c.gameObject().rectTransform()); };
    engine::Input::QueueTap(center(*UI(Bomb()).m_Button));
    Frames(2);
    // One of the three bombs at the start is spent, which proves that the tap reached the button
    // and did not just miss the play area.
    EXPECT_EQ(Bomb().TotalItems(), 2);
    EXPECT_TRUE(Launcher().ReadyToLaunch()) << "the press on the button did not throw";
    engine::Input::QueueTap({540, 1000});
    Frames(1);
    EXPECT_FALSE(Launcher().ReadyToLaunch());
}

}  // namespace

namespace {

TEST_F(GameplayScreenTest, TheLevelCompletesWhenTheFacesCompletionEffectEnds) {
    SurfaceCircleWave w = playtest::MakeWave({1, 1, 1, 1, 1, 1, 1, 1});
    PlayWaves({&w});
    const float effect = ScreenFace().m_CompletionEffect->main().duration;
    Ring()->ForceCompleteWave();
    // Stops 0.1 seconds before the effect ends, then runs to 0.1 seconds after it. The level must
    // complete within that window, so neither an early nor a late change passes.
    RunFor(effect - 0.1f);
    EXPECT_EQ(StateName(), "PLAYING_STATE");
    RunFor(0.2f);
    EXPECT_EQ(StateName(), "LEVEL_COMPLETED_STATE");
}

}  // namespace

namespace {

TEST_F(GameplayScreenTest, ThePowerUpsWaitFromTheScreensBindingUntilTheFirstWaveIsUp) {
    // Enters the state directly and steps a single frame, to catch the moment when the screen is
    // already bound but the first wave is not yet up.
    Manager().ChangeState(TarvelFramework::StatesType::PLAYING_STATE);
    Frames(1);
    EXPECT_FALSE(Usable(Bomb()));
    EXPECT_FALSE(Usable(SlowDown()));
    WaitReady();
    EXPECT_TRUE(Usable(Bomb()));
    EXPECT_TRUE(Usable(SlowDown()));
    EXPECT_EQ(Bomb().TotalItems(), 3);
}

}  // namespace
