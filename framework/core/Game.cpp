/*
 * Looks up the game manager on each call and checks every pointer on the way before forwarding, so
 * no manager pointer is kept between calls. Reading a score has to return a reference, so a shared
 * scratch entry stands in when there is no score manager. That entry and its reported flag are the
 * only state held here, and they last until ResetScratchScore. Score, level and life changes are
 * simply dropped when their manager is absent.
 */
#include "framework/core/Game.h"

#include "engine/core/Log.h"
#include "framework/core/BaseGameManager.h"
#include "framework/core/BaseLevelManager.h"
#include "framework/core/BaseScoreManager.h"
#include "framework/core/IdentifierHash.h"
#include "framework/save/GeneralLoader.h"

namespace TarvelFramework {

namespace {

BaseGameManager* Manager() { return BaseGameManager::Instance(); }

/// What GetScoreElement hands out in a scene without a score manager.
struct ScratchScore {
    BaseScore entry;
    bool reported = false;
};

// The function-local static is built on first use and lives until the process ends, so a reference
// to its entry stays valid after GetScoreElement returns.
ScratchScore& Scratch() {
    static ScratchScore scratch;
    return scratch;
}

}  // namespace

void Game::AddListener(engine::Ref<ICoreGameplayListener> listener) {
    BaseGameManager* m = Manager();
    CoreGameplayListenerManager* bus = m ? m->ListenerManager() : nullptr;
    if (!bus) {
        // Dropping it without a word would leave a screen that never hears the game: say so.
        engine::Log::Warning(std::string("Game::AddListener: no gameplay event bus yet (") +
                             (m ? "the game manager has not woken" : "no game manager in the scene") +
                             "); the listener is not registered. Register from Start, or after the manager's Awake");
        return;
    }
    bus->AddListener(std::move(listener));
}

void Game::LoseGame() {
    if (BaseGameManager* m = Manager()) m->LoseGameAction();
}

void Game::OpenSettings() {
    if (BaseGameManager* m = Manager()) m->ChangeState(StatesType::SETTINGS_STATE);
}

std::shared_ptr<GeneralLoader> Game::GeneralLoader() {
    if (BaseGameManager* m = Manager()) return m->GeneralLoader();
    // The qualified name is needed because inside Game plain GeneralLoader means this member
    // function. Two calls without a manager return two distinct loaders.
    return std::make_shared<TarvelFramework::GeneralLoader>();
}

BaseScore& Game::GetScoreElement(const std::string& scoreKey) {
    BaseGameManager* m = Manager();
    if (m && m->m_BaseScoreManager) return m->m_BaseScoreManager->GetElement(scoreKey);
    // A scene without a score manager keeps no scores; hand out a zeroed entry that belongs to nothing.
    ScratchScore& scratch = Scratch();
    // Logged once, since callers may ask for scores often; ResetScratchScore arms the message
    // again.
    if (!scratch.reported) {
        engine::Log::Error("[Game] The scene has no score manager: scores are not kept");
        scratch.reported = true;
    }
    // Overwrites the one shared entry. A reference obtained for "LEVEL" refers to the "SCORE"
    // entry after a later call for "SCORE", so use the result before asking again.
    scratch.entry = BaseScore(IdentifierHash(scoreKey));
    return scratch.entry;
}

void Game::UpdateScore(const std::string& id, int value) {
    BaseGameManager* m = Manager();
    if (m && m->m_BaseScoreManager) m->m_BaseScoreManager->UpdateScore(id, value);
}

// Goes through GetScoreElement, so without a score manager it also overwrites the scratch entry
// and may log the error.
int Game::HighestLevel(const std::string& id) { return GetScoreElement(id).m_HighestScore; }

void Game::UpdateHighestScoreValue(const std::string& id, int value) {
    BaseGameManager* m = Manager();
    if (m && m->m_BaseScoreManager) m->m_BaseScoreManager->UpdateHighestScore(id, value);
}

void Game::GainLives(int lives) {
    if (BaseGameManager* m = Manager()) m->GainLives(lives);
}

void Game::SetCurrentLevel(int level) {
    BaseGameManager* m = Manager();
    if (m && m->m_BaseLevelManager) m->m_BaseLevelManager->SetCurrentLevel(level);
}

int Game::CurrentLevel() {
    BaseGameManager* m = Manager();
    // The 0 lies below the 1-based level range, so it can be told from a real level.
    return m && m->m_BaseLevelManager ? m->m_BaseLevelManager->CurrentLevel() : 0;
}

void Game::LevelCompleted() {
    if (BaseGameManager* m = Manager()) m->LevelCompletedAction();
}

void Game::ResetLevelIndex() {
    BaseGameManager* m = Manager();
    if (m && m->m_BaseLevelManager) m->m_BaseLevelManager->ResetLevelIndex();
}

void Game::ResetScratchScore() { Scratch() = ScratchScore(); }

}  // namespace TarvelFramework
