#include "engine/render/Animator.h"
#include "engine/services/LocalizationManager.h"
#include "engine/ui/Localize.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/core/BaseScoreManager.h"
#include "framework/core/Game.h"
#include "framework/ui/CongratulationsUI.h"
#include "framework/ui/LifeUI.h"
#include "framework/ui/ScoreUI.h"
#include "framework/ui/TimerUI.h"
#include "tests/framework/support/FrameworkFixture.h"
#include "tests/framework/ui/FakeAudioManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace fwtest {
namespace {

class HudWidgets : public FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        // The game manager receives the fake during the build, before the frame below in which the
        // fake's Start reads the saved switches.
        Build([this] {
            m_Audio = &scene().CreateGameObject("Audio").AddComponent<FakeAudioManager>();
            Manager().m_AudioManager = m_Audio;
        });
        Frames(1);
    }

    engine::Text& Label(const std::string& name, engine::Transform* parent = nullptr, const char* text = "") {
        auto& label = scene().CreateUIObject(name, parent).AddComponent<engine::Text>();
        label.SetText(text);
        return label;
    }
    // std::stoi throws on text with no leading number, so this is for labels a widget has already
    // written to.
    static int Shown(const engine::Text& label) { return std::stoi(label.text()); }

    engine::Ref<FakeAudioManager> m_Audio;
};

// --- score display ---

TEST_F(HudWidgets, ScoreCountsUpFromTheShownNumberAndWritesZeroAndNegativesAtOnce) {
    struct Case {
        const char* shown;
        int value;
        bool animate;
        int afterHalf;  // what the label shows half-way through the count-up (out-quad: 75 % of the way)
    };
    // The count-up takes 1 s. Half-way, out-quad gives 1 - 0.5 * 0.5 = 0.75, so from 40 to 100 the
    // label shows 40 + 60 * 0.75 = 85, and from 0 to 100 it shows 75.
    const Case cases[] = {
        {"40", 100, true, 85},     // counts from the number on screen
        {"junk", 100, true, 75},   // a label that shows no number counts from 0
        {"40", 0, true, 0},        // 0 is never animated
        {"40", -7, true, -7},      // nor are negatives
        {"40", 100, false, 100},   // an item that does not animate writes at once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shown) + " -> " + std::to_string(c.value));
        auto& o = scene().CreateUIObject("Score");
        auto& ui = o.AddComponent<ScoreUI>();
        ui.m_CurrentValue.m_TextValue = &Label("Current", &o.transform(), c.shown);
        ui.m_CurrentValue.m_ShouldAnimate = c.animate;

        ui.UpdateScore(c.value);
        // Values written at once must be there before any frame has run.
        if (!(c.animate && c.value > 0)) {
            EXPECT_EQ(ui.m_CurrentValue.m_TextValue->text(), std::to_string(c.value));
        }
        RunFor(0.5f);
        // The tolerance of 1 allows for rounding and for where the frame falls.
        EXPECT_NEAR(Shown(*ui.m_CurrentValue.m_TextValue), c.afterHalf, 1);
        RunFor(0.6f);
        EXPECT_EQ(ui.m_CurrentValue.m_TextValue->text(), std::to_string(c.value));
        scene().Destroy(o);
        Frames(1);
    }
}

TEST_F(HudWidgets, AScoreWrittenAtOnceIsNotOverwrittenByACountUpStillRunning) {
    auto& o = scene().CreateUIObject("Score");
    auto& ui = o.AddComponent<ScoreUI>();
    engine::Text& label = Label("Current", &o.transform(), "0");
    ui.m_CurrentValue.m_TextValue = &label;
    ui.m_CurrentValue.m_ShouldAnimate = true;

    // A second count-up carries on from the number on screen; the label never goes back down.
    ui.UpdateScore(100);
    RunFor(0.5f);
    // At this point the label is near 75, and the new count-up must start there and not at 0 or
    // 100.
    ui.UpdateScore(200);
    int last = Shown(label);
    // Sampled every frame, because a single step back would be missed by a check at the end. 90
    // frames have to be enough to reach 200.
    for (int i = 0; i < 90; ++i) {
        Frames(1);
        EXPECT_GE(Shown(label), last);
        last = Shown(label);
    }
    EXPECT_EQ(label.text(), "200");

    // The score reset to 0 while the last points are still counting up stays 0.
    ui.UpdateScore(300);
    RunFor(0.3f);
    // Writing 0 must also cancel the count-up towards 300, which has about 0.7 s left and would
    // otherwise write over it during the run below.
    ui.UpdateScore(0);
    RunFor(1.5f);
    EXPECT_EQ(label.text(), "0");
}

