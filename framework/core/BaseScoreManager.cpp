/*
 * Turns score names into hashes and passes reads and updates to a score record that is obtained on
 * first use. Highest values also go to the game manager's session table.
 */
#include "framework/core/BaseScoreManager.h"

#include "framework/core/BaseGameManager.h"
#include "framework/core/IdentifierHash.h"
#include "framework/save/SaveManager.h"

namespace TarvelFramework {

BaseScoreLoader& BaseScoreManager::BaseLevelLoader() {
    if (!m_BaseLevelLoader) {
        BaseGameManager* manager = BaseGameManager::Instance();
        // The choice made here is kept: a save manager set after the first call is not picked up.
        if (manager && manager->m_SaveManager)
            m_BaseLevelLoader = manager->m_SaveManager->BindGlobalData<BaseScoreLoader>("BaseScoreLoader");
        else
            m_BaseLevelLoader = std::make_shared<BaseScoreLoader>();
    }
    return *m_BaseLevelLoader;
}

BaseScore& BaseScoreManager::GetElement(const std::string& id) {
    return BaseLevelLoader().GetElement(IdentifierHash(id));
}

void BaseScoreManager::UpdateScore(const std::string& id, int score) {
    BaseLevelLoader().UpdateScoreValue(IdentifierHash(id), score);
    // With a saved highest of 50 and an empty session table, a score of 30 leaves 50 saved and
    // gives a session highest of 30.
    UpdateHighestScore(id, score);
}

void BaseScoreManager::UpdateHighestScore(const std::string& id, int highestScore) {
    const std::int32_t hash = IdentifierHash(id);
    BaseLevelLoader().UpdateHighestScoreValue(hash, highestScore);
    if (BaseGameManager* manager = BaseGameManager::Instance())
        manager->m_SessionValues.UpdateHighestScoreValue(hash, highestScore);
}

}  // namespace TarvelFramework
