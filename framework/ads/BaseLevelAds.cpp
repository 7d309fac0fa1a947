#include "framework/ads/BaseLevelAds.h"

#include "framework/ads/BaseAdsManager.h"
#include "framework/core/BaseGameManager.h"
#include "framework/core/BaseLevelManager.h"

#include <algorithm>

namespace TarvelFramework {

namespace {

/// What the rule puts in the level manager's list: it reaches the rule only while the rule exists, and can
/// be told apart from every other subscriber, so the rule can take exactly its own entry out again.
struct LevelIncreaseForwarder {
    engine::Ref<BaseLevelAds> rule;
    const BaseLevelAds* owner;
    void operator()() const {
        if (rule) rule->LevelIncreased();
    }
};

}  // namespace

void BaseLevelAds::Start() {
    BaseGameManager* gm = BaseGameManager::Instance();
    if (!gm || !gm->m_BaseLevelManager || m_ListeningTo) return;
    m_ListeningTo = gm->m_BaseLevelManager;
    m_ListeningTo->OnLevelIncrease.push_back(LevelIncreaseForwarder{engine::Ref<BaseLevelAds>(this), this});
}

void BaseLevelAds::StopListeningToLevels() {
    if (!m_ListeningTo) return;
    // The level manager walks a copy of its list, so taking an entry out here never disturbs a raise.
    std::erase_if(m_ListeningTo->OnLevelIncrease, [this](const std::function<void()>& fn) {
        const auto* forwarder = fn.target<LevelIncreaseForwarder>();
        return forwarder && forwarder->owner == this;
    });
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
