/*
 * Asks for one rewarded ad at a time and turns its finish into one of three events. ShowRewardAds
 * notes the placement and sets m_MyAddClicked; OnAdFinish, which also hears ads asked for
 * elsewhere, raises an event only when that flag is set and the placement matches.
 */
#include "framework/ads/BaseAdsController.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/services/AdService.h"
#include "framework/ads/BaseAdsManager.h"
#include "framework/core/BaseGameManager.h"

namespace TarvelFramework {

void BaseAdsController::Start() {
    scene().System<engine::AdService>().AddListener(engine::Ref<engine::IAdServiceListener>(*this, this));
}

void BaseAdsController::OnDestroy() {
    if (auto* service = scene().FindSystem<engine::AdService>()) service->RemoveListener(this);
}

void BaseAdsController::ShowRewardAds() {
    if (m_MyAddClicked) return;
    // Listening before asking: the first frame may not have come yet for a controller made this frame.
    scene().System<engine::AdService>().AddListener(engine::Ref<engine::IAdServiceListener>(*this, this));
    m_MyAddClicked = true;
    m_RequestedAdID = m_AdID;
    // OnAdFinish later sets the scale to 1, whatever it was before this line.
    if (m_ChangeTimeScale) engine::Time::SetTimeScale(0.0f);
    BaseGameManager* gm = BaseGameManager::Instance();
    // Going through the manager counts the ad as in flight; without a manager the service is asked
    // directly and nothing is counted.
    if (gm && gm->m_BaseAdsManager) {
        gm->m_BaseAdsManager->InitAds();
        gm->m_BaseAdsManager->ShowAd(m_RequestedAdID);
    } else {
        scene().System<engine::AdService>().Show(m_RequestedAdID);
    }
}

void BaseAdsController::OnAdFinish(const std::string& placementId, engine::AdShowResult result) {
    if (m_ChangeTimeScale) engine::Time::SetTimeScale(1.0f);
    if (!m_MyAddClicked || placementId != m_RequestedAdID) return;
    // Cleared before the events: a handler may ask for another ad at once.
    m_MyAddClicked = false;
    switch (result) {
        case engine::AdShowResult::Failed: OnAdFailed.Invoke(); break;
        case engine::AdShowResult::Skipped: OnAdSkipped.Invoke(); break;
        case engine::AdShowResult::Finished: OnAdCompleted.Invoke(); break;
    }
}

}  // namespace TarvelFramework
