/*
 * Counts play time for the ad timer: gameplay events switch the clock on and off, and each frame
 * adds its delta while it is on.
 */
#include "framework/ads/LevelAdsByTimer.h"

#include "engine/core/Time.h"
#include "framework/core/BaseGameManager.h"
#include "framework/core/Game.h"

namespace TarvelFramework {

void LevelAdsByTimer::Start() { Game::AddListener(engine::Ref<ICoreGameplayListener>(*this, this)); }

void LevelAdsByTimer::Update() {
    if (m_UpdateTimer) m_RealtimeSinceStartup += engine::Time::DeltaTime();
}

void LevelAdsByTimer::OnDestroy() {
    BaseLevelAds::OnDestroy();
    // The manager or its listener bus may already be gone at this point.
    if (BaseGameManager* m = BaseGameManager::Instance())
        if (CoreGameplayListenerManager* bus = m->ListenerManager())
            bus->RemoveListener(engine::Ref<ICoreGameplayListener>(*this, this));
}

}  // namespace TarvelFramework
