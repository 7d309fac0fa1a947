/*
 * Runs an animator and its clips through simulated frames and checks the events raised, the
 * playing and paused flags, and the values the targets end on. MakeAnimator has to come first,
 * because AddScale uses the animator and target pointers it sets. Entries needed at the moment of
 * enabling go in through the MakeAnimator callback; with run-on-enable off they can be added
 * later, before Play or GotoFinalState. The listeners append to one shared list of events, which
 * tests clear between phases so that each expectation covers a single playback.
 */
#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "framework/tween/TweenAnimator.h"
#include "tests/support/HeadlessScene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace Corlen::Tween;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Scaling from 0 to 1 makes the x scale readable as progress. An untouched target is also at 1, so
// tests that must tell "not started" from "finished" set another scale first or rely on the jump
// to 0 at the start.
std::shared_ptr<TransformTweenClip> ScaleClip(float duration, float delay = 0, float speed = 1) {
    auto clip = std::make_shared<TransformTweenClip>();
    clip->transformType = TransformType::scale;
    clip->from = {0, 0, 0};
    clip->to = {1, 1, 1};
    clip->duration = duration;
    clip->delay = delay;
    clip->speed = speed;
    return clip;
}

class TweenAnimatorTest : public testsupport::HeadlessScene {
public:
    /// An animator and one target object; `entries` runs before the animator is enabled.
    TweenAnimator& MakeAnimator(bool runOnEnable = true, const std::function<void()>& entries = {}) {
        // The listeners, the run-on-enable flag and the entries are all set inside this scope. If
        // the animator were enabled earlier, it would start with no entries and its begin event
        // would reach no listener.
        engine::Scene::CreationScope pass(scene());
        engine::GameObject& o = scene().CreateGameObject("Animated");
        target = &scene().CreateGameObject("Target", &o.transform()).transform();
        animator = &o.AddComponent<TweenAnimator>();
        animator->m_RunOnEnable = runOnEnable;
        animator->m_OnBeginEvent.AddListener([this] { events.push_back("begin"); });
        animator->m_OnEndEvent.AddListener([this] { events.push_back("end"); });
        animator->m_OnDelayEvent.AddListener([this] { events.push_back("delay"); });
        // Comes last because the callback works through the animator and target fields assigned
        // above. An empty std::function tests false and is skipped.
        if (entries) entries();
        return *animator;
    }
    // Accepts any kind of clip, nullptr included, so that tests can add entries the animator
    // cannot run. The entry is appended to the animator's list directly, with no check on the way.
    void AddScale(std::shared_ptr<TweenClip> clip, float entryDelay = 0, bool disabled = false) {
        TransformTween entry;
        entry.target = target;
        entry.clip = std::move(clip);
        entry.delay = entryDelay;
        entry.disabled = disabled;
        animator->m_TransformTweens.push_back(entry);
    }
    float ScaleX() const { return target->localScale().x; }

    engine::Log::Capture log;
    TweenAnimator* animator = nullptr;
    engine::Transform* target = nullptr;
    std::vector<std::string> events;
};

TEST_F(TweenAnimatorTest, TheEndComesOnceWhenTheLastOfItsTweensCompletes) {
    MakeAnimator(true, [this] {
        AddScale(ScaleClip(0.5f));
        AddScale(ScaleClip(1.0f));
        AddScale(ScaleClip(1.5f));
        // Separate targets keep the three clips from writing the same scale.
        animator->m_TransformTweens[1].target = &scene().CreateGameObject("Other").transform();
        animator->m_TransformTweens[2].target = &scene().CreateGameObject("Third").transform();
    });
    Frames(1);  // enabled by the creation pass: playing
    EXPECT_TRUE(animator->isPlaying());
    EXPECT_EQ(animator->m_TweensPlaying, 3);
    RunFor(1.2f);
    EXPECT_THAT(events, ElementsAre("begin", "delay"));  // the delay event (0 s) came on the first frame
    EXPECT_TRUE(animator->isPlaying());
    // 1.2 + 0.4 = 1.6 s, just past the longest clip at 1.5 s. At 1.2 s two of the three had
    // finished and no end had come.
    RunFor(0.4f);
    EXPECT_THAT(events, ElementsAre("begin", "delay", "end"));
    EXPECT_FALSE(animator->isPlaying());
    RunFor(1.0f);
    EXPECT_EQ(std::count(events.begin(), events.end(), "end"), 1);
}