TEST_F(HudWidgets, ScoreRefreshShowsTheStoredScoreTheBestScoreObjectAndTheRecordIndicator) {
    auto& o = scene().CreateUIObject("Score");
    // Inactive while the fields are set, so that the first refresh, which comes with enabling,
    // finds the key, labels and objects in place.
    o.SetActive(false);
    auto& ui = o.AddComponent<ScoreUI>();
    ui.m_ScoreKey = "POINTS";
    engine::Text& current = Label("Current", &o.transform(), "?");
    engine::Text& best = Label("Best", &o.transform(), "?");
    ui.m_CurrentValue.m_TextValue = &current;
    ui.m_BestValue.m_TextValue = &best;
    auto& bestObject = scene().CreateGameObject("BestObject");
    auto& indicator = scene().CreateGameObject("Indicator");
    indicator.SetActive(false);
    ui.m_BestScoreObject = &bestObject;
    ui.m_HighScoreIndicator = &indicator;

    // No best score yet: its display is hidden; enabling always shows the indicator.
    o.SetActive(true);
    EXPECT_EQ(current.text(), "0");
    EXPECT_EQ(best.text(), "0");
    EXPECT_FALSE(bestObject.activeSelf());
    EXPECT_TRUE(indicator.activeSelf());
    // Hiding the display takes the indicator with it, although the indicator is a separate object
    // and not a child.
    o.SetActive(false);
    EXPECT_FALSE(indicator.activeSelf());

    // Points go into the bookkeeping (raising the best too) and show at once on a non-animating item.
    ui.IncreaseScore(30, true);
    ui.IncreaseScore(20, true);
    EXPECT_EQ(Game::GetScoreElement("POINTS").m_Score, 50);
    EXPECT_EQ(Game::GetScoreElement("POINTS").m_HighestScore, 50);
    EXPECT_EQ(current.text(), "50");
    EXPECT_EQ(best.text(), "50");

    // A lower score leaves the best; the next refresh shows the best-score object.
    Game::UpdateScore("POINTS", 10);
    o.SetActive(true);
    EXPECT_EQ(current.text(), "10");
    EXPECT_EQ(best.text(), "50");
    EXPECT_TRUE(bestObject.activeSelf());
    // The element held by the widget is refreshed too, not just the labels.
    EXPECT_EQ(ui.m_ScoreElement.m_Score, 10);
    EXPECT_EQ(ui.m_ScoreElement.m_HighestScore, 50);
}

// --- lives counter ---

class LivesCounter : public HudWidgets {
protected:
    void SetUp() override {
        HudWidgets::SetUp();
        screen = &scene().CreateUIObject("Screen");
        lives = &screen->AddComponent<LifeUI>();
        label = &Label("Lives", &screen->transform(), "0");
        lives->m_CurrentLife = label;
        lives->OnLifeUpdate(3);  // the level's lives, shown as the screen comes on
        Frames(1);
    }
    float ScaleX() const { return label->transform().localScale().x; }

    engine::GameObject* screen = nullptr;
    LifeUI* lives = nullptr;
    engine::Text* label = nullptr;
};

TEST_F(LivesCounter, ANewerUpdateCancelsTheOlderOneSoOnlyTheLatestNumberIsWritten) {
    lives->OnLifeUpdate(2);
    RunFor(0.5f);
    // Below 1 means the first update is already shrinking the label when the second one arrives.
    EXPECT_LT(ScaleX(), 1.0f);
    lives->OnLifeUpdate(1);
    float smallest = 1.0f;
    // Collects each change of text. The "2" of the cancelled update must not appear, not even for
    // one frame.
    std::vector<std::string> seen{label->text()};
    for (int i = 0; i < 240; ++i) {
        Frames(1);
        // The smallest scale shows that the second update still went through the full shrink to
        // about 0 before growing back.
        smallest = std::min(smallest, ScaleX());
        if (label->text() != seen.back()) seen.push_back(label->text());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"3", "1"}));
    EXPECT_NEAR(smallest, 0.0f, 0.01f);
    EXPECT_FLOAT_EQ(ScaleX(), 1.0f);
    EXPECT_EQ(lives->Lives(), 1);
}

