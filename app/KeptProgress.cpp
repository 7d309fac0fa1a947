#include "app/KeptProgress.h"

#include <algorithm>

#include "framework/core/BaseScore.h"
#include "framework/core/Game.h"
#include "framework/core/ScoreIds.h"
#include "game/play/PowerUpController.h"
#include "game/play/PowerUpUI.h"
#include "game/view/GameplayScreen.h"

namespace app {

namespace {

using TarvelFramework::Game;

/// A kept count, or nothing when none was ever kept: a count is first written after a run's reset to the
/// initial count, so an entry that was written has a highest value above 0.
std::optional<int> Kept(const char* score) {
    const TarvelFramework::BaseScore& entry = Game::GetScoreElement(score);
    if (entry.m_HighestScore <= 0) return std::nullopt;
    return std::max(0, entry.m_Score);
}

void Give(TarvelFramework::PowerUpController* powerUp, std::optional<int> count) {
    if (!powerUp) return;
    powerUp->ResetValues();
    if (!count) return;
    powerUp->m_TotalItems = *count;
    if (powerUp->m_UI) powerUp->m_UI->SetItens(*count, false);
}

}  // namespace

int KeptProgress::StartLevel(int asked) {
    if (asked > 0) return asked;
    return std::max(1, Game::HighestLevel(TarvelFramework::ScoreIds::LEVEL));
}

void KeptProgress::Start() { Game::AddListener(engine::Ref<TarvelFramework::ICoreGameplayListener>(*this, this)); }

TarvelFramework::GameplayScreen* KeptProgress::Screen() const {
    return dynamic_cast<TarvelFramework::GameplayScreen*>(m_Screen.Get());
}

void KeptProgress::OnScreenBind(engine::Ref<TarvelFramework::IScreen> screen) { m_Screen = screen; }

void KeptProgress::LoadLevel(int levelIndex) {
    if (!m_FirstLoad) return;
    m_FirstLoad = false;
    // Level 1 resets the counts itself; later levels were reached holding something.
    if (levelIndex <= 0) return;
    auto* screen = Screen();
    if (!screen) return;
    Give(screen->m_PowerupBomb.Get(), m_UseKeptCounts ? Kept(BOMB_SCORE) : std::nullopt);
    Give(screen->m_PowerupTime.Get(), m_UseKeptCounts ? Kept(SLOWDOWN_SCORE) : std::nullopt);
}

void KeptProgress::OnRestartGame() {
    m_FirstLoad = true;
    m_UseKeptCounts = false;
}

void KeptProgress::LateUpdate() {
    auto* screen = Screen();
    if (!screen || m_FirstLoad) return;
    // Counts change by use, by an ad's reward and by a level's reset; each change is kept.
    if (screen->m_PowerupBomb && screen->m_PowerupBomb->TotalItems() != m_SavedBomb) {
        m_SavedBomb = screen->m_PowerupBomb->TotalItems();
        Game::UpdateScore(BOMB_SCORE, m_SavedBomb);
    }
    if (screen->m_PowerupTime && screen->m_PowerupTime->TotalItems() != m_SavedSlowDown) {
        m_SavedSlowDown = screen->m_PowerupTime->TotalItems();
        Game::UpdateScore(SLOWDOWN_SCORE, m_SavedSlowDown);
    }
}

}  // namespace app