// With no tween to complete, the end event does not come by itself, whether the count is 0 or 1.
// The animator stays in the playing state until Stop(true) raises the end.
TEST_F(TweenAnimatorTest, EntriesThatCannotPlayStillHoldTheAnimatorOpen) {
    struct Case {
        const char* name;
        std::function<void(TweenAnimatorTest&)> add;
        // Expected m_TweensPlaying: a disabled entry is left out, while an enabled one counts even
        // when its clip is missing, of the wrong kind or a shake.
        int counted;
    };
    const Case cases[] = {
        {"no entries", [](TweenAnimatorTest&) {}, 0},
        {"all disabled", [](TweenAnimatorTest& t) { t.AddScale(ScaleClip(0.1f), 0, true); }, 0},
        {"missing clip", [](TweenAnimatorTest& t) { t.AddScale(nullptr); }, 1},
        {"wrong clip kind", [](TweenAnimatorTest& t) { t.AddScale(std::make_shared<ImageTweenClip>()); }, 1},
        {"shake", [](TweenAnimatorTest& t) {
             auto clip = ScaleClip(0.1f);
             clip->transformType = TransformType::shake;
             t.AddScale(clip);
         }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestartScene();
        // The previous case left begin, delay and end in the list.
        events.clear();
        MakeAnimator(false);
        // Due at 0.2 s, well inside the 1 s run below: the delay event depends on the timer and
        // not on a tween being there.
        animator->m_TimeForDelayEvent = 0.2f;
        c.add(*this);
        animator->Play();
        RunFor(1.0f);
        EXPECT_THAT(events, ElementsAre("begin", "delay"));
        EXPECT_TRUE(animator->isPlaying());
        EXPECT_EQ(animator->m_TweensPlaying, c.counted);
        EXPECT_FLOAT_EQ(ScaleX(), 1.0f) << "nothing moved";
        animator->Stop(true);
        EXPECT_THAT(events, ElementsAre("begin", "delay", "end"));
    }
}

// Timeline in seconds after Play: the tween starts at 0.75 and ends at 1.25. The checks fall at
// 0.7 (waiting), 1.0 (0.25 of 0.5 s done, so half-way) and 1.3 (finished).
TEST_F(TweenAnimatorTest, TheAnimatorSpeedDividesDelaysAndDurations) {
    MakeAnimator(false);
    animator->m_Speed = 2.0f;
    AddScale(ScaleClip(1.0f, 1.0f), 0.5f);  // starts after (0.5 + 1) / 2, lasts 1 / 2
    Frames(1);
    // 0.2 is neither the clip's start nor its end value, so reading it back proves that the tween
    // has not written anything yet.
    target->SetLocalScale({0.2f, 0.2f, 0.2f});
    animator->Play();
    RunFor(0.7f);
    EXPECT_FLOAT_EQ(ScaleX(), 0.2f) << "still waiting: the start value comes when the tween starts";
    RunFor(0.3f);
    EXPECT_NEAR(ScaleX(), 0.5f, 0.05f);
    RunFor(0.3f);
    EXPECT_FLOAT_EQ(ScaleX(), 1.0f);
    EXPECT_THAT(events, ElementsAre("begin", "delay", "end"));
}

TEST_F(TweenAnimatorTest, PlayedDirectlyAClipRunsFromItsStartToItsEndAtItsSpeed) {
    MakeAnimator(false);
    Frames(1);
    auto clip = ScaleClip(1.0f, 0.0f, 2.0f);
    bool done = false;
    // The last argument is an extra delay that the clip's speed does not shorten: the tween starts
    // at 0.25 s and, at speed 2, lasts 0.5 s. At 0.3 s it is a tenth of the way, at 0.8 s it is
    // past its end at 0.75 s.
    clip->Play(*target, [&] { done = true; }, 0.25f);
    EXPECT_FLOAT_EQ(ScaleX(), 1.0f) << "the start value comes when the tween starts";
    RunFor(0.3f);
    EXPECT_NEAR(ScaleX(), 0.0f, 0.15f);
    RunFor(0.5f);
    EXPECT_FLOAT_EQ(ScaleX(), 1.0f);
    EXPECT_TRUE(done);

    // Stop kills without completing.
    done = false;
    // Same clip and target again, now without the extra delay, so 0.1 s is a fifth of the way
    // through.
    clip->Play(*target, [&] { done = true; });
    RunFor(0.1f);
    clip->Stop(*target);
    // Long enough for the tween to have finished had it survived the Stop.
    RunFor(1.0f);
    EXPECT_FALSE(done);
    EXPECT_LT(ScaleX(), 1.0f);
}

TEST_F(TweenAnimatorTest, AClipSpeedOfZeroOrBelowIsRefused) {
    for (float speed : {0.0f, -2.0f}) {
        SCOPED_TRACE(speed);
        RestartScene();
        // The error is counted per case, so the report from the previous speed has to go.
        log.Clear();
        events.clear();
        MakeAnimator(false);
        auto clip = ScaleClip(1.0f, 0.0f, speed);
        clip->name = "PopIn";
        AddScale(clip);
        Frames(1);
        animator->Play();
        // A second attempt on the same clip, this time past the animator. Both attempts together
        // must leave one error in the log, and no scale of 0 from a tween that started.
        clip->Play(*target);
        RunFor(1.0f);
        EXPECT_FLOAT_EQ(ScaleX(), 1.0f) << "never run";
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "PopIn: speed must be greater than 0"), 1) << "reported once";
    }

    // From content the clip is refused at load, naming the file and the key.
    const auto dir = dataDir() / "content";
    std::filesystem::create_directories(dir);
    // The first clip leaves the speed out and must load without a problem; the second gives 0 and
    // is the one to be reported.
    std::ofstream(dir / "tweens.json") << R"({"clips": [{"transformType": "scale"}, {"speed": 0, "to": [2, 2, 1]}]})";
    engine::ContentLoader loader(dir);
    engine::ContentReader root = loader.Root("tweens.json");
    std::vector<std::shared_ptr<TransformTweenClip>> clips;
    root.Array("clips", [&](engine::ContentReader& r) { clips.push_back(TransformTweenClip::Read(r)); });
    // An ASSERT, because the next line reads the first problem and must not run on an empty list.
    ASSERT_EQ(loader.report().problems.size(), 1u);
    EXPECT_THAT(loader.report().problems[0], HasSubstr("content/tweens.json: clips[1].speed"));
    // A refused speed does not drop the clip: it is still returned in its place, with its other
    // keys read.
    EXPECT_FLOAT_EQ(clips[1]->to.x, 2.0f);
}