// The label's placeholder, or the count a lost game left on it, is no number of lives: the first number, and
// one told as the screen comes on, is written at once and never seen shrinking away from the old text.
TEST_F(LivesCounter, ANumberToldAsTheCounterComesOnIsWrittenAtOnce) {
    EXPECT_EQ(label->text(), "3") << "the first number is written at once over the placeholder";
    EXPECT_FLOAT_EQ(ScaleX(), 1.0f);
    lives->OnLifeUpdate(0);  // the game is lost
    RunFor(3.0f);
    EXPECT_EQ(label->text(), "0");
    screen->SetActive(false);
    Frames(1);
    screen->SetActive(true);  // a new game: the screen comes on and its lives are told in the same frame
    lives->OnLifeUpdate(3);
    EXPECT_EQ(label->text(), "3");
    EXPECT_FLOAT_EQ(ScaleX(), 1.0f);
    // A change while on screen animates as before.
    Frames(1);
    lives->OnLifeUpdate(2);
    RunFor(0.5f);
    EXPECT_LT(ScaleX(), 1.0f);
    EXPECT_EQ(label->text(), "3");
}

TEST_F(LivesCounter, ACounterHiddenMidUpdateShowsTheLatestNumberAtFullScaleWhenShownAgain) {
    // Hidden while shrinking, and while growing back with the new number.
    for (float hideAt : {0.5f, 1.5f}) {
        SCOPED_TRACE(hideAt);
        // Put back to "3", because the previous round left "2" and the check below would pass
        // without an update.
        label->SetText("3");
        lives->OnLifeUpdate(2);
        RunFor(hideAt);
        screen->SetActive(false);
        RunFor(2.0f);
        screen->SetActive(true);
        // Checked straight after activation with no frame run: the final state has to be there at
        // once.
        EXPECT_EQ(label->text(), "2");
        EXPECT_FLOAT_EQ(ScaleX(), 1.0f);
        // Time for a leftover animation to show itself by changing the number or the scale again.
        RunFor(3.0f);
        EXPECT_EQ(label->text(), "2");
        EXPECT_FLOAT_EQ(ScaleX(), 1.0f);
    }

    // An update while hidden shows when the counter is shown, without trying to animate on an inactive
    // object.
    screen->SetActive(false);
    lives->OnLifeUpdate(1);
    screen->SetActive(true);
    EXPECT_EQ(label->text(), "1");
    EXPECT_FLOAT_EQ(ScaleX(), 1.0f);
    EXPECT_FALSE(m_Log->Contains("Coroutine couldn't be started"));
}

// --- timer bar ---

class TimerBar : public HudWidgets {
protected:
    void SetUp() override {
        HudWidgets::SetUp();
        bar = &scene().CreateUIObject("Timer");
        // Kept inactive until the test activates it, so the timer is not enabled before its
        // slider, times and listener are set and the test has chosen m_StartOnEnable.
        bar->SetActive(false);
        slider = &bar->AddComponent<engine::Slider>();
        timer = &bar->AddComponent<TimerUI>();
        timer->m_Slider = slider;
        timer->m_Delay = 1.0f;
        timer->m_SliderFillTime = 2.0f;
        timer->OnTimerEnds.AddListener([this] { ++ends; });
    }

    engine::GameObject* bar = nullptr;
    engine::Slider* slider = nullptr;
    TimerUI* timer = nullptr;
    int ends = 0;
};

TEST_F(TimerBar, FillsAfterItsDelayAndReportsOnce) {
    timer->m_StartOnEnable = true;
    bar->SetActive(true);
    RunFor(0.9f);
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    // 0.9 + 1.1 = 2 s; less the 1 s delay that is 1 s of a 2 s fill, hence 0.5.
    RunFor(1.1f);  // half-way through the linear fill
    EXPECT_NEAR(slider->value(), 0.5f, 0.02f);
    // Starting again while it fills starts over, and the end is still reported once.
    timer->InitTimer();
    RunFor(2.9f);
    EXPECT_EQ(ends, 0);
    RunFor(0.2f);
    EXPECT_EQ(ends, 1);
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    RunFor(5.0f);
    EXPECT_EQ(ends, 1);
}

