/*
 * Asks the ads manager every frame while enabled, keeping the loading sign up until the placement
 * can be shown.
 */
#include "framework/ads/CheckAdsViability.h"

#include "framework/ads/BaseAdsManager.h"
#include "framework/core/BaseGameManager.h"

namespace TarvelFramework {

void CheckAdsViability::Update() {
    BaseGameManager* gm = BaseGameManager::Instance();
    // A missing game manager or ads manager counts as not ready.
    const bool ready = gm && gm->m_BaseAdsManager && gm->m_BaseAdsManager->CanShowAds(m_AdID);
    if (m_LoadingSign) m_LoadingSign->SetActive(!ready);
    if (ready) SetEnabled(false);
}

void CheckAdsViability::OnDisable() {
    if (m_LoadingSign) m_LoadingSign->SetActive(false);
}

}  // namespace TarvelFramework