TEST_F(TweenAnimatorTest, TheDelayEventComesOnceAndNeverAfterPlaybackEnded) {
    MakeAnimator(false);
    animator->m_TimeForDelayEvent = 0.5f;
    AddScale(ScaleClip(2.0f));
    Frames(1);
    animator->Play();
    animator->Pause(true);  // the timer runs while paused
    // 0.49 s is just short of the 0.5 s at which the event is due; the two frames after it carry
    // the timer over.
    RunFor(0.49f);
    EXPECT_THAT(events, ElementsAre("begin"));
    Frames(2);
    EXPECT_THAT(events, ElementsAre("begin", "delay"));
    RunFor(1.0f);
    EXPECT_THAT(events, ElementsAre("begin", "delay"));

    // Ends the first playback without an end event, so that the next Play starts a new one with
    // its own delay timer.
    animator->Stop(false);
    events.clear();
    animator->Play();
    RunFor(0.3f);
    animator->Stop(false);
    // Runs past the 0.5 s mark of the stopped playback; a timer left running would add a delay
    // event here.
    RunFor(1.0f);
    EXPECT_THAT(events, ElementsAre("begin")) << "stopped before it was due; Stop(false) raised no end";
    animator->Stop(true);
    EXPECT_THAT(events, ElementsAre("begin")) << "Stop on an idle animator raises nothing";
}

TEST_F(TweenAnimatorTest, AForcedPauseKeepsAPausedAnimatorPaused) {
    // Played when enabled, before its first frame: the first frame must not lose the tweens already started.
    MakeAnimator(true, [this] { AddScale(ScaleClip(1.0f)); });
    RunFor(0.25f);
    animator->Pause(true);
    const float held = ScaleX();
    // The argument forces the paused state. If this call toggled, the tween would run on and the
    // scale would leave the held value.
    animator->Pause(true);
    RunFor(0.5f);
    EXPECT_TRUE(animator->isPaused());
    EXPECT_FLOAT_EQ(ScaleX(), held);
    animator->Pause(false);  // toggles: plays on
    EXPECT_FALSE(animator->isPaused());
    // 0.25 s played before the pause plus 0.8 s now makes 1.05 s, past the 1 s clip. The 0.5 s
    // spent paused does not count.
    RunFor(0.8f);
    EXPECT_FLOAT_EQ(ScaleX(), 1.0f);
    EXPECT_THAT(events, ElementsAre("begin", "delay", "end"));
}

