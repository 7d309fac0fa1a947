/*
 * Checks the points, the combo and the rainbow count that the score controller keeps, and what the
 * player sees of them. The controller raises its awards on a shared events object, and the
 * feedback component listening there updates the combo label and floats a text for each award. The
 * totals themselves live in the framework's static Game scores, so most tests measure an award as
 * the difference between two readings. Time is advanced by hand, which lets the tests look at the
 * label and the texts in the middle of their motion.
 */
#include "game/play/ScoreController.h"

#include "app/gameplay/EffectTemplates.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "framework/core/Game.h"
#include "framework/ui/ScoreUI.h"
#include "game/model/ScoreIds.h"
#include "game/play/GameplayEvents.h"
#include "game/view/FloatingText.h"
#include "game/view/ScoreFeedback.h"
#include "engine/render/TextRenderer.h"
#include "tests/framework/support/FrameworkFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using TarvelFramework::Game;

/// The framework, and a gameplay screen holding a score controller and its view with the combo label, a
/// score display of "SCORE" and the game's bonus-points template. The combo label bounces and shakes with the game's clips.
class ScoreControllerTest : public fwtest::FrameworkFixture {
protected:
    // The whole hierarchy is made inside Build, with the events object given to both the
    // controller and the view, and only then does the first frame run.
    void SetUp() override {
        FrameworkFixture::SetUp();
        Build([this] {
            scene().CreateGameObject("Camera").AddComponent<engine::Camera>();
            engine::GameObject& canvas = scene().CreateUIObject("Canvas");
            canvas.AddComponent<engine::Canvas>();
            screen = &scene().CreateUIObject("Gameplay", &canvas.transform());
            engine::GameObject& scoreObject = scene().CreateUIObject("Score", &screen->transform());
            score = &scoreObject.AddComponent<TarvelFramework::ScoreUI>();
            score->m_ScoreKey = ScoreIds::SCORE;
            score->m_CurrentValue.m_TextValue = &scene().CreateUIObject("Value", &scoreObject.transform()).AddComponent<engine::Text>();

            engine::GameObject& controllerObject = scene().CreateUIObject("ScoreController", &screen->transform());
            controllerObject.rectTransform()->SetAnchoredPosition({0, 300});  // 3 world units above the centre
            combo = &scene().CreateUIObject("Combo", &controllerObject.transform()).AddComponent<engine::Text>();
            controller = &controllerObject.AddComponent<ScoreController>();
            // The score raises what it scores; its view, beside it, shows it.
            controller->m_Events = &m_Events;
            auto& feedback = controllerObject.AddComponent<ScoreFeedback>();
            feedback.m_ComboField = combo.Get();
            feedback.m_ScoreUI = score.Get();
            app::gameplay::ConfigureScoreFeedback(feedback);
            feedback.Listen(m_Events);
        });
        Frames(1);
    }

    int Score() { return Game::GetScoreElement(ScoreIds::SCORE).m_Score; }
    // Searches the whole scene by the mover component, since the texts have no parent and would
    // not be found under the screen. The pointers hold only until the texts remove themselves, so
    // search again after letting time pass.
    std::vector<engine::GameObject*> BonusTexts() {
        std::vector<FloatingText*> movers;
        scene().FindObjectsOfType(movers, true);
        std::vector<engine::GameObject*> out;
        for (auto* m : movers) out.push_back(&m->gameObject());
        return out;
    }

    engine::GameObject* screen = nullptr;
    engine::Ref<TarvelFramework::ScoreUI> score;
    engine::Ref<engine::Text> combo;
    engine::Ref<ScoreController> controller;
    // The controller keeps a pointer to this and the view listens on it. As a fixture member it is
    // still there during TearDown, which runs before the members are destroyed.
    GameplayEvents m_Events;
};

TEST_F(ScoreControllerTest, ConsecutiveHitsScoreTheBaseTimesTheCountBeforeTheHit) {
    EXPECT_FALSE(combo->enabled()) << "the label is hidden until the first hit";
    std::vector<int> awards;
    for (int k = 1; k <= 5; ++k) {
        const int before = Score();
        // SetResult returns the length of the combo with this hit included.
        EXPECT_EQ(controller->SetResult(true), k);
        awards.push_back(Score() - before);
    }
    // The first hit has no count before it and still earns the base of 10. After that come 10 x 1,
    // 10 x 2, 10 x 3 and 10 x 4, which makes 110.
    EXPECT_EQ(awards, (std::vector<int>{10, 10, 20, 30, 40}));
    EXPECT_EQ(Score(), 110);
    EXPECT_EQ(combo->text(), "5x");
    EXPECT_TRUE(combo->enabled());
    // A lower bound, because a best value may already stand higher than this test's combo.
    EXPECT_GE(Game::GetScoreElement(ScoreIds::MAXHITS).m_HighestScore, 5);
}

TEST_F(ScoreControllerTest, AMissHidesTheLabelAndTheNextHitStartsAgain) {
    for (int i = 0; i < 3; ++i) controller->SetResult(true);
    // Lets the label's animation get going, so that the scale check below shows the miss also puts
    // the size back.
    Frames(3);
    EXPECT_EQ(controller->SetResult(false), 0);
    EXPECT_FALSE(combo->enabled());
    EXPECT_EQ(combo->transform().localScale(), (engine::Vector3{1, 1, 1}));

    const int before = Score();
    EXPECT_EQ(controller->SetResult(true), 1);
    // The base alone: had the combo of three gone on, this hit would have earned 30.
    EXPECT_EQ(Score() - before, 10);
    EXPECT_EQ(combo->text(), "1x");
    EXPECT_GE(Game::GetScoreElement(ScoreIds::MAXHITS).m_HighestScore, 3) << "the best combo only rises";
}