TEST_F(TimerBar, ABarDisabledBeforeItIsFullNeverReportsAndStartsEmptyWhenEnabled) {
    struct Case {
        const char* name;
        // With a 1 s delay, 0.5 falls before the fill and 2.0 half-way through it.
        float disableAt;
        bool deactivateObject;
    };
    const Case cases[] = {{"object hidden in the delay", 0.5f, true},
                          {"object hidden while filling", 2.0f, true},
                          {"component disabled while filling", 2.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ends = 0;
        // Off, so that enabling the bar again below does not start a new run; the timer is started
        // by hand instead.
        timer->m_StartOnEnable = false;
        bar->SetActive(true);
        timer->InitTimer();
        RunFor(c.disableAt);
        if (c.deactivateObject) bar->SetActive(false);
        else timer->SetEnabled(false);
        // More than the 3 s a full run takes, so a timer that kept running would have reported.
        RunFor(5.0f);
        EXPECT_EQ(ends, 0);

        if (c.deactivateObject) bar->SetActive(true);
        else timer->SetEnabled(true);
        // Read without running a frame: the half-filled value must be cleared by the disabling or
        // the enabling itself.
        EXPECT_FLOAT_EQ(slider->value(), 0.0f);
        RunFor(5.0f);
        EXPECT_EQ(ends, 0);  // nothing started it again
        // Leaves every case in the same state, object inactive and component enabled, whichever of
        // the two was switched off.
        bar->SetActive(false);
        timer->SetEnabled(true);
    }
}

// --- congratulations ---

TEST(ConditionalItemTest, EachComparisonAndAnUnknownOne) {
    struct Case {
        Conditional conditional;
        bool below, equal, above;  // Match(4), Match(5), Match(6) against 5
    };
    // The values just below, at and just above 5 give each comparison a different pattern of
    // results, so no two can be confused. A value outside the enum matches nothing.
    const Case cases[] = {
        {Conditional::GREATER_THAN, false, false, true},
        {Conditional::GREATER_THAN_OR_EQUAL, false, true, true},
        {Conditional::LESS_THAN, true, false, false},
        {Conditional::LESS_THAN_OR_EQUAL, true, true, false},
        {Conditional::EQUAL, false, true, false},
        {static_cast<Conditional>(9), false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.conditional));
        ConditionalItem item{c.conditional, 5};
        EXPECT_EQ(item.Match(4), c.below);
        EXPECT_EQ(item.Match(5), c.equal);
        EXPECT_EQ(item.Match(6), c.above);
    }
    // All rules of an entry must hold; an entry without rules holds for everything.
    CongratsInfo between{"", "", {{Conditional::GREATER_THAN, 2}, {Conditional::LESS_THAN, 6}}};
    // Both rules are strict: 4 lies between 2 and 6, while each bound fails one of the rules.
    EXPECT_TRUE(between.MatchConditional(4));
    EXPECT_FALSE(between.MatchConditional(2));
    EXPECT_FALSE(between.MatchConditional(6));
    EXPECT_TRUE(CongratsInfo{}.MatchConditional(-100));
}

class Congratulations : public HudWidgets {
protected:
    void SetUp() override {
        HudWidgets::SetUp();
        // Maps the terms used by the feedback entries to English texts, so a check for "Great!"
        // also proves that the term was translated.
        m_Texts.SetTables("en", {{"GREAT", "Great!"}, {"GOOD", "Good!"}, {"OK", "Ok"}}, {});
        auto& o = scene().CreateUIObject("Congrats");
        label = &o.AddComponent<engine::Text>();
        term = &o.AddComponent<engine::Localize>();
        term->SetManager(&m_Texts);
        term->SetTarget(label);
        animator = &o.AddComponent<engine::Animator>();
        auto controller = std::make_shared<engine::AnimatorController>();
        controller->Trigger("Show");
        animator->SetController(controller);
        ui = &o.AddComponent<CongratulationsUI>();
        ui->m_Text = label;
        ui->m_Term = term;
        ui->m_Animator = animator;
    }
    // Returns text and sounds as one string, for example "Great! / play Fx_Great heard at
    // 1.000000", so one comparison covers both. A value that matches nothing gives "(nothing)"
    // with no sound after it.
    std::string ExecuteAndTake(const FeedbackDescriptors& table, int value) {
        ui->ExecuteFeedback(value, table);
        return TakeShown();
    }
    /// What was shown and played since the last call, and hides the text again.
    std::string TakeShown() {
        // The label counts as shown only while the animator's "Show" is set; text left in a hidden
        // label is ignored.
        std::string shown = animator->GetBool("Show") ? label->text() : "(nothing)";
        for (const auto& line : m_Audio->journal) shown += " / " + line;
        m_Audio->journal.clear();
        // Hidden and blanked so that the next call cannot pick up this text again.
        ui->HideAnimatedText();
        label->SetText("");
        return shown;
    }

