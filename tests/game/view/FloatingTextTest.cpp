#include "game/view/FloatingText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "app/gameplay/EffectTemplates.h"
#include "game/play/GameplayEvents.h"
#include "game/view/ScoreFeedback.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/TextRenderer.h"
#include "tests/support/HeadlessScene.h"

namespace {

using namespace engine;

class FloatingTextTest : public testsupport::HeadlessScene {
protected:
    /// World units of one line of the award's text (0.7 at the copy's scale).
    static constexpr float kLine = 0.7f;
    Transform& Award() { return scene().Instantiate(app::gameplay::BonusTextTemplate(), {0, 3, 0}, {}, nullptr).transform(); }
};

/// The alpha a floating copy is drawn with.
float Alpha(const engine::Transform& t) {
    const auto* text = t.gameObject().GetComponentInChildren<engine::TextRenderer>(true);
    return text ? text->GetColor().a : 0.0f;
}

// Awards at once, in quick succession or slow: while two are seen at the same time they are a line apart or
// more, and the newest starts where awards appear.
TEST_F(FloatingTextTest, AwardsNeverPrintOverEachOtherHoweverCloseTheyCome) {
    for (float interval : {0.0f, 0.1f, 0.3f, 0.8f}) {
        SCOPED_TRACE(interval);
        std::vector<Ref<FloatingText>> awards;
        float closest = 1e9f;
        auto look = [&] {
            for (std::size_t a = 0; a < awards.size(); ++a)
                for (std::size_t b = a + 1; b < awards.size(); ++b) {
                    if (!awards[a] || !awards[b]) continue;
                    const Transform &x = awards[a]->transform(), &y = awards[b]->transform();
                    if (Alpha(x) < 0.02f || Alpha(y) < 0.02f) continue;
                    closest = std::min(closest, std::abs(x.position().y - y.position().y));
                }
        };
        for (int i = 0; i < 6; ++i) {
            Transform& award = Award();
            EXPECT_NEAR(award.position().y, 3.0f, 1e-4f) << "a new award starts where awards appear";
            awards.emplace_back(award.gameObject().GetComponent<FloatingText>());
            for (int f = 0; f < static_cast<int>(interval / kStep + 0.5f); ++f) {
                Frames(1);
                look();
            }
        }
        for (int f = 0; f < 180; ++f) {
            Frames(1);
            look();
        }
        EXPECT_GE(closest, kLine) << "two awards overprinted";
        RunFor(3.0f);
    }
}

// A text ended early fades on from where it is and is gone within the time given; one about to end anyway
// keeps its own end.
TEST_F(FloatingTextTest, ADismissedTextFadesOutAndGoesWithinItsTime) {
    Transform& young = Award();
    RunFor(0.5f);
    const float before = Alpha(young);
    young.gameObject().GetComponent<FloatingText>()->Dismiss(0.25f);
    Frames(1);
    EXPECT_LE(Alpha(young), before);
    std::vector<FloatingText*> alive;
    RunFor(0.3f);
    scene().FindObjectsOfType(alive);
    EXPECT_TRUE(alive.empty());
}

// The awards of a wave are gone soon after the next wave starts, those of a level as it is won, lost or
// cleared: none is left behind an end screen or in the next level.
TEST_F(FloatingTextTest, AWaveOrLevelThatIsOverTakesItsAwardsWithIt) {
    GameplayEvents events;
    auto& feedback = scene().CreateGameObject("Score").AddComponent<ScoreFeedback>();
    app::gameplay::ConfigureScoreFeedback(feedback);
    feedback.Listen(events);
    struct Case {
        const char* name;
        std::function<void()> over;
        float within;
    };
    const Case cases[] = {
        {"next wave", [&] { events.waveStarted.Invoke(0, 2, 3); }, ScoreFeedback::kWaveOverSeconds},
        {"level won", [&] { events.levelWon.Invoke(); }, ScoreFeedback::kLevelOverSeconds},
        {"level lost", [&] { events.levelLost.Invoke(); }, ScoreFeedback::kLevelOverSeconds},
        {"level cleared", [&] { events.playCleared.Invoke(); }, ScoreFeedback::kLevelOverSeconds},
    };
    auto floating = [&] {
        std::vector<FloatingText*> texts;
        scene().FindObjectsOfType(texts);
        return texts.size();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.hit.Invoke(1, 40);
        events.bonusScored.Invoke(200);
        Frames(1);
        ASSERT_EQ(floating(), 2u);
        c.over();
        RunFor(c.within + 0.05f);
        EXPECT_EQ(floating(), 0u);
    }
}

}  // namespace