// Covers the three entry lists: transforms, images and canvas groups. The jump raises begin and
// end but no delay event, whereas real playback raises all three.
TEST_F(TweenAnimatorTest, GotoFinalStatePutsEveryTargetOnItsEndValue) {
    MakeAnimator(false);
    AddScale(ScaleClip(1.0f));
    engine::GameObject& ui = scene().CreateUIObject("Panel");
    auto position = std::make_shared<TransformTweenClip>();
    position->transformType = TransformType::position;
    position->to = {30, -300, 0};
    TransformTween move;
    move.target = &ui.transform();
    // With this flag the position clip works on the anchored position, which is what the checks
    // below read.
    move.isRectTransform = true;
    move.clip = position;
    animator->m_TransformTweens.push_back(move);
    auto& image = ui.AddComponent<engine::UiImage>();
    auto& fadeImage = scene().CreateUIObject("Tinted").AddComponent<engine::UiImage>();
    // An image with a material of its own is checked on the material's kOpacityBG colour, and the
    // plain image on its own colour.
    fadeImage.SetSharedMaterial(std::make_shared<engine::Material>("Tint"));
    auto colour = std::make_shared<ImageTweenClip>();
    colour->to = {1, 0, 0, 1};
    animator->m_ImageTween.push_back({});
    animator->m_ImageTween.back().target = &image;
    animator->m_ImageTween.back().clip = colour;
    // Copies the entry just filled, so both images share one clip and differ in target. The
    // standard allows pushing an element of the vector itself, even if the storage grows.
    animator->m_ImageTween.push_back(animator->m_ImageTween.back());
    animator->m_ImageTween.back().target = &fadeImage;
    auto& group = ui.AddComponent<engine::CanvasGroup>();
    auto alpha = std::make_shared<CanvasGroupTweenClip>();
    alpha->to = 0.25f;
    animator->m_CanvasGroupTweens.push_back({});
    animator->m_CanvasGroupTweens.back().target = &group;
    animator->m_CanvasGroupTweens.back().clip = alpha;
    Frames(1);
    // Moved off 1, since the target's untouched scale equals the end value and would pass without
    // any work done.
    target->SetLocalScale({0.3f, 0.3f, 0.3f});

    animator->GotoFinalState();
    EXPECT_THAT(events, ElementsAre("begin", "end"));
    EXPECT_FALSE(animator->isPlaying());
    EXPECT_FLOAT_EQ(ScaleX(), 1.0f);
    EXPECT_EQ(ui.rectTransform()->anchoredPosition(), (engine::Vector2{30, -300}));
    EXPECT_EQ(image.color(), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(fadeImage.material().GetColor(engine::Material::kOpacityBG), (engine::Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(group.alpha(), 0.25f);

    // Played, the same entries end on the same values.
    ui.rectTransform()->SetAnchoredPosition({0, 0});
    group.SetAlpha(1);
    events.clear();
    animator->Play();
    RunFor(1.1f);
    EXPECT_THAT(events, ElementsAre("begin", "delay", "end"));
    EXPECT_NEAR(ui.rectTransform()->anchoredPosition().y, -300.0f, 0.01f);
    EXPECT_EQ(fadeImage.material().GetColor(engine::Material::kOpacityBG), (engine::Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(group.alpha(), 0.25f);
}

TEST_F(TweenAnimatorTest, EnablingPlaysAndDisablingStopsOnlyWithRunOnEnable) {
    MakeAnimator(true, [this] { AddScale(ScaleClip(1.0f)); });
    Frames(1);
    EXPECT_TRUE(animator->isPlaying());
    EXPECT_EQ(animator->m_TweensPlaying, 1);
    // A repeated Play must not start the tweens over or raise a second begin; the event list after
    // disabling shows a single one.
    animator->Play();  // already playing: nothing
    RunFor(0.5f);
    animator->SetEnabled(false);
    EXPECT_THAT(events, ElementsAre("begin", "delay", "end"));
    const float left = ScaleX();
    RunFor(0.3f);
    EXPECT_FLOAT_EQ(ScaleX(), left) << "its tweens were killed";
    animator->Play();  // disabled: nothing
    EXPECT_FALSE(animator->isPlaying());
    animator->SetEnabled(true);
    Frames(1);
    EXPECT_TRUE(animator->isPlaying());
    EXPECT_NEAR(ScaleX(), 0.0f, 0.05f) << "from the start again";

    // The flag is read at the moment of disabling, so switching it off during playback is enough
    // to keep the animator playing and silent.
    animator->m_RunOnEnable = false;
    events.clear();
    animator->SetEnabled(false);
    EXPECT_TRUE(animator->isPlaying());
    EXPECT_TRUE(events.empty());
}

}  // namespace