    engine::LocalizationManager m_Texts;
    engine::Text* label = nullptr;
    engine::Localize* term = nullptr;
    engine::Animator* animator = nullptr;
    CongratulationsUI* ui = nullptr;
};

TEST_F(Congratulations, TheFirstMatchingEntryIsShownAndPlayed) {
    FeedbackDescriptors table;
    table.m_CongratsInfo = {
        {"GREAT", "Fx_Great", {{Conditional::GREATER_THAN, 5}}},
        {"GOOD", "Fx_Good", {{Conditional::GREATER_THAN, 2}}},
        {"OK", "Fx_Ok", {}},                                    // catches everything after it
        {"NEVER", "Fx_Never", {{Conditional::LESS_THAN, 100}}},
    };
    // 7 satisfies all four entries, so the order of the table decides. 3 fails the first rule and
    // takes the second, and 1 falls through to the entry without rules.
    EXPECT_EQ(ExecuteAndTake(table, 7), "Great! / play Fx_Great heard at 1.000000");
    EXPECT_EQ(ExecuteAndTake(table, 3), "Good! / play Fx_Good heard at 1.000000");
    EXPECT_EQ(ExecuteAndTake(table, 1), "Ok / play Fx_Ok heard at 1.000000");

    // Without a catch-all, a value no entry matches shows and plays nothing.
    table.m_CongratsInfo.resize(2);
    // Two entries remain, needing more than 5 and more than 2, and 1 meets neither.
    EXPECT_EQ(ExecuteAndTake(table, 1), "(nothing)");

    // The value can come from a feedback source.
    struct Combo : IPointsFeedback {
        int GetValue() override { return 9; }
    } combo;
    // The source's 9 goes through the same table and meets the first rule.
    ui->ExecuteFeedback(combo, table);
    EXPECT_EQ(TakeShown(), "Great! / play Fx_Great heard at 1.000000");
}

TEST_F(Congratulations, TheLevelStartTextIsWrittenAndKeptWhileTheTermIsOff) {
    // The argument counts from 0 and the text from 1, so 0 reads "LEVEL 1" and 11 reads "LEVEL
    // 12".
    ui->ShowLevelStartText(0);
    EXPECT_EQ(label->text(), "LEVEL 1");
    EXPECT_TRUE(animator->GetBool("Show"));
    // The level text is no term of the table. With the Localize component off, nothing replaces it
    // with a translation.
    EXPECT_FALSE(term->enabled());
    // Reloading the texts does not write a term over it.
    m_Texts.SetTables("en", {{"GREAT", "Super!"}}, {});
    Frames(2);
    EXPECT_EQ(label->text(), "LEVEL 1");
    ui->HideAnimatedText();
    EXPECT_FALSE(animator->GetBool("Show"));

    // A congratulation afterwards is localised again.
    ui->ShowAnimatedText("GREAT");
    // Showing a term has to switch the component back on; the text then comes from the reloaded
    // table, "Super!" and not "Great!".
    EXPECT_TRUE(term->enabled());
    EXPECT_EQ(label->text(), "Super!");
    EXPECT_TRUE(animator->GetBool("Show"));
    // Called with the term on and a congratulation showing, it must still win over the translated
    // text.
    ui->ShowLevelStartText(11);
    EXPECT_EQ(label->text(), "LEVEL 12");
}

}  // namespace
}  // namespace fwtest
