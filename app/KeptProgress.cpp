#include "app/KeptProgress.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "framework/core/Game.h"
#include "framework/core/ScoreIds.h"
#include "framework/save/BaseScore.h"
#include "game/play/PowerUpController.h"
#include "game/play/PowerUpTable.h"
#include "game/view/GameplayScreen.h"

namespace app {

namespace {

using TarvelFramework::Game;

/// A kept count, or nothing when none was ever kept: a count is first written after a run's reset to the
/// initial count, so an entry that was written has a highest value above 0.
std::optional<int> Kept(const std::string& score) {
    const TarvelFramework::BaseScore& entry = Game::GetScoreElement(score);
    if (entry.m_HighestScore <= 0) return std::nullopt;
    return std::max(0, entry.m_Score);
}

/// The screen's power-ups with the names of their kinds: the screen builds its buttons in the table's order.
template <class Fn>
void EachPowerUp(TarvelFramework::GameplayScreen& screen, Fn&& fn) {
    const auto& kinds = PowerUpTable();
    for (size_t i = 0; i < screen.m_PowerUps.size() && i < kinds.size(); ++i)
        if (TarvelFramework::PowerUpController* powerUp = screen.m_PowerUps[i].Get()) fn(i, *powerUp, kinds[i]->m_Name);
}

}  // namespace

std::string KeptProgress::ScoreKey(const std::string& name) {
    std::string key = "POWERUP_";
    for (char c : name) key += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return key;
}

int KeptProgress::StartLevel(int asked) {
    if (asked > 0) return asked;
    return std::max(1, Game::HighestLevel(TarvelFramework::ScoreIds::LEVEL));
}

void KeptProgress::Start() { Game::AddListener(engine::Ref<TarvelFramework::ICoreGameplayListener>(*this, this)); }

TarvelFramework::GameplayScreen* KeptProgress::Screen() const {
    return m_Screen.Get();
}

void KeptProgress::OnScreenBind(engine::Ref<TarvelFramework::IScreen> screen) {
    m_Screen = screen.As<TarvelFramework::GameplayScreen>();
}

void KeptProgress::LoadLevel(int levelIndex) {
    if (!m_FirstLoad) return;
    m_FirstLoad = false;
    // Level 1 resets the counts itself; later levels were reached holding something.
    if (levelIndex <= 0) return;
    auto* screen = Screen();
    if (!screen) return;
    EachPowerUp(*screen, [this](size_t, TarvelFramework::PowerUpController& powerUp, const std::string& name) {
        const std::optional<int> count = m_UseKeptCounts ? Kept(ScoreKey(name)) : std::nullopt;
        if (count) powerUp.SetItems(*count);
        else powerUp.ResetValues();
    });
}

void KeptProgress::OnRestartGame() {
    m_FirstLoad = true;
    m_UseKeptCounts = false;
}

void KeptProgress::LateUpdate() {
    auto* screen = Screen();
    if (!screen || m_FirstLoad) return;
    // Counts change by use, by an ad's reward and by a level's reset; each change is kept.
    if (m_Saved.size() < screen->m_PowerUps.size()) m_Saved.resize(screen->m_PowerUps.size(), -1);
    EachPowerUp(*screen, [this](size_t i, const TarvelFramework::PowerUpController& powerUp, const std::string& name) {
        if (powerUp.TotalItems() == m_Saved[i]) return;
        m_Saved[i] = powerUp.TotalItems();
        Game::UpdateScore(ScoreKey(name), m_Saved[i]);
    });
}

}  // namespace app