TEST_F(ScoreControllerTest, BonusesLeaveTheComboAndRainbowsCountSinceCreation) {
    controller->SetResult(true);
    controller->SetResult(true);
    int before = Score();
    controller->HitRainbow();
    EXPECT_EQ(Score() - before, 200);
    before = Score();
    controller->EndCircle();
    EXPECT_EQ(Score() - before, 100);
    // Still the two hits from the start: neither bonus lengthened the combo or ended it.
    EXPECT_EQ(controller->m_CurrentValue, 2);
    EXPECT_EQ(Game::GetScoreElement(ScoreIds::RAINBOWS).m_Score, 1);

    // The next level's load sets the stored count to 0; the controller keeps its own.
    Game::UpdateScore(ScoreIds::RAINBOWS, 0);
    controller->HitRainbow();
    // The controller writes its own count of 2 over the stored 0. Adding one to the stored value
    // would have given 1.
    EXPECT_EQ(Game::GetScoreElement(ScoreIds::RAINBOWS).m_Score, 2);
}

TEST_F(ScoreControllerTest, ReloadShowsTheStoredScore) {
    // Written straight to the game's scores, with no award from the controller, so the display is
    // asked to reload.
    Game::UpdateScore(ScoreIds::SCORE, 345);
    controller->ReloadScoreUI();
    EXPECT_EQ(score->m_CurrentValue.m_TextValue->text(), "345");
}

TEST_F(ScoreControllerTest, EveryAwardFloatsItsOwnTextAtTheControllerThatRemovesItself) {
    controller->SetResult(true);
    controller->EndCircle();
    auto texts = BonusTexts();
    ASSERT_EQ(texts.size(), 2u) << "each award has its own copy";
    std::vector<std::string> shown;
    for (auto* t : texts) {
        shown.push_back(t->GetComponentInChildren<engine::TextRenderer>()->text());
        EXPECT_EQ(t->transform().parent(), nullptr) << "a world object, not part of the screen";
        EXPECT_FLOAT_EQ(t->transform().localScale().x, ScoreFeedback::kBonusScale);
        EXPECT_NEAR(t->transform().position().x, 0.0f, 1e-3f) << "where the controller is drawn, in the world";
        // The 300 canvas units set on the controller in SetUp, at 100 to the world unit.
        EXPECT_NEAR(t->transform().position().y, 3.0f, 1e-3f);
    }
    // Compared in order, so this relies on the scene search returning the copies in the order they
    // were made.
    EXPECT_EQ(shown, (std::vector<std::string>{"10", "100"}));

    ASSERT_NE(texts.front()->GetComponent<FloatingText>(), nullptr);
    // Read while the object still exists. The first wait stops 0.5 s short of this life and the
    // next adds 0.7 s, so the texts are looked for again 0.2 s past their end.
    const float life = texts.front()->GetComponent<FloatingText>()->m_Lifetime;
    RunFor(life - 0.5f);
    EXPECT_EQ(BonusTexts().size(), 2u);
    RunFor(0.7f);
    EXPECT_TRUE(BonusTexts().empty()) << "gone at the end of their life";
}

TEST_F(ScoreControllerTest, TextsStillGoWhenTheScreenHidesMidFlight) {
    controller->SetResult(true);
    controller->HitRainbow();
    Frames(2);
    screen->SetActive(false);
    // Has to be longer than the texts' lifetime; if that is raised beyond 4.5 s, this wait must
    // grow with it.
    RunFor(4.5f);
    EXPECT_TRUE(BonusTexts().empty()) << "the floating texts do not depend on the screen that made them";
}

TEST_F(ScoreControllerTest, AnInactiveControllerStillScoresButFloatsNothing) {
    screen->SetActive(false);
    controller->SetResult(true);
    controller->HitRainbow();
    // 10 for the first hit and 200 for the rainbow: the points do not depend on the screen being
    // active, only the texts do.
    EXPECT_EQ(Score(), 210);
    EXPECT_TRUE(BonusTexts().empty());
}

TEST_F(ScoreControllerTest, HitsInQuickSuccessionLeaveTheLabelAtRest) {
    // Taken before the first hit, while nothing moves the label, as the place it has to return to.
    const engine::Vector3 rest = combo->transform().localPosition();
    controller->SetResult(true);
    RunFor(0.1f);
    const engine::Vector3 mid = combo->transform().localPosition();
    ASSERT_GT((mid - rest).Magnitude(), 0.01f) << "the first shake is under way";
    // Lands while the label is displaced. A shake that took this position as its rest would leave
    // the label off its place for good.
    controller->SetResult(true);
    RunFor(0.15f);
    controller->SetResult(true);
    // Leaves the last bounce and shake time to finish before position and scale are compared with
    // the rest values.
    RunFor(1.0f);
    const engine::Vector3 end = combo->transform().localPosition();
    EXPECT_NEAR(end.x, rest.x, 1e-3f);
    EXPECT_NEAR(end.y, rest.y, 1e-3f);
    EXPECT_NEAR(combo->transform().localScale().x, 1.0f, 1e-4f);
}

}  // namespace
