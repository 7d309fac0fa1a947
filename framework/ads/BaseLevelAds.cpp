#include "framework/ads/BaseLevelAds.h"

#include "framework/ads/BaseAdsManager.h"
#include "framework/core/BaseGameManager.h"
#include "framework/core/BaseLevelManager.h"

namespace TarvelFramework {

void BaseLevelAds::Start() {
    BaseGameManager* gm = BaseGameManager::Instance();
    if (!gm || !gm->m_BaseLevelManager || m_ListeningTo) return;
    m_ListeningTo = gm->m_BaseLevelManager;
    // Held by this rule's liveness: once it is destroyed the level manager never calls it again.
    m_ListeningTo->OnLevelIncrease.Add(*this, [this] { LevelIncreased(); });
}

void BaseLevelAds::StopListeningToLevels() {
    if (!m_ListeningTo) return;
    // A raise under way skips the removed entry and sweeps it when it ends.
    m_ListeningTo->OnLevelIncrease.RemoveAll(*this);
    m_ListeningTo.Reset();
}

void BaseLevelAds::OnDestroy() { StopListeningToLevels(); }

void BaseLevelAds::ShowAds() {
    if (!ShouldShowAds()) return;
    ResetCounter();
    if (BaseGameManager* gm = BaseGameManager::Instance())
        if (gm->m_BaseAdsManager) gm->m_BaseAdsManager->ShowSkippableAds();
}

}  // namespace TarvelFramework
