#include "framework/ui/ScoreUI.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "framework/core/Game.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>

namespace TarvelFramework {

namespace {

/// The number a label shows, 0 when its text is not a decimal integer.
int ShownNumber(const engine::Text& label) {
    std::string_view s = label.text();
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size()) return 0;
    return value;
}

}  // namespace

void ScoreUI::OnEnable() { Refresh(); }

void ScoreUI::OnDisable() { ShowRecordIndicator(false); }

void ScoreUI::Refresh() {
    ShowRecordIndicator(true);
    m_ScoreElement = Game::GetScoreElement(m_ScoreKey);
    SetText(m_CurrentValue, m_ScoreElement.m_Score);
    SetText(m_BestValue, m_ScoreElement.m_HighestScore);
    if (m_BestScoreObject) m_BestScoreObject->SetActive(m_ScoreElement.m_HighestScore > 0);
}

void ScoreUI::IncreaseScore(int additionalScore, bool /*animate*/) {
    int value = Game::GetScoreElement(m_ScoreKey).m_Score + additionalScore;
    Game::UpdateScore(m_ScoreKey, value);
    m_ScoreElement = Game::GetScoreElement(m_ScoreKey);
    SetText(m_CurrentValue, m_ScoreElement.m_Score);
    SetText(m_BestValue, m_ScoreElement.m_HighestScore);
}

void ScoreUI::UpdateScore(int score) { SetText(m_CurrentValue, score); }

void ScoreUI::UpdateHighScore(int score) { SetText(m_BestValue, score); }

void ScoreUI::ShowRecordIndicator(bool isRecord) {
    if (m_HighScoreIndicator) m_HighScoreIndicator->SetActive(isRecord);
}

void ScoreUI::SetText(ScoreItem& item, int value) {
    engine::Text* label = item.m_TextValue.Get();
    if (!label) return;
    std::erase_if(item.m_CountUps, [](const engine::Tween& t) { return !t.IsActive(); });
    if (value > 0 && item.m_ShouldAnimate) {
        // Counts from whatever the label shows when the count-up begins, so a count-up started while
        // another runs carries on from the number on screen. The running one is left to finish: it ends
        // first and the newer one writes over it.
        engine::Ref<engine::Text> ref = item.m_TextValue;
        item.m_CountUps.push_back(engine::Tweens::To<int>(
            *label, [ref] { return ref ? ShownNumber(*ref) : 0; },
            [ref](int v) {
                if (ref) ref->SetText(std::to_string(v));
            },
            value, item.m_AnimationTime));
        return;
    }
    // A number written at once must stay: a count-up still running would write its old target over it
    // (a score reset to 0 while the last points were counting up would come back).
    for (engine::Tween& t : item.m_CountUps) t.Kill();
    item.m_CountUps.clear();
    label->SetText(std::to_string(value));
}

}  // namespace TarvelFramework
